// The plan-note desktop window over a real store in a temporary folder:
// clicks on its rows, buttons and dialogs, and the store's changes made
// elsewhere showing up in it.
#include "plannoteform.h"
#include "plannoterowwidget.h"
#include "plannotewidgetwin.h"
#include "planwindowfixture.h"
#include "screenareas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Reads each row's name label in list order, so the checks compare what the user sees rather than
// the store's order; it needs a row widget for every list item.
QStringList shownNames(PlanNoteWidgetWin* win)
{
    QStringList names;
    for (int row = 0; row < win->taskList()->count(); ++row)
        names << win->rowWidget(row)->nameLabel()->text();
    return names;
}

// Collects the category bar's button texts in order; the checks expect "全部" first, then one button
// per stored category.
QStringList barTexts(PlanNoteWidgetWin* win)
{
    QStringList texts;
    for (QPushButton* button : win->categoryButtons())
        texts << button->text();
    return texts;
}

// QTest::keyClicks handles ASCII only; this types any text, one key event per character.
void typeText(QWidget* widget, const QString& text)
{
    // toUcs4 joins surrogate pairs into one code point, so a character outside the basic plane,
    // such as 🪟, goes out as one press and release carrying both UTF-16 units.
    for (const uint code : text.toUcs4()) {
        const QString c = QString::fromUcs4(&code, 1);
        // Only ASCII gets a real key code, the upper-case form as Qt uses for letter keys; any
        // other character is sent as Key_unknown, and the event text carries it.
        const Qt::Key key = code < 0x80 ? Qt::Key(c.toUpper().at(0).unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, c, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, c, Qt::NoModifier);
    }
}

// The question's own button with this text (its footer's buttons are hidden).
QPushButton* questionButton(CustomWidgetDialog* question, const QString& text)
{
    // Only the content widget is searched, so a hidden footer button with the same text is never
    // returned.
    for (QPushButton* button : question->contentWidget()->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    // No button has that text; callers wrap the result in QVERIFY or click it directly.
    return nullptr;
}

QPushButton* okButton(CustomWidgetDialog* dialog)
{
    // Found by object name, so it gives null for a dialog without a child named okButton.
    return dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
}

} // namespace

// Each test function, and each data row, gets a fresh fixture in init; the window is built only
// when the test calls makeWindow, so the test can fill the store and settings before the window
// first reads them.
class TestPlanNoteWidgetWin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void statusBoxCyclesThroughTheThreeStates();
    void addDialogRules_data();
    void addDialogRules();
    void addDialogStoresThePlanForTheChosenCategory();
    void addDialogOffersOnlyExistingCategories();
    void withoutCategoriesTheAddButtonTogglesTheNotice();
    void dateSteppingCrossesTheMonthEnd();
    void steppingDaysRefillsTheRows();
    void weekendViewOnSaturday();
    void followsChangesMadeElsewhere();
    void planDeletedWhileItsEditDialogIsOpen();
    void deleteAsksTheSharedQuestion_data();
    void deleteAsksTheSharedQuestion();
    void failedWritesAreToldAndChangeNothing();
    void newDayAppearsAfterMidnight();
    void listStyleFollowsTheFontColour_data();
    void listStyleFollowsTheFontColour();
    void fiveHundredPlansAndLongNames();

private:
    // Remade in init and dropped in cleanup; the window is given raw pointers to its store and
    // settings.
    std::unique_ptr<PlanWindowFixture> f;
    // Stays null until makeWindow, so a test that never builds a window still cleans up without
    // trouble.
    std::unique_ptr<PlanNoteWidgetWin> win;

    // Called after the test has seeded the store and settings, so the first fill sees them; tests
    // that change settings later call applySettings(false) themselves.
    void makeWindow()
    {
        win = std::make_unique<PlanNoteWidgetWin>(f->store.get(), f->settings.get());
        win->applySettings(true);
        win->show();
    }
};

void TestPlanNoteWidgetWin::initTestCase()
{
    // Replaces the real screen list with one fixed 1920x1080 screen for every test in this class,
    // so the placement and width checks give the same result on any machine.
    ScreenAreas::setSource([] {
        return QVector<ScreenArea> { { QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040) } };
    });
}

