// The dialogs of the main window driven by keyboard and mouse as a user
// would: a number typed into a number box is what gets stored, whether OK
// is clicked or Enter pressed; Enter presses the button Tab reached (shown
// by an outline), is OK elsewhere only while OK is enabled, and leaves a
// multi-line field its newline; a refused OK leaves the focus in its field;
// a dialog opened again shows no leftovers of the last time.
#include "../mainwindowfixture.h"
#include "../quicktesthelpers.h"
#include "countdownitem.h"
#include "countdownmanager.h"
#include "engine.h"
#include "plannotecommon.h"
#include "plannoteitem.h"
#include "plannotemananger.h"
#include "pomodorolistmodel.h"
#include "pomodoromanager.h"
#include "productlinks.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace QuickTestHelpers;

namespace {
// How a typedNumberIsStored row closes its dialog: a click on OK, a click on OK that takes no
// focus, Enter in the number box, or Enter after going back to the name field.
enum class Finish { ClickOk, ClickOkKeepingFocus, EnterInBox, EnterInName };
}
// Declaring Finish as a metatype is what lets it be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Finish)

class TestDialogInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedNumberIsStored_data();
    void typedNumberIsStored();
    void digitsTypedAroundTheUnitCount_data();
    void digitsTypedAroundTheUnitCount();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterWithoutANameStoresNothing();
    void blanksAreNoName_data();
    void blanksAreNoName();
    void enterWithNoFieldFocusedIsOk_data();
    void enterWithNoFieldFocusedIsOk();
    void refusedInputKeepsTheFocus_data();
    void refusedInputKeepsTheFocus();
    void enterInAMultiLineFieldIsANewline();
    void reopenedDialogForgetsTyping_data();
    void reopenedDialogForgetsTyping();
    void editedPlanKeepsItsDay();
    void reopenedDialogStartsOnItsFirstTab_data();
    void reopenedDialogStartsOnItsFirstTab();
    void init();
    void cleanup();
    void cleanupTestCase();

private:
    // item searches the window's items by objectName; object searches all of the window's QObject
    // children, which is how the dialogs themselves are found.
    QQuickItem* item(const QString& name) const { return findItem(m_window, name); }
    QObject* object(const QString& name) const { return m_window->findChild<QObject*>(name); }
    // The click is sent only to a target that exists and is visible; a failed QVERIFY returns from
    // this helper only, and the caller carries on.
    void click(QQuickItem* target)
    {
        QVERIFY(target && target->isVisible());
        clickCentre(m_window, target);
    }
    // Opens `dialog` with the button `opener` of the page behind `navi`.
    void openDialog(const QString& navi, const QString& opener, const QString& dialog, QObject** opened);
    // Replaces what the number box shows by `typed`, as a user does.
    void typeInto(QQuickItem* spin, const QString& typed);
    // The number stored by the dialog under test, found by the name typed
    // there: -1 when nothing was stored, -2 when it was stored twice.
    int stored(const QString& probe, const QString& name) const;

    // The QML engine is created in initTestCase and owned here; m_engine has the test object as
    // parent, and showMainWindow fills in m_window.
    std::unique_ptr<QQmlApplicationEngine> m_qml;
    Engine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
};

void TestDialogInput::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("countdown"));
    // The recorder collects warnings into g_warnings; every test ends by requiring that list to be
    // empty.
    installWarningRecorder();
    // Replaces the link opener with one that just reports success, so no link leaves the test.
    ProductLinks::setOpener([](const QUrl&) { return true; });
    m_qml = std::make_unique<QQmlApplicationEngine>();
    m_engine = new Engine(this);
    showMainWindow(m_engine, m_qml.get(), &m_window);
    // Stops the setup if the window could not be shown, since everything below needs it.
    if (QTest::currentTestFailed())
        return;

    // The task editor needs a selected pomodoro, the plan dialog a category.
    m_engine->pomodoroListModel()->addPomodoro(QStringLiteral("番茄"), 0, 0, QString(), 1, 0, 0, QString(),
        true, false, false, 0, QStringLiteral("系统默认"), QStringLiteral("#000000"), 12, 39,
        QStringLiteral("#ffffff"), 2);
    m_engine->pomodoroListModel()->setSelectedIndex(0);
    // The category model is reached through its QML context property and its add method is invoked
    // by name.
    QObject* categories
        = m_qml->rootContext()->contextProperty("planNoteCategoryListModel").value<QObject*>();
    QVERIFY(QMetaObject::invokeMethod(categories, "add", Q_ARG(QString, QStringLiteral("工作"))));
    // Exactly one category, so first() in stored and in editedPlanKeepsItsDay always gives this
    // one.
    QCOMPARE(m_engine->planNoteManager()->getCategories().size(), 1);
}

