// The plan-note desktop window and page on a database of 100,000 plans (three
// years, 20 categories): the window's redraw after a change, its step to
// another day (from a full day, and from an empty one), and the page's
// switch to another day up to the next frame; then the whole program idling
// with the plan window and 20 countdown windows shown, beside the same
// program with no desktop window (peak RSS, CPU).
// Run without arguments; it starts itself once per idle case.
#include "applifecycle.h"
#include "benchmeasure.h"
#include "countdownitem.h"
#include "engine.h"
#include "plannotecommon.h"
#include "plannotemananger.h"
#include "plannotewidgetwin.h"
#include "plannotewinmananger.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using BenchMeasure::cpuSeconds;
using BenchMeasure::peakRssKiB;

constexpr int kPlans = 100000;
constexpr int kCategories = 20;
constexpr int kDays = 3 * 365 + 1;
const QDate kFirstDay(2023, 1, 1);
// 2024-06-12 is day index 528 of the range. With plans placed by i % 1096, it holds 91 plans (i =
// 528 + 1096k for k = 0 to 90).
const QDate kShownDay(2024, 6, 12);

// The documents folder of the program under a private HOME.
QString dataDir()
{
    // QDir::homePath() follows the HOME set in main, so each process gets its own folder.
    return QDir::homePath() + QStringLiteral("/Documents/countdown");
}

void writePlans(const QString& dbPath)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_fill"));
        db.setDatabaseName(dbPath);
        db.open();
        QSqlQuery query(db);
        query.exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS categories ( id INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "name TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL)"));
        query.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS plans ( id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
            "scheduled_time TEXT NOT NULL, status INTEGER NOT NULL, progress_percent INTEGER NOT NULL, "
            "category_id INTEGER, created_at TEXT NOT NULL, updated_at TEXT NOT NULL, is_starred INTEGER "
            "DEFAULT 0, FOREIGN KEY(category_id) REFERENCES categories(id) ON DELETE SET NULL)"));
        db.transaction();
        const QString stamp = QStringLiteral("2023-01-01T08:00:00Z");
        query.prepare(QStringLiteral("INSERT INTO categories(name, created_at) VALUES(?, ?)"));
        for (int c = 0; c < kCategories; ++c) {
            query.addBindValue(QStringLiteral("分类 %1").arg(c + 1));
            query.addBindValue(stamp);
            query.exec();
        }
        query.prepare(QStringLiteral("INSERT INTO plans(name, scheduled_time, status, progress_percent, "
                                     "category_id, created_at, updated_at) VALUES(?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kPlans; ++i) {
            query.addBindValue(QStringLiteral("计划 %1：整理资料并写成报告").arg(i));
            // Plans are spread evenly over the days: 100,000 = 1096 × 91 + 264, so the first 264
            // days hold 92 plans and the rest 91.
            query.addBindValue(kFirstDay.addDays(i % kDays).toString(Qt::ISODate));
            query.addBindValue(i % 3);
            // Progress follows status: 0, 50 or 100.
            query.addBindValue((i % 3) * 50);
            query.addBindValue(i % kCategories + 1);
            query.addBindValue(stamp);
            query.addBindValue(stamp);
            query.exec();
        }
        db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_fill"));
}

void writeCountdowns(const QString& path, int count)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginWriteArray(QStringLiteral("CountDowns"), count);
    for (int i = 0; i < count; ++i) {
        CountDownItem item;
        item.uuid = QStringLiteral("bench-%1").arg(i);
        item.name = QStringLiteral("倒计时 %1").arg(i + 1);
        item.createDate = QStringLiteral("2025/01/01 00:00:00");
        // Days 01 to 28, zero-padded to two digits.
        item.date = QStringLiteral("2030/06/%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
        item.timePoint = QStringLiteral("18:00:00");
        item.hasTimePoint = true;
        // Odd items get one display mode, even items two.
        item.displayModes = i % 2 ? QStringList { "0" } : QStringList { "0", "4" };
        item.useWeekendCalculation = true;
        // Windows are spread over index 0 to 2 and placed 40 px right and 30 px down from each
        // other.
        item.winIndex = i % 3;
        item.winPos = QPoint(40 * i, 30 * i);
        item.fontSize = 20;
        item.backgroundOpacity = 50;
        item.isStarted = true;
        item.startDateTime = item.createDate;
        settings.setArrayIndex(i);
        item.writeTo(settings);
    }
    settings.endArray();
}

