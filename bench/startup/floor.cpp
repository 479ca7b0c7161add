// The least a QML program of ours does before its first frame: the same
// attributes, the same application class, web engine and logger.
#include "firstframeprobe.h"
#include "logger.h"
#include "singleapplication.h"

#include <QQmlApplicationEngine>

#ifdef COUNTDOWN_HAVE_WEBENGINE
#include <QtWebEngine>
#endif

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#ifdef COUNTDOWN_HAVE_WEBENGINE
    QtWebEngine::initialize();
#endif
    SingleApplication app(QStringLiteral("Startup_Floor_Inst"), argc, argv);
    QQmlApplicationEngine engine;
    Logger::instance()->init(QString(), QStringLiteral("floor.log"), Logger::Info);
    installFirstFrameProbe(&engine);
    engine.load(QUrl(QStringLiteral("qrc:/floor/floor.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
