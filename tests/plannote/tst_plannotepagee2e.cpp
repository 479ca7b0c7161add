// Plan notes driven through the real main window as a user would: the
// first category, the offer to switch the desktop window on, a plan added
// and marked done on the page and seen in the desktop window, and back.
#include "../mainwindowfixture.h"
#include "../quicktesthelpers.h"
#include "engine.h"
#include "plannotecommon.h"
#include "plannotemananger.h"
#include "plannoterowwidget.h"
#include "plannotewidgetwin.h"
#include "plannotewinmananger.h"
#include "productlinks.h"

#include <QLabel>
#include <QListWidget>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace QuickTestHelpers;

// The three test slots share one engine and one main window and build on one another: the category
// made in the first slot is the one the later slots add plans to, and the Sunday plan added in the
// weekend slot is the one the midnight slot expects to see.
class TestPlanNotePageE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs private slots in the order they are declared, so this order has to stay as it
    // is.
    void fromTheFirstCategoryToTheDesktopWindow();
    void weekendViewOnASaturday();
    void shownDayMovesOnAtMidnight();
    void cleanupTestCase();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window, QLatin1String(name)); }
    QObject* object(const char* name) const { return m_window->findChild<QObject*>(QLatin1String(name)); }
    void click(QQuickItem* target) { clickCentre(m_window, target); }
    // Looks up the named QQuickItem among the dialog's children and clicks its centre in the main
    // window.
    void clickIn(QObject* dialog, const char* name)
    {
        QVERIFY(dialog);
        click(dialog->findChild<QQuickItem*>(QLatin1String(name)));
    }

    // The QML engine is owned here. The Engine is parented to the test object and goes with it.
    // showMainWindow fills in the window pointer.
    std::unique_ptr<QQmlApplicationEngine> m_qml;
    Engine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
};

void TestPlanNotePageE2e::initTestCase()
{
    // As main() does: the page keeps its first-run flag in the QML settings store.
    QCoreApplication::setOrganizationName(QStringLiteral("countdown"));
    // Warnings are collected into g_warnings, and each test ends by requiring that list to be
    // empty.
    installWarningRecorder();
    // Any link the page tries to open goes nowhere but reports success.
    ProductLinks::setOpener([](const QUrl&) { return true; });
    m_qml = std::make_unique<QQmlApplicationEngine>();
    m_engine = new Engine(this);
    // If showMainWindow failed, the window and engine may be unusable, so the display check below
    // is skipped.
    showMainWindow(m_engine, m_qml.get(), &m_window);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!m_engine->planNoteWinMananger()->window()); // the display is off at first
}

