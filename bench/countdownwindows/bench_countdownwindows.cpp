// What desktop windows cost, beside the same program with its stores and no
// window, each case a process of its own, the cases run alternately:
//
// 1. Building: 200 countdown windows built and shown against none; the CPU
//    time and the peak RSS per window, min/median/max over the runs, and,
//    where valgrind is installed, callgrind instructions per window (20
//    windows, counted from the first window built to the last one painted).
// 2. Thirty windows (20 countdowns, 10 running pomodoros): peak RSS above the
//    empty program, min/median/max.
// 3. Idle: twenty countdown windows, then the same with ten running pomodoro
//    windows beside them, left alone for BENCH_SECONDS (default 30; 0 skips
//    it): the CPU time they use.
// 4. The idle case (reportIdle): thirty windows showing seconds, shown,
//    hidden and never shown; BENCH_CASES=idle runs only that one.
//
// Usage: bench_countdownwindows [runs] (default 5); BENCH_CALLGRIND=0 skips
// valgrind.
#include "benchmeasure.h"
#include "countdownitem.h"
#include "countdownmanager.h"
#include "pomodoromanager.h"
#include "pomodorowidgetwin.h"
#include "pomodorowinmanager.h"
#include "widgetwin.h"
#include "winmannager.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAS_CALLGRIND 1
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(text)
#endif

namespace {

constexpr int kBuilt = 200;
constexpr int kBuiltUnderCallgrind = 20;

double cpuMs()
{
    return BenchMeasure::cpuSeconds() * 1e3;
}

using BenchMeasure::peakRssKiB;

// The fields every benchmark record shares: far in the future, started,
// twenty points white on half-opaque black.
CountDownItem benchRecord(const QString& uuid, int i)
{
    CountDownItem item;
    item.uuid = uuid;
    item.name = QStringLiteral("倒计时 %1").arg(i + 1);
    item.createDate = QStringLiteral("2025/01/01 00:00:00");
    item.date = QStringLiteral("2030/06/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    item.timePoint = QStringLiteral("18:00:00");
    item.hasTimePoint = true;
    item.fontSize = 20;
    item.fontColor = QStringLiteral("#ffffff");
    item.backgroundColor = QStringLiteral("#000000");
    item.backgroundOpacity = 50;
    item.isStarted = true;
    item.startDateTime = item.createDate;
    return item;
}

// Mixed units; every second record shows hours, minutes and seconds and so
// ticks every second.
void writeRecords(const QString& path, int count)
{
    const QStringList unitSets[] = { { "0" }, { "0", "1" }, { "5", "6" }, { "0", "3" }, { "1", "2" } };
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray(QStringLiteral("CountDowns"), count);
    for (int i = 0; i < count; ++i) {
        CountDownItem item = benchRecord(QStringLiteral("bench-%1").arg(i), i);
        item.displayModes = unitSets[i / 2 % 5];
        if (i % 2 == 0)
            item.displayModes << QStringLiteral("4");
        item.useWeekendCalculation = true; // no working-day service is asked
        item.winIndex = i % 3;
        item.winPos = QPoint(40 * (i % 20), 30 * (i % 20));
        // Every fourth one is started by hand and shows its run controls.
        if (i % 4 == 3)
            item.startTimeType = 2;
        settings.setArrayIndex(i);
        item.writeTo(settings);
    }
    settings.endArray();
}

// Pomodoros of the classic eight tasks, each started at once.
void startPomodoros(PomodoroManager& store, PomodoroWinManager& manager, int count)
{
    for (int i = 0; i < count; ++i) {
        const PomodoroItem item = store.addItem(QStringLiteral("番茄钟 %1").arg(i + 1), 0, 0,
            QStringLiteral("09:00:00"), 1, 0, 0, QString(), true, false, false, 5, QStringLiteral("系统默认"),
            QStringLiteral("#000000"), 40, 20, QStringLiteral("#ffffff"), i % 3);
        for (int task = 0; task < 8; ++task)
            store.addTask(
                item.uuid, QStringLiteral("专注任务%1").arg(task + 1), task % 2 ? 5 : 25, QString());
        if (PomodoroWidgetWin* win = manager.window(item.uuid))
            QMetaObject::invokeMethod(win, "onStartButtonClicked");
    }
}

// Runs the event loop until what is posted now (layouts, exposes, paints,
// deferred deletes) has been handled.
void settle(QCoreApplication& app)
{
    for (int i = 0; i < 3; ++i) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        app.exec();
    }
}

// One case in this process: the program's stores, `windows` countdown
// windows and `pomodoros` running pomodoro windows; idles `seconds` (0: none).
// Prints: windows shown, peak RSS KiB, CPU ms to the end of the build, idle CPU ms.
int runCase(int argc, char** argv, int windows, int pomodoros, int seconds)
{
    // The windows' log lines would only cost the measured process time.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.ini"));
    writeRecords(path, windows);
    CountDownManager store(path);
    WinMannager manager(&store);
    manager.setSoundPlayer([] {});
    PomodoroManager pomodoroStore(dir.filePath(QStringLiteral("pomodoros.ini")));
    PomodoroWinManager pomodoroManager(&pomodoroStore);
    pomodoroManager.setSoundPlayer([] {});
    settle(app);

    CALLGRIND_ZERO_STATS;
    manager.loadAllItem();
    startPomodoros(pomodoroStore, pomodoroManager, pomodoros);
    settle(app);
    CALLGRIND_DUMP_STATS_AT("built");
    const double builtCpu = cpuMs();

    double idleCpu = 0;
    if (seconds > 0) {
        // Let the windows settle before the idle period is measured.
        QTimer::singleShot(1000, &app, &QCoreApplication::quit);
        app.exec();
        const double before = cpuMs();
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        idleCpu = cpuMs() - before;
    }
    QTextStream(stdout) << manager.windowCount() + pomodoroManager.windowCount() << ' ' << peakRssKiB() << ' '
                        << builtCpu << ' ' << idleCpu << '\n';
    return 0;
}

struct Sample
{
    int shown = 0;
    double rssMiB = 0;
    double builtCpuMs = 0;
    double idleCpuMs = 0;
    bool ok = false;
};

QStringList caseArguments(int windows, int pomodoros, int seconds)
{
    return { "--windows", QString::number(windows), "--pomodoros", QString::number(pomodoros), "--seconds",
        QString::number(seconds) };
}

Sample runChild(const QString& program, const QStringList& arguments, int timeoutSeconds)
{
    Sample sample;
    QProcess child;
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, arguments);
    if (!child.waitForFinished(timeoutSeconds * 1000) || child.exitCode() != 0)
        return sample;
    const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
    if (fields.size() != 4)
        return sample;
    sample.shown = fields.at(0).toInt();
    sample.rssMiB = fields.at(1).toDouble() / 1024.0;
    sample.builtCpuMs = fields.at(2).toDouble();
    sample.idleCpuMs = fields.at(3).toDouble();
    sample.ok = true;
    return sample;
}

