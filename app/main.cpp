#include "appfiles.h"
#include "applifecycle.h"
#include "autostart.h"
#include "engine.h"
#include "firstframeprobe.h"
#include "logger.h"
#include "qmltypes.h"
#include "resourceimages.h"
#include "singleapplication.h"

#include <QCommandLineParser>
#include <QDebug>
#include <QQmlApplicationEngine>
#include <QQmlComponent>

#ifdef COUNTDOWN_HAVE_WEBENGINE
#include <QtWebEngine>
#endif

int main(int argc, char* argv[])
{
    // Crisp at 125-200 % scaling: these must precede the application object.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QCoreApplication::setApplicationName(QStringLiteral("countdown"));
    // The QML settings store (the plan-notes page's first-run flag) is found by these.
    QCoreApplication::setOrganizationName(QStringLiteral("countdown"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COUNTDOWN_VERSION));
    // Ties the windows to the installed launcher entry (Wayland app id); on
    // X11 the application name is the window class, its StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral(COUNTDOWN_APP_ID));
#ifdef COUNTDOWN_HAVE_WEBENGINE
    // Before the application object: afterwards Qt warns and may refuse.
    QtWebEngine::initialize();
#endif

    SingleApplication app(QStringLiteral("Hourwick_App_Inst"), argc, argv);
    if (app.isRunning()) {
        qInfo() << "quit for exist one.";
        app.sendMessage(QStringLiteral("activewin"), 5000);
        return 0;
    }

    // A tray application: hiding or closing windows never ends it; only
    // "退出" (AppLifeCycle::quit) does.
    app.setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    // "-hideMainWindow" as well as "--hideMainWindow".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption hideOption(
        QStringLiteral("hideMainWindow"), QStringLiteral("hide main window."));
    parser.addOption(hideOption);
    parser.process(app);
    const bool hideMainWindow = parser.isSet(hideOption);

    QQmlApplicationEngine qmlEngine;
    // The main window's QML is compiled on the QML loader thread while this
    // thread builds the font database and reads the data (the engine below);
    // load() then waits only for what is left. What the compiler resolves
    // (types, the URL interceptor) is in place before it starts.
    const QUrl mainQml(QStringLiteral("qrc:/qml/main.qml"));
    registerQmlTypes();
    ResourceImages::install(&qmlEngine);
    QQmlComponent compiling(&qmlEngine, mainQml, QQmlComponent::Asynchronous);

    Logger::instance()->init(QString(), QString(), Logger::LogLevel(1));
    Logger::instance()->setLevel(Logger::LogLevel(0));
    qInfo() << "notification sound:" << AppFiles::notificationSound();
    AutoStart().followProgram();

    Engine engine(nullptr);
    engine.init(&qmlEngine);
    qInfo() << "info:" << hideMainWindow;
    engine.appLifeCycle()->setInitShowMain(!hideMainWindow);

    AppLifeCycle* lifeCycle = engine.appLifeCycle();
    QObject::connect(
        &app, &SingleApplication::messageReceived, lifeCycle,
        [lifeCycle](const QString& message) {
            qInfo() << "instance message:" << message;
            if (message == QLatin1String("activewin")) {
                qInfo() << "show main window on request.";
                emit lifeCycle->showWin();
            }
        },
        Qt::DirectConnection);

    installFirstFrameProbe(&qmlEngine);
    qmlEngine.load(mainQml);
    if (qmlEngine.rootObjects().isEmpty()) {
        qInfo() << "load main qml error.";
        return -1;
    }
    engine.createWindowsAfterFirstFrame(&qmlEngine);
    return app.exec();
}