void TestPlanNoteWidgetWin::init()
{
    // A new store and settings for each test, so no test sees another's plans or settings.
    f = std::make_unique<PlanWindowFixture>();
}

void TestPlanNoteWidgetWin::cleanup()
{
    // The window goes first because it was built on the fixture's store and settings.
    win.reset();
    f.reset();
}

void TestPlanNoteWidgetWin::cleanupTestCase()
{
    // Clears the fixed screen source set in initTestCase so it does not outlive this test class.
    ScreenAreas::setSource({});
}

void TestPlanNoteWidgetWin::statusBoxCyclesThroughTheThreeStates()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    const qlonglong id = f->addPlan(QStringLiteral("写周报"), f->now.date(), work, 0, 0);
    // Gives the plan 30% while its status stays 0, so the first click can show that moving to in
    // progress keeps the progress.
    f->store->updatePlan(id, QStringLiteral("写周报"), 0, 30, work);
    makeWindow();
    QCOMPARE(shownNames(win.get()), QStringList { QStringLiteral("写周报") });
    // One update signal is expected per click, three in all.
    QSignalSpy updates(f->store.get(), &PlanNoteMananger::planUpdatedChanged);

    // Status, progress shown: in progress keeps the progress, done is 100, back to 0.
    const QVector<QPair<int, int>> expected { { 1, 30 }, { 2, 100 }, { 0, 0 } };
    // Each click moves to the next status: 0 with 30% becomes 1 with 30, then 2 with 100, then 0
    // with 0; after each step the store, the row's label and the window's cached plan must agree.
    for (const auto& step : expected) {
        QTest::mouseClick(win->rowWidget(0)->statusButton(), Qt::LeftButton);
        const PlanNoteItem stored = f->store->getPlan(id);
        QCOMPARE(int(stored.status), step.first);
        QCOMPARE(int(stored.progressPercent), step.second);
        QCOMPARE(win->rowWidget(0)->progressLabel()->text(), QStringLiteral("%1%").arg(step.second));
        QCOMPARE(win->shownPlans().at(0).status, stored.status);
    }
    QCOMPARE(updates.count(), 3);
    // Status clicks change the row in place; the list still has one item.
    QCOMPARE(win->taskList()->count(), 1);
}

void TestPlanNoteWidgetWin::addDialogRules_data()
{
    // Each row types a name, then expects whether OK is enabled and the counter text, typed length
    // over a limit of 50.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QString>("counter");

    QTest::newRow("empty") << QString() << false << "0/50";
    // Three spaces count on the counter but do not enable OK, so OK is judged on the trimmed text
    // while the counter shows the raw length.
    QTest::newRow("spaces only") << QStringLiteral("   ") << false << "3/50";
    QTest::newRow("eight characters") << QStringLiteral("买菜做饭洗碗扫地") << true << "8/50";
    // Sixty characters are typed, but the edit stops at fifty.
    QTest::newRow("cut at fifty") << QString(60, QLatin1Char('x')) << true << "50/50";
    // Quotes and SQL words are just 25 characters to the form and enable OK like any other text.
    QTest::newRow("quotes and sql") << QStringLiteral("'); DROP TABLE plans; --\"") << true << "25/50";
}

void TestPlanNoteWidgetWin::addDialogRules()
{
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);
    QFETCH(QString, counter);

    f->addCategory(QStringLiteral("生活"));
    makeWindow();
    // With a category present, the add button opens the add dialog, not the notice shown when
    // there are none.
    QTest::mouseClick(win->addButton(), Qt::LeftButton);
    CustomWidgetDialog* dialog = win->addDialog();
    QVERIFY(dialog && dialog->isVisible());
    PlanNoteForm* form = win->addForm();
    // OK starts disabled because the name is still empty.
    QVERIFY(!okButton(dialog)->isEnabled());
    QCOMPARE(form->date(), f->now.date());
    QVERIFY(form->statusButton(0)->isChecked());

    // Typed key by key rather than set, so the edit's length limit and its text-change handling
    // act as they do for a user.
    typeText(form->nameEdit(), typed);
    QCOMPARE(okButton(dialog)->isEnabled(), okEnabled);
    QCOMPARE(form->counter()->text(), counter);

    // "已完成" sets the progress to 100, "未开始" to 0; 100 by hand checks "已完成".
    QTest::mouseClick(form->statusButton(2), Qt::LeftButton);
    QCOMPARE(form->progressSpin()->value(), 100);
    QTest::mouseClick(form->statusButton(0), Qt::LeftButton);
    QCOMPARE(form->progressSpin()->value(), 0);
    // A value set in code emits the same valueChanged as typing, so the status choice still
    // follows it.
    form->progressSpin()->setValue(100);
    QVERIFY(form->statusButton(2)->isChecked());
}

