// The day the plan-notes page shows while the clock crosses midnight: the
// page opened for the first time after a midnight the program ran through,
// a midnight passed with no category yet, then the first category, and a
// day picked by the user that stays put.
#include "../mainwindowfixture.h"
#include "../quicktesthelpers.h"
#include "engine.h"
#include "plannotemananger.h"
#include "productlinks.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

using namespace QuickTestHelpers;

class TestPlanNotePageDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstOpenedAfterMidnight();
    void midnightBeforeTheFirstCategory();
    void pickedDayStays();
    void cleanupTestCase();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window, QLatin1String(name)); }
    void click(QQuickItem* target) { clickCentre(m_window, target); }
    // The clock moves to `day` at `time`; the manager notices it as its timer would.
    void setNow(const QDate& day, const QTime& time = QTime(0, 0, 30))
    {
        m_now = QDateTime(day, time);
        m_engine->planNoteManager()->checkPlanDate();
    }
    QString shownDay() const { return item("planDateButton")->property("text").toString(); }
    QStringList shownPlans() const;

    std::unique_ptr<QQmlApplicationEngine> m_qml;
    Engine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
    // Saturday evening, the day before the program is first looked at.
    QDateTime m_now { QDate(2025, 2, 1), QTime(22, 0) };
};

QStringList TestPlanNotePageDay::shownPlans() const
{
    QStringList names;
    QQuickItem* list = item("planList");
    for (int row = 0; row < list->property("count").toInt(); ++row) {
        QQuickItem* delegate = visualItem(list, QStringLiteral("planRow%1").arg(row));
        names << (delegate ? visualItem(delegate, "planName")->property("text").toString() : QString());
    }
    return names;
}

void TestPlanNotePageDay::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("countdown"));
    installWarningRecorder();
    ProductLinks::setOpener([](const QUrl&) { return true; });
    m_qml = std::make_unique<QQmlApplicationEngine>();
    m_engine = new Engine(this);
    m_engine->planNoteManager()->setClock([this] { return m_now; });
    showMainWindow(m_engine, m_qml.get(), &m_window);
    if (QTest::currentTestFailed())
        return;
}

// Started on Saturday, the plan tab first opened on Sunday: it shows Sunday.
void TestPlanNotePageDay::firstOpenedAfterMidnight()
{
    setNow(QDate(2025, 2, 2));
    click(item("naviPlanNotes"));
    QQuickItem* overlay = nullptr;
    QTRY_VERIFY((overlay = item("firstCategoryOverlay")) && overlay->isVisible());
    QCOMPARE(shownDay(), QStringLiteral("2025/02/02"));
    QCOMPARE(item("weekdayText")->property("text").toString(), QStringLiteral("星期日"));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// Midnight passes while the page waits for its first category; the category
// added afterwards lists the plans of the new day.
void TestPlanNotePageDay::midnightBeforeTheFirstCategory()
{
    setNow(QDate(2025, 2, 3));
    QTRY_COMPARE(shownDay(), QStringLiteral("2025/02/03"));
    QCOMPARE(item("weekdayText")->property("text").toString(), QStringLiteral("星期一"));

    QObject* categories
        = m_qml->rootContext()->contextProperty("planNoteCategoryListModel").value<QObject*>();
    QVERIFY(QMetaObject::invokeMethod(categories, "add", Q_ARG(QString, QStringLiteral("学习"))));
    PlanNoteMananger* store = m_engine->planNoteManager();
    const qlonglong category = store->getCategories().first().id;
    store->addPlan(QStringLiteral("周日的"), QDate(2025, 2, 2), category);
    store->addPlan(QStringLiteral("周一的"), QDate(2025, 2, 3), category);
    QTRY_VERIFY(!item("firstCategoryOverlay")->isVisible());
    QCOMPARE(shownDay(), QStringLiteral("2025/02/03"));
    QTRY_COMPARE(shownPlans(), QStringList { QStringLiteral("周一的") });
    // The offer to open the settings came with the first category.
    QMetaObject::invokeMethod(m_window->findChild<QObject*>(QStringLiteral("openSettingsDialog")), "close");
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// A day picked in the calendar is kept over midnight; "today" is not forced on it.
void TestPlanNotePageDay::pickedDayStays()
{
    QObject* calendar = m_window->findChild<QObject*>(QStringLiteral("planDateCalendar"));
    QVERIFY(calendar);
    click(item("planDateButton"));
    QTRY_VERIFY(calendar->property("opened").toBool());
    calendar->setProperty("selectedDate", QDateTime(QDate(2025, 2, 2), QTime(0, 0)));
    QMetaObject::invokeMethod(calendar, "close");
    QTRY_COMPARE(shownDay(), QStringLiteral("2025/02/02"));
    QTRY_COMPARE(shownPlans(), QStringList { QStringLiteral("周日的") });

    setNow(QDate(2025, 2, 4));
    QCOMPARE(shownDay(), QStringLiteral("2025/02/02"));
    QCOMPARE(shownPlans(), QStringList { QStringLiteral("周日的") });
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestPlanNotePageDay::cleanupTestCase()
{
    removeWarningRecorder();
}

QTEST_MAIN(TestPlanNotePageDay)
#include "tst_plannotepageday.moc"
