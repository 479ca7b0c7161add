// One pomodoro's whole road through the real program, driven as a user
// would: the editor, OK, the row, a task, the desktop window, the end of the
// first task and its notice in the pop-up; then "删除计时器" in the window's
// menu takes record, row and window away.
#include "../mainwindowfixture.h"
#include "../quicktesthelpers.h"
#include "countdowncard.h"
#include "customwidgetdialog.h"
#include "engine.h"
#include "messagetipwin.h"
#include "pomodorolistmodel.h"
#include "pomodoromanager.h"
#include "pomodorotasklistmodel.h"
#include "pomodorowidgetwin.h"
#include "pomodorowinmanager.h"
#include "productlinks.h"

#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

using namespace QuickTestHelpers;

class TestPomodoroPageE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fromTheEditorToTheNoticeAndAway();
    void editorRules();
    void editorsTakeTypingAtOnce_data();
    void editorsTakeTypingAtOnce();
    void cleanupTestCase();

private:
    // Looks the name up from the main window on each call, so items that appear after a dialog
    // opens or a list fills are found as they are then.
    QQuickItem* item(const char* name) const { return findItem(m_window, QLatin1String(name)); }
    // Sends the click to the main window at the item's centre, so it goes through the window's
    // input handling the way a user's mouse click does.
    void click(QQuickItem* target) { clickCentre(m_window, target); }

    // The QML engine is owned here and freed with the test object.
    std::unique_ptr<QQmlApplicationEngine> m_qml;
    // Parented to the test object, so Qt deletes it with the test and no explicit delete is
    // needed.
    Engine* m_engine = nullptr;
    // Filled in by showMainWindow in initTestCase; every item lookup and every typed key goes to
    // this window.
    QQuickWindow* m_window = nullptr;
    // Fake wall-clock time read by the timer windows; tests move it by hand, for example 60
    // seconds to end a one-minute task.
    QDateTime m_now { QDate(2025, 9, 20), QTime(10, 30) };
    // Fake monotonic time in milliseconds, moved together with m_now: 60 seconds of wall time add
    // 60 * 1000 here.
    qint64 m_monotonic = 5000000;
};

void TestPomodoroPageE2e::initTestCase()
{
    // From here on warnings are collected in g_warnings; each test ends by requiring the list to
    // be empty, so any warning fails it.
    installWarningRecorder();
    // Every link open succeeds at once without leaving the test.
    ProductLinks::setOpener([](const QUrl&) { return true; });
    m_qml = std::make_unique<QQmlApplicationEngine>();
    m_engine = new Engine(this);
    // The fake clock is set before the window is shown and before any pomodoro exists, so every
    // desktop window reads the test's time and ticks can be driven by hand.
    m_engine->pomodoroWinManager()->setClock({ [this] { return m_now; }, [this] { return m_monotonic; } });
    // An empty player: a task's end plays no sound during the test.
    m_engine->pomodoroWinManager()->setSoundPlayer([] {});
    showMainWindow(m_engine, m_qml.get(), &m_window);
    // A failed initTestCase makes Qt Test skip the test functions, so a window that did not show
    // stops the run here.
    if (QTest::currentTestFailed())
        return;
}

