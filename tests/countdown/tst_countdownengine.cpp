// The engine publishes the countdown objects to QML, built on the real data file.
#include "countdownlistmodel.h"
#include "engine.h"
#include "pathmananger.h"
#include "winmannager.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

class TestCountdownEngine : public QObject
{
    Q_OBJECT

private slots:
    void countdownObjectsArePublished();
};

void TestCountdownEngine::countdownObjectsArePublished()
{
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    QQmlContext* context = qml.rootContext();
    QVERIFY(
        qobject_cast<CountDownListModel*>(context->contextProperty("countdownListModel").value<QObject*>()));
    QCOMPARE(context->contextProperty("winManager").value<QObject*>(), engine.winManager());

    const auto evaluate = [context](const QString& expression) {
        QQmlExpression qmlExpression(context, nullptr, expression);
        const QVariant result = qmlExpression.evaluate();
        return qmlExpression.hasError() ? qmlExpression.error().toString() : result.toString();
    };
    QCOMPARE(evaluate("chineseCalendar.lunarToSolar('2025/8/15')"), QStringLiteral("2025/10/06"));
    QCOMPARE(evaluate("chineseCalendar.lunarToSolar('2025/13/1')"), QString());
    QCOMPARE(
        evaluate("countdownListModel.addCountDown('a', '2025/10/06', '', 0, true, true, 0, '#ffffff', 20);"
                 "countdownListModel.rowCount()"),
        QStringLiteral("1"));
    QCOMPARE(engine.winManager()->windowCount(), 1); // the store's notice built its window
    QVERIFY(QFile(PathMananger::recordsFilePath()).size() > 0);
}

QTEST_MAIN(TestCountdownEngine)
#include "tst_countdownengine.moc"
