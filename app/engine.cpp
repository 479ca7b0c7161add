#include "engine.h"

#include "applifecycle.h"
#include "chinesecalendar.h"
#include "countdowneditorhelper.h"
#include "countdownlistmodel.h"
#include "countdownmanager.h"
#include "countdowntemplates.h"
#include "desktopnotifier.h"
#include "holidaycalendar.h"
#include "messagetipwin.h"
#include "objectpool.h"
#include "pathmananger.h"
#include "plannotecategorylistmodel.h"
#include "plannotecommon.h"
#include "plannotelistmodel.h"
#include "plannotemananger.h"
#include "plannotewinmananger.h"
#include "pomodorolistmodel.h"
#include "pomodoromanager.h"
#include "pomodorotasklistmodel.h"
#include "pomodorowinmanager.h"
#include "qmltypes.h"
#include "resourceimages.h"
#include "settings.h"
#include "startupstages.h"
#include "storenotifier.h"
#include "themeobject.h"
#include "traymanager.h"
#include "uiutil.h"
#include "winmannager.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QScreen>
#include <QWindow>

#include <limits>

Engine::Engine(QObject* parent)
    : QObject(parent)
{
    // A user's "holidays.json" adds newly published years to the built-in ones.
    HolidayCalendar::setOverrideFilePath(PathMananger::dataDir() + QStringLiteral("/holidays.json"));
    // The records file is read on a worker thread while this thread builds
    // the font database (the theme's font choice): the two cost about the
    // same with a few hundred countdowns.
    const QString recordsFile = PathMananger::recordsFilePath();
    std::future<CountDownManager::Records> records = CountDownManager::readInBackground(recordsFile);
    m_theme = new ThemeObject(nullptr);
    m_appLifeCycle = new AppLifeCycle(nullptr);
    m_countDownManager = new CountDownManager(recordsFile, std::move(records), nullptr);
    // Rows for a screenful (74 px each, a window 3000 px tall) before the
    // first frame; the others are the first thing added after it.
    constexpr int kRowsBeforeFirstFrame = 40;
    m_countDownListModel = new CountDownListModel(m_countDownManager, nullptr, kRowsBeforeFirstFrame);
    m_pomodoroManager = new PomodoroManager(PathMananger::pomodorosFilePath(), nullptr);
    m_pomodoroListModel = new PomodoroListModel(m_pomodoroManager, nullptr);
    m_pomodoroTaskListModel = new PomodoroTaskListModel(m_pomodoroManager, nullptr);
    m_pomodoroWinManager = new PomodoroWinManager(m_pomodoroManager, nullptr);
    m_trayManager = new TrayManager(nullptr);
    m_messageTipWin = new MessageTipWin(nullptr);
    m_desktopNotifier = new DesktopNotifier(nullptr);
    m_desktopNotifier->setApplication(QStringLiteral("Quellon倒计时"), QStringLiteral(":/images/app@2x.png"));
    m_winManager = new WinMannager(m_countDownManager, nullptr);
    m_chineseCalendar = new ChineseCalendar(nullptr);
    m_planNoteCommon = new PlanNoteCommon(PathMananger::planNotesSettingsFilePath(), nullptr);
    m_planNoteManager = new PlanNoteMananger(
        m_planNoteCommon, PathMananger::planNotesDbFilePath(), PathMananger::planDbConnectionName(), nullptr);
    m_planNoteCategoryListModel = new PlanNoteCategoryListModel(m_planNoteManager, nullptr);
    m_planNoteListModel = new PlanNoteListModel(m_planNoteManager, nullptr);
    m_planNoteWinMananger = new PlanNoteWinMananger(m_planNoteManager, m_planNoteCommon, nullptr);
    m_uiUtil = new UiUtil(nullptr);
    m_countdownEditor = new CountdownEditorHelper(nullptr);
    m_countdownTemplates = new CountdownTemplates(m_chineseCalendar, nullptr);
    m_startupStages = new StartupStages(this);

    connect(m_trayManager, &TrayManager::showMainWin, m_appLifeCycle, &AppLifeCycle::showWin);

    connect(m_winManager, &WinMannager::deadlineNotice, m_messageTipWin, &MessageTipWin::showTip);
    m_storeNotifier = new StoreNotifier(this);
    connect(m_storeNotifier, &StoreNotifier::notice, m_messageTipWin, &MessageTipWin::showTip);
    m_storeNotifier->watch(m_countDownManager->iniStore());
    // A damaged pomodoro file is not read in part: the list starts empty.
    m_storeNotifier->watch(m_pomodoroManager->iniStore(), StoreNotifier::AfterKeptAside::StartsEmpty);
    m_storeNotifier->watch(m_planNoteCommon->iniStore());
    // Every notice on its way to the notice window also goes to the desktop's
    // notification history, whichever feature gave it.
    connect(m_messageTipWin, &MessageTipWin::tipShown, m_desktopNotifier, &DesktopNotifier::notify);
    connect(m_winManager, &WinMannager::windowShowTmp, m_countDownListModel,
        &CountDownListModel::onWindowShowTmp);
    connect(m_winManager, &WinMannager::windowShowAways, m_countDownManager, &CountDownManager::showItem);
    connect(m_winManager, &WinMannager::deleteCountdown, m_countDownListModel,
        &CountDownListModel::onDeleteCountdonw);

    connect(m_pomodoroListModel, &PomodoroListModel::selectedUuidChanged, m_pomodoroTaskListModel,
        &PomodoroTaskListModel::changePomodoroId);
    connect(m_pomodoroManager, &PomodoroManager::noticeUiShowItem, m_pomodoroListModel,
        &PomodoroListModel::showWindowTmp);
    connect(m_planNoteCategoryListModel, &PlanNoteCategoryListModel::selectedIdChanged, m_planNoteListModel,
        &PlanNoteListModel::changeId);
    // A plan change the database did not keep must not pass unnoticed.
    connect(m_planNoteManager, &PlanNoteMananger::writeFailed, m_messageTipWin, [this](const QString& what) {
        m_messageTipWin->showTip(QStringLiteral("保存失败"),
            QStringLiteral("“%1”未能保存到计划本数据库，请检查文件权限或磁盘空间。").arg(what));
    });
    // A row shows its task count ("共N个计时任务"), which task changes alter.
    const auto refreshRow = [this](const QString& uuid) { m_pomodoroListModel->onItemUpdated(uuid); };
    connect(m_pomodoroManager, &PomodoroManager::noticeAddTask, m_pomodoroListModel, refreshRow);
    connect(m_pomodoroManager, &PomodoroManager::noticeDeleteTask, m_pomodoroListModel, refreshRow);
    connect(
        m_pomodoroWinManager, &PomodoroWinManager::deadlineNotice, m_messageTipWin, &MessageTipWin::showTip);
    // "删除计时器" in a window deletes the pomodoro as the page's delete does.
    connect(m_pomodoroWinManager, &PomodoroWinManager::deletePomodoro, this, [this](const QString& uuid) {
        for (int row = 0; row < m_pomodoroListModel->rowCount(); ++row) {
            if (m_pomodoroListModel->getItem(row).value(QStringLiteral("uuid")).toString() == uuid) {
                m_pomodoroListModel->deletePomodoro(row);
                return;
            }
        }
        m_pomodoroManager->deleteItem(uuid);
    });
}

