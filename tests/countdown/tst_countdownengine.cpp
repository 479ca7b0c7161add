// The engine publishes the countdown objects to QML, built on the real data file.
#include "countdownlistmodel.h"
#include "countdownmanager.h"
#include "engine.h"
#include "messagetipwin.h"
#include "pathmananger.h"
#include "safeinistore.h"
#include "winmannager.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QRegularExpression>
#include <QTest>

class TestCountdownEngine : public QObject
{
    Q_OBJECT

private slots:
    void damagedRecordsAreToldInTheNoticeWindow();
    void countdownObjectsArePublished();
};

// Writes a records file whose second record has only a name and no ending newline; the engine
// still loads both records, moves the file aside and shows the path in the notice window.
void TestCountdownEngine::damagedRecordsAreToldInTheNoticeWindow()
{
    const QString path = PathMananger::recordsFilePath();
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CountDowns]\n1\\name=kept\n1\\uuid=a\n2\\name=cut");
    }
    // The store must log this warning; QTest fails the case if it does not appear, and it is not
    // printed as a stray warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    QCOMPARE(engine.countDownManager()->getAll().size(), 2);
    // The store keeps the path the unreadable file was moved to, and the notice must show it with
    // native separators.
    const QString keptAt = engine.countDownManager()->iniStore()->keptAsidePath();
    QVERIFY(!keptAt.isEmpty());
    QCoreApplication::processEvents(); // the notice waits for the event loop
    QCOMPARE(engine.messageTipWin()->title(), QStringLiteral("数据文件无法完整读取"));
    QVERIFY2(engine.messageTipWin()->tip().contains(QDir::toNativeSeparators(keptAt)),
        qPrintable(engine.messageTipWin()->tip()));
    QVERIFY(QFile::remove(keptAt));
    QVERIFY(QFile::remove(path)); // what was read is saved again; the next case starts empty
}

// Checks that init() puts the model and the window manager on the root context under the names QML
// uses, and that QML calls reach them.
void TestCountdownEngine::countdownObjectsArePublished()
{
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    QQmlContext* context = qml.rootContext();
    QVERIFY(
        qobject_cast<CountDownListModel*>(context->contextProperty("countdownListModel").value<QObject*>()));
    QCOMPARE(context->contextProperty("winManager").value<QObject*>(), engine.winManager());

    // On failure the QML error text is returned, so a failing comparison shows the cause instead
    // of an empty value.
    const auto evaluate = [context](const QString& expression) {
        QQmlExpression qmlExpression(context, nullptr, expression);
        const QVariant result = qmlExpression.evaluate();
        return qmlExpression.hasError() ? qmlExpression.error().toString() : result.toString();
    };
    QCOMPARE(evaluate("chineseCalendar.lunarToSolar('2025/8/15')"), QStringLiteral("2025/10/06"));
    // Month 13 is no lunar month, so the conversion gives an empty result.
    QCOMPARE(evaluate("chineseCalendar.lunarToSolar('2025/13/1')"), QString());
    QCOMPARE(
        evaluate("countdownListModel.addCountDown('a', '2025/10/06', '', 0, true, true, 0, '#ffffff', 20);"
                 "countdownListModel.rowCount()"),
        QStringLiteral("1"));
    QCOMPARE(engine.winManager()->windowCount(), 1); // the store's notice built its window
    // flush() writes the record added from QML to the data file, so the file is no longer empty.
    engine.countDownManager()->flush();
    QVERIFY(QFile(PathMananger::recordsFilePath()).size() > 0);
}

QTEST_MAIN(TestCountdownEngine)
#include "tst_countdownengine.moc"
