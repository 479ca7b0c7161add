// The program's start as main() runs it: the main window draws first; the
// tray, the notice window and the desktop windows are built after that frame,
// in that order, over several turns of the event loop.
#include "countdownlistmodel.h"
#include "engine.h"
#include "messagetipwin.h"
#include "pathmananger.h"
#include "traymanager.h"
#include "widgetwin.h"
#include "winmannager.h"

#include <QPoint>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

class TestWindowsAfterFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    void builtAfterTheFirstFrame();
};

namespace {
void writeCountdowns(int count)
{
    QSettings settings(PathMananger::recordsFilePath(), QSettings::IniFormat);
    settings.beginWriteArray("CountDowns", count);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        settings.setValue("uuid", QString("start-%1").arg(i));
        settings.setValue("name", QString("倒计时%1").arg(i));
        settings.setValue("createDate", "2025/01/01 00:00:00");
        settings.setValue("date", "2099/06/01");
        settings.setValue("winPos", QPoint(20 * i, 20 * i));
        settings.setValue("winIndex", 2);
        settings.setValue("winShow", true);
        settings.setValue("displayModes", QStringList { "0" });
        settings.setValue("isStarted", true);
        settings.setValue("startDateTime", "2025/01/01 00:00:00");
    }
    settings.endArray();
}
} // namespace

void TestWindowsAfterFirstFrame::builtAfterTheFirstFrame()
{
    // More than a screenful of rows: those below come after the frame too.
    constexpr int kCountdowns = 45;
    writeCountdowns(kCountdowns);
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    int windowsAtFrame = -1;
    int rowsAtFrame = -1;
    // Offscreen the first frame may come while main.qml loads.
    connect(&qml, &QQmlApplicationEngine::objectCreated, this, [&](QObject* object) {
        if (auto* window = qobject_cast<QQuickWindow*>(object)) {
            connect(
                window, &QQuickWindow::frameSwapped, this,
                [&] {
                    if (windowsAtFrame < 0) {
                        windowsAtFrame = engine.winManager()->windowCount();
                        rowsAtFrame = engine.countDownListModel()->rowCount();
                    }
                },
                Qt::DirectConnection);
        }
    });
    qml.load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QCOMPARE(qml.rootObjects().size(), 1);

    engine.createWindowsAfterFirstFrame(&qml);
    QVERIFY(!engine.trayManager()->menuWindow());
    QVERIFY(!engine.messageTipWin()->window());
    QCOMPARE(engine.winManager()->windowCount(), 0);

    // Each turn of the event loop builds a little more.
    QList<int> counts;
    QSignalSpy finished(engine.startupStages(), &StartupStages::finished);
    while (!engine.startupStages()->isFinished() && finished.isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (counts.isEmpty() || counts.last() != engine.winManager()->windowCount())
            counts << engine.winManager()->windowCount();
    }
    QCOMPARE(windowsAtFrame, 0); // the frame did not wait for the windows
    QCOMPARE(rowsAtFrame, 40);
    QCOMPARE(engine.countDownListModel()->rowCount(), kCountdowns);
    QVERIFY(engine.trayManager()->menuWindow());
    QVERIFY(engine.messageTipWin()->window());
    QCOMPARE(engine.winManager()->windowCount(), kCountdowns);
    QVERIFY2(counts.size() > 2, "the windows came over several turns");
    for (int i = 0; i < kCountdowns; ++i)
        QVERIFY(engine.winManager()->window(QString("start-%1").arg(i))->isVisible());
}

QTEST_MAIN(TestWindowsAfterFirstFrame)
#include "tst_windowsafterfirstframe.moc"