void Engine::init(QQmlApplicationEngine* qmlEngine)
{
    qInfo() << " ++++++++++ countdown start now ++++++++++ ";
    qInfo().noquote() << "Compile time:" << QStringLiteral(__DATE__ ", " __TIME__);

    ObjectPool::instance()->init(QString::fromLatin1(kProductId));
    qInfo() << "initialize1";
    m_pomodoroListModel->loadAll();

    // The stores cope with a missing directory; say so once, here.
    const QFileInfo dataDir(PathMananger::dataDir());
    if (!dataDir.isDir() || !dataDir.isWritable())
        qWarning() << "data directory is not writable:" << dataDir.filePath();

    m_planNoteCommon->load();
    qInfo() << "initialize2";

    m_startupStages->watch(qmlEngine);
    registerQmlTypes();
    ResourceImages::install(qmlEngine);
    QQmlContext* context = qmlEngine->rootContext();
    context->setContextProperty(QStringLiteral("appLifeCyle"), m_appLifeCycle);
    context->setContextProperty(QStringLiteral("chineseCalendar"), m_chineseCalendar);
    context->setContextProperty(QStringLiteral("winManager"), m_winManager);
    context->setContextProperty(QStringLiteral("countdownListModel"), m_countDownListModel);
    context->setContextProperty(QStringLiteral("pomodoroManager"), m_pomodoroManager);
    context->setContextProperty(QStringLiteral("pomodoroListModel"), m_pomodoroListModel);
    context->setContextProperty(QStringLiteral("pomodoroTaskListModel"), m_pomodoroTaskListModel);
    context->setContextProperty(QStringLiteral("pomodoroWinManager"), m_pomodoroWinManager);
    context->setContextProperty(QStringLiteral("countdownEditor"), m_countdownEditor);
    context->setContextProperty(QStringLiteral("countdownTemplates"), m_countdownTemplates);
    context->setContextProperty(QStringLiteral("planNoteCategoryListModel"), m_planNoteCategoryListModel);
    context->setContextProperty(QStringLiteral("planNoteListModel"), m_planNoteListModel);
    context->setContextProperty(QStringLiteral("planNoteWinMananger"), m_planNoteWinMananger);
    context->setContextProperty(QStringLiteral("planNoteSettings"), m_planNoteCommon);
    context->setContextProperty(QStringLiteral("theme"), m_theme);
    context->setContextProperty(QStringLiteral("trayManager"), m_trayManager);
    context->setContextProperty(QStringLiteral("settings"), ObjectPool::instance()->settings().data());
    context->setContextProperty(QStringLiteral("messageTipWin"), m_messageTipWin);
    context->setContextProperty(QStringLiteral("uiUtil"), m_uiUtil);

    connect(ObjectPool::instance()->settings().data(), &Settings::autoStartFailed, m_messageTipWin,
        [this](bool wanted) {
            m_messageTipWin->showTip(QStringLiteral("提示"),
                wanted ? QStringLiteral("开机自动启动未能开启，请检查自启动目录的权限。")
                       : QStringLiteral("开机自动启动未能关闭，请检查自启动目录的权限。"));
        });

    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Engine::onScreenDpiChanged);
}