void TestDialogInput::openDialog(
    const QString& navi, const QString& opener, const QString& dialog, QObject** opened)
{
    *opened = nullptr;
    click(item(navi));
    QQuickItem* button = nullptr;
    // The opener is polled for because the page picked by navi may not show it right away.
    QTRY_VERIFY((button = item(opener)) && button->isVisible());
    click(button);
    QObject* found = nullptr;
    // Waits for "opened" rather than "visible", so that typing done right after this reaches the
    // dialog.
    QTRY_VERIFY((found = object(dialog)) && found->property("opened").toBool());
    *opened = found;
}

void TestDialogInput::typeInto(QQuickItem* spin, const QString& typed)
{
    QVERIFY(spin);
    // The spin box's contentItem is its text editor; clicking it and waiting for active focus
    // makes the keys below go there.
    QQuickItem* editor = spin->property("contentItem").value<QQuickItem*>();
    click(editor);
    QTRY_VERIFY(editor->hasActiveFocus());
    // Ctrl+A selects all of the shown text, so typing replaces it; "25 分钟" with "45" typed leaves
    // exactly "45", which the check after typing requires.
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    typeText(m_window, typed);
    QCOMPARE(editor->property("text").toString(), typed);
}

int TestDialogInput::stored(const QString& probe, const QString& name) const
{
    // Every match is collected, not just the first, so a value stored twice is caught.
    QList<int> found;
    if (probe == QLatin1String("task")) {
        // Only the first pomodoro's tasks are read, the one selected in initTestCase.
        for (const PomodoroTask& task : m_engine->pomodoroManager()->getAllItems().first()->tasks) {
            if (task.name == name)
                found << task.durations;
        }
    } else if (probe == QLatin1String("pomodoro")) {
        for (const PomodoroItem* pomodoro : m_engine->pomodoroManager()->getAllItems()) {
            if (pomodoro->name == name)
                found << pomodoro->advanceMinutes;
        }
    } else if (probe == QLatin1String("countdown")) {
        for (const CountDownItem& countdown : m_engine->countDownManager()->getAll()) {
            if (countdown.name == name)
                found << countdown.advanceMinutes;
        }
    } else if (probe == QLatin1String("plan")) {
        PlanNoteMananger* plans = m_engine->planNoteManager();
        // Only today's plans in the first category are searched.
        for (const PlanNoteItem& plan : plans->getTodayPlans(plans->getCategories().first().id)) {
            if (plan.name == name)
                found << plan.progressPercent;
        }
    } else if (probe == QLatin1String("settings")) {
        // The settings probe ignores the name: a dialog with no name field stores one font size.
        found << m_engine->planNoteSettings()->fontSize();
    }
    // No match gives -1, two or more give -2, and a single task stored with 45 gives 45.
    return found.isEmpty() ? -1 : (found.size() > 1 ? -2 : found.first());
}

