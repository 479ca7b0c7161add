#include "engine.h"

#include "applifecycle.h"
#include "chinesecalendar.h"
#include "countdowneditorhelper.h"
#include "countdownlistmodel.h"
#include "countdownmanager.h"
#include "countdowntemplates.h"
#include "holidaycalendar.h"
#include "messagetipwin.h"
#include "objectpool.h"
#include "pathmananger.h"
#include "qmltypes.h"
#include "settings.h"
#include "startupstages.h"
#include "themeobject.h"
#include "traymanager.h"
#include "uiutil.h"
#include "winmannager.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QScreen>

#include <limits>

Engine::Engine(QObject* parent)
    : QObject(parent)
{
    // A user's "holidays.json" adds newly published years to the built-in ones.
    HolidayCalendar::setOverrideFilePath(PathMananger::dataDir() + QStringLiteral("/holidays.json"));
    m_theme = new ThemeObject(nullptr);
    m_appLifeCycle = new AppLifeCycle(nullptr);
    m_countDownManager = new CountDownManager(PathMananger::recordsFilePath(), nullptr);
    m_countDownListModel = new CountDownListModel(m_countDownManager, nullptr);
    m_trayManager = new TrayManager(nullptr);
    m_messageTipWin = new MessageTipWin(nullptr);
    m_winManager = new WinMannager(m_countDownManager, nullptr);
    m_chineseCalendar = new ChineseCalendar(nullptr);
    m_uiUtil = new UiUtil(nullptr);
    m_countdownEditor = new CountdownEditorHelper(nullptr);
    m_countdownTemplates = new CountdownTemplates(m_chineseCalendar, nullptr);
    m_startupStages = new StartupStages(this);

    connect(m_trayManager, &TrayManager::showMainWin, m_appLifeCycle, &AppLifeCycle::showWin);

    connect(m_winManager, &WinMannager::deadlineNotice, m_messageTipWin, &MessageTipWin::showTip);
    connect(m_winManager, &WinMannager::windowShowTmp, m_countDownListModel,
            &CountDownListModel::onWindowShowTmp);
    connect(m_winManager, &WinMannager::windowShowAways, m_countDownManager, &CountDownManager::showItem);
    connect(m_winManager, &WinMannager::deleteCountdown, m_countDownListModel,
            &CountDownListModel::onDeleteCountdonw);
}

void Engine::init(QQmlApplicationEngine* qmlEngine)
{
    qInfo() << " ++++++++++ countdown start now ++++++++++ ";
    qInfo().noquote() << "Compile time:" << QStringLiteral(__DATE__ ", " __TIME__);

    ObjectPool::instance()->init(QString::fromLatin1(kProductId));
    qInfo() << "initialize1";

    // The stores cope with a missing directory; say so once, here.
    const QFileInfo dataDir(PathMananger::dataDir());
    if (!dataDir.isDir() || !dataDir.isWritable())
        qWarning() << "data directory is not writable:" << dataDir.filePath();

    qInfo() << "initialize2";

    m_startupStages->watch(qmlEngine);
    registerQmlTypes();
    QQmlContext* context = qmlEngine->rootContext();
    context->setContextProperty(QStringLiteral("appLifeCyle"), m_appLifeCycle);
    context->setContextProperty(QStringLiteral("chineseCalendar"), m_chineseCalendar);
    context->setContextProperty(QStringLiteral("winManager"), m_winManager);
    context->setContextProperty(QStringLiteral("countdownListModel"), m_countDownListModel);
    context->setContextProperty(QStringLiteral("countdownEditor"), m_countdownEditor);
    context->setContextProperty(QStringLiteral("countdownTemplates"), m_countdownTemplates);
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
    QList<StartupStages::Step> steps;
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
    return steps;
}

void Engine::onScreenDpiChanged(double dpi)
{
    Q_UNUSED(dpi)
    m_messageTipWin->showTip(QStringLiteral("提示"),
                             QStringLiteral("检测到系统缩放比例变化，建议重启应用以获得最佳显示效果。"));
}
