#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class SafeIniStore;

// The display and behaviour settings of plan notes, kept in "plannotes.ini".
// Every change is written at once; a write that fails keeps the change in
// memory, the store tells the user, and the next change writes all keys again.
class PlanNoteCommon : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool desktopDisplay READ desktopDisplay WRITE setDesktopDisplay NOTIFY desktopDisplayChanged)
    Q_PROPERTY(QString desktopTitle READ desktopTitle WRITE setDesktopTitle NOTIFY desktopTitleChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY fontFamilyChanged)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(QString fontColor READ fontColor WRITE setFontColor NOTIFY fontColorChanged)
    Q_PROPERTY(
        QString backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(int backgroundOpacity READ backgroundOpacity WRITE setBackgroundOpacity NOTIFY
            backgroundOpacityChanged)
    Q_PROPERTY(int displayLevel READ displayLevel WRITE setDisplayLevel NOTIFY displayLevelChanged)
    Q_PROPERTY(bool weekendPlanEnabled READ weekendPlanEnabled WRITE setWeekendPlanEnabled NOTIFY
            weekendPlanEnabledChanged)
    Q_PROPERTY(bool autoAddUnfinishedTasks READ autoAddUnfinishedTasks WRITE setAutoAddUnfinishedTasks NOTIFY
            autoAddUnfinishedTasksChanged)
public:
    static constexpr int kMaxTitleLength = 10;

    // filePath: the settings file; the program passes PathMananger::planNotesSettingsFilePath().
    explicit PlanNoteCommon(const QString& filePath, QObject* parent = nullptr);
    ~PlanNoteCommon() override;

    QString filePath() const { return m_filePath; }
    // The source of "now" for the dated names of kept-aside and backup files.
    void setClock(std::function<QDateTime()> clock);
    // Opens the file and reads every key; values a hand edit made unusable
    // fall back to their defaults. False when the file was damaged and kept
    // aside (the defaults then apply). No signal is emitted while loading.
    bool load();
    // Engine connects its signals to the user notice.
    SafeIniStore* iniStore() const { return m_store; }

    bool desktopDisplay() const { return m_desktopDisplay; }
    QString desktopTitle() const { return m_desktopTitle; }
    QString fontFamily() const { return m_fontFamily; }
    int fontSize() const { return m_fontSize; }
    QString fontColor() const { return m_fontColor; }
    QString backgroundColor() const { return m_backgroundColor; }
    int backgroundOpacity() const { return m_backgroundOpacity; }
    int displayLevel() const { return m_displayLevel; }
    bool weekendPlanEnabled() const { return m_weekendPlanEnabled; }
    bool autoAddUnfinishedTasks() const { return m_autoAddUnfinishedTasks; }
    bool autoShrinkEnabled() const { return m_autoShrinkEnabled; }
    QPoint winPos() const { return m_winPos; }
    // Whether the window has had a place (stored, or set since).
    bool hasWinPos() const { return m_hasWinPos; }
    // The last day on which the plan database ran its date check; invalid before the first.
    QDate lastPlanDate() const { return m_lastPlanDate; }

    void setDesktopDisplay(bool enabled);
    // "临时隐藏，重启恢复": changes and announces the value without writing it,
    // so the stored value applies again at the next start.
    void setDesktopDisplayTemporarily(bool enabled);
    // Cut to kMaxTitleLength characters; an empty title becomes "计划本".
    void setDesktopTitle(const QString& title);
    void setFontFamily(const QString& family);
    void setFontSize(int size);
    void setFontColor(const QString& color);
    void setBackgroundColor(const QString& color);
    void setBackgroundOpacity(int opacity);
    void setDisplayLevel(int level);
    void setWeekendPlanEnabled(bool enabled);
    void setAutoAddUnfinishedTasks(bool enabled);
    void setAutoShrinkEnabled(bool enabled);
    // Written on every call, equal or not (the window calls it when a move ends).
    void setWinPos(const QPoint& pos);
    void setLastPlanDate(const QDate& date);

signals:
    void desktopDisplayChanged(bool enabled);
    void fontFamilyChanged(const QString& family);
    void fontSizeChanged(int size);
    void fontColorChanged(const QString& color);
    void backgroundColorChanged(const QString& color);
    void backgroundOpacityChanged(int opacity);
    void displayLevelChanged(int level);
    void desktopTitleChanged(const QString& title);
    void weekendPlanEnabledChanged(bool enabled);
    void autoAddUnfinishedTasksChanged(bool enabled);

private:
    // Writes every key; nothing before load().
    bool save();

    QString m_filePath;
    SafeIniStore* m_store; // child of this object
    // Nothing is written before the file has been read.
    bool m_loaded = false;

    bool m_desktopDisplay = false;
    // What the file holds for desktopDisplay; differs while hidden for now.
    bool m_storedDesktopDisplay = false;
    QString m_desktopTitle;
    QString m_fontFamily;
    int m_fontSize = 13;
    QString m_fontColor;
    QString m_backgroundColor;
    int m_backgroundOpacity = 12;
    int m_displayLevel = 0;
    bool m_weekendPlanEnabled = false;
    bool m_autoAddUnfinishedTasks = false;
    bool m_autoShrinkEnabled = false;
    QPoint m_winPos;
    bool m_hasWinPos = false;
    QDate m_lastPlanDate;
};
