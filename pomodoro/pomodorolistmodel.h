#pragma once

#include "listmodel.h"
#include "pomodoroitem.h"

class PomodoroManager;

// The pomodoros of a PomodoroManager as rows for the QML pomodoro page, in
// store order, with the page's selection. Carries the page's edits to the
// store and follows the store's update notices.
class PomodoroListModel : public ListModel
{
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectedNameChanged)
    Q_PROPERTY(
        bool selectedWinShow READ selectedWinShow WRITE setSelectedWinShow NOTIFY selectedWinShowChanged)

public:
    enum Role {
        UuidRole = Qt::UserRole + 1, // 257
        NameRole,
        DescriptionRole,
        ExecutionTypeRole,
        CycleTypeRole,
        CycleTimeRole,
        CycleDayRole,
        CycleWeekDayRole,
        CycleMonthRole,
        FixedDateTimeRole,
        AutoStartNextRole, // 267
        IsStartedRole, // 268 ... 272 and 275 ... 277 are never filled
        IsPausedRole,
        IsCompletedRole,
        StartDateTimeRole,
        PauseDateTimeRole,
        CurrentTaskIndexRole, // 273
        TasksCountRole,
        TotalWorkTimeRole,
        TotalBreakTimeRole,
        CompletedSessionsRole,
        CreateDateRole, // 278
        WinShowRole,
        WinPosRole,
        WinSizeRole,
        BgColorRole,
        BgOpacityRole, // 283
        FontColorRole = BgOpacityRole + 2, // 285
        FontSizeRole,
        WinIndexRole // 287
    };
    Q_ENUM(Role)

    // manager: not owned; it outlives the model.
    explicit PomodoroListModel(PomodoroManager* manager, QObject* parent = nullptr);

    // Rebuilds every row from the store and selects the first one.
    void loadAll();

    int selectedIndex() const { return m_selectedIndex; }
    // Emits all four selection signals on every call, even for the same index.
    void setSelectedIndex(int index);
    QString selectedName() const;
    bool selectedWinShow() const;
    // Shows or hides the selected pomodoro's window for good (saved).
    void setSelectedWinShow(bool show);

public slots:
    void addPomodoro(const QString& name, int executionType, int cycleType, const QString& cycleTime,
        int cycleDay, int cycleWeekDay, int cycleMonth, const QString& fixedDateTime, bool autoStartNext,
        bool showPopup, bool playSound, int advanceMinutes, const QString& fontFamily,
        const QString& backgroundColor, double backgroundOpacity, int fontSize, const QString& fontColor,
        int displayLevel);
    void updatePomodoro(int row, const QString& name, int executionType, int cycleType,
        const QString& cycleTime, int cycleDay, int cycleWeekDay, int cycleMonth,
        const QString& fixedDateTime, bool autoStartNext, bool showPopup, bool playSound, int advanceMinutes,
        const QString& fontFamily, const QString& backgroundColor, double backgroundOpacity, int fontSize,
        const QString& fontColor, int displayLevel);
    void deletePomodoro(int row);
    // The store's copy of the row's record; a default record (empty uuid) outside the list.
    PomodoroItem get(int row) const;
    void onItemUpdated(const QString& uuid);
    // The window was shown or hidden until the next start; the store is not touched.
    void showWindowTmp(const QString& uuid, bool flag);

signals:
    void selectedIndexChanged();
    void selectedNameChanged();
    void selectedUuidChanged(const QString& uuid);
    void selectedWinShowChanged();

private:
    static QVariantMap rowFor(const PomodoroItem& item);
    QString uuidAt(int row) const;
    int rowOf(const QString& uuid) const;

    PomodoroManager* m_manager;
    int m_selectedIndex = -1;
};
