// Time from process start to the first frame of the main window, for the
// real program beside a floor (the least QML program linked and initialised
// the same way), run alternately so that both see the same machine load.
//
// Cases: empty data, 20 and 200 countdowns; each warm (one HOME per program
// and case, primed by a first run, so the QML and font caches are filled)
// and cold (a new empty HOME per run: no QML or font cache; the kernel's
// file cache is left alone on this shared machine). Prints min/median/max
// of the wall time, of the CPU time and of the peak RSS. Where valgrind is
// installed it also prints callgrind instruction counts of one warm run per
// program and case, up to the first frame.
//
// Usage: bench_startup [runs] (default 7); BENCH_COUNTS=0,200 picks the
// cases, BENCH_CALLGRIND=0 skips valgrind, BENCH_ENDED=1 makes the countdowns
// ones that ended while the program was closed.
#include "benchmeasure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPoint>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// BENCH_APP and BENCH_FLOOR compare other builds, for example a copy kept
// from before a change.
const QString kApp
    = qEnvironmentVariableIsSet("BENCH_APP") ? qEnvironmentVariable("BENCH_APP") : QStringLiteral(APP_PATH);
const QString kFloor = qEnvironmentVariableIsSet("BENCH_FLOOR") ? qEnvironmentVariable("BENCH_FLOOR")
                                                                : QStringLiteral(FLOOR_PATH);

struct Sample
{
    double ms = 0;
    double cpuMs = 0; // user + system time of the whole run, which ends at the first frame
    double rssMiB = 0;
    bool ok = false;
};

using BenchMeasure::Spread;
using BenchMeasure::spread;

struct Series
{
    std::vector<double> ms, cpuMs, rssMiB;
    void add(const Sample& s)
    {
        ms.push_back(s.ms);
        cpuMs.push_back(s.cpuMs);
        rssMiB.push_back(s.rssMiB);
    }
};

// Countdown records for a run: running ones, or with BENCH_ENDED set, ones
// that ended while the program was closed.
void writeCountdowns(const QString& home, int count)
{
    if (count <= 0)
        return;
    const bool ended = !qEnvironmentVariableIsEmpty("BENCH_ENDED");
    const QString dir = home + "/Documents/countdown";
    QDir().mkpath(dir);
    QSettings settings(dir + "/records.ini", QSettings::IniFormat);
    settings.beginWriteArray("CountDowns", count);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        settings.setValue("uuid", QString("bench-%1").arg(i));
        settings.setValue("name", QString("倒计时%1").arg(i));
        settings.setValue("createDate", "2025/01/01 00:00:00");
        settings.setValue("date", ended ? "2025/06/01" : "2099/06/01");
        settings.setValue("hasTimePoint", true);
        settings.setValue("timePoint", "08:00:00");
        settings.setValue("winPos", QPoint(20 * (i % 40), 20 * (i % 40)));
        settings.setValue("winIndex", 2);
        settings.setValue("winShow", true);
        settings.setValue("showPopup", true);
        settings.setValue("displayModes", QStringList { "0", "4" });
        settings.setValue("isStarted", true);
        settings.setValue("startDateTime", "2025/01/01 00:00:00");
        settings.setValue("backgroundOpacity", 12);
    }
    settings.endArray();
}

// A HOME with the given countdowns (the floor ignores them).
std::unique_ptr<QTemporaryDir> makeHome(const QString& program, int countdowns)
{
    auto home = std::make_unique<QTemporaryDir>();
    if (program == kApp)
        writeCountdowns(home->path(), countdowns);
    QDir(home->path()).mkpath("runtime");
    QFile::setPermissions(
        home->path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return home;
}

void setChildEnvironment(const QString& home)
{
    setenv("HOME", qPrintable(home), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(home + "/runtime"), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(home + "/config"), 1);
    setenv("XDG_DATA_HOME", qPrintable(home + "/data"), 1);
    setenv("XDG_CACHE_HOME", qPrintable(home + "/cache"), 1);
    setenv("COUNTDOWN_QUIT_AFTER_FIRST_FRAME", "1", 1);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
}

// Runs `argv` (the program, or valgrind with the program) in `home` until it
// exits; the program prints "first-frame" and quits through its event loop.
Sample runOnce(const QStringList& args, const QString& home)
{
    Sample sample;
    int out[2];
    if (pipe(out) != 0)
        return sample;
    std::vector<QByteArray> bytes;
    for (const QString& arg : args)
        bytes.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    QElapsedTimer clock;
    clock.start();
    // fork/exec by hand so wait4() gives this child's own peak RSS and CPU.
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        ::close(out[0]);
        setChildEnvironment(home);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(out[1]);
    QByteArray text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, int(n));
        if (sample.ms == 0 && text.contains("first-frame"))
            sample.ms = clock.nsecsElapsed() / 1e6;
    }
    ::close(out[0]);
    int status = 0;
    struct rusage usage
    {
    };
    wait4(pid, &status, 0, &usage);
    sample.rssMiB = usage.ru_maxrss / 1024.0;
    sample.cpuMs = BenchMeasure::cpuSeconds(usage) * 1e3;
    sample.ok = text.contains("first-frame") && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return sample;
}

