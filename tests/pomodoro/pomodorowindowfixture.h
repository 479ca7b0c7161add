#pragma once

// A pomodoro store on a temporary file and a clock the test moves: the wall
// clock and the monotonic count go forward together, as real time does.
#include "pomodoroclock.h"
#include "pomodoroitem.h"
#include "pomodoromanager.h"
#include "pomodorowidgetwin.h"
#include "util.h"

#include <QTemporaryDir>

#include <memory>

namespace pomodorowindows {

// Monday 2025-01-06 10:00.
inline QDateTime monday()
{
    return QDateTime(QDate(2025, 1, 6), QTime(10, 0));
}

struct Options
{
    QString name = QStringLiteral("专注");
    int executionType = 0;
    int cycleType = 0;
    QString cycleTime = QStringLiteral("09:00:00");
    int cycleDay = 1;
    int cycleWeekDay = 0;
    int cycleMonth = 0;
    QString fixedDateTime;
    bool autoStartNext = true;
    bool showPopup = true;
    bool playSound = false;
    int advanceMinutes = 0;
    QList<QPair<QString, int>> tasks = { { QStringLiteral("专注任务1"), 25 }, { QStringLiteral("休息"), 5 } };
    int winIndex = 2;
};

class Fixture
{
public:
    QTemporaryDir dir;
    QDateTime now = monday();
    qint64 monotonic = 1000000;
    std::unique_ptr<PomodoroManager> store
        = std::make_unique<PomodoroManager>(dir.filePath(QStringLiteral("pomodoros.ini")));

    PomodoroClock clock()
    {
        return { [this] { return now; }, [this] { return monotonic; } };
    }
    void advance(qint64 ms)
    {
        now = now.addMSecs(ms);
        monotonic += ms;
    }

    QString add(const Options& o = Options())
    {
        const PomodoroItem item = store->addItem(o.name, o.executionType, o.cycleType, o.cycleTime,
            o.cycleDay, o.cycleWeekDay, o.cycleMonth, o.fixedDateTime, o.autoStartNext, o.showPopup,
            o.playSound, o.advanceMinutes, QStringLiteral("系统默认"), QStringLiteral("#000000"), 40, 20,
            QStringLiteral("#ffffff"), o.winIndex);
        if (o.tasks.size() <= 50) {
            for (const auto& task : o.tasks)
                store->addTask(item.uuid, task.first, task.second, QString());
            return item.uuid;
        }
        // Long lists straight into the record and saved once, as a file
        // would hold them: hundreds of separate saves would only cost time.
        PomodoroItem* stored = store->findItem(item.uuid);
        for (const auto& task : o.tasks) {
            PomodoroTask added;
            added.uuid = Util::generateUuid();
            added.name = task.first;
            added.durations = task.second;
            stored->tasks.append(added);
        }
        store->save();
        return item.uuid;
    }

    // Built as the window manager builds it.
    std::unique_ptr<PomodoroWidgetWin> build(const QString& uuid)
    {
        auto win = std::make_unique<PomodoroWidgetWin>(store.get(), uuid, nullptr, clock());
        win->initAutoStart();
        win->applyRecord(false);
        return win;
    }
};

} // namespace pomodorowindows