void TestPlanNoteWidgetWin::addDialogStoresThePlanForTheChosenCategory()
{
    f->addCategory(QStringLiteral("工作"));
    const qlonglong home = f->addCategory(QStringLiteral("家务"));
    makeWindow();
    // With 家务 selected in the bar, the add form preselects it instead of the first category.
    win->selectCategory(home);
    QTest::mouseClick(win->addButton(), Qt::LeftButton);
    PlanNoteForm* form = win->addForm();
    QCOMPARE(form->categoryId(), home);
    // Spaces around a name that ends in an emoji; the stored name is expected trimmed, with the
    // emoji intact.
    typeText(form->nameEdit(), QStringLiteral("  擦窗户 🪟  "));
    QTest::mouseClick(form->statusButton(1), Qt::LeftButton);
    form->progressSpin()->setValue(40);
    // Made only now, so the count covers just the Return press.
    QSignalSpy added(f->store.get(), &PlanNoteMananger::planAddedChanged);
    // Return in the name edit submits the form as OK does.
    QTest::keyClick(form->nameEdit(), Qt::Key_Return);

    QCOMPARE(added.count(), 1);
    // The added signal's first argument is the new plan's id.
    const PlanNoteItem stored = f->store->getPlan(added.first().first().toLongLong());
    QCOMPARE(stored.name, QStringLiteral("擦窗户 🪟"));
    QCOMPARE(stored.categoryId, home);
    QCOMPARE(int(stored.status), 1);
    QCOMPARE(int(stored.progressPercent), 40);
    // The form's date was left at its default, today.
    QCOMPARE(stored.scheduledTime, f->now.date());
    // A successful store closes the dialog, and the list shows the new plan.
    QVERIFY(!win->addDialog()->isVisible());
    QCOMPARE(shownNames(win.get()), QStringList { QStringLiteral("擦窗户 🪟") });
}

void TestPlanNoteWidgetWin::addDialogOffersOnlyExistingCategories()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    const qlonglong home = f->addCategory(QStringLiteral("家务"));
    makeWindow();
    // All categories shown: the first is offered.
    QTest::mouseClick(win->addButton(), Qt::LeftButton);
    // Kept as a pointer: the same combo must shrink in place as categories go.
    QComboBox* combo = win->addForm()->categoryCombo();
    QCOMPARE(combo->count(), 2);
    QCOMPARE(win->addForm()->categoryId(), work);

    // Deleted from the page while the dialog is open.
    f->store->deleteCategory(work);
    QCOMPARE(combo->count(), 1);
    QCOMPARE(win->addForm()->categoryId(), home);
    // With no category left to offer, the dialog is closed.
    f->store->deleteCategory(home);
    QVERIFY(!win->addDialog()->isVisible());
}

void TestPlanNoteWidgetWin::withoutCategoriesTheAddButtonTogglesTheNotice()
{
    makeWindow();
    // Only the 全部 button shows when the store has no categories.
    QCOMPARE(barTexts(win.get()), QStringList { QStringLiteral("全部") });
    QTest::mouseClick(win->addButton(), Qt::LeftButton);
    // There is no category to add to, so the notice appears and no add dialog is made.
    QVERIFY(win->noticeDialog() && win->noticeDialog()->isVisible());
    QVERIFY(!win->addDialog());
    // The notice has some text; its wording is not checked.
    QVERIFY(win->noticeDialog()->findChild<QLabel*>()->text().isEmpty() == false);
    // A second click on the add button closes the notice instead of opening it again.
    QTest::mouseClick(win->addButton(), Qt::LeftButton);
    QVERIFY(!win->noticeDialog()->isVisible());
}

