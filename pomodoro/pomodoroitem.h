#pragma once

#include "pausabletimer.h"
#include "pomodorotask.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariantList>

class IniSection;
class QSettings;

// One pomodoro as kept in memory and in "pomodoros.ini"; a plain value
// readable from QML. Member defaults are those of a newly created record;
// readFrom() gives keys missing from the file the empty value of their type.
// The run-time fields after the properties are neither stored nor shown to QML.
struct PomodoroItem
{
    Q_GADGET
    Q_PROPERTY(QString uuid MEMBER uuid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QPoint winPos MEMBER winPos)
    Q_PROPERTY(QSize winSize MEMBER winSize)
    Q_PROPERTY(QString bgColor MEMBER bgColor)
    Q_PROPERTY(double bgOpacity MEMBER bgOpacity)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(QString fontColor MEMBER fontColor)
    Q_PROPERTY(int fontSize MEMBER fontSize)
    Q_PROPERTY(int winIndex MEMBER winIndex)
    Q_PROPERTY(bool winShow MEMBER winShow)
    Q_PROPERTY(int executionType MEMBER executionType)
    Q_PROPERTY(int cycleType MEMBER cycleType)
    Q_PROPERTY(QString cycleTime MEMBER cycleTime)
    Q_PROPERTY(int cycleDay MEMBER cycleDay)
    Q_PROPERTY(int cycleWeekDay MEMBER cycleWeekDay)
    Q_PROPERTY(int cycleMonth MEMBER cycleMonth)
    Q_PROPERTY(QString fixedDateTime MEMBER fixedDateTime)
    Q_PROPERTY(bool autoStartNext MEMBER autoStartNext)
    Q_PROPERTY(bool showPopup MEMBER showPopup)
    Q_PROPERTY(bool playSound MEMBER playSound)
    Q_PROPERTY(int advanceMinutes MEMBER advanceMinutes)
    Q_PROPERTY(int currentTaskIndex MEMBER currentTaskIndex)
    // QML sees the tasks as a list of PomodoroTask values.
    Q_PROPERTY(QVariantList tasks READ taskList)
    Q_PROPERTY(bool countdownAsc MEMBER countdownAsc)
    Q_PROPERTY(bool autoShrinkEnabled MEMBER autoShrinkEnabled)

public:
    // Text form of createDate and fixedDateTime.
    static constexpr const char* kDateTimeFormat = "yyyy/MM/dd HH:mm:ss";
    // Text form of cycleTime.
    static constexpr const char* kTimeFormat = "HH:mm:ss";

    enum ExecutionType { Manual = 0, Cyclic = 1, FixedTime = 2 };
    enum CycleType { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

    QString uuid;
    QString name;
    QString description;
    QString createDate = QDateTime::currentDateTime().toString(QString::fromLatin1(kDateTimeFormat));
    QPoint winPos;
    QSize winSize { 300, 200 };
    QString bgColor = QStringLiteral("#FFFFFF");
    double bgOpacity = 0.9; // percent, 0 ... 100
    QString fontFamily = QStringLiteral("系统默认");
    QString fontColor = QStringLiteral("#000000");
    int fontSize = 14;
    int winIndex = 0;
    bool winShow = true;
    int executionType = Manual;
    int cycleType = Daily;
    QString cycleTime = QStringLiteral("09:00:00");
    int cycleDay = 1; // 1 ... 31
    int cycleWeekDay = 1; // 0 Monday ... 6 Sunday
    int cycleMonth = 1; // 0 January ... 11 December
    QString fixedDateTime;
    bool autoStartNext = true;
    bool showPopup = false;
    bool playSound = false;
    int advanceMinutes = 0;
    // Stored, never read back: every pomodoro begins at its first task.
    // May lie outside tasks; PomodoroSchedule::currentTaskIndex() bounds it.
    int currentTaskIndex = 0;
    QList<PomodoroTask> tasks;
    bool countdownAsc = false;
    bool autoShrinkEnabled = false;

    // Run-time state of the desktop window; never stored.
    int cycleCount = 0;
    QDateTime startDateTime;
    QDateTime endDateTime;
    PausableTimer timer;

    QVariantList taskList() const;

    // Reads one entry of the file's array ("Pomodoros/<n>").
    static PomodoroItem readFrom(const IniSection& entry);
    // Writes the stored keys at the current array index, in the file's key order.
    void writeTo(QSettings& settings) const;
};

Q_DECLARE_METATYPE(PomodoroItem)
