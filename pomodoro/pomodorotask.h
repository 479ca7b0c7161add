#pragma once

#include <QMetaType>
#include <QString>

// One timed step of a pomodoro; a plain value readable from QML.
struct PomodoroTask
{
    Q_GADGET
    Q_PROPERTY(QString uuid MEMBER uuid)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(int durations MEMBER durations)

public:
    static constexpr int kDefaultMinutes = 25;

    QString uuid; // unique inside its pomodoro
    QString name;
    QString desc;
    int durations = kDefaultMinutes; // minutes, as stored; PomodoroSchedule::taskMinutes() bounds it

    bool operator==(const PomodoroTask& other) const
    {
        return uuid == other.uuid && name == other.name && desc == other.desc && durations == other.durations;
    }
    bool operator!=(const PomodoroTask& other) const { return !(*this == other); }
};

Q_DECLARE_METATYPE(PomodoroTask)