void TestPlanNoteWidgetWin::dateSteppingCrossesTheMonthEnd()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    // Plans on the last day of January and the first of February, to check stepping across the
    // month end.
    f->addPlan(QStringLiteral("一月底"), QDate(2025, 1, 31), work);
    f->addPlan(QStringLiteral("二月初"), QDate(2025, 2, 1), work);
    makeWindow();
    // The window opens on the fixture's date, which these checks expect to be Friday 2025-01-31;
    // the label gives year, month, day and weekday.
    QCOMPARE(win->dateLabel()->text(), QStringLiteral("2025年1月31日 星期五"));
    QCOMPARE(shownNames(win.get()), QStringList { QStringLiteral("一月底") });

    // One step forward lands on 2025-02-01, a Saturday, and shows only that day's plan.
    QTest::mouseClick(win->nextDateButton(), Qt::LeftButton);
    QCOMPARE(win->shownDate(), QDate(2025, 2, 1));
    QCOMPARE(win->dateLabel()->text(), QStringLiteral("2025年2月1日 星期六"));
    QCOMPARE(shownNames(win.get()), QStringList { QStringLiteral("二月初") });

    // Two steps back pass 31 January and land on the 30th, a Thursday with no plans.
    QTest::mouseClick(win->prevDateButton(), Qt::LeftButton);
    QTest::mouseClick(win->prevDateButton(), Qt::LeftButton);
    QCOMPARE(win->dateLabel()->text(), QStringLiteral("2025年1月30日 星期四"));
    QVERIFY(shownNames(win.get()).isEmpty());
}

// Another day refills the rows there are instead of making new ones; every
// part of a refilled row, and its buttons, belong to its new plan.
void TestPlanNoteWidgetWin::steppingDaysRefillsTheRows()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    const QDate day(2025, 1, 31);
    // Plan 一 is done at 100%, plan 二 is in progress at 40% and starred, and plan 三 keeps the
    // defaults.
    f->addPlan(QStringLiteral("一"), day, work, 2, 100);
    const qlonglong starred = f->addPlan(QStringLiteral("二"), day, work, 1, 40);
    QVERIFY(f->store->setPlanStarred(starred, true));
    f->addPlan(QStringLiteral("三"), day, work);
    // The next day has two plans, fewer than today's three, so one row is left over.
    const qlonglong next = f->addPlan(QStringLiteral("明一"), day.addDays(1), work);
    f->addPlan(QStringLiteral("明二"), day.addDays(1), work, 1, 70);
    makeWindow();
    QCOMPARE(shownNames(win.get()), (QStringList { "一", "二", "三" }));
    // A QPointer turns null if the row is deleted, so a rebuilt list would not leave a dangling
    // pointer here.
    const QPointer<PlanNoteRowWidget> row0 = win->rowWidget(0);
    const QPointer<PlanNoteRowWidget> row1 = win->rowWidget(1);
    // A starred row's star button offers to remove the star.
    QCOMPARE(row1->starButton()->toolTip(), QStringLiteral("取消加星"));

    QTest::mouseClick(win->nextDateButton(), Qt::LeftButton);
    QCOMPARE(shownNames(win.get()), (QStringList { "明一", "明二" }));
    // These are the same row widgets, now filled with the next day's plans.
    QCOMPARE(win->rowWidget(0), row0.data());
    QCOMPARE(win->rowWidget(1), row1.data());
    QCOMPARE(row0->planId(), next);
    QCOMPARE(row0->progressLabel()->text(), QStringLiteral("0%"));
    QCOMPARE(row0->nameLabel()->toolTip(), QStringLiteral("明一"));
    QCOMPARE(row1->progressLabel()->text(), QStringLiteral("70%"));
    // Plan 二's star must not stay on the refilled row, nor its tooltip.
    QVERIFY(!row1->isStarred());
    QCOMPARE(row1->starButton()->toolTip(), QStringLiteral("加星"));
    // The list item's UserRole data carries the plan id and is refilled too.
    QCOMPARE(win->taskList()->item(0)->data(Qt::UserRole).toLongLong(), next);
    // The refilled row's status box works on its new plan.
    QTest::mouseClick(row0->statusButton(), Qt::LeftButton);
    // The status goes from 0 to 1 on the new plan, and 0% stays, since in progress keeps the
    // progress.
    QCOMPARE(int(f->store->getPlan(next).status), 1);
    QCOMPARE(row0->progressLabel()->text(), QStringLiteral("0%"));

    QTest::mouseClick(win->prevDateButton(), Qt::LeftButton);
    QCOMPARE(shownNames(win.get()), (QStringList { "一", "二", "三" }));
    QCOMPARE(win->rowWidget(0), row0.data());
    // Back on the first day, the second row shows the star again.
    QVERIFY(win->rowWidget(1)->isStarred());
    QCOMPARE(win->rowWidget(0)->progressLabel()->text(), QStringLiteral("100%"));

    // Another look makes the rows again.
    f->settings->setFontColor(QStringLiteral("#000000"));
    win->applySettings(false);
    QCOMPARE(shownNames(win.get()), (QStringList { "一", "二", "三" }));
    // A new widget, not row0 refilled.
    QVERIFY(win->rowWidget(0) != row0.data());
    QCOMPARE(win->rowWidget(0)->look().color, QStringLiteral("#000000"));
}

