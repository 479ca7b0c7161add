// Twenty countdown windows shown and left idle, then the same with ten
// running pomodoro windows beside them: peak RSS and the CPU time the process
// uses, beside the same program with no window. Then the idle case: thirty
// windows showing seconds, shown, hidden and never shown (reportIdle).
// BENCH_CASES=idle runs only that one. Run without arguments; it starts
// itself once per case.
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
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAS_CALLGRIND 1
#endif

#include <algorithm>

namespace {

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

long peakRssKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Mixed units; every second record shows hours, minutes and seconds and so
// ticks every second.
void writeRecords(const QString& path, int count)
{
    const QStringList unitSets[] = {{"0"}, {"0", "1"}, {"5", "6"}, {"0", "3"}, {"1", "2"}};
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray(QStringLiteral("CountDowns"), count);
    for (int i = 0; i < count; ++i) {
        CountDownItem item;
        item.uuid = QStringLiteral("bench-%1").arg(i);
        item.name = QStringLiteral("倒计时 %1").arg(i + 1);
        item.createDate = QStringLiteral("2025/01/01 00:00:00");
        item.date = QStringLiteral("2030/06/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        item.timePoint = QStringLiteral("18:00:00");
        item.hasTimePoint = true;
        item.displayModes = unitSets[i / 2 % 5];
        if (i % 2 == 0)
            item.displayModes << QStringLiteral("4");
        item.useWeekendCalculation = true; // no working-day service is asked
        item.winIndex = i % 3;
        item.winPos = QPoint(40 * i, 30 * i);
        item.fontSize = 20;
        item.fontColor = QStringLiteral("#ffffff");
        item.backgroundColor = QStringLiteral("#000000");
        item.backgroundOpacity = 50;
        item.isStarted = true;
        item.startDateTime = item.createDate;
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
                                                QStringLiteral("09:00:00"), 1, 0, 0, QString(), true, false,
                                                false, 5, QStringLiteral("系统默认"), QStringLiteral("#000000"),
                                                40, 20, QStringLiteral("#ffffff"), i % 3);
        for (int task = 0; task < 8; ++task)
            store.addTask(item.uuid, QStringLiteral("专注任务%1").arg(task + 1), task % 2 ? 5 : 25, QString());
        if (PomodoroWidgetWin* win = manager.window(item.uuid))
            QMetaObject::invokeMethod(win, "onStartButtonClicked");
    }
}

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
    manager.loadAllItem();
    PomodoroManager pomodoroStore(dir.filePath(QStringLiteral("pomodoros.ini")));
    PomodoroWinManager pomodoroManager(&pomodoroStore);
    pomodoroManager.setSoundPlayer([] {});
    startPomodoros(pomodoroStore, pomodoroManager, pomodoros);

    // Let the windows settle before the idle period is measured.
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpuBefore = cpuSeconds();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpu = cpuSeconds() - cpuBefore;
    QTextStream(stdout) << windows << ' ' << manager.windowCount() + pomodoroManager.windowCount() << ' '
                        << peakRssKiB() << ' ' << cpu << '\n';
    return 0;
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
        CountDownItem item;
        item.uuid = QStringLiteral("idle-%1").arg(i);
        item.name = QStringLiteral("倒计时 %1").arg(i + 1);
        item.createDate = QStringLiteral("2025/01/01 00:00:00");
        item.date = QStringLiteral("2030/06/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        item.timePoint = QStringLiteral("18:00:00");
        item.hasTimePoint = true;
        item.displayModes = QStringList{QStringLiteral("0"), QStringLiteral("4")};
        item.winIndex = 2;
        item.winShow = show;
        item.winPos = QPoint(40 * i, 30 * i);
        item.fontSize = 20;
        item.fontColor = QStringLiteral("#ffffff");
        item.backgroundColor = QStringLiteral("#000000");
        item.backgroundOpacity = 50;
        item.isStarted = true;
        item.startDateTime = item.createDate;
        settings.setArrayIndex(i);
        item.writeTo(settings);
    }
    settings.endArray();
}

