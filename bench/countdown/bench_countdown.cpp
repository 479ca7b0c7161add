// Times the countdown store on "records.ini" with 1,000 countdowns, beside
// the floor: QSettings writing and reading the same array with nothing else
// around it. Also times ChineseCalendar::lunarToSolar per call.
#include "benchmeasure.h"
#include "chinesecalendar.h"
#include "countdownmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {
// Each file holds this many countdowns; main checks that the store loads exactly this many.
constexpr int kRecords = 1000;
// Each of the five measurements runs this many times; an odd count gives the median a single
// middle sample (index 10).
constexpr int kRuns = 21;

using Entry = QVector<QPair<QString, QVariant>>;

// Builds record i, varying uuid, name, position, winIndex and start type with i. The name carries
// a comma and quotes, which the INI escaping has to handle.
CountDownItem sampleItem(int i)
{
    CountDownItem item;
    // The number fills the last twelve characters with zero padding: i = 7 gives …-000000000007,
    // so each uuid is unique.
    item.uuid = QStringLiteral("1b4e28ba-2fa1-11d2-883f-%1").arg(i, 12, 10, QLatin1Char('0'));
    item.name = QStringLiteral("倒计时 %1: 高考, \"期末\" 考试").arg(i);
    item.createDate = QStringLiteral("2025/03/01 09:00:00");
    item.date = QStringLiteral("2026/06/07");
    item.hasTimePoint = true;
    item.timePoint = QStringLiteral("09:00:00");
    item.winPos = QPoint(960, 10 + i);
    item.fontColor = QStringLiteral("#ffffff");
    item.fontSize = 24;
    item.winIndex = i % 3;
    item.advanceMinutes = 30;
    item.startTimeType = i % 3;
    // Every third record (i % 3 == 2) is not started and so keeps an empty start time.
    item.isStarted = i % 3 != 2;
    item.startDateTime = item.isStarted ? item.createDate : QString();
    item.displayModes = QStringList { QStringLiteral("0"), QStringLiteral("4") };
    item.fontFamily = QStringLiteral("Microsoft YaHei");
    item.customFontPath = QStringLiteral("file:///C:/Users/me/Fonts/my font.ttf");
    item.backgroundColor = QStringLiteral("#202020");
    item.durationSeconds = 86400;
    return item;
}

using BenchMeasure::median;

using BenchMeasure::timeMs;

// The floor writer: the store's own key/value pairs written through plain QSettings array calls.
// sync puts the file write inside the timed span.
void writeFloor(const QString& path, const std::vector<Entry>& entries)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray(QStringLiteral("CountDowns"), int(entries.size()));
    for (int i = 0; i < int(entries.size()); ++i) {
        settings.setArrayIndex(i);
        for (const auto& keyValue : entries[std::size_t(i)])
            settings.setValue(keyValue.first, keyValue.second);
    }
    settings.endArray();
    settings.sync();
}

