// Measures, over several runs, the time from process start to the first frame
// of the main window and the peak RSS, for the real program and the floor.
// Each run gets an empty temporary HOME (BENCH_COUNTDOWNS=20 puts twenty
// countdown windows in the program's).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPoint>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Sample {
    double ms = 0;
    double cpuMs = 0; // user + system time of the whole run, which ends at the first frame
    long rssKiB = 0;
    bool ok = false;
};

// Countdown records for a run, "BENCH_COUNTDOWNS" of them (default none):
// running ones, or with BENCH_ENDED set, ones that ended while the program was closed.
void writeCountdowns(const QString& home)
{
    const int count = qEnvironmentVariableIntValue("BENCH_COUNTDOWNS");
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
        settings.setValue("winPos", QPoint(20 * i, 20 * i));
        settings.setValue("winIndex", 2);
        settings.setValue("winShow", true);
        settings.setValue("showPopup", true);
        settings.setValue("displayModes", QStringList{"0", "4"});
        settings.setValue("isStarted", true);
        settings.setValue("startDateTime", "2025/01/01 00:00:00");
        settings.setValue("backgroundOpacity", 12);
    }
    settings.endArray();
}

Sample runOnce(const QString& program)
{
    Sample sample;
    QTemporaryDir home;
    if (program == QStringLiteral(APP_PATH))
        writeCountdowns(home.path());
    QDir(home.path()).mkpath("runtime");
    QFile::setPermissions(home.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path() + "/runtime");
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    env.insert("COUNTDOWN_QUIT_AFTER_FIRST_FRAME", "1");
    env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!env.contains("QT_QPA_PLATFORM"))
        env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!env.contains("QT_QUICK_BACKEND"))
        env.insert("QT_QUICK_BACKEND", "software");

    // fork/exec by hand so wait4() gives this child's own peak RSS.
    int out[2];
    if (pipe(out) != 0)
        return sample;
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        ::close(out[0]);
        for (const QString& key : env.keys())
            setenv(key.toLocal8Bit().constData(), env.value(key).toLocal8Bit().constData(), 1);
        const QByteArray path = program.toLocal8Bit();
        execl(path.constData(), path.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(out[1]);
    QByteArray text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, int(n));
        if (text.contains("first-frame") && sample.ms == 0)
            sample.ms = clock.nsecsElapsed() / 1e6;
    }
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    sample.rssKiB = usage.ru_maxrss;
    sample.cpuMs = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3
                   + usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3;
    sample.ok = text.contains("first-frame");
    return sample;
}

Sample median(const QString& program, int runs)
{
    std::vector<double> times;
    std::vector<double> cpu;
    std::vector<long> rss;
    for (int i = 0; i < runs; ++i) {
        const Sample s = runOnce(program);
        if (!s.ok)
            return Sample();
        times.push_back(s.ms);
        cpu.push_back(s.cpuMs);
        rss.push_back(s.rssKiB);
    }
    std::sort(times.begin(), times.end());
    std::sort(rss.begin(), rss.end());
    std::sort(cpu.begin(), cpu.end());
    Sample m;
    m.ms = times[times.size() / 2];
    m.rssKiB = rss[rss.size() / 2];
    m.cpuMs = cpu[cpu.size() / 2];
    m.ok = true;
    return m;
}
} // namespace


int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString(argv[1]).toInt() : 7;
    QTextStream out(stdout);
    runOnce(QStringLiteral(FLOOR_PATH)); // warm the file cache
    runOnce(QStringLiteral(APP_PATH));
    const Sample floor = median(QStringLiteral(FLOOR_PATH), runs);
    const Sample app_ = median(QStringLiteral(APP_PATH), runs);
    if (!floor.ok || !app_.ok) {
        out << "a program did not draw its first frame\n";
        return 1;
    }
    out << QString("first frame (median of %1): app %2 ms, floor %3 ms, ratio %4\n")
               .arg(runs).arg(app_.ms, 0, 'f', 1).arg(floor.ms, 0, 'f', 1).arg(app_.ms / floor.ms, 0, 'f', 2);
    out << QString("CPU time to first frame (steadier on a busy machine): app %1 ms, floor %2 ms, ratio %3\n")
               .arg(app_.cpuMs, 0, 'f', 1).arg(floor.cpuMs, 0, 'f', 1).arg(app_.cpuMs / floor.cpuMs, 0, 'f', 2);
    out << QString("peak RSS: app %1 MiB, floor %2 MiB, ratio %3\n")
               .arg(app_.rssKiB / 1024.0, 0, 'f', 1).arg(floor.rssKiB / 1024.0, 0, 'f', 1)
               .arg(double(app_.rssKiB) / floor.rssKiB, 0, 'f', 2);
    return 0;
}