// Needs an empty store, since the empty panel must show; Qt Test runs the slots in declaration
// order, so this runs before editorRules adds a pomodoro.
void TestPomodoroPageE2e::fromTheEditorToTheNoticeAndAway()
{
    PomodoroManager* store = m_engine->pomodoroManager();
    PomodoroWinManager* windows = m_engine->pomodoroWinManager();
    MessageTipWin* tip = m_engine->messageTipWin();

    click(item("naviPomodoro"));
    QQuickItem* empty = nullptr;
    // The lookup sits inside the retried condition, so it is repeated until the page has created
    // and shown the panel.
    QTRY_VERIFY((empty = item("pomodoroEmptyPanel")) && empty->isVisible());

    // The pomodoro: a name and the pop-up notice.
    click(item("emptyAddPomodoroButton"));
    QObject* editor = m_window->findChild<QObject*>("addPomodoroDialog");
    QTRY_VERIFY(editor && editor->property("opened").toBool());
    QCOMPARE(editor->property("title").toString(), QStringLiteral("添加番茄钟"));
    click(item("pomodoroNameField"));
    typeText(m_window, QStringLiteral("晨读 e2e"));
    // Two Chinese characters, a space and "e2e" make 6 characters, counted against the limit of
    // 20.
    QCOMPARE(item("pomodoroNameCounter")->property("text").toString(), QStringLiteral("6/20"));
    // The box turns on the pop-up notice that is checked when the task ends.
    click(item("pomodoroShowPopupCheck"));
    QVERIFY(item("pomodoroShowPopupCheck")->property("checked").toBool());
    click(editor->findChild<QQuickItem*>("dialogOkButton"));
    QTRY_VERIFY(!editor->property("visible").toBool());

    QQuickItem* list = item("pomodoroList");
    QTRY_COMPARE(list->property("count").toInt(), 1);
    // The same panel object is now hidden, not destroyed, so it can be checked again after the
    // delete.
    QVERIFY(!empty->isVisible());
    QQuickItem* row = nullptr;
    // Row delegates appear later than the count changes, hence the retried lookup.
    QTRY_VERIFY((row = visualItem(list, "pomodoroRow0")));
    QCOMPARE(visualItem(row, "rowName")->property("text").toString(), QStringLiteral("晨读 e2e"));
    QCOMPARE(visualItem(row, "rowTasks")->property("text").toString(), QStringLiteral("无计时任务"));
    QCOMPARE(store->getAllItems().size(), 1);
    // The uuid keys both the stored record and its desktop window.
    const QString uuid = store->getAllItems().first()->uuid;
    QVERIFY(store->getItem(uuid).showPopup);
    PomodoroWidgetWin* window = windows->window(uuid);
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    // With no tasks the badge reads 0/0; it reads 1/1 once a task is added.
    QCOMPARE(window->taskBadge()->text(), QStringLiteral("0/0"));
    // The new desktop window took the focus; the user comes back to the main window.
    m_window->requestActivate();
    // typeText and keyClick send keys to m_window, so the fields below only get them while it is
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    // A task of one minute, typed into the task editor.
    click(item("addTaskButton"));
    QObject* taskEditor = m_window->findChild<QObject*>("addPomodoroTaskDialog");
    QTRY_VERIFY(taskEditor && taskEditor->property("opened").toBool());
    click(item("taskNameField"));
    typeText(m_window, QStringLiteral("读书"));
    QQuickItem* spin = item("taskDurationSpin");
    // The click goes into the spin box's text, not its arrows, so Ctrl+A selects the shown value
    // and "1" replaces it.
    click(spin->property("contentItem").value<QQuickItem*>());
    QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
    typeText(m_window, QStringLiteral("1"));
    // Leaving the field with Tab commits the typed text to the spin box's value.
    QTest::keyClick(m_window, Qt::Key_Tab);
    QTRY_COMPARE(spin->property("value").toInt(), 1);
    click(taskEditor->findChild<QQuickItem*>("dialogOkButton"));
    QTRY_VERIFY(!taskEditor->property("visible").toBool());
    QQuickItem* taskRow = nullptr;
    QTRY_VERIFY((taskRow = visualItem(item("taskList"), "taskRow0")));
    QCOMPARE(visualItem(taskRow, "taskDuration")->property("text").toString(), QStringLiteral("1分钟"));
    // The row's summary updates after the task list does, so this check is retried.
    QTRY_COMPARE(visualItem(row, "rowTasks")->property("text").toString(), QStringLiteral("共1个计时任务"));
    QCOMPARE(window->taskBadge()->text(), QStringLiteral("1/1"));
    // The window's task card shows the name of the task just added.
    QCOMPARE(window->cards().at(PomodoroWidgetWin::TaskCard)->value(), QStringLiteral("读书"));

    // Started in the window; the clock reaches the task's end.
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    // While running, the start button is hidden.
    QVERIFY(window->startButton()->isHidden());
    m_now = m_now.addSecs(60);
    m_monotonic += 60 * 1000;
    // Both clocks are moved by exactly the task's 60 seconds and tick() is called directly, so the
    // task ends in one step with no real waiting.
    window->tick();
    // Because the pop-up box was checked, the tip names the pomodoro in brackets.
    QCOMPARE(tip->tip(), QStringLiteral("【晨读 e2e】任务结束"));
    QVERIFY(tip->window()->isVisible());

    // "删除计时器": the pomodoro goes from the store, the page and the desktop.
    window->showOperationMenu();
    const QList<QPushButton*> entries
        = window->operationMenu()->contentWidget()->findChildren<QPushButton*>();
    // The entry's text is checked before clicking, so a different menu order fails here instead of
    // clicking another entry.
    QCOMPARE(entries.at(3)->text(), QStringLiteral("删除计时器"));
    QTest::mouseClick(entries.at(3), Qt::LeftButton);
    // It asks first; only "删除" deletes.
    QCOMPARE(store->getAllItems().size(), 1);
    auto* question = window->findChild<CustomWidgetDialog*>(QStringLiteral("questionDialog"));
    QVERIFY(question && question->isVisible());
    QPushButton* confirm = nullptr;
    // The dialog has more than one button; the confirming one is picked by its text.
    for (QPushButton* button : question->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("删除"))
            confirm = button;
    }
    QVERIFY(confirm);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // Store and window count drop right after the click, while the page's list follows later and
    // is checked with retries.
    QCOMPARE(store->getAllItems().size(), 0);
    QCOMPARE(windows->windowCount(), 0);
    QTRY_COMPARE(list->property("count").toInt(), 0);
    QTRY_VERIFY(empty->isVisible());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// The editors' limits: the day of a yearly schedule within the chosen month,