// Reads every key of every entry and counts the valid values, so each read has a result.
int readFloor(const QString& path, const QStringList& keys)
{
    QSettings settings(path, QSettings::IniFormat);
    const int size = settings.beginReadArray(QStringLiteral("CountDowns"));
    int valid = 0;
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        for (const QString& key : keys)
            valid += settings.value(key).isValid();
    }
    settings.endArray();
    return valid;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the store's first-run flag stays out of the real settings
    // The store logs two lines per record at load; the logger's cost is not the store's.
    QLoggingCategory::setFilterRules(QStringLiteral("countdown.info=false"));
    QTextStream out(stdout);

    QTemporaryDir dir;
    std::vector<Entry> entries;
    // Captures each record's stored pairs once, so the floor writes what the store writes.
    for (int i = 0; i < kRecords; ++i) {
        Entry entry;
        sampleItem(i).forEachStoredValue([&entry](const QString& key, const QVariant& value) {
            entry.append({ key, value });
        });
        entries.push_back(entry);
    }
    QStringList keys;
    // The floor reader asks every entry for the first record's keys.
    for (const auto& keyValue : entries.front())
        keys << keyValue.first;

    const QString storePath = dir.filePath(QStringLiteral("records.ini"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.ini"));
    const QString freshPath = dir.filePath(QStringLiteral("fresh.ini"));
    writeFloor(storePath, entries);
    writeFloor(floorPath, entries);
    // Reads start from files this process has not parsed yet, as at start-up.
    int copies = 0;
    // Each call copies the store file to a new name (copy0.ini, copy1.ini, …). The counter is
    // captured by reference, so no name repeats across runs.
    const auto freshCopy = [&] {
        const QString copy = dir.filePath(QStringLiteral("copy%1.ini").arg(copies++));
        QFile::copy(storePath, copy);
        return copy;
    };

    CountDownManager store(storePath);
    // A load that lost or duplicated records would make the timings worthless, so the run stops
    // with exit code 1.
    if (store.getAll().size() != kRecords) {
        out << "store loaded " << store.getAll().size() << " records, expected " << kRecords << "\n";
        return 1;
    }

    std::vector<double> storeSave, floorSave, freshFloorSave, storeLoad, floorLoad;
    // Each run takes the measurements in another order, so that none of them
    // always follows the same one.
    const std::vector<std::function<void()>> measurements = {
        [&] { floorSave.push_back(timeMs([&] { writeFloor(floorPath, entries); })); },
        [&] {
            // Deleting first makes this the cost of writing a new file, set against floorSave,
            // which rewrites an existing one.
            QFile::remove(freshPath);
            freshFloorSave.push_back(timeMs([&] { writeFloor(freshPath, entries); }));
        },
        [&] { storeSave.push_back(timeMs([&] { store.save(); })); },
        [&] {
            const QString copy = freshCopy();
            floorLoad.push_back(timeMs([&] { readFloor(copy, keys); }));
        },
        [&] {
            const QString copy = freshCopy();
            // Constructing the manager is the load; it is destroyed inside the timed lambda, so
            // its teardown is counted too.
            storeLoad.push_back(timeMs([&] { CountDownManager loaded(copy); }));
        },
    };
    // Run r starts at measurement r mod 5: run 0 goes 0,1,2,3,4 and run 1 goes 1,2,3,4,0.
    for (int run = 0; run < kRuns; ++run) {
        for (std::size_t i = 0; i < measurements.size(); ++i)
            measurements[(i + std::size_t(run)) % measurements.size()]();
    }

    ChineseCalendar calendar;
    QStringList lunarDates;
    // Days 1, 15 and 29 of months 1 to 12 for every year from kFirstYear to kLastYear, as
    // "year/month/day" strings.
    for (int year = ChineseCalendar::kFirstYear; year <= ChineseCalendar::kLastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : { 1, 15, 29 })
                lunarDates << QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day);
        }
    }
    constexpr int kLunarPasses = 20;
    // The result lengths are summed and printed, so the calls cannot be optimised away.
    qsizetype sink = 0;
    const double lunarMs = timeMs([&] {
        for (int pass = 0; pass < kLunarPasses; ++pass) {
            for (const QString& date : qAsConst(lunarDates))
                sink += calendar.lunarToSolar(date).size();
        }
    });
    // Milliseconds times 1e6 gives nanoseconds, divided by the number of calls: 120 ms over 20 ×
    // 3600 calls is about 1667 ns.
    const double lunarNs = lunarMs * 1e6 / (double(kLunarPasses) * lunarDates.size());

    const auto line
        = [&](const char* what, const std::vector<double>& mine, const std::vector<double>& floor) {
              // Besides the medians, the fastest run of each side is shown, as the one least
              // disturbed by other activity.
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
    // The file size is shown in whole KiB, rounded down.
    out << "records.ini with " << kRecords << " countdowns (" << QFile(storePath).size() / 1024
        << " KiB), median of " << kRuns << " runs:\n";
    // The same save samples are set against two floors: writing a new file and rewriting the
    // existing one.
    line("save     vs QSettings writing a new file     ", storeSave, freshFloorSave);
    line("save     vs QSettings rewriting the old file ", storeSave, floorSave);
    line("load     vs QSettings reading the array      ", storeLoad, floorLoad);
    out << QStringLiteral("lunarToSolar: %1 ns per call (%2 calls, checksum %3)\n")
               .arg(lunarNs, 0, 'f', 0)
               .arg(kLunarPasses * lunarDates.size())
               .arg(sink);
    return 0;
}