void TestDialogInput::typedNumberIsStored_data()
{
    QTest::addColumn<QString>("navi");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("nameField"); // has the focus at opening; empty: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tab"); // clicked before the number box is reached
    QTest::addColumn<QString>("spin");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<int>("expected");

    // Five dialogs, each with the buttons and fields to reach its number box, the text typed there
    // and the stored value to read back.
    const struct
    {
        const char* label;
        const char* navi;
        const char* opener;
        const char* dialog;
        const char* nameField;
        const char* tab;
        const char* spin;
        const char* typed;
        const char* probe;
    } dialogs[] = {
        { "task duration", "naviPomodoro", "addTaskButton", "addPomodoroTaskDialog", "taskNameField", "",
            "taskDurationSpin", "45", "task" },
        { "pomodoro advance", "naviPomodoro", "addPomodoroButton", "addPomodoroDialog", "pomodoroNameField",
            "", "pomodoroAdvanceSpin", "7", "pomodoro" },
        { "countdown advance", "naviCountdown", "addCountdownButton", "addCountdownDialog", "titleField", "",
            "advanceSpin", "15", "countdown" },
        { "plan progress", "naviPlanNotes", "addPlanButton", "addPlanDialog", "planNameField", "",
            "planProgressSpin", "60", "plan" },
        { "plan font size", "naviPlanNotes", "planSettingsButton", "planNoteSettingsDialog", "",
            "planDisplayTabButton", "planFontSizeSpin", "20", "settings" },
    };
    const struct
    {
        const char* label;
        Finish finish;
    } finishes[] = {
        { "OK clicked", Finish::ClickOk },
        // Buttons that take no focus when clicked (macOS): the box never loses it.
        { "OK clicked, focus kept", Finish::ClickOkKeepingFocus },
        { "Enter in the box", Finish::EnterInBox },
        { "Enter in the name", Finish::EnterInName },
    };
    // Counts only the rows that have a name, so every typed name is different from the others.
    int n = 0;
    for (const auto& d : dialogs) {
        for (const auto& f : finishes) {
            // The font-size dialog has no name field: it skips the Enter-in-name row and runs with
            // an empty name. That makes 4 × 4 + 3 = 19 rows.
            const bool named = *d.nameField != '\0';
            if (f.finish == Finish::EnterInName && !named)
                continue;
            const QString name = named ? QStringLiteral("输入%1").arg(++n) : QString();
            // The expected value is the typed text read as a number, for instance "45" becomes 45.
            QTest::addRow("%s, %s", d.label, f.label)
                << d.navi << d.opener << d.dialog << d.nameField << name << d.tab << d.spin << d.typed
                << f.finish << d.probe << QString::fromLatin1(d.typed).toInt();
        }
    }
}

void TestDialogInput::typedNumberIsStored()
{
    QFETCH(QString, navi);
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, nameField);
    QFETCH(QString, name);
    QFETCH(QString, tab);
    QFETCH(QString, spin);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, probe);
    QFETCH(int, expected);

    QObject* opened = nullptr;
    openDialog(navi, opener, dialog, &opened);
    QVERIFY(opened);
    if (!name.isEmpty())
        typeText(m_window, name); // the name field has the focus at opening
    if (probe == QLatin1String("countdown")) {
        // An end moment in the future, so that OK has nothing to object to.
        const QString nextYear = QDate::currentDate().addYears(1).toString(QStringLiteral("yyyy/MM/dd"));
        // setProperty returns false when dateText is not a declared property, which fails the row.
        QVERIFY(object(QStringLiteral("endDateButton"))->setProperty("dateText", nextYear));
    }
    // The font-size box sits on the display tab, which has to be clicked first.
    if (!tab.isEmpty())
        click(item(tab));
    // The tab click above takes the focus off the name field, which is why the name is typed
    // before it.
    QQuickItem* box = item(spin);
    typeInto(box, typed);
    switch (finish) {
    case Finish::ClickOk:
        click(opened->findChild<QQuickItem*>(QStringLiteral("dialogOkButton")));
        break;
    // The button takes no focus only for this one click, so the number box never loses its focus,
    // and the old policy is put back afterwards.
    case Finish::ClickOkKeepingFocus: {
        QQuickItem* ok = opened->findChild<QQuickItem*>(QStringLiteral("dialogOkButton"));
        const QVariant policy = ok->property("focusPolicy");
        ok->setProperty("focusPolicy", int(Qt::NoFocus));
        click(ok);
        ok->setProperty("focusPolicy", policy);
        break;
    }
    case Finish::EnterInBox:
        QTest::keyClick(m_window, Qt::Key_Return);
        break;
    case Finish::EnterInName: {
        // Back to the name with the mouse, the number never confirmed.
        QQuickItem* field = item(nameField);
        // The mouse moves the focus back to the name field while the typed number is still
        // unconfirmed; the number must be stored anyway.
        click(field);
        QTRY_VERIFY(field->hasActiveFocus());
        // Key_Enter, the keypad key, where the other paths use Key_Return.
        QTest::keyClick(m_window, Qt::Key_Enter);
        break;
    }
    }
    // Every finish must close the dialog, and the typed number must then be stored exactly once.
    QTRY_VERIFY(!opened->property("visible").toBool());
    QCOMPARE(stored(probe, name), expected);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// The box shows "25 分钟"; digits typed before or after the unit, without