void TestPlanNoteWidgetWin::weekendViewOnSaturday()
{
    // With weekend plans on, a Saturday shows the whole weekend, as the checks below expect.
    f->settings->setWeekendPlanEnabled(true);
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    f->addPlan(QStringLiteral("周六"), QDate(2025, 2, 1), work);
    f->addPlan(QStringLiteral("周日"), QDate(2025, 2, 2), work);
    f->addPlan(QStringLiteral("周四"), QDate(2025, 1, 30), work);
    makeWindow();
    // 2025-02-01 is a Saturday; Thursday's plan stays out of view.
    win->setShownDate(QDate(2025, 2, 1));
    QCOMPARE(shownNames(win.get()), (QStringList { QStringLiteral("周六"), QStringLiteral("周日") }));

    // Friday's plan, added elsewhere, goes before Saturday's.
    f->addPlan(QStringLiteral("周五"), QDate(2025, 1, 31), work);
    // Friday 2025-01-31 joins the view as soon as the store adds it and is listed first.
    QCOMPARE(shownNames(win.get()),
        (QStringList { QStringLiteral("周五"), QStringLiteral("周六"), QStringLiteral("周日") }));
    // Stepping inside the weekend keeps the three days.
    QTest::mouseClick(win->nextDateButton(), Qt::LeftButton);
    QCOMPARE(win->taskList()->count(), 3);
    // The second step passes Sunday and reaches Monday 2025-02-03, outside the weekend, with no
    // plans.
    QTest::mouseClick(win->nextDateButton(), Qt::LeftButton);
    QVERIFY(shownNames(win.get()).isEmpty());
}

void TestPlanNoteWidgetWin::followsChangesMadeElsewhere()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    const qlonglong home = f->addCategory(QStringLiteral("家务"));
    const qlonglong report = f->addPlan(QStringLiteral("周报"), f->now.date(), work);
    f->addPlan(QStringLiteral("洗衣"), f->now.date(), home);
    makeWindow();
    QCOMPARE(barTexts(win.get()), (QStringList { "全部", "工作", "家务" }));

    // One category shown; a plan edited into another category leaves it.
    QTest::mouseClick(win->categoryButtons().at(1), Qt::LeftButton);
    // Button 1 is the first category, 工作, since button 0 is 全部.
    QCOMPARE(win->selectedCategoryId(), work);
    QCOMPARE(shownNames(win.get()), QStringList { QStringLiteral("周报") });
    // Moving the plan to 家务 through the store drops it from the 工作 view at once.
    f->store->updatePlan(report, QStringLiteral("周报"), 1, 10, home);
    QVERIFY(shownNames(win.get()).isEmpty());
    // Button 0 shows all categories: both of today's plans.
    QTest::mouseClick(win->categoryButtons().at(0), Qt::LeftButton);
    QCOMPARE(win->taskList()->count(), 2);

    // The shown category deleted (from the page): back to all, its plans gone.
    QTest::mouseClick(win->categoryButtons().at(2), Qt::LeftButton);
    // 家务 now holds both plans.
    QCOMPARE(win->taskList()->count(), 2);
    // Both plans were in 家务, so after it is deleted the view is back to all categories and nothing
    // is left to show.
    f->store->deleteCategory(home);
    QVERIFY(win->showsAllCategories());
    QCOMPARE(barTexts(win.get()), (QStringList { "全部", "工作" }));
    QVERIFY(shownNames(win.get()).isEmpty());

    // Renamed and added elsewhere.
    f->store->renameCategory(work, QStringLiteral("工作 \"A\""));
    QCOMPARE(barTexts(win.get()), (QStringList { "全部", "工作 \"A\"" }));
    // A plan added for tomorrow does not enter today's view.
    f->addPlan(QStringLiteral("明天的"), f->now.date().addDays(1), work);
    QVERIFY(shownNames(win.get()).isEmpty());
}