Sample runCaseProcess(int windows, int pomodoros, int seconds)
{
    return runChild(
        QCoreApplication::applicationFilePath(), caseArguments(windows, pomodoros, seconds), seconds + 120);
}

// Instructions from the first window built to the last one painted, 0 when
// the run failed.
double instructions(const QString& valgrind, int windows)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("callgrind.out"));
    const Sample s = runChild(valgrind,
        QStringList { "-q", "--tool=callgrind", "--callgrind-out-file=" + file,
            QCoreApplication::applicationFilePath() }
            + caseArguments(windows, 0, 0),
        600);
    QFile out(file + ".1"); // the dump at "built"; teardown goes to the plain file
    if (!s.ok || !out.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression totals(
        QStringLiteral("^(?:totals|summary): (\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = totals.match(QString::fromLatin1(out.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

using BenchMeasure::Spread;
using BenchMeasure::spread;

QString format(const Spread& s, int precision)
{
    return QStringLiteral("%1 / %2 / %3")
        .arg(s.min, 0, 'f', precision)
        .arg(s.median, 0, 'f', precision)
        .arg(s.max, 0, 'f', precision);
}

// The idle case: thirty countdown windows that all show seconds, left alone
// for the idle period; then the same windows hidden after being shown, and
// built but never shown. Each case runs several times in its own process
// (min/median/max of the CPU share). Under callgrind the idle period alone is
// counted, and divided by the ticks the windows took.
enum class IdleShow { Shown, Hidden, NeverShown };

void writeSecondsRecords(const QString& path, int count, bool show)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray(QStringLiteral("CountDowns"), count);
    for (int i = 0; i < count; ++i) {
        CountDownItem item = benchRecord(QStringLiteral("idle-%1").arg(i), i);
        item.displayModes = QStringList{QStringLiteral("0"), QStringLiteral("4")};
        item.winIndex = 2;
        item.winShow = show;
        item.winPos = QPoint(40 * i, 30 * i);
        settings.setArrayIndex(i);
        item.writeTo(settings);
    }
    settings.endArray();
}

// Counts the timer events that reach the windows' recompute timers; it
// watches only those, so that the rest of the program runs as it would.
class TickCounter : public QObject
{
public:
    int ticks = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++ticks;
        return false;
    }
};

int runIdleCase(int argc, char** argv, int windows, IdleShow show, int seconds)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("records.ini"));
    writeSecondsRecords(path, windows, show != IdleShow::NeverShown);
    CountDownManager store(path);
    WinMannager manager(&store);
    manager.setSoundPlayer([] {});
    manager.loadAllItem();
    if (show == IdleShow::Hidden) {
        for (int i = 0; i < windows; ++i) {
            if (QWidget* win = manager.window(QStringLiteral("idle-%1").arg(i)))
                win->hide();
        }
    }
    TickCounter counter;
    for (int i = 0; i < windows; ++i) {
        if (QWidget* win = manager.window(QStringLiteral("idle-%1").arg(i))) {
            if (QTimer* timer = win->findChild<QTimer*>(QStringLiteral("recomputeTimer")))
                timer->installEventFilter(&counter);
        }
    }

    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    counter.ticks = 0;
    const double cpuBefore = cpuMs() / 1e3;
