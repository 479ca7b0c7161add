// Times the pomodoro store on "pomodoros.ini" with 1,000 pomodoros of ten
// tasks each, beside the floor: QSettings writing and reading the same keys
// with nothing else around it (and, for the load, once more keeping the
// values it read, as records do).
#include "benchmeasure.h"
#include "pomodoromanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {
using BenchMeasure::median;
using BenchMeasure::timeMs;

constexpr int kRecords = 1000;
constexpr int kTasks = 10;
constexpr int kDefaultRuns = 21;

PomodoroItem sampleItem(int i)
{
    PomodoroItem item;
    item.uuid = QStringLiteral("7c9e6679-7425-40de-944b-%1").arg(i, 12, 10, QLatin1Char('0'));
    // The comma and quotes in the name make the INI writer quote and escape the value, as real
    // names may need.
    item.name = QStringLiteral("番茄钟 %1: 晨读, \"英语\" 听力").arg(i);
    item.description = QStringLiteral("每天早上");
    item.createDate = QStringLiteral("2025/03/01 09:00:00");
    item.winPos = QPoint(960, 10 + i);
    item.bgOpacity = 12.5;
    item.fontFamily = QStringLiteral("Microsoft YaHei");
    item.executionType = i % 3;
    item.cycleType = i % 4;
    item.cycleDay = i % 31 + 1;
    item.cycleWeekDay = i % 7;
    item.cycleMonth = i % 12;
    item.fixedDateTime = QStringLiteral("2026/01/01 08:00:00");
    item.advanceMinutes = 5;
    for (int t = 0; t < kTasks; ++t)
        item.tasks.append(
            { QStringLiteral("0b9f1c2e-0000-4000-8000-%1").arg(i * kTasks + t, 12, 10, QLatin1Char('0')),
                QStringLiteral("任务 %1").arg(t), QStringLiteral("第 %1 步, 专注").arg(t), 25 + t });
    return item;
}

void writeFloor(const QString& path, const std::vector<PomodoroItem>& items)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray(QStringLiteral("Pomodoros"), int(items.size()));
    for (int i = 0; i < int(items.size()); ++i) {
        settings.setArrayIndex(i);
        items[std::size_t(i)].writeTo(settings);
    }
    settings.endArray();
    // sync() makes the flush to disk part of the timed write.
    settings.sync();
}

// Reads every key; with kept given, the values stay in it (as a store's
// records keep them) beyond the read.
int readFloor(const QString& path, const QStringList& keys, std::vector<QVariant>* kept = nullptr)
{
    QSettings settings(path, QSettings::IniFormat);
    const int size = settings.beginReadArray(QStringLiteral("Pomodoros"));
    int valid = 0;
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        for (const QString& key : keys) {
            const QVariant value = settings.value(key);
            // The count is returned but the timed calls ignore it.
            valid += value.isValid();
            if (kept)
                kept->push_back(value);
        }
    }
    settings.endArray();
    return valid;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // bench_pomodoro [runs]: one run is enough under callgrind.
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : kDefaultRuns;
    QLoggingCategory::setFilterRules(QStringLiteral("pomodoro.debug=false"));
    QTextStream out(stdout);

    QTemporaryDir dir;
    std::vector<PomodoroItem> items;
    for (int i = 0; i < kRecords; ++i)
        items.push_back(sampleItem(i));
    QStringList keys;
    {
        // One item written at the top level lists the relative key names writeTo produces;
        // readFloor reads the same names inside each array index.
        QSettings probe(dir.filePath(QStringLiteral("probe.ini")), QSettings::IniFormat);
        items.front().writeTo(probe);
        keys = probe.allKeys();
    }

    const QString storePath = dir.filePath(QStringLiteral("pomodoros.ini"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.ini"));
    const QString freshPath = dir.filePath(QStringLiteral("fresh.ini"));
    writeFloor(storePath, items);
    writeFloor(floorPath, items);
    // Reads start from files this process has not parsed yet, as at start-up.
    int copies = 0;
    // Each copy gets its own new subdirectory (copy0, copy1, …) while keeping the store's file
    // name.
    const auto freshCopy = [&] {
        const QString copy = dir.filePath(QStringLiteral("copy%1/pomodoros.ini").arg(copies));
        QDir(dir.path()).mkdir(QStringLiteral("copy%1").arg(copies++));
        QFile::copy(storePath, copy);
        return copy;
    };

    PomodoroManager store(storePath);
    // Checks that the constructor loaded every record before anything is timed.
    if (store.getAllItems().size() != kRecords) {
        out << "store loaded " << store.getAllItems().size() << " pomodoros, expected " << kRecords << "\n";
        return 1;
    }

    std::vector<double> storeSave, floorSave, freshFloorSave, storeLoad, floorLoad, keptFloorLoad;
    // Each run takes the measurements in another order, so that none of them
    // always follows the same one.
    const std::vector<std::function<void()>> measurements = {
        [&] { floorSave.push_back(timeMs([&] { writeFloor(floorPath, items); })); },
        [&] {
            // Removed first, so this save always creates the file anew.
            QFile::remove(freshPath);
            freshFloorSave.push_back(timeMs([&] { writeFloor(freshPath, items); }));
        },
        [&] { storeSave.push_back(timeMs([&] { store.save(); })); },
        [&] {
            const QString copy = freshCopy();
            floorLoad.push_back(timeMs([&] { readFloor(copy, keys); }));
        },
        [&] {
            const QString copy = freshCopy();
            std::vector<QVariant> kept;
            keptFloorLoad.push_back(timeMs([&] { readFloor(copy, keys, &kept); }));
        },
        [&] {
            const QString copy = freshCopy();
            std::unique_ptr<PomodoroManager> loaded;
            // loaded outlives timeMs, so the manager is destroyed only when this lambda returns,
            // after the timing.
            storeLoad.push_back(timeMs([&] { loaded = std::make_unique<PomodoroManager>(copy); }));
            // Its closing save is not part of the load.
        },
    };
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < measurements.size(); ++i)
            measurements[(i + std::size_t(run)) % measurements.size()]();
    }

    const auto line
        = [&](const char* what, const std::vector<double>& mine, const std::vector<double>& floor) {
              // Never empty, since runs is at least 1.
              const double bestMine = *std::min_element(mine.begin(), mine.end());
              const double bestFloor = *std::min_element(floor.begin(), floor.end());
              out << QStringLiteral(
                  "  %1: store %2 ms, QSettings %3 ms, ratio %4 (best runs: %5 / %6 ms, ratio %7)\n")
                         .arg(QLatin1String(what))
                         .arg(median(mine), 0, 'f', 1)
                         .arg(median(floor), 0, 'f', 1)
                         .arg(median(mine) / median(floor), 0, 'f', 2)
                         .arg(bestMine, 0, 'f', 1)
                         .arg(bestFloor, 0, 'f', 1)
                         .arg(bestMine / bestFloor, 0, 'f', 2);
          };
    out << "pomodoros.ini with " << kRecords << " pomodoros of " << kTasks << " tasks ("
        << QFile(storePath).size() / 1024 << " KiB), median of " << runs << " runs:\n";
    // Save is compared twice, against a new file and a rewrite; load is compared against reading
    // alone and against reading while keeping the values.
    line("save     vs QSettings writing a new file     ", storeSave, freshFloorSave);
    line("save     vs QSettings rewriting the old file ", storeSave, floorSave);
    line("load     vs QSettings reading the array      ", storeLoad, floorLoad);
    line("load     vs QSettings keeping what it read   ", storeLoad, keptFloorLoad);
    return 0;
}