// Counts the timer events that reach the windows' recompute timers.
class TickCounter : public QObject
{
public:
    int ticks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && watched->objectName() == QLatin1String("recomputeTimer"))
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
    app.installEventFilter(&counter);

    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
    app.exec();
    counter.ticks = 0;
    const double cpuBefore = cpuSeconds();
#ifdef BENCH_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
#ifdef BENCH_HAS_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
    const double cpu = cpuSeconds() - cpuBefore;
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

QString minMedMax(QVector<double> values, int precision)
{
    std::sort(values.begin(), values.end());
    if (values.isEmpty())
        return QStringLiteral("-");
    return QStringLiteral("%1 / %2 / %3")
        .arg(values.first(), 0, 'f', precision)
        .arg(values.at(values.size() / 2), 0, 'f', precision)
        .arg(values.last(), 0, 'f', precision);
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
    const int seconds = qEnvironmentVariableIsSet("BENCH_SECONDS") ? qEnvironmentVariableIntValue("BENCH_SECONDS") : 30;
    if (argc >= 4 && QByteArray(argv[1]) == "--idle") {
        const QByteArray flag(argv[3]);
        const IdleShow show = flag == "hidden" ? IdleShow::Hidden : flag == "never" ? IdleShow::NeverShown : IdleShow::Shown;
        const int idleSeconds = argc == 6 ? QByteArray(argv[5]).toInt() : seconds;
        return runIdleCase(argc, argv, QByteArray(argv[2]).toInt(), show, idleSeconds);
    }
    if (argc == 5 && QByteArray(argv[1]) == "--windows")
        return runCase(argc, argv, QByteArray(argv[2]).toInt(), QByteArray(argv[4]).toInt(), seconds);

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (qEnvironmentVariable("BENCH_CASES") == QLatin1String("idle"))
        return reportIdle(out, seconds);
    out << "countdown windows, " << seconds << " s idle, offscreen\n";
    out << "countdowns  pomodoros  shown  peak RSS (MiB)  CPU (s)  CPU (% of one core)\n";
    double emptyRss = 0;
    const QPair<int, int> cases[] = {{0, 0}, {20, 0}, {20, 10}};
    for (const auto& c : cases) {
        const int windows = c.first;
        const int pomodoros = c.second;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--windows", QString::number(windows), "--pomodoros", QString::number(pomodoros)});
        if (!child.waitForFinished((seconds + 60) * 1000) || child.exitCode() != 0) {
            out << "case with " << windows << " windows failed\n";
            return 1;
        }
        const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).split(' ');
        const double rss = fields.value(2).toDouble() / 1024.0;
        const double cpu = fields.value(3).toDouble();
        if (windows == 0)
            emptyRss = rss;
        out << qSetFieldWidth(10) << windows << qSetFieldWidth(0) << "  " << qSetFieldWidth(9) << pomodoros
            << qSetFieldWidth(0) << "  " << qSetFieldWidth(5) << fields.value(1)
            << qSetFieldWidth(0) << "  " << qSetFieldWidth(14) << QString::number(rss, 'f', 1) << qSetFieldWidth(0)
            << "  " << qSetFieldWidth(7) << QString::number(cpu, 'f', 3) << qSetFieldWidth(0) << "  "
            << QString::number(100.0 * cpu / seconds, 'f', 3) << '\n';
        if (windows == 20 && pomodoros == 0)
            out << "RSS above the empty app: " << QString::number(rss - emptyRss, 'f', 1)
                << " MiB (target: under 40); CPU target: under 1 % of one core\n";
        if (pomodoros > 0)
            out << "RSS above the empty app: " << QString::number(rss - emptyRss, 'f', 1)
                << " MiB (target: under 50); CPU target: under 1 % of one core\n";
    }
    return reportIdle(out, seconds);
}