// Instructions of one run under callgrind, 0 when it failed.
double instructions(const QString& valgrind, const QString& program, const QString& home)
{
    const QString file = home + "/callgrind.out";
    const Sample s = runOnce({ valgrind, "--tool=callgrind", "--callgrind-out-file=" + file, program }, home);
    // The programs dump the counts at their first frame into "<file>.1";
    // the rest of the run (quitting, teardown) goes to "<file>".
    QFile out(QFile::exists(file + ".1") ? file + ".1" : file);
    if (!s.ok || !out.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression totals(
        QStringLiteral("^(?:totals|summary): (\\d+)"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = totals.match(QString::fromLatin1(out.readAll()));
    QFile::remove(file);
    QFile::remove(file + ".1");
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

QString row(const char* what, const Spread& app, const Spread& floor, int precision)
{
    return QString("  %1 app %2 / %3 / %4, floor %5 / %6 / %7, ratio of medians %8 (of minima %9)\n")
        .arg(QLatin1String(what), -8)
        .arg(app.min, 0, 'f', precision)
        .arg(app.median, 0, 'f', precision)
        .arg(app.max, 0, 'f', precision)
        .arg(floor.min, 0, 'f', precision)
        .arg(floor.median, 0, 'f', precision)
        .arg(floor.max, 0, 'f', precision)
        .arg(app.median / floor.median, 0, 'f', 2)
        .arg(app.min / floor.min, 0, 'f', 2);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(1, argc > 1 ? QString(argv[1]).toInt() : 7);
    const QString valgrind = qEnvironmentVariable("BENCH_CALLGRIND") == QLatin1String("0")
        ? QString()
        : QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTextStream out(stdout);
    out << QString("first frame, %1 alternating runs each; min / median / max\n").arg(runs);
    double emptyWarmInstructions = 0;
    bool failed = false;
    QList<int> counts { 0, 20, 200 };
    if (qEnvironmentVariableIsSet("BENCH_COUNTS")) {
        counts.clear();
        for (const QString& part : qEnvironmentVariable("BENCH_COUNTS").split(QLatin1Char(',')))
            counts << part.toInt();
    }
    for (const int countdowns : qAsConst(counts)) {
        for (const bool warm : { true, false }) {
            std::unique_ptr<QTemporaryDir> appHome = makeHome(kApp, countdowns);
            std::unique_ptr<QTemporaryDir> floorHome = makeHome(kFloor, 0);
            // Primes the caches of a warm HOME, and the kernel's file cache for both.
            runOnce({ kFloor }, floorHome->path());
            runOnce({ kApp }, appHome->path());
            // With countdowns, the empty start runs in the same rounds: set
            // beside each other, runs minutes apart differ more than the cases.
            std::unique_ptr<QTemporaryDir> emptyHome = countdowns > 0 ? makeHome(kApp, 0) : nullptr;
            if (emptyHome)
                runOnce({ kApp }, emptyHome->path());
            Series a, f, e;
            for (int i = 0; i < runs && !failed; ++i) {
                if (!warm) {
                    floorHome = makeHome(kFloor, 0);
                    appHome = makeHome(kApp, countdowns);
                    if (emptyHome)
                        emptyHome = makeHome(kApp, 0);
                }
                const Sample fs = runOnce({ kFloor }, floorHome->path());
                const Sample as = runOnce({ kApp }, appHome->path());
                failed = !fs.ok || !as.ok;
                f.add(fs);
                a.add(as);
                if (emptyHome) {
                    const Sample es = runOnce({ kApp }, emptyHome->path());
                    failed = failed || !es.ok;
                    e.add(es);
                }
            }
            if (failed) {
                out << QString("%1 countdowns: a program did not draw its first frame or failed\n")
                           .arg(countdowns);
                return 1;
            }
            const Spread ams = spread(a.ms), acpu = spread(a.cpuMs);
            out << QString("%1 countdowns, %2:\n").arg(countdowns).arg(warm ? "warm" : "cold");
            out << row("time ms", ams, spread(f.ms), 1);
            out << row("CPU ms", acpu, spread(f.cpuMs), 1);
            out << row("RSS MiB", spread(a.rssMiB), spread(f.rssMiB), 1);
            if (emptyHome) {
                const Spread ems = spread(e.ms), ecpu = spread(e.cpuMs);
                out << QString("  beside the empty start (run in the same rounds): time %1 (of minima %2), "
                               "CPU %3 (of minima %4), ratio of medians\n")
                           .arg(ams.median / ems.median, 0, 'f', 2)
                           .arg(ams.min / ems.min, 0, 'f', 2)
                           .arg(acpu.median / ecpu.median, 0, 'f', 2)
                           .arg(acpu.min / ecpu.min, 0, 'f', 2);
            }
            if (warm && !valgrind.isEmpty()) {
                const double fi = instructions(valgrind, kFloor, floorHome->path());
                const double ai = instructions(valgrind, kApp, appHome->path());
                if (fi > 0 && ai > 0) {
                    out << QString("  instr    app %1 M, floor %2 M, ratio %3 (callgrind to the first frame, "
                                   "one run each)\n")
                               .arg(ai / 1e6, 0, 'f', 1)
                               .arg(fi / 1e6, 0, 'f', 1)
                               .arg(ai / fi, 0, 'f', 2);
                    if (countdowns == 0)
                        emptyWarmInstructions = ai;
                    else if (emptyWarmInstructions > 0)
                        out << QString("  beside the empty start: instructions %1\n")
                                   .arg(ai / emptyWarmInstructions, 0, 'f', 2);
                } else
                    out << "  instr    callgrind run failed\n";
            }
            out.flush();
        }
    }
    return 0;
}