#ifdef BENCH_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
#ifdef BENCH_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    const double cpu = cpuMs() / 1e3 - cpuBefore;
    QTextStream(stdout) << manager.windowCount() << ' ' << counter.ticks << ' ' << cpu << '\n';
    return 0;
}

// "events" total of a callgrind output file, 0 when missing.
double callgrindTotal(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    double total = 0;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            total = qMax(total, line.mid(line.indexOf(':') + 1).trimmed().toDouble());
    }
    return total;
}

QString minMedMax(const QVector<double>& values, int precision)
{
    if (values.isEmpty())
        return QStringLiteral("-");
    return format(spread(std::vector<double>(values.cbegin(), values.cend())), precision);
}

bool runChild(const QStringList& arguments, int seconds, QStringList* fields)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(arguments.first(), arguments.mid(1));
    if (!child.waitForFinished((seconds + 600) * 1000) || child.exitCode() != 0)
        return false;
    *fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
    return true;
}

int reportIdle(QTextStream& out, int seconds)
{
    constexpr int kWindows = 30;
    const int runs = qEnvironmentVariableIsSet("BENCH_RUNS") ? qMax(1, qEnvironmentVariableIntValue("BENCH_RUNS")) : 3;
    out << "\nidle: " << kWindows << " countdown windows showing seconds, " << seconds << " s, " << runs
        << " runs each, CPU % of one core min / median / max\n";
    const struct
    {
        const char* name;
        const char* flag;
        int windows;
    } cases[] = {{"no window", "shown", 0},
                 {"shown", "shown", kWindows},
                 {"hidden after shown", "hidden", kWindows},
                 {"never shown", "never", kWindows}};
    for (const auto& c : cases) {
        QVector<double> cpu;
        QVector<double> ticks;
        for (int run = 0; run < runs; ++run) {
            QStringList fields;
            if (!runChild({QCoreApplication::applicationFilePath(), "--idle", QString::number(c.windows), c.flag},
                          seconds, &fields)) {
                out << c.name << ": run failed\n";
                return 1;
            }
            cpu << 100.0 * fields.value(2).toDouble() / seconds;
            ticks << fields.value(1).toDouble() / seconds;
        }
        out << "  " << qSetFieldWidth(20) << Qt::left << c.name << qSetFieldWidth(0) << Qt::right << "CPU "
            << minMedMax(cpu, 3) << " %, recompute ticks per second " << minMedMax(ticks, 1) << '\n';
    }

    const QString valgrind = qEnvironmentVariable("BENCH_CALLGRIND") == QLatin1String("0")
        ? QString()
        : QStandardPaths::findExecutable(QStringLiteral("valgrind"));
#ifdef BENCH_HAS_CALLGRIND
    if (valgrind.isEmpty())
        return 0;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("callgrind.out"));
    const int callgrindSeconds = qMin(seconds, 10);
    QStringList fields;
    if (!runChild({valgrind, "--tool=callgrind", "--collect-atstart=no", "--callgrind-out-file=" + file,
                   QCoreApplication::applicationFilePath(), "--idle", QString::number(kWindows), "shown",
                   "--seconds", QString::number(callgrindSeconds)},
                  callgrindSeconds * 20, &fields)) {
        out << "  callgrind run failed\n";
        return 0;
    }
    const double instructions = callgrindTotal(file);
    const int ticks = fields.value(1).toInt();
    out << "  callgrind, shown, " << callgrindSeconds << " s: " << QString::number(instructions / 1e6, 'f', 1)
        << " M instructions, " << ticks << " ticks, "
        << QString::number(ticks > 0 ? instructions / ticks / 1e3 : 0, 'f', 0) << " K instructions per tick\n";
#else
    Q_UNUSED(valgrind)