// names of at most 20 characters, durations from 1 minute, a custom font
// file kept when an edit does not choose another, and a task delete
// confirmation without a remembered task.
void TestPomodoroPageE2e::editorRules()
{
    PomodoroManager* store = m_engine->pomodoroManager();
    PomodoroListModel* list = m_engine->pomodoroListModel();
    const QString fontUrl = QStringLiteral("file:///fonts/%E6%A5%B7.ttf");
    // Added through the model, not the editor, with day 31 and a font value made of the
    // "customfontdefine:" prefix and a file URL; the editor is then checked to load these.
    list->addPomodoro(QStringLiteral("年度计划"), 1, 3, QStringLiteral("08:00:00"), 31, 0, 0, QString(), true,
        false, false, 0, QStringLiteral("customfontdefine:") + fontUrl, QStringLiteral("#000000"), 12, 39,
        QStringLiteral("#ffffff"), 2);
    // The store was emptied by the previous slot, so last() is the pomodoro just added.
    const QString uuid = store->getAllItems().last()->uuid;
    list->setSelectedIndex(list->rowCount() - 1);
    // The new task goes to the selected pomodoro, which is why the selection is set first; this
    // task is the one that must survive the empty delete below.
    m_engine->pomodoroTaskListModel()->addTask(QStringLiteral("一"), 25, QString());
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    QObject* page = item("pomodoroPage");
    // Opens the editor for the new row directly through the page, without a click.
    QVERIFY(QMetaObject::invokeMethod(page, "editPomodoro", Q_ARG(QVariant, list->rowCount() - 1)));
    QObject* editor = m_window->findChild<QObject*>("addPomodoroDialog");
    QTRY_VERIFY(editor->property("opened").toBool());
    QCOMPARE(item("cycleDaySpin")->property("value").toInt(), 31);
    QCOMPARE(item("pomodoroFontCombo")->property("currentIndex").toInt(), 1);
    // "2月": the day goes down to 28.
    QQuickItem* month = item("cycleMonthCombo");
    // The spin box's upper limit falls with the value: 31 becomes 28 for the second month.
    month->setProperty("currentIndex", 1);
    QCOMPARE(item("cycleDaySpin")->property("value").toInt(), 28);
    QCOMPARE(item("cycleDaySpin")->property("to").toInt(), 28);
    // At most 20 characters.
    QQuickItem* name = item("pomodoroNameField");
    name->forceActiveFocus();
    QTRY_VERIFY(name->hasActiveFocus());
    // End puts the cursor after the 4 characters of "年度计划", so the 17 typed characters append: 4 +
    // 17 = 21, cut to 20.
    QTest::keyClick(m_window, Qt::Key_End);
    typeText(m_window, QStringLiteral("一二三四五六七八九十一二三四五六七"));
    QCOMPARE(name->property("text").toString().size(), 20);
    QCOMPARE(item("pomodoroNameCounter")->property("text").toString(), QStringLiteral("20/20"));
    click(editor->findChild<QQuickItem*>("dialogOkButton"));
    QTRY_VERIFY(!editor->property("visible").toBool());
    const PomodoroItem edited = store->getItem(uuid);
    QCOMPARE(edited.cycleMonth, 1);
    QCOMPARE(edited.cycleDay, 28);
    // The edit did not choose another font, so the custom font value is stored unchanged.
    QCOMPARE(edited.fontFamily, QStringLiteral("customfontdefine:") + fontUrl);

    // A duration of 0 cannot be entered.
    QVERIFY(QMetaObject::invokeMethod(page, "addTask"));
    QObject* taskEditor = m_window->findChild<QObject*>("addPomodoroTaskDialog");
    QTRY_VERIFY(taskEditor->property("opened").toBool());
    QQuickItem* spin = item("taskDurationSpin");
    spin->setProperty("value", 0);
    // A value of 0 is raised to the spin box's lower bound of 1.
    QCOMPARE(spin->property("value").toInt(), 1);
    QVERIFY(!taskEditor->property("okBtnEnable").toBool()); // no name yet
    QMetaObject::invokeMethod(taskEditor, "close");

    // The task delete confirmation with no task remembered removes nothing.
    QObject* confirm = m_window->findChild<QObject*>("deleteTaskConfirm");
    QMetaObject::invokeMethod(confirm, "open");
    QTRY_VERIFY(confirm->property("opened").toBool());
    QMetaObject::invokeMethod(confirm, "accept");
    // The one task added above is still there.
    QCOMPARE(store->getItem(uuid).tasks.size(), 1);
    // The window says once that the (made-up) font file is missing.
    const QStringList missingFont = g_warnings.filter(QStringLiteral("font file could not be loaded"));
    QCOMPARE(missingFont.size(), 1);
    for (const QString& warning : missingFont)
        g_warnings.removeOne(warning);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// Both editors take the keyboard as they open: the name field has the focus,
// Enter accepts (only with a name), Esc cancels.
void TestPomodoroPageE2e::editorsTakeTypingAtOnce_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stored");
    // Each editor is tried with both Return and Enter, and with an empty name, which must store
    // nothing.
    QTest::newRow("pomodoro editor, Enter") << "addPomodoroButton"
                                            << "addPomodoroDialog"
                                            << "晚读" << int(Qt::Key_Return) << true;
    QTest::newRow("pomodoro editor, Esc") << "addPomodoroButton"
                                          << "addPomodoroDialog"
                                          << "不要了" << int(Qt::Key_Escape) << false;
    QTest::newRow("pomodoro editor, Enter without a name") << "addPomodoroButton"
                                                           << "addPomodoroDialog"
                                                           << "" << int(Qt::Key_Enter) << false;
    QTest::newRow("task editor, Enter") << "addTaskButton"
                                        << "addPomodoroTaskDialog"
                                        << "背单词" << int(Qt::Key_Enter) << true;
    QTest::newRow("task editor, Esc") << "addTaskButton"
                                      << "addPomodoroTaskDialog"
                                      << "算了" << int(Qt::Key_Escape) << false;
    QTest::newRow("task editor, Enter without a name") << "addTaskButton"
                                                       << "addPomodoroTaskDialog"
                                                       << "" << int(Qt::Key_Return) << false;
}

