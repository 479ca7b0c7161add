// The countdown part of start-up: loading "records.ini", building every
// desktop window and writing what the first look at the windows changed,
// until nothing is pending. 100 countdowns that ended while the program was
// closed (each is marked as noticed at start) beside 100 running ones, and
// the ended ones once more with a write per change, as the store did before
// it wrote its changes together. Offscreen, median of several runs.
#include "benchmeasure.h"
#include "countdownitem.h"
#include "countdownmanager.h"
#include "winmannager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
constexpr int kCountdowns = 100;
constexpr int kRuns = 7;

void writeRecords(const QString& path, bool ended)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray(QStringLiteral("CountDowns"), kCountdowns);
    for (int i = 0; i < kCountdowns; ++i) {
        CountDownItem item;
        item.uuid = QStringLiteral("bench-%1").arg(i);
        item.name = QStringLiteral("倒计时 %1").arg(i + 1);
        item.createDate = QStringLiteral("2020/01/01 00:00:00");
        item.date = ended ? QStringLiteral("2021/06/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                          : QStringLiteral("2040/06/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        item.timePoint = QStringLiteral("18:00:00");
        item.hasTimePoint = true;
        item.displayModes = QStringList { QStringLiteral("0"), QStringLiteral("4") };
        item.useWeekendCalculation = true; // no working-day service is asked
        item.winPos = QPoint(10 * i, 10 * i);
        item.fontSize = 20;
        item.fontColor = QStringLiteral("#ffffff");
        item.showPopup = true;
        item.isStarted = true;
        item.startDateTime = item.createDate;
        settings.setArrayIndex(i);
        item.writeTo(settings);
    }
    settings.endArray();
}

enum class Case { Running, Ended, EndedWritePerChange };

double runOnce(const QString& source, Case which, int run)
{
    QTemporaryDir dir;
    // A path this process has not parsed, as at start-up.
    const QString path = dir.filePath(QStringLiteral("records-%1.ini").arg(run));
    QFile::copy(source, path);
    QElapsedTimer clock;
    clock.start();
    {
        CountDownManager store(path);
        if (which == Case::EndedWritePerChange)
            QObject::connect(&store, &CountDownManager::noticeNoticed, &store, [&store] { store.save(); });
        WinMannager windows(&store);
        windows.setSoundPlayer([] {});
        windows.loadAllItem();
        while (store.hasPendingSave())
            QCoreApplication::processEvents();
        const double ms = clock.nsecsElapsed() / 1e6;
        const auto items = store.getAll();
        const bool allNoticed = std::all_of(
            items.cbegin(), items.cend(), [](const CountDownItem& item) { return item.noticed; });
        if (items.size() != kCountdowns || allNoticed != (which != Case::Running))
            return -1;
        return ms;
    }
}

using BenchMeasure::median;
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("COUNTDOWN_WORKDAY_API");
    // The windows' log lines would only add the logger's cost.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString running = dir.filePath(QStringLiteral("running.ini"));
    const QString ended = dir.filePath(QStringLiteral("ended.ini"));
    writeRecords(running, false);
    writeRecords(ended, true);

    std::vector<double> times[3];
    for (int run = 0; run < kRuns; ++run) {
        // Alternating, so that neither case always follows the other.
        for (int i = 0; i < 3; ++i) {
            const Case which = Case((i + run) % 3);
            const double ms = runOnce(which == Case::Running ? running : ended, which, run * 3 + i);
            if (ms < 0) {
                out << "a run did not end as expected\n";
                return 1;
            }
            times[int(which)].push_back(ms);
        }
    }
    const double base = median(times[0]);
    out << "start-up of " << kCountdowns << " countdowns (load, windows, writes), median of " << kRuns
        << " runs:\n";
    out << "  running:                     " << QString::number(base, 'f', 1) << " ms\n";
    out << "  ended while closed:          " << QString::number(median(times[1]), 'f', 1) << " ms, "
        << QString::number(median(times[1]) / base, 'f', 2) << "x (target: within 1.5x)\n";
    out << "  ended, one write per change: " << QString::number(median(times[2]), 'f', 1) << " ms, "
        << QString::number(median(times[2]) / base, 'f', 2) << "x\n";
    return 0;
}
