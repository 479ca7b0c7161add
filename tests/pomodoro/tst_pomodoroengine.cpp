// The engine loads the pomodoros before QML, wires the two list models and
// publishes the pomodoro objects, built on the real data file.
#include "engine.h"
#include "messagetipwin.h"
#include "pathmananger.h"
#include "pomodorofixture.h"
#include "pomodorolistmodel.h"
#include "pomodoromanager.h"
#include "pomodorotasklistmodel.h"
#include "safeinistore.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QRegularExpression>
#include <QTest>

// Each test builds a whole Engine on the program's own pomodoros file path, so it first rewrites
// that file through the fixture helper.
class TestPomodoroEngine : public QObject
{
    Q_OBJECT

private slots:
    void pomodoroObjectsArePublishedAndWired();
    void damagedFileIsToldAsAnEmptyStart();
};

void TestPomodoroEngine::pomodoroObjectsArePublishedAndWired()
{
    // Two records in QSettings array form: the first has two tasks and winShow true, the second
    // only a uuid and a name, and size=2 makes both load.
    QVERIFY(pomodoros::writeFile(PathMananger::pomodorosFilePath(),
        "[Pomodoros]\n1\\uuid=p-1\n1\\name=first\n1\\winShow=true\n1\\taskCount=2\n1\\taskName_0=a\n"
        "1\\taskName_1=b\n2\\uuid=p-2\n2\\name=second\nsize=2\n"));
    QQmlApplicationEngine qml;
    Engine engine;
    // The store has already read the file while Engine was being built, before init(), while the
    // list model has no rows yet.
    QCOMPARE(engine.pomodoroManager()->getAllItems().size(), 2);
    QCOMPARE(engine.pomodoroListModel()->rowCount(), 0); // rows come with init()
    engine.init(&qml);

    QQmlContext* context = qml.rootContext();
    QCOMPARE(context->contextProperty("pomodoroManager").value<QObject*>(), engine.pomodoroManager());
    QCOMPARE(context->contextProperty("pomodoroListModel").value<QObject*>(), engine.pomodoroListModel());
    QCOMPARE(
        context->contextProperty("pomodoroTaskListModel").value<QObject*>(), engine.pomodoroTaskListModel());

    // Returns the result as text, or the QML error text, so a failed lookup shows up in the
    // comparison message instead of as an empty value.
    const auto evaluate = [context](const QString& expression) {
        QQmlExpression qmlExpression(context, nullptr, expression);
        const QVariant result = qmlExpression.evaluate();
        return qmlExpression.hasError() ? qmlExpression.error().toString() : result.toString();
    };
    QCOMPARE(evaluate("pomodoroListModel.rowCount()"), QStringLiteral("2"));
    QCOMPARE(evaluate("pomodoroListModel.selectedName"), QStringLiteral("first"));
    QCOMPARE(evaluate("pomodoroTaskListModel.rowCount()"), QStringLiteral("2"));
    // Selecting row 1, the second record without tasks, reaches the task model through the
    // selected-uuid wiring, so its row count falls to 0.
    QCOMPARE(evaluate("pomodoroListModel.selectedIndex = 1; pomodoroTaskListModel.rowCount()"),
        QStringLiteral("0"));

    // A window hidden until the next start reaches the page's row.
    emit engine.pomodoroManager()->noticeUiShowItem(QStringLiteral("p-1"), false);
    QCOMPARE(engine.pomodoroListModel()->data(
                 engine.pomodoroListModel()->index(0), PomodoroListModel::WinShowRole),
        QVariant(false));
}

void TestPomodoroEngine::damagedFileIsToldAsAnEmptyStart()
{
    const QString path = PathMananger::pomodorosFilePath();
    // The section header lacks its closing bracket, so the file cannot be read; the store moves it
    // aside, starts empty and warns.
    QVERIFY(pomodoros::writeFile(path, "[Pomodoros\n1\\uuid=a\n1\\name=kept aside\nsize=1\n"));
    // ignoreMessage both silences the warning and requires it: if it is not emitted, the test
    // fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read; moved it to"));
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    QCOMPARE(engine.pomodoroManager()->getAllItems().size(), 0);
    const QString keptAt = engine.pomodoroManager()->iniStore()->keptAsidePath();
    QVERIFY(!keptAt.isEmpty());
    QCoreApplication::processEvents(); // the notice waits for the event loop
    QCOMPARE(engine.messageTipWin()->title(), QStringLiteral("数据文件无法完整读取"));
    // Nothing of the file was loaded, and the notice says so.
    const QString tip = engine.messageTipWin()->tip();
    QVERIFY2(tip.contains("pomodoros.ini") && tip.contains(QDir::toNativeSeparators(keptAt))
            && tip.contains(QStringLiteral("列表从空开始")) && !tip.contains(QStringLiteral("已载入")),
        qPrintable(tip));
    // The moved-aside copy lies beside the program's data file, not in a temporary directory, so
    // the test removes it itself.
    QVERIFY(QFile::remove(keptAt));
}

QTEST_MAIN(TestPomodoroEngine)
#include "tst_pomodoroengine.moc"