void Engine::createWindows(QQmlApplicationEngine* qmlEngine)
{
    for (const StartupStages::Step& step : windowSteps(qmlEngine, std::numeric_limits<int>::max())) {
        while (step()) { }
    }
}

void Engine::createWindowsAfterFirstFrame(QQmlApplicationEngine* qmlEngine)
{
    // About a frame's worth of desktop windows per turn: the main window
    // keeps answering while they are built.
    constexpr int kWindowsPerTurn = 2;
    for (const StartupStages::Step& step : windowSteps(qmlEngine, kWindowsPerTurn))
        m_startupStages->add(step);
    m_startupStages->start();
}

QList<StartupStages::Step> Engine::windowSteps(QQmlApplicationEngine* qmlEngine, int windowsPerStep)
{
    // New desktop windows open on the main window's screen.
    const QPointer<QQmlApplicationEngine> qml(qmlEngine);
    const auto mainScreenArea = [qml]() -> QRect {
        const QList<QObject*> roots = qml ? qml->rootObjects() : QList<QObject*>();
        const auto* main = roots.isEmpty() ? nullptr : qobject_cast<QWindow*>(roots.first());
        const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    m_winManager->setNewWindowArea(mainScreenArea);
    m_pomodoroWinManager->setNewWindowArea(mainScreenArea);
    m_planNoteWinMananger->setNewWindowArea(mainScreenArea);

    QList<StartupStages::Step> steps;
    // The countdown rows below the first screenful come before anything else,
    // so that every countdown has its row before its desktop window exists.
    steps << [this] {
        m_countDownListModel->loadRest();
        return false;
    };
    // The plan database (its SQL driver is a plugin to load) and its desktop
    // window are not in the first frame: the plan page is built when first
    // opened, so the database comes first after that frame.
    steps << [this] {
        initPlanNotes();
        return false;
    };
    steps << [this, qmlEngine] {
        m_trayManager->create(qmlEngine, QStringLiteral("Quellon倒计时"));
        return false;
    };
    steps << [this, qmlEngine] {
        m_messageTipWin->createWindow(qmlEngine, QUrl(QStringLiteral("qrc:/qml/MessageTipWin.qml")));
        return false;
    };
    steps << [this, windowsPerStep, started = false]() mutable {
        if (!started)
            m_winManager->startLoading();
        started = true;
        return m_winManager->loadSome(windowsPerStep);
    };
    steps << [this] {
        m_pomodoroWinManager->loadAllItem();
        return false;
    };
    return steps;
}

void Engine::initPlanNotes()
{
    m_planNoteManager->initialize();
    m_planNoteCategoryListModel->loadCategories();
    m_planNoteWinMananger->createAtStartup();
}

void Engine::onScreenDpiChanged(double dpi)
{
    Q_UNUSED(dpi)
    m_messageTipWin->showTip(
        QStringLiteral("提示"), QStringLiteral("检测到系统缩放比例变化，建议重启应用以获得最佳显示效果。"));
}