void TestPlanNoteWidgetWin::planDeletedWhileItsEditDialogIsOpen()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    const qlonglong id = f->addPlan(QStringLiteral("开会"), f->now.date(), work, 1, 50);
    makeWindow();
    QTest::mouseClick(win->rowWidget(0)->editButton(), Qt::LeftButton);
    CustomWidgetDialog* edit = win->editDialog();
    QVERIFY(edit && edit->isVisible());
    // The dialog keeps the id of the plan it edits in its editPlanId property.
    QCOMPARE(edit->property("editPlanId").toLongLong(), id);
    PlanNoteForm* form = win->editForm();
    QCOMPARE(form->nameEdit()->text(), QStringLiteral("开会"));
    // The date cannot be changed while editing.
    QVERIFY(!form->dateEdit()->isEnabled());
    QVERIFY(form->statusButton(1)->isChecked());
    // Status button 1 is the in-progress radio button, as its object name shows.
    QCOMPARE(form->statusButton(1)->objectName(), QStringLiteral("rb_inProgress"));
    QCOMPARE(form->progressSpin()->value(), 50);
    QCOMPARE(form->categoryId(), work);

    // An unsaved change in the form, to show that it is dropped too.
    form->nameEdit()->setText(QStringLiteral("改了名的会"));
    f->store->deletePlan(id); // from the page
    // Deleting the plan elsewhere closes its edit dialog.
    QVERIFY(!edit->isVisible());
    QCOMPARE(win->taskList()->count(), 0);
    // An OK that still arrives stores nothing and shows nothing.
    QSignalSpy added(f->store.get(), &PlanNoteMananger::planAddedChanged);
    // An OK emitted by hand after the close must neither write the edited plan back nor add it as
    // a new one.
    emit edit->okClicked();
    QCOMPARE(win->taskList()->count(), 0);
    QCOMPARE(added.count(), 0);
    // No plan at all remains for today.
    QVERIFY(f->store->getPlans(false, f->now.date()).isEmpty());
}

void TestPlanNoteWidgetWin::deleteAsksTheSharedQuestion_data()
{
    // Every way of leaving the delete question, and whether the plan is gone afterwards; a
    // deletion made elsewhere while the question is open counts as deleted.
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("确定") << "确定" << true;
    QTest::newRow("取消") << "取消" << false;
    QTest::newRow("close button") << "close" << false;
    QTest::newRow("Esc") << "escape" << false;
    // Clicking the same row's delete button while the question is open closes it without deleting.
    QTest::newRow("the delete button again") << "again" << false;
    QTest::newRow("deleted elsewhere meanwhile") << "elsewhere" << true;
}