void TestPomodoroPageE2e::editorsTakeTypingAtOnce()
{
    QFETCH(QString, opener);
    QFETCH(QString, dialog);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, stored);
    PomodoroManager* store = m_engine->pomodoroManager();
    // Collects pomodoro and task names together, so one comparison covers both editors.
    const auto names = [store] {
        QStringList all;
        for (const PomodoroItem* pomodoro : store->getAllItems()) {
            all << pomodoro->name;
            for (const PomodoroTask& task : pomodoro->tasks)
                all << task.name;
        }
        return all;
    };
    // Relies on the pomodoro left by editorRules.
    QVERIFY(store->getAllItems().size() > 0); // the task editor needs a selected pomodoro
    m_engine->pomodoroListModel()->setSelectedIndex(0);
    const QStringList before = names();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    click(item(qPrintable(opener)));
    QObject* editor = m_window->findChild<QObject*>(dialog);
    QTRY_VERIFY(editor && editor->property("opened").toBool());
    typeText(m_window, typed); // no click into the field first
    const char* field = dialog == QLatin1String("addPomodoroDialog") ? "pomodoroNameField" : "taskNameField";
    // The typed text arriving in the name field shows that the field had the focus as the dialog
    // opened.
    QCOMPARE(item(field)->property("text").toString(), typed);
    QTest::keyClick(m_window, Qt::Key(key));
    // With an empty name the key leaves the dialog open and stores nothing; Esc then closes it so
    // the checks below hold for every row.
    if (typed.isEmpty()) {
        QVERIFY(editor->property("visible").toBool()); // nothing to accept yet
        QCOMPARE(names(), before);
        QTest::keyClick(m_window, Qt::Key_Escape);
    }
    QTRY_VERIFY(!editor->property("visible").toBool());
    QStringList expected = before;
    if (stored)
        expected << typed;
    QStringList after = names();
    // Both lists are sorted because only their contents matter; duplicates are kept, so storing a
    // second copy of a name would still fail.
    std::sort(expected.begin(), expected.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, expected);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestPomodoroPageE2e::cleanupTestCase()
{
    removeWarningRecorder();
}

QTEST_MAIN(TestPomodoroPageE2e)
#include "tst_pomodoropagee2e.moc"
