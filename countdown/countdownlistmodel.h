#pragma once

#include "listmodel.h"

class CountDownManager;
struct CountDownItem;

// The countdowns of a CountDownManager as rows for the QML countdown page,
// newest first; carries the page's actions to the manager and follows the
// manager's notices.
class CountDownListModel : public ListModel
{
    Q_OBJECT
public:
    enum Role {
        UuidRole = Qt::UserRole + 1, // 257
        NameRole,
        CreateDateRole,
        DateRole,
        HasTimePointRole,
        TimePointRole,
        WinPosRole,
        WinSizeRole,
        WinBgColorRole,
        WinBigOpacityRole,
        FontColorRole,
        FontSizeRole,
        WinIndexRole,
        WinShowRole,
        ShowPopupRole,
        PlaySoundRole,
        AdvanceMinutesRole,
        IsNoticedRole,
        StartTimeTypeRole,
        CustomStartDateRole,
        IsStartedRole,
        StartDateTimeRole,
        DisplayModesRole,
        FontFamilyRole,
        CustomFontPathRole,
        BackgroundColorRole,
        BackgroundOpacityRole,
        UseWeekendCalculationRole,
        EndTimeTypeRole,
        DurationSecondsRole,
        ActualVisibilityRole // 287
    };
    Q_ENUM(Role)

    // manager: not owned; it outlives the model. With `firstRows` >= 0 only
    // that many rows are made now and loadRest() adds the others: the first
    // frame needs only a screenful.
    explicit CountDownListModel(CountDownManager* manager, QObject* parent = nullptr, int firstRows = -1);

    // Appends the rows the constructor left out (none when all were made),
    // as the countdowns are by then; rows shown meanwhile stay as they are.
    void loadRest();

public slots:
    void addCountDown(const QString& titile, const QString& date, const QString& timePoint, int winPos,
        bool showPopup, bool playSound, int advanceMinutes, const QString& fontColor, int fontSize,
        int startTimeType = 0, const QString& customStartDate = QString(),
        const QStringList& displayModes = QStringList { QStringLiteral("0"), QStringLiteral("4") },
        const QString& fontFamily = QString(), const QString& customFontPath = QString(),
        const QString& backgroundColor = QString(), int backgroundOpacity = 12, int endTimeType = 0,
        const QString& durationSeconds = QStringLiteral("0"));
    void updateCountDown(int row, const QString& uuid, const QString& titile, const QString& date,
        const QString& timePoint, int winIndex, bool showPopup, bool playSound, int advanceMinutes,
        const QString& fontColor, int fontSize, int startTimeType = 0,
        const QString& customStartDate = QString(), const QStringList& displayModes = QStringList(),
        const QString& fontFamily = QString(), const QString& customFontPath = QString(),
        const QString& backgroundColor = QString(), int backgroundOpacity = 30, int endTimeType = 0,
        const QString& durationSeconds = QStringLiteral("0"));
    void deleteCountDown(int row, const QString& uuid);
    void showCountDown(int row, const QString& uuid, bool show);
    void onNoticed(const QString& uuid, bool isNoticed);
    void startCountdown(const QString& uuid);
    void restartCountdown(const QString& uuid);
    void onWindowShowTmp(const QString& uuid, bool flag);
    void onDeleteCountdonw(const QString& uuid);

private slots:
    void onItemUpdated(const QString& uuid);
    void onCountdownStateChanged(const QString& uuid);
    void onCountdownResumed(const QString& uuid);

private:
    void loadRows(int count);
    int rowOf(const QString& uuid) const;
    static QVariantMap rowFor(const CountDownItem& item);

    CountDownManager* m_manager;
    bool m_restPending = false;
};