// Median wall-clock milliseconds of `calls` calls of f(i), each after an
// untimed `before`.
double medianMs(int calls, const std::function<void(int)>& f, const std::function<void()>& before = {})
{
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < calls; ++i) {
        if (before)
            before();
        timer.start();
        f(i);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void waitForFrame(QQuickWindow* window)
{
    QEventLoop loop;
    // Connected before update() is requested, so a swap that comes quickly is not missed. The 2000
    // ms single shot ends the wait if no frame comes; a stalled frame then shows up as about 2 s
    // rather than a hang.
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
}

int runTimings(QApplication& app, QTextStream& out)
{
    Q_UNUSED(app)
    QDir().mkpath(dataDir());
    // Written before Engine is built, so the store opens a file that is already full.
    writePlans(dataDir() + QStringLiteral("/plannotes.db"));

    QQmlApplicationEngine qml;
    Engine engine;
    // The clock is fixed before init(), so the store sees kShownDay from the start.
    engine.planNoteManager()->setClock([] { return QDateTime(kShownDay, QTime(10, 0)); });
    engine.init(&qml);
    engine.planNoteSettings()->setDesktopDisplay(true);
    engine.planNoteWinMananger()->showWin();
    PlanNoteWidgetWin* win = engine.planNoteWinMananger()->window();
    win->setShownDate(kShownDay);
    // Lets posted work reach the window before its plans are read.
    QCoreApplication::processEvents();

    const QList<PlanNoteItem> shown = win->shownPlans();
    out << "plans shown in the window (all categories, one day): " << shown.size() << '\n';
    PlanNoteMananger* store = engine.planNoteManager();
    // The middle plan of the day; value() returns a default item if the list is empty.
    const PlanNoteItem plan = shown.value(shown.size() / 2);
    const double change = medianMs(100, [&](int i) {
        // The status cycles through 1, 2, 0, so each call writes a different status from the one
        // before.
        store->updatePlan(plan.id, plan.name, (i + 1) % 3, 50, plan.categoryId);
        // repaint() paints at once instead of scheduling, so the painting falls inside the timed
        // span.
        win->repaint();
    });
    const double windowOnly = medianMs(100, [&](int) {
        win->onPlanUpdated(plan.id);
        win->repaint();
    });
    const double step = medianMs(40, [&](int i) {
        // The date alternates between kShownDay and the next day; the first call sets the day that
        // is already shown.
        win->setShownDate(kShownDay.addDays(i % 2));
        win->repaint();
    });
    // From a day without plans to a full one: every row made anew.
    const double stepFromEmpty = medianMs(
        20,
        [&](int) {
            win->setShownDate(kShownDay);
            win->repaint();
        },
        [&] {
            // The day before kFirstDay has no plans, so the timed call builds every row anew.
            // Sending DeferredDelete deletes the objects queued by deleteLater() now, outside the
            // timed call.
            win->setShownDate(kFirstDay.addDays(-1));
            win->repaint();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });

    qml.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    auto* main = qobject_cast<QQuickWindow*>(qml.rootObjects().value(0));
    if (!main) {
        out << "main window did not load\n";
        return 1;
    }
    main->setProperty("maintype", 2);
    waitForFrame(main);
    QQuickItem* page = main->findChild<QQuickItem*>(QStringLiteral("planNotesPage"));
    if (!page) {
        // The page may appear only after more events; up to 50 tries of 20 ms each search again
        // under the content item.
        for (int i = 0; i < 50 && !page; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            page = main->contentItem()->findChild<QQuickItem*>(QStringLiteral("planNotesPage"));
        }
    }
    if (!page) {
        out << "plan-notes page did not load\n";
        return 1;
    }
    const double pageSwitch = medianMs(40, [&](int i) {
        // The date is 1 or 2 days after kShownDay in turn, so every call changes the page's day.
        page->setProperty("selectedDate", QDateTime(kShownDay.addDays(1 + i % 2), QTime(0, 0)));
        // Called by name; a missing method only makes invokeMethod return false, which is not
        // checked.
        QMetaObject::invokeMethod(page, "showPlans");
        waitForFrame(main);
    });

    out << "window redraw after a change (store write + row + repaint): " << QString::number(change, 'f', 2)
        << " ms (target: under 16)\n";
    out << "  of which the window (row rebuilt + repaint):                "
        << QString::number(windowOnly, 'f', 2) << " ms\n";
    out << "window step to another day (reload + repaint):               " << QString::number(step, 'f', 2)
        << " ms\n";
    out << "window step from an empty day to a full one:                 "
        << QString::number(stepFromEmpty, 'f', 2) << " ms\n";
    out << "page switch to another day, up to the next frame:            "
        << QString::number(pageSwitch, 'f', 2) << " ms (target: under 16)\n";
    return 0;
}

int runIdle(QApplication& app, bool windows, int seconds)
{
    QDir().mkpath(dataDir());
    // A copy of the parent's database: filling one here would set the peak RSS.
    QFile::copy(qEnvironmentVariable("BENCH_PLAN_DB"), dataDir() + QStringLiteral("/plannotes.db"));
    if (windows)
        writeCountdowns(dataDir() + QStringLiteral("/records.ini"), 20);
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    // Set before the QML loads, so the main window stays hidden in both cases.
    engine.appLifeCycle()->setInitShowMain(false);
    qml.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    engine.createWindows(&qml);
    if (windows) {
        engine.planNoteSettings()->setDesktopDisplay(true);
        engine.planNoteWinMananger()->showWin();
    }
    // The first 2 s of running are left out of the CPU figure. The peak RSS still covers the whole
    // life of the process, start-up included.
    QTimer::singleShot(2000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpuBefore = cpuSeconds();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    // One line, "KiB seconds", which the parent splits on the space.
    QTextStream(stdout) << peakRssKiB() << ' ' << (cpuSeconds() - cpuBefore) << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform and software scene graph are used only when the caller has not chosen
    // others.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    // The program's data live under HOME: a private one for each run.
    QTemporaryDir home;
    // Set before QApplication exists and before the application name is set, so every path the
    // program derives lies under the temporary folder. Each child runs this too and gets its own
    // home.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/.cache")).toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    qunsetenv("COUNTDOWN_WORKDAY_API");
    const int seconds
        = qEnvironmentVariableIsSet("BENCH_SECONDS") ? qEnvironmentVariableIntValue("BENCH_SECONDS") : 30;
    QCoreApplication::setApplicationName(QStringLiteral("countdown"));
    QCoreApplication::setOrganizationName(QStringLiteral("countdown"));

    if (argc == 3 && QByteArray(argv[1]) == "--idle") {
        // The idle child drops every Qt message.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        QApplication app(argc, argv);
        return runIdle(app, QByteArray(argv[2]) == "1", seconds);
    }

    // Only messages whose type value is at least QtCriticalMsg reach stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type >= QtCriticalMsg)
            QTextStream(stderr) << message << '\n';
    });
    QApplication app(argc, argv);
    QTextStream out(stdout);
    out << "plan notes on " << kPlans << " plans, offscreen, software scene graph\n";
    if (runTimings(app, out) != 0)
        return 1;

    // The children copy the database the timings used.
    qputenv("BENCH_PLAN_DB", (dataDir() + QStringLiteral("/plannotes.db")).toLocal8Bit());
    out << "\nthe whole program idle for " << seconds << " s (main window hidden)\n";
    out << "case                                   peak RSS (MiB)  CPU (s)  CPU (% of one core)\n";
    // "0" is the case with no desktop window, "1" the case with the plan window and 20 countdown
    // windows.
    for (const char* mode : { "0", "1" }) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), { "--idle", QString::fromLatin1(mode) });
        // Allows 120 s beyond the idle time for start-up and the 2 s settle.
        if (!child.waitForFinished((seconds + 120) * 1000) || child.exitCode() != 0) {
            out << "idle case " << mode << " failed\n";
            return 1;
        }
        const QStringList fields = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(' ');
        // KiB to MiB. Below, the share of one core is 100 × CPU / seconds: 0.15 s over 30 s gives
        // 0.5 %.
        const double rss = fields.value(0).toDouble() / 1024.0;
        const double cpu = fields.value(1).toDouble();
        out << (QByteArray(mode) == "1" ? "plan window + 20 countdown windows     "
                                        : "no desktop window                      ")
            << qSetFieldWidth(14) << QString::number(rss, 'f', 1) << qSetFieldWidth(0) << "  "
            << qSetFieldWidth(7) << QString::number(cpu, 'f', 3) << qSetFieldWidth(0) << "  "
            << QString::number(100.0 * cpu / seconds, 'f', 3) << '\n';
    }
    out << "targets: under 0.5 % of one core, under 80 MiB peak RSS\n";
    return 0;
}
