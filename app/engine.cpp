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
#include "pomodorolistmodel.h"
#include "pomodoromanager.h"
#include "pomodorotasklistmodel.h"
#include "pomodorowinmanager.h"
#include "qmltypes.h"
#include "settings.h"
#include "themeobject.h"
#include "traymanager.h"
#include "uiutil.h"
#include "winmannager.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QPointer>
#include <QScreen>
#include <QWindow>

Engine::Engine(QObject* parent)
    : QObject(parent)
{
    // A user's "holidays.json" adds newly published years to the built-in ones.
    HolidayCalendar::setOverrideFilePath(PathMananger::dataDir() + QStringLiteral("/holidays.json"));
    m_theme = new ThemeObject(nullptr);
    m_appLifeCycle = new AppLifeCycle(nullptr);
    m_countDownManager = new CountDownManager(PathMananger::recordsFilePath(), nullptr);
    m_countDownListModel = new CountDownListModel(m_countDownManager, nullptr);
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
    m_uiUtil = new UiUtil(nullptr);
    m_countdownEditor = new CountdownEditorHelper(nullptr);
    m_countdownTemplates = new CountdownTemplates(m_chineseCalendar, nullptr);

    connect(m_trayManager, &TrayManager::showMainWin, m_appLifeCycle, &AppLifeCycle::showWin);

    connect(m_winManager, &WinMannager::deadlineNotice, m_messageTipWin, &MessageTipWin::showTip);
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
    // A row shows its task count ("共N个计时任务"), which task changes alter.
    const auto refreshRow = [this](const QString& uuid) { m_pomodoroListModel->onItemUpdated(uuid); };
    connect(m_pomodoroManager, &PomodoroManager::noticeAddTask, m_pomodoroListModel, refreshRow);
    connect(m_pomodoroManager, &PomodoroManager::noticeDeleteTask, m_pomodoroListModel, refreshRow);
    connect(m_pomodoroWinManager, &PomodoroWinManager::deadlineNotice, m_messageTipWin, &MessageTipWin::showTip);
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

    qInfo() << "initialize2";

    registerQmlTypes();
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
    context->setContextProperty(QStringLiteral("theme"), m_theme);
    context->setContextProperty(QStringLiteral("trayManager"), m_trayManager);
    context->setContextProperty(QStringLiteral("settings"), ObjectPool::instance()->settings().data());
    context->setContextProperty(QStringLiteral("messageTipWin"), m_messageTipWin);
    context->setContextProperty(QStringLiteral("uiUtil"), m_uiUtil);

    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Engine::onScreenDpiChanged);
}

void Engine::createWindows(QQmlApplicationEngine* qmlEngine)
{
    m_trayManager->create(qmlEngine, QStringLiteral("Quellon倒计时"));
    m_messageTipWin->createWindow(qmlEngine, QUrl(QStringLiteral("qrc:/qml/MessageTipWin.qml")));
    // New desktop windows open on the main window's screen.
    const QPointer<QQmlApplicationEngine> qml(qmlEngine);
    m_winManager->setNewWindowArea([qml]() -> QRect {
        const QList<QObject*> roots = qml ? qml->rootObjects() : QList<QObject*>();
        const auto* main = roots.isEmpty() ? nullptr : qobject_cast<QWindow*>(roots.first());
        const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    });
    m_winManager->loadAllItem();
    m_pomodoroWinManager->loadAllItem();
}

void Engine::onScreenDpiChanged(double dpi)
{
    Q_UNUSED(dpi)
    m_messageTipWin->showTip(QStringLiteral("提示"),
                             QStringLiteral("检测到系统缩放比例变化，建议重启应用以获得最佳显示效果。"));
}