void TestPlanNoteWidgetWin::deleteAsksTheSharedQuestion()
{
    QFETCH(QString, how);
    QFETCH(bool, deleted);
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    f->addPlan(QStringLiteral("开会"), f->now.date(), work);
    const qlonglong id = f->addPlan(QStringLiteral("写周报"), f->now.date(), work);
    f->settings->setDisplayLevel(1); // a stay-on-top window must not hide its question
    makeWindow();
    QCOMPARE(shownNames(win.get()), (QStringList { QStringLiteral("开会"), QStringLiteral("写周报") }));
    // Counts store deletions; only 确定 or the deletion elsewhere should give one.
    QSignalSpy deletions(f->store.get(), &PlanNoteMananger::planDeletedChagned);

    // Row 1 is 写周报, the second plan.
    QTest::mouseClick(win->rowWidget(1)->deleteButton(), Qt::LeftButton);
    QPointer<CustomWidgetDialog> question = win->deleteDialog();
    QVERIFY(question && question->isVisible());
    QCOMPARE(question->objectName(), QStringLiteral("planDeleteDialog"));
    QCOMPARE(question->property("deletePlanId").toLongLong(), id);
    QCOMPARE(question->title(), QStringLiteral("确认删除"));
    QCOMPARE(question->findChild<QLabel*>(QStringLiteral("questionText"))->text(),
        QStringLiteral("确定要删除该计划吗？此操作不可撤销。"));
    // A top-level window that stays on top and, being non-modal, does not block the plan window.
    QVERIFY(question->isWindow());
    QVERIFY(question->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(question->windowModality(), Qt::NonModal);
    QVERIFY(questionButton(question, QStringLiteral("确定")));
    QVERIFY(questionButton(question, QStringLiteral("取消")));
    QCOMPARE(deletions.count(), 0);

    // Picks how the question is left: Esc, its close button, the delete button again, a deletion
    // in the store, or else the question's button whose text is the row's value.
    if (how == "escape")
        QTest::keyClick(question, Qt::Key_Escape);
    else if (how == "close")
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    else if (how == "again")
        QTest::mouseClick(win->rowWidget(1)->deleteButton(), Qt::LeftButton);
    else if (how == "elsewhere")
        QVERIFY(f->store->deletePlan(id)); // from the page
    else
        QTest::mouseClick(questionButton(question, how), Qt::LeftButton);

    // Right after, the question is hidden or already gone.
    QVERIFY(!question || !question->isVisible());
    // QTRY_VERIFY keeps running the event loop until the pointer turns null, so a deletion posted
    // for later still counts.
    QTRY_VERIFY(!question); // made for this question only
    QCOMPARE(deletions.count(), deleted ? 1 : 0);
    // getPlan on a deleted id gives an item whose id is not positive.
    QCOMPARE(f->store->getPlan(id).id > 0, !deleted);
    QCOMPARE(shownNames(win.get()).contains(QStringLiteral("写周报")), !deleted);
    QVERIFY(shownNames(win.get()).contains(QStringLiteral("开会")));

    // The next click asks again, about its own plan.
    QTest::mouseClick(win->rowWidget(0)->deleteButton(), Qt::LeftButton);
    QVERIFY(win->deleteDialog() && win->deleteDialog()->isVisible());
    // The new question is about row 0's plan, 开会, whichever case ran.
    QCOMPARE(win->deleteDialog()->property("deletePlanId").toLongLong(), win->shownPlans().at(0).id);
}

void TestPlanNoteWidgetWin::failedWritesAreToldAndChangeNothing()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    const qlonglong id = f->addPlan(QStringLiteral("开会"), f->now.date(), work);
    makeWindow();
    // Another program holds the file's write lock (reading still works).
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan_lock"));
    other.setDatabaseName(f->dir.filePath(QStringLiteral("plannotes.db")));
    QVERIFY(other.open());
    {
        QSqlQuery lock(other);
        // BEGIN IMMEDIATE takes SQLite's reserved lock: other connections can still read, but
        // their writes fail while it is held.
        QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QSignalSpy failures(f->store.get(), &PlanNoteMananger::writeFailed);
        QTest::mouseClick(win->rowWidget(0)->statusButton(), Qt::LeftButton);
        QTest::mouseClick(win->rowWidget(0)->starButton(), Qt::LeftButton);
        // Each failed write, the status and the star, is reported once.
        QCOMPARE(failures.count(), 2);
        // The row keeps its old star and progress instead of showing a change that was not stored.
        QVERIFY(!win->rowWidget(0)->isStarred());
        QCOMPARE(win->rowWidget(0)->progressLabel()->text(), QStringLiteral("0%"));
        // A new plan that cannot be stored keeps its dialog and text.
        QTest::mouseClick(win->addButton(), Qt::LeftButton);
        typeText(win->addForm()->nameEdit(), QStringLiteral("存不下"));
        QTest::keyClick(win->addForm()->nameEdit(), Qt::Key_Return);
        // The failed add is the third failure.
        QCOMPARE(failures.count(), 3);
        QVERIFY(win->addDialog()->isVisible());
        QCOMPARE(win->addForm()->nameEdit()->text(), QStringLiteral("存不下"));
        // No row appears for the plan that was not stored.
        QCOMPARE(win->taskList()->count(), 1);
        // The lock is released inside the block, while the query still exists.
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    }
    // The connection is closed and the handle dropped before removeDatabase, which expects no
    // QSqlDatabase still using the connection.
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("plan_lock"));
    // Read after the lock is gone: the store still has status 0 and no star, and the window's
    // cached plan matches.
    const PlanNoteItem stored = f->store->getPlan(id);
    QCOMPARE(int(stored.status), 0);
    QVERIFY(!stored.isStarred);
    QCOMPARE(win->shownPlans().at(0).status, stored.status);
}

