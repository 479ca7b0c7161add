// The engine opens the plan store at start-up, fills the categories and
// publishes the plan-note objects to QML, on the real data files of the
// test's own documents folder.
#include "engine.h"
#include "pathmananger.h"
#include "plannotecategorylistmodel.h"
#include "plannotecommon.h"
#include "plannotelistmodel.h"
#include "plannotemananger.h"

#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>

class TestPlanNoteEngine : public QObject
{
    Q_OBJECT

private slots:
    void planObjectsArePublished();
};

void TestPlanNoteEngine::planObjectsArePublished()
{
    QQmlApplicationEngine qml;
    Engine engine;
    engine.init(&qml);
    // The database opens with the windows, after the main window's first frame.
    QVERIFY(!QFile::exists(PathMananger::planNotesDbFilePath()));
    engine.createWindows(&qml);
    QQmlContext* context = qml.rootContext();
    QCOMPARE(context->contextProperty("planNoteSettings").value<QObject*>(), engine.planNoteSettings());
    auto* categories = qobject_cast<PlanNoteCategoryListModel*>(
        context->contextProperty("planNoteCategoryListModel").value<QObject*>());
    auto* plans
        = qobject_cast<PlanNoteListModel*>(context->contextProperty("planNoteListModel").value<QObject*>());
    QVERIFY(categories && plans);
    QVERIFY(QFile::exists(PathMananger::planNotesDbFilePath()));
    // The first date check has stored today.
    QCOMPARE(engine.planNoteSettings()->lastPlanDate(), QDate::currentDate());
    QVERIFY(QFile::exists(PathMananger::planNotesSettingsFilePath()));

    const auto evaluate = [context](const QString& expression) {
        QQmlExpression qmlExpression(context, nullptr, expression);
        const QVariant result = qmlExpression.evaluate();
        return qmlExpression.hasError() ? qmlExpression.error().toString() : result.toString();
    };
    QCOMPARE(evaluate("planNoteSettings.desktopTitle = '今天'; planNoteSettings.desktopTitle"),
        QStringLiteral("今天"));
    // Adding the first category selects it, and the plan list follows the selection.
    QCOMPARE(evaluate("planNoteCategoryListModel.add('学习'); planNoteCategoryListModel.selectedName"),
        QStringLiteral("学习"));
    QCOMPARE(plans->categoryId(), categories->selectedId());
    QCOMPARE(evaluate("planNoteListModel.add('背单词', new Date()); planNoteListModel.rowCount()"),
        QStringLiteral("1"));
    QCOMPARE(categories->data(categories->index(0), PlanNoteCategoryListModel::TasksCountRole).toInt(), 1);
}

QTEST_MAIN(TestPlanNoteEngine)
#include "tst_plannoteengine.moc"