// selecting first, are read as the number they make.
void TestDialogInput::digitsTypedAroundTheUnitCount_data()
{
    QTest::addColumn<int>("moveKey");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    // The box starts at "25 分钟": End then "0" makes 250, and Home then "1" makes 125.
    QTest::newRow("after the unit") << int(Qt::Key_End) << "0" << 250;
    QTest::newRow("before the number") << int(Qt::Key_Home) << "1" << 125;
}

void TestDialogInput::digitsTypedAroundTheUnitCount()
{
    QFETCH(int, moveKey);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QObject* opened = nullptr;
    openDialog(QStringLiteral("naviPomodoro"), QStringLiteral("addTaskButton"),
        QStringLiteral("addPomodoroTaskDialog"), &opened);
    QVERIFY(opened);
    // The name includes the expected number, so the two rows store under different names.
    const QString name = QStringLiteral("单位") + QString::number(expected);
    typeText(m_window, name);
    QQuickItem* editor
        = item(QStringLiteral("taskDurationSpin"))->property("contentItem").value<QQuickItem*>();
    click(editor);
    QTRY_VERIFY(editor->hasActiveFocus());
    // The key travels through the table as an int and is cast back to a key here.
    QTest::keyClick(m_window, Qt::Key(moveKey));
    typeText(m_window, typed);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_VERIFY(!opened->property("visible").toBool());
    QCOMPARE(stored(QStringLiteral("task"), name), expected);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// Tab (or Shift+Tab) brings the focus to a button, outlined; Enter presses
// that button, not OK. A tab segment shows its tab.
void TestDialogInput::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("navi");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("open"); // the dialog after Enter
    QTest::addColumn<QString>("shows"); // "object.property=value" while open
    QTest::addColumn<int>("stored"); // -1 for nothing stored
    // All rows but OK store nothing (-1); OK stores the starting duration of 25.
    QTest::newRow("取消") << "naviPomodoro"
                          << "addTaskButton"
                          << "addPomodoroTaskDialog"
                          << "task"
                          << "dialogCancelButton" << false << false << "" << -1;
    QTest::newRow("quick 15") << "naviPomodoro"
                              << "addTaskButton"
                              << "addPomodoroTaskDialog"
                              << "task"
                              << "quickDuration15" << false << true << "taskDurationSpin.value=15" << -1;
    QTest::newRow("确定") << "naviPomodoro"
                          << "addTaskButton"
                          << "addPomodoroTaskDialog"
                          << "task"
                          << "dialogOkButton" << false << false << "" << 25;
    // The display tabs are reached going backwards with Shift+Tab; pressing Enter on one shows
    // that tab, so its font-size box becomes visible while the dialog stays open.
    QTest::newRow("pomodoro display tab")
        << "naviPomodoro"
        << "addPomodoroButton"
        << "addPomodoroDialog"
        << "pomodoro"
        << "pomodoroDisplayTabButton" << true << true << "pomodoroFontSizeSpin.visible=true" << -1;
    QTest::newRow("countdown display tab")
        << "naviCountdown"
        << "addCountdownButton"
        << "addCountdownDialog"
        << "countdown"
        << "displayTabButton" << true << true << "fontSizeSpin.visible=true" << -1;
}