void TestPlanNoteWidgetWin::newDayAppearsAfterMidnight()
{
    const qlonglong work = f->addCategory(QStringLiteral("工作"));
    f->addPlan(QStringLiteral("明天"), f->now.date().addDays(1), work);
    makeWindow();
    QVERIFY(shownNames(win.get()).isEmpty());
    // The fixture's clock moves a day forward, and checkDayChange is called directly so the test
    // need not wait for midnight.
    f->now = f->now.addDays(1);
    win->checkDayChange();
    // The window was showing today, so it follows to the new day.
    QCOMPARE(win->shownDate(), f->now.date());
    QCOMPARE(shownNames(win.get()), QStringList { QStringLiteral("明天") });

    // A day the user stepped to stays.
    QTest::mouseClick(win->prevDateButton(), Qt::LeftButton);
    // After stepping back to 2025-01-31, another day passes; the date the user chose stays.
    f->now = f->now.addDays(1);
    win->checkDayChange();
    QCOMPARE(win->shownDate(), QDate(2025, 1, 31));
}

void TestPlanNoteWidgetWin::listStyleFollowsTheFontColour_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("dark");
    // Dark for #000000 and #808080, light for #818181 and #ffffff, so the dark style ends between
    // the two greys.
    QTest::newRow("black") << "#000000" << true;
    QTest::newRow("white") << "#ffffff" << false;
    QTest::newRow("mid grey") << "#808080" << true;
    QTest::newRow("light grey") << "#818181" << false;
}

void TestPlanNoteWidgetWin::listStyleFollowsTheFontColour()
{
    QFETCH(QString, colour);
    QFETCH(bool, dark);
    f->settings->setFontColor(colour);
    makeWindow();
    // Read once the window has been built with this colour in settings.
    QCOMPARE(win->usesDarkListStyle(), dark);
}

void TestPlanNoteWidgetWin::fiveHundredPlansAndLongNames()
{
    // A 20-character category name and 500 plans of 50 characters each, the name limit the add
    // dialog counts to.
    const qlonglong work = f->addCategory(QString(20, QChar(0x957F)));
    QStringList names;
    for (int i = 0; i < 500; ++i)
        names << QString(50, QChar(0x540D));
    // All 500 plans are stored in one call.
    f->addPlansInBulk(names, f->now.date(), work);
    makeWindow();
    QCOMPARE(win->taskList()->count(), 500);
    // Called directly, so the items' size hints are set for the list's current width before they
    // are measured.
    win->fitRowWidths();
    const int listWidth = win->taskList()->width();
    // Samples rows 0, 99, 198, 297, 396 and 495 rather than all 500.
    for (int row = 0; row < 500; row += 99)
        QVERIFY(win->taskList()->item(row)->sizeHint().width() <= listWidth);
    // The category bar does not widen the window beyond the screen.
    QVERIFY(win->width() < 1920);
}

// QTEST_MAIN makes a full QApplication, which the widgets shown here need.
QTEST_MAIN(TestPlanNoteWidgetWin)
#include "tst_plannotewidgetwin.moc"