#endif
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("COUNTDOWN_WORKDAY_API");
    if (argc == 7 && QByteArray(argv[1]) == "--windows")
        return runCase(argc, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[4]).toInt(),
            QByteArray(argv[6]).toInt());
    if (argc >= 4 && QByteArray(argv[1]) == "--idle") {
        const int seconds
            = qEnvironmentVariableIsSet("BENCH_SECONDS") ? qEnvironmentVariableIntValue("BENCH_SECONDS") : 30;
        const QByteArray flag(argv[3]);
        const IdleShow show = flag == "hidden" ? IdleShow::Hidden
            : flag == "never"                  ? IdleShow::NeverShown
                                               : IdleShow::Shown;
        const int idleSeconds = argc == 6 ? QByteArray(argv[5]).toInt() : seconds;
        return runIdleCase(argc, argv, QByteArray(argv[2]).toInt(), show, idleSeconds);
    }

    QCoreApplication app(argc, argv);
    const int runs = std::max(1, argc > 1 ? QByteArray(argv[1]).toInt() : 5);
    const int seconds
        = qEnvironmentVariableIsSet("BENCH_SECONDS") ? qEnvironmentVariableIntValue("BENCH_SECONDS") : 30;
    const QString valgrind = qEnvironmentVariable("BENCH_CALLGRIND") == QLatin1String("0")
        ? QString()
        : QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTextStream out(stdout);
    if (qEnvironmentVariable("BENCH_CASES") == QLatin1String("idle"))
        return reportIdle(out, seconds);
    out << "desktop windows beside the program with its stores and no window, offscreen, " << runs
        << " alternating runs; min / median / max\n";

    std::vector<double> cpuPerWindow, rssPerWindow, rss30;
    for (int i = 0; i < runs; ++i) {
        const Sample none = runCaseProcess(0, 0, 0);
        const Sample built = runCaseProcess(kBuilt, 0, 0);
        const Sample thirty = runCaseProcess(20, 10, 0);
        if (!none.ok || !built.ok || !thirty.ok || built.shown != kBuilt || thirty.shown != 30) {
            out << "a case failed\n";
            return 1;
        }
        cpuPerWindow.push_back((built.builtCpuMs - none.builtCpuMs) / kBuilt);
        rssPerWindow.push_back((built.rssMiB - none.rssMiB) / kBuilt);
        rss30.push_back(thirty.rssMiB - none.rssMiB);
    }
    out << "building " << kBuilt << " countdown windows, per window:\n";
    out << "  CPU ms   " << format(spread(cpuPerWindow), 2) << "  (target: at most 3)\n";
    out << "  RSS MiB  " << format(spread(rssPerWindow), 3) << "  (target: at most 0.4)\n";
    if (!valgrind.isEmpty()) {
        const double none = instructions(valgrind, 0);
        const double some = instructions(valgrind, kBuiltUnderCallgrind);
        if (none > 0 && some > 0)
            out << "  instr    " << QString::number((some - none) / kBuiltUnderCallgrind / 1e6, 'f', 2)
                << " M (callgrind, " << kBuiltUnderCallgrind << " windows, one run)\n";
        else
            out << "  instr    callgrind run failed\n";
    }
    out << "20 countdown and 10 running pomodoro windows, peak RSS above the empty program:\n";
    out << "  RSS MiB  " << format(spread(rss30), 1) << "  (target: at most 15)\n";
    out.flush();

    if (seconds <= 0)
        return 0;
    out << "idle for " << seconds << " s, one run each:\n";
    out << "countdowns  pomodoros  shown  peak RSS (MiB)  CPU (s)  CPU (% of one core)\n";
    double emptyRss = 0;
    const QPair<int, int> cases[] = { { 0, 0 }, { 20, 0 }, { 20, 10 } };
    for (const auto& c : cases) {
        const Sample s = runCaseProcess(c.first, c.second, seconds);
        if (!s.ok) {
            out << "case with " << c.first << " windows failed\n";
            return 1;
        }
        if (c.first == 0)
            emptyRss = s.rssMiB;
        const double cpu = s.idleCpuMs / 1e3;
        out << qSetFieldWidth(10) << c.first << qSetFieldWidth(0) << "  " << qSetFieldWidth(9) << c.second
            << qSetFieldWidth(0) << "  " << qSetFieldWidth(5) << s.shown << qSetFieldWidth(0) << "  "
            << qSetFieldWidth(14) << QString::number(s.rssMiB, 'f', 1) << qSetFieldWidth(0) << "  "
            << qSetFieldWidth(7) << QString::number(cpu, 'f', 3) << qSetFieldWidth(0) << "  "
            << QString::number(100.0 * cpu / seconds, 'f', 3) << '\n';
        if (c.first > 0)
            out << "RSS above the empty app: " << QString::number(s.rssMiB - emptyRss, 'f', 1)
                << " MiB; CPU target: under 0.3 % of one core\n";
        out.flush();
    }
    return reportIdle(out, seconds);
}