void TestPlanNotePageE2e::fromTheFirstCategoryToTheDesktopWindow()
{
    PlanNoteMananger* store = m_engine->planNoteManager();
    click(item("naviPlanNotes"));
    QQuickItem* overlay = nullptr;
    // The overlay may not exist yet when the page first loads, so the lookup is retried along with
    // the visibility check.
    QTRY_VERIFY((overlay = item("firstCategoryOverlay")) && overlay->isVisible());

    // The first category, typed and confirmed with Enter.
    click(item("overlayAddCategoryButton"));
    QObject* categoryDialog = object("addPlanNoteCategoryDialog");
    QVERIFY(categoryDialog);
    QTRY_VERIFY(categoryDialog->property("opened").toBool());
    QCOMPARE(categoryDialog->property("title").toString(), QStringLiteral("添加分类"));
    typeText(m_window, QStringLiteral("工作"));
    // Two characters typed against a limit of 20.
    QCOMPARE(item("categoryNameCounter")->property("text").toString(), QStringLiteral("2/20"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(!overlay->isVisible());
    QCOMPARE(store->getCategories().size(), 1);
    QCOMPARE(item("categoryTitle")->property("text").toString(), QStringLiteral("工作"));

    // The desktop display is off: the page offers the settings, once.
    QObject* offer = object("openSettingsDialog");
    QTRY_VERIFY(offer->property("opened").toBool());
    // The flag is stored in QSettings under the organization name set in initTestCase; the page
    // uses it to show the offer only once.
    QTRY_VERIFY(QSettings().value(QStringLiteral("PlanNotes/firstCategoryGuideDone")).toBool());
    clickIn(offer, "dialogOkButton");
    QObject* settingsDialog = object("planNoteSettingsDialog");
    QTRY_VERIFY(settingsDialog->property("opened").toBool());
    click(item("planDisplayCheck"));
    QTRY_VERIFY(item("planDisplayCheck")->property("checked").toBool());
    clickIn(settingsDialog, "dialogOkButton");
    QTRY_VERIFY(!settingsDialog->property("visible").toBool());
    QVERIFY(m_engine->planNoteSettings()->desktopDisplay());
    PlanNoteWidgetWin* desk = m_engine->planNoteWinMananger()->window();
    QVERIFY(desk);
    QVERIFY(desk->isVisible());
    // Showing the desktop window can take focus away, so the main window is activated again before
    // text and Return are typed into it.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    // A plan for today.
    click(item("addPlanButton"));
    QObject* planDialog = object("addPlanDialog");
    QTRY_VERIFY(planDialog->property("opened").toBool());
    // OK stays disabled until a plan name has been typed.
    QVERIFY(!planDialog->findChild<QQuickItem*>("dialogOkButton")->isEnabled());
    typeText(m_window, QStringLiteral("写周报"));
    QVERIFY(planDialog->findChild<QQuickItem*>("dialogOkButton")->isEnabled());
    QTest::keyClick(m_window, Qt::Key_Return);
    QQuickItem* list = item("planList");
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = visualItem(list, "planRow0")));
    QCOMPARE(visualItem(row, "planName")->property("text").toString(), QStringLiteral("写周报"));
    // The desktop window's list follows the same store, so the plan shows there without any
    // further action.
    QCOMPARE(desk->taskList()->count(), 1);
    QCOMPARE(desk->rowWidget(0)->nameLabel()->text(), QStringLiteral("写周报"));
    QTRY_COMPARE(visualItem(item("planCategoryRow0"), "categoryCount")->property("text").toString(),
        QStringLiteral("今日共1个计划任务"));

    // Done, in two clicks on the status box; the desktop window follows.
    click(visualItem(row, "statusBox"));
    click(visualItem(row, "statusBox"));
    QTRY_COMPARE(visualItem(row, "planState")->property("text").toString(),
        QStringLiteral("状态:已完成    进度:100%"));
    // The plan id is read from the desktop window and then checked against both the store and that
    // window.
    const qlonglong id = desk->shownPlans().at(0).id;
    QCOMPARE(int(store->getPlan(id).status), 2);
    QCOMPARE(int(desk->shownPlans().at(0).status), 2);
    QCOMPARE(desk->rowWidget(0)->progressLabel()->text(), QStringLiteral("100%"));

    // And back: the desktop window's status box reaches the page.
    QTest::mouseClick(desk->rowWidget(0)->statusButton(), Qt::LeftButton);
    QTRY_COMPARE(
        visualItem(row, "planState")->property("text").toString(), QStringLiteral("状态:未开始    进度:0%"));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestPlanNotePageE2e::weekendViewOnASaturday()
{
    PlanNoteMananger* store = m_engine->planNoteManager();
    // Uses the category created in fromTheFirstCategoryToTheDesktopWindow.
    const qlonglong category = store->getCategories().first().id;
    m_engine->planNoteSettings()->setWeekendPlanEnabled(true);
    // Friday, Sunday and Monday around Saturday 2025/02/01, so the weekend view has plans on
    // either side of it.
    store->addPlan(QStringLiteral("周五的"), QDate(2025, 1, 31), category);
    store->addPlan(QStringLiteral("周日的"), QDate(2025, 2, 2), category);
    store->addPlan(QStringLiteral("周一的"), QDate(2025, 2, 3), category);

    // The calendar's day, as the page takes it when the pop-up closes.
    QObject* calendar = object("planDateCalendar");
    QVERIFY(calendar);
    click(item("planDateButton"));
    QTRY_VERIFY(calendar->property("opened").toBool());
    // The property is set directly instead of clicking a day; the page reads it when the calendar
    // closes.
    calendar->setProperty("selectedDate", QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
    QMetaObject::invokeMethod(calendar, "close");
    QTRY_COMPARE(item("weekdayText")->property("text").toString(), QStringLiteral("星期六"));
    QCOMPARE(item("planDateButton")->property("text").toString(), QStringLiteral("2025/02/01"));
    QQuickItem* list = item("planList");
    // With the weekend view on, Saturday lists 2 of the 3 plans, with Friday's first.
    QTRY_COMPARE(list->property("count").toInt(), 2);
    QQuickItem* first = nullptr;
    QTRY_VERIFY((first = visualItem(list, "planRow0")));
    QCOMPARE(visualItem(first, "planName")->property("text").toString(), QStringLiteral("周五的"));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// The page showing "today" (Saturday 2025/02/01 here) follows the clock to
// Sunday; its category row counts Sunday's plans.
void TestPlanNotePageE2e::shownDayMovesOnAtMidnight()
{
    PlanNoteMananger* store = m_engine->planNoteManager();
    // With the weekend view off, Sunday lists only its own plan.
    m_engine->planNoteSettings()->setWeekendPlanEnabled(false);
    QDateTime now(QDate(2025, 2, 1), QTime(23, 59));
    // The clock captures the local `now` by reference, so setting `now` below is enough to move
    // time forward.
    store->setClock([&now] { return now; });
    // Applies the clock as the manager's timer would.
    store->checkPlanDate();
    QTRY_COMPARE(item("planDateButton")->property("text").toString(), QStringLiteral("2025/02/01"));
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = visualItem(item("planCategoryList"), "planCategoryRow0")));
    // Saturday has no plans of its own, so the category row shows none.
    QTRY_COMPARE(
        visualItem(row, "categoryCount")->property("text").toString(), QStringLiteral("今日无计划任务"));

    // 30 seconds past midnight, now Sunday.
    now = QDateTime(QDate(2025, 2, 2), QTime(0, 0, 30));
    store->checkPlanDate();
    QTRY_COMPARE(item("planDateButton")->property("text").toString(), QStringLiteral("2025/02/02"));
    QCOMPARE(item("weekdayText")->property("text").toString(), QStringLiteral("星期日"));
    QQuickItem* list = item("planList");
    // The one Sunday plan is the one added in weekendViewOnASaturday.
    QTRY_COMPARE(list->property("count").toInt(), 1);
    QQuickItem* first = nullptr;
    QTRY_VERIFY((first = visualItem(list, "planRow0")));
    QCOMPARE(visualItem(first, "planName")->property("text").toString(), QStringLiteral("周日的"));
    // The same category row delegate now counts Sunday's plan.
    QTRY_COMPARE(
        visualItem(row, "categoryCount")->property("text").toString(), QStringLiteral("今日共1个计划任务"));
    // Clears the clock before returning, so the stored lambda no longer refers to `now` once this
    // function's frame is gone.
    store->setClock({});
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestPlanNotePageE2e::cleanupTestCase()
{
    // Undoes the warning recorder installed in initTestCase.
    removeWarningRecorder();
}

QTEST_MAIN(TestPlanNotePageE2e)
#include "tst_plannotepagee2e.moc"