void TestDialogInput::enterPressesTheFocusedButton()
{
    QFETCH(QString, navi);
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, probe);
    QFETCH(QString, button);
    QFETCH(bool, backwards);
    QFETCH(bool, open);
    QFETCH(QString, shows);
    QFETCH(int, stored);
    QObject* opened = nullptr;
    openDialog(navi, opener, dialog, &opened);
    QVERIFY(opened);
    // The name includes the button's name, so each row stores under a name of its own.
    const QString name = QStringLiteral("按钮") + button;
    typeText(m_window, name);
    const Qt::Key tab = backwards ? Qt::Key_Backtab : Qt::Key_Tab;
    // At most 12 presses, so a button that Tab never reaches fails the QCOMPARE below instead of
    // looping forever.
    for (int presses = 0; presses < 12 && m_window->activeFocusItem()->objectName() != button; ++presses)
        QTest::keyClick(m_window, tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(m_window->activeFocusItem()->objectName(), button);
    // The user sees where the focus is.
    QQuickItem* ring = visualItem(m_window->activeFocusItem(), QStringLiteral("focusRing"));
    QVERIFY(ring);
    QVERIFY(ring->isVisible());
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE(opened->property("visible").toBool(), open);
    // "taskDurationSpin.value=15" splits into the item "taskDurationSpin", the property "value"
    // and "15", compared as text.
    if (!shows.isEmpty()) {
        const QString target = shows.section('.', 0, 0);
        const QString property = shows.section('.', 1).section('=', 0, 0);
        const QString value = shows.section('=', 1);
        QTRY_COMPARE(item(target)->property(qPrintable(property)).toString(), value);
    }
    // this-> is needed because the fetched int named stored hides the method.
    QCOMPARE(this->stored(probe, name), stored);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// OK is disabled without a name: Enter in the number box neither stores nor
// closes, and what was typed there is still shown.
void TestDialogInput::enterWithoutANameStoresNothing()
{
    // Task count before the attempt; Enter with no name must leave it unchanged.
    const int tasks = m_engine->pomodoroManager()->getAllItems().first()->tasks.size();
    QObject* opened = nullptr;
    openDialog(QStringLiteral("naviPomodoro"), QStringLiteral("addTaskButton"),
        QStringLiteral("addPomodoroTaskDialog"), &opened);
    QVERIFY(opened);
    // Without a name, OK starts disabled.
    QVERIFY(!opened->property("okBtnEnable").toBool());
    QQuickItem* box = item(QStringLiteral("taskDurationSpin"));
    typeInto(box, QStringLiteral("30"));
    QTest::keyClick(m_window, Qt::Key_Return);
    QVERIFY(opened->property("visible").toBool());
    QCOMPARE(m_engine->pomodoroManager()->getAllItems().first()->tasks.size(), tasks);
    // The box still holds the number typed before Enter.
    QCOMPARE(box->property("value").toInt(), 30);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!opened->property("visible").toBool());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// A name of blanks would show as nothing in the lists: OK waits for a
// character, and Enter with it.
void TestDialogInput::blanksAreNoName_data()
{
    QTest::addColumn<QString>("navi");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("countdown editor") << "naviCountdown"
                                      << "addCountdownButton"
                                      << "addCountdownDialog";
    QTest::newRow("pomodoro editor") << "naviPomodoro"
                                     << "addPomodoroButton"
                                     << "addPomodoroDialog";
    QTest::newRow("task editor") << "naviPomodoro"
                                 << "addTaskButton"
                                 << "addPomodoroTaskDialog";
    QTest::newRow("category") << "naviPlanNotes"
                              << "addCategoryButton"
                              << "addPlanNoteCategoryDialog";
    QTest::newRow("plan") << "naviPlanNotes"
                          << "addPlanButton"
                          << "addPlanDialog";
}

void TestDialogInput::blanksAreNoName()
{
    QFETCH(QString, navi);
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QObject* opened = nullptr;
    openDialog(navi, opener, dialog, &opened);
    QVERIFY(opened);
    QQuickItem* ok = opened->findChild<QQuickItem*>(QStringLiteral("dialogOkButton"));
    // OK stays disabled both before and after typing two spaces.
    QVERIFY(!ok->isEnabled());
    typeText(m_window, QStringLiteral("  "));
    QVERIFY(!ok->isEnabled());
    // okClicked is spied by its signature string, the form taken by a signal found through the
    // dialog's meta-object.
    QSignalSpy accepted(opened, SIGNAL(okClicked()));
    QTest::keyClick(m_window, Qt::Key_Return);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(opened->property("visible").toBool());
    // One real character is enough to enable OK; Esc then closes the dialog without storing
    // anything.
    typeText(m_window, QStringLiteral("名"));
    QVERIFY(ok->isEnabled());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!opened->property("visible").toBool());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// The settings open with no field focused: Enter is OK all the same, and
// on a check box too (it does not tick it).
void TestDialogInput::enterWithNoFieldFocusedIsOk_data()
{
    QTest::addColumn<QString>("focus"); // reached with Tab; empty: none
    QTest::newRow("nothing focused") << "";
    QTest::newRow("check box") << "planWeekendCheck";
}

void TestDialogInput::enterWithNoFieldFocusedIsOk()
{
    QFETCH(QString, focus);
    QObject* opened = nullptr;
    openDialog(QStringLiteral("naviPlanNotes"), QStringLiteral("planSettingsButton"),
        QStringLiteral("planNoteSettingsDialog"), &opened);
    QVERIFY(opened);
    // Saved first, so that Enter on the check box can be shown not to have ticked it.
    const bool weekend = m_engine->planNoteSettings()->weekendPlanEnabled();
    // Tabs only in the check-box row, at most 12 times, stopping once the named field has the
    // focus.
    for (int presses = 0;
         !focus.isEmpty() && presses < 12 && m_window->activeFocusItem()->objectName() != focus; ++presses)
        QTest::keyClick(m_window, Qt::Key_Tab);
    if (!focus.isEmpty())
        QCOMPARE(m_window->activeFocusItem()->objectName(), focus);
    QSignalSpy ok(opened, SIGNAL(okClicked()));
    QTest::keyClick(m_window, Qt::Key_Enter);
    QTRY_VERIFY(!opened->property("visible").toBool());
    QCOMPARE(ok.count(), 1);
    // Enter pressed OK but left the check box as it was.
    QCOMPARE(m_engine->planNoteSettings()->weekendPlanEnabled(), weekend);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// OK refused with a message (an end that is not after now): once the message
// is closed, typing goes on in the field it came from.
void TestDialogInput::refusedInputKeepsTheFocus_data()
{
    QTest::addColumn<int>("closeKey"); // closes the message
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestDialogInput::refusedInputKeepsTheFocus()
{
    QFETCH(int, closeKey);
    QObject* opened = nullptr;
    openDialog(QStringLiteral("naviCountdown"), QStringLiteral("addCountdownButton"),
        QStringLiteral("addCountdownDialog"), &opened);
    QVERIFY(opened);
    typeText(m_window, QStringLiteral("旧"));
    QTest::keyClick(m_window, Qt::Key_Return); // the end is today at 00:00:00
    QObject* tip = object(QStringLiteral("editorTipDialog"));
    QTRY_VERIFY(tip && tip->property("opened").toBool());
    // The dialog refuses OK with this exact message.
    QCOMPARE(tip->property("tipContent").toString(), QStringLiteral("结束时间不能早于当前时间！"));
    QTest::keyClick(m_window, Qt::Key(closeKey));
    QTRY_VERIFY(!tip->property("visible").toBool());
    QVERIFY(opened->property("visible").toBool());
    typeText(m_window, QStringLiteral("事"));
    // The new character is appended to the earlier one, which shows that the focus went back to
    // the title field.
    QCOMPARE(item(QStringLiteral("titleField"))->property("text").toString(), QStringLiteral("旧事"));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!opened->property("visible").toBool());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// A dialog whose content has a text area: Enter there is a line break.
void TestDialogInput::enterInAMultiLineFieldIsANewline()
{
    QQmlComponent component(m_qml.get());
    // Inline QML; the qrc URL under /qml/ lets the relative "controls" import resolve to the app's
    // own controls folder.
    component.setData("import QtQuick 2.15\nimport QtQuick.Controls 2.15\nimport \"controls\"\n"
                      "CustomDialog { objectName: \"noteDialog\"; parent: Overlay.overlay\n"
                      "  TextArea { objectName: \"noteArea\"; anchors.fill: parent } }",
        QUrl(QStringLiteral("qrc:/qml/dialoginputtest.qml")));
    // Creation is split so the parent can be set before the dialog completes; the unique_ptr
    // deletes the dialog when the test ends.
    std::unique_ptr<QObject> dialog(component.beginCreate(m_qml->rootContext()));
    QVERIFY2(dialog, qPrintable(component.errorString()));
    // Parented to the window's content item, so item() finds noteArea and cleanup's search finds
    // the dialog.
    dialog->setParent(m_window->contentItem());
    component.completeCreate();
    QSignalSpy ok(dialog.get(), SIGNAL(okClicked()));
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "open"));
    QTRY_VERIFY(dialog->property("opened").toBool());
    QQuickItem* area = nullptr;
    QTRY_VERIFY((area = item(QStringLiteral("noteArea"))));
    click(area);
    QTRY_VERIFY(area->hasActiveFocus());
    typeText(m_window, QStringLiteral("a"));
    // Return in the text area adds a line break: the text becomes "a\nb", the dialog stays open
    // and OK is never emitted.
    QTest::keyClick(m_window, Qt::Key_Return);
    typeText(m_window, QStringLiteral("b"));
    QCOMPARE(area->property("text").toString(), QStringLiteral("a\nb"));
    QVERIFY(dialog->property("visible").toBool());
    QCOMPARE(ok.count(), 0);
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// Typed into a box, then cancelled: the next opening shows the dialog's own
// starting value, and OK stores that one.
void TestDialogInput::reopenedDialogForgetsTyping_data()
{
    QTest::addColumn<QString>("cancelKey");
    QTest::newRow("Esc") << "Escape";
    // The column also ends the name stored later, so the two rows do not share a name.
    QTest::newRow("取消") << "cancel";
}

void TestDialogInput::reopenedDialogForgetsTyping()
{
    QFETCH(QString, cancelKey);
    QObject* opened = nullptr;
    openDialog(QStringLiteral("naviPomodoro"), QStringLiteral("addTaskButton"),
        QStringLiteral("addPomodoroTaskDialog"), &opened);
    QVERIFY(opened);
    QQuickItem* box = item(QStringLiteral("taskDurationSpin"));
    // The box and editor taken at the first opening are read again after reopening, so the same
    // items must show the reset value.
    QQuickItem* editor = box->property("contentItem").value<QQuickItem*>();
    typeInto(box, QStringLiteral("99"));
    if (cancelKey == QLatin1String("Escape"))
        QTest::keyClick(m_window, Qt::Key_Escape);
    else
        click(opened->findChild<QQuickItem*>(QStringLiteral("dialogCancelButton")));
    QTRY_VERIFY(!opened->property("visible").toBool());

    openDialog(QStringLiteral("naviPomodoro"), QStringLiteral("addTaskButton"),
        QStringLiteral("addPomodoroTaskDialog"), &opened);
    QVERIFY(opened);
    // 25 is the dialog's starting duration; the editor shows it with its unit.
    QCOMPARE(box->property("value").toInt(), 25);
    QCOMPARE(editor->property("text").toString(), QStringLiteral("25 分钟"));
    const QString name = QStringLiteral("重开") + cancelKey;
    typeText(m_window, name);
    click(opened->findChild<QQuickItem*>(QStringLiteral("dialogOkButton")));
    QTRY_VERIFY(!opened->property("visible").toBool());
    QCOMPARE(stored(QStringLiteral("task"), name), 25);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// Esc reaches a dialog only in the active window; a desktop window shown by
// a dialog's OK takes that from the main window.
void TestDialogInput::init()
{
    m_window->requestActivate();
    // A window that never becomes active fails the test before any keys are sent.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

// A failed row leaves no dialog open for the next one.
void TestDialogInput::cleanup()
{
    // Counts as an open dialog any visible child of the window that declares okClicked().
    const auto openDialogs = [this] {
        QObjectList open;
        for (QObject* dialog : m_window->findChildren<QObject*>()) {
            if (dialog->metaObject()->indexOfSignal("okClicked()") >= 0
                && dialog->property("visible").toBool())
                open << dialog;
        }
        return open;
    };
    // Each one is closed by invoking close by name, then the wait requires that none is left
    // visible.
    for (QObject* dialog : openDialogs())
        QMetaObject::invokeMethod(dialog, "close");
    QTRY_VERIFY(openDialogs().isEmpty());
}

// An edit keeps the plan's day: the plan dialog offers no day to pick then,
// so that no picked day is silently dropped.
void TestDialogInput::editedPlanKeepsItsDay()
{
    PlanNoteMananger* plans = m_engine->planNoteManager();
    const qlonglong category = plans->getCategories().first().id;
    // The plan is added for today in the first category, so the dialog can then be opened to edit
    // it.
    QVERIFY(plans->addPlan(QStringLiteral("改日"), plans->today(), category));
    QObject* opened = nullptr;
    openDialog(QStringLiteral("naviPlanNotes"), QStringLiteral("addPlanButton"),
        QStringLiteral("addPlanDialog"), &opened);
    QVERIFY(opened);
    QQuickItem* day = item(QStringLiteral("planDialogDateButton"));
    // When adding, the day button is enabled.
    QVERIFY(day->isEnabled());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!opened->property("visible").toBool());

    QQuickItem* list = item(QStringLiteral("planList"));
    QQuickItem* row = nullptr;
    // Searches the rows planRow0, planRow1 and so on, stopping at the first whose planName text
    // matches or when count is reached.
    for (int i = 0; i < list->property("count").toInt() && !row; ++i) {
        QQuickItem* candidate = visualItem(list, QStringLiteral("planRow%1").arg(i));
        if (candidate
            && visualItem(candidate, "planName")->property("text").toString() == QStringLiteral("改日"))
            row = candidate;
    }
    QVERIFY(row);
    // The edit button reopens the same dialog object found earlier, now titled for editing.
    click(visualItem(row, "editPlanButton"));
    QTRY_VERIFY(opened->property("opened").toBool());
    QCOMPARE(opened->property("title").toString(), QStringLiteral("编辑计划"));
    // While editing, the day button is disabled.
    QVERIFY(!day->isEnabled());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!opened->property("visible").toBool());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// Left on the display tab, a dialog opens again on its first tab.
void TestDialogInput::reopenedDialogStartsOnItsFirstTab_data()
{
    QTest::addColumn<QString>("navi");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("firstTab");
    QTest::addColumn<QString>("secondTab");
    QTest::newRow("countdown editor") << "naviCountdown"
                                      << "addCountdownButton"
                                      << "addCountdownDialog"
                                      << "basicTabButton"
                                      << "displayTabButton";
    QTest::newRow("pomodoro editor") << "naviPomodoro"
                                     << "addPomodoroButton"
                                     << "addPomodoroDialog"
                                     << "pomodoroBasicTabButton"
                                     << "pomodoroDisplayTabButton";
    QTest::newRow("plan-note settings") << "naviPlanNotes"
                                        << "planSettingsButton"
                                        << "planNoteSettingsDialog"
                                        << "planBasicTabButton"
                                        << "planDisplayTabButton";
}

void TestDialogInput::reopenedDialogStartsOnItsFirstTab()
{
    QFETCH(QString, navi);
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, firstTab);
    QFETCH(QString, secondTab);
    QObject* opened = nullptr;
    openDialog(navi, opener, dialog, &opened);
    QVERIFY(opened);
    // Leaves the dialog on its second tab, then closes it with Esc.
    click(item(secondTab));
    QTRY_VERIFY(item(secondTab)->property("checked").toBool());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!opened->property("visible").toBool());
    openDialog(navi, opener, dialog, &opened);
    QVERIFY(opened);
    // On reopening the first tab is checked, and the reset button is hidden.
    QVERIFY(item(firstTab)->property("checked").toBool());
    QVERIFY(!opened->property("resetBtnVisible").toBool()); // shown on the display tab only
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestDialogInput::cleanupTestCase()
{
    // Stops recording warnings once every test has run.
    removeWarningRecorder();
}

// QTEST_MAIN creates the application object that the QML window needs.
QTEST_MAIN(TestDialogInput)
#include "tst_dialoginput.moc"
