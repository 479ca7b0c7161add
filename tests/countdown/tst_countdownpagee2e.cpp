// One countdown's whole road through the real program, driven as a user
// would: type into the editor and press OK; the row appears at the top, the
// desktop window shows the chosen units, and when the clock reaches the end
// the notice reaches the pop-up once and the row dims.
#include "../mainwindowfixture.h"
#include "../quicktesthelpers.h"
#include "countdowncard.h"
#include "countdowneditorhelper.h"
#include "countdownmanager.h"
#include "engine.h"
#include "messagetipwin.h"
#include "productlinks.h"
#include "widgetwin.h"
#include "winmannager.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace QuickTestHelpers;

class TestCountdownPageE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fromTheEditorToTheEndNotice();
    void editorTakesTypingAtOnce_data();
    void editorTakesTypingAtOnce();
    void cleanupTestCase();

private:
    QQuickItem* item(const char* name) const { return findItem(m_window, QLatin1String(name)); }
    void click(QQuickItem* target) { clickCentre(m_window, target); }
    // Replaces a spin box's number by typing, as the user does.
    void typeNumber(const char* spinBox, const QString& number)
    {
        QQuickItem* spin = item(spinBox);
        QVERIFY(spin);
        click(spin->property("contentItem").value<QQuickItem*>());
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        typeText(m_window, number);
        QTest::keyClick(m_window, Qt::Key_Tab);
        QTRY_COMPARE(spin->property("value").toString(), number);
    }

    std::unique_ptr<QQmlApplicationEngine> m_qml;
    Engine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
    QDateTime m_now { QDate(2025, 12, 31), QTime(23, 59, 30) };
};

void TestCountdownPageE2e::initTestCase()
{
    installWarningRecorder();
    ProductLinks::setOpener([](const QUrl&) { return true; });
    m_qml = std::make_unique<QQmlApplicationEngine>();
    m_engine = new Engine(this);
    const auto clock = [this] { return m_now; };
    m_engine->countDownManager()->setClock(clock);
    m_engine->countdownEditor()->setClock(clock);
    m_engine->winManager()->setSoundPlayer([] {});
    showMainWindow(m_engine, m_qml.get(), &m_window);
    if (QTest::currentTestFailed())
        return;
}

void TestCountdownPageE2e::fromTheEditorToTheEndNotice()
{
    CountDownManager* store = m_engine->countDownManager();
    WinMannager* windows = m_engine->winManager();
    MessageTipWin* tip = m_engine->messageTipWin();
    QSignalSpy notices(windows, &WinMannager::deadlineNotice);

    // An older countdown, so that "at the top" means something.
    auto* model = m_qml->rootContext()->contextProperty("countdownListModel").value<QObject*>();
    QVERIFY(QMetaObject::invokeMethod(model, "addCountDown", Q_ARG(QString, "旧的倒计时"),
        Q_ARG(QString, "2030/01/01"), Q_ARG(QString, "08:00:00"), Q_ARG(int, 2), Q_ARG(bool, false),
        Q_ARG(bool, false), Q_ARG(int, 0), Q_ARG(QString, "#ffffff"), Q_ARG(int, 39)));
    // Its new desktop window took the focus; the user comes back to the main window.
    QTRY_VERIFY(windows->windowCount() == 1);
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    click(item("addCountdownButton"));
    QObject* editor = m_window->findChild<QObject*>("addCountdownDialog");
    QVERIFY(editor);
    QTRY_VERIFY(editor->property("opened").toBool());

    click(item("titleField"));
    typeText(m_window, QStringLiteral("跨年 e2e"));
    QCOMPARE(item("titleField")->property("text").toString(), QStringLiteral("跨年 e2e"));

    // "设置时长" from the drop-down, by keyboard.
    QQuickItem* endType = item("endTypeCombo");
    click(endType);
    QTRY_VERIFY(endType->property("popup").value<QObject*>()->property("opened").toBool());
    QTest::keyClick(m_window, Qt::Key_Down);
    QTest::keyClick(m_window, Qt::Key_Return);
    QTRY_COMPARE(endType->property("currentIndex").toInt(), 1);
    QTRY_VERIFY(item("durationRow")->isVisible());
    typeNumber("minutesSpin", "1");

    // Units: hours:minutes:seconds and seconds, not days.
    click(item("mode0"));
    click(item("mode6"));
    QVERIFY(!item("mode0")->property("checked").toBool());
    QVERIFY(item("mode6")->property("checked").toBool());

    click(editor->findChild<QQuickItem*>("dialogOkButton"));
    QTRY_VERIFY(!editor->property("visible").toBool());

    // The row at the top, ending a minute after "now", across the new year.
    QQuickItem* list = item("countdownList");
    QTRY_COMPARE(list->property("count").toInt(), 2);
    QQuickItem* row = nullptr;
    QTRY_VERIFY((row = visualItem(list, "countdownRow0")));
    QCOMPARE(visualItem(row, "rowName")->property("text").toString(), QStringLiteral("跨年 e2e"));
    QCOMPARE(visualItem(row, "rowDates")->property("text").toString(),
        QStringLiteral("创建日期: 2025/12/31 23:59:30   到期日期:  2026/01/01 00:00:30"));
    const CountDownItem record = store->getAll().first();
    QCOMPARE(record.name, QStringLiteral("跨年 e2e"));
    QCOMPARE(record.displayModes, (QStringList { "4", "6" }));
    QCOMPARE(record.durationSeconds, 60);

    // Its desktop window, with one card per chosen unit.
    WidgetWin* window = windows->window(record.uuid);
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    QStringList units;
    for (CountDownCard* card : window->cards())
        units << card->unit();
    QCOMPARE(units, (QStringList { "时分秒", "秒" }));
    QCOMPARE(notices.count(), 0);
    QVERIFY(visualItem(row, "rowName")->opacity() == 1.0);

    // The clock reaches the end; the window's own tick notices it.
    m_now = m_now.addSecs(61);
    QTRY_COMPARE(notices.count(), 1);
    QCOMPARE(notices.first().at(1).toString(), QStringLiteral("【跨年 e2e】倒计时结束。"));
    QCOMPARE(tip->tip(), QStringLiteral("【跨年 e2e】倒计时结束。"));
    QVERIFY(tip->window()->isVisible());
    QTRY_COMPARE(visualItem(row, "rowName")->opacity(), 0.5);
    QVERIFY(store->getItem(record.uuid).noticed);

    // Later ticks do not announce it again.
    m_now = m_now.addSecs(30);
    QVERIFY(QMetaObject::invokeMethod(window, "calcLeftDay"));
    QVERIFY(QMetaObject::invokeMethod(window, "calcLeftDay"));
    QCOMPARE(notices.count(), 1);
    // The older countdown never ended; editing it without changes keeps it as it was.
    const CountDownItem older = store->getAll().last();
    QVERIFY(!older.noticed);
    QQuickItem* olderRow = visualItem(list, "countdownRow1");
    QVERIFY(olderRow);
    click(visualItem(olderRow, "editButton"));
    QTRY_VERIFY(editor->property("opened").toBool());
    QCOMPARE(editor->property("title").toString(), QStringLiteral("编辑"));
    QCOMPARE(item("titleField")->property("text").toString(), QStringLiteral("旧的倒计时"));
    click(editor->findChild<QQuickItem*>("dialogOkButton"));
    QTRY_VERIFY(!editor->property("visible").toBool());
    const CountDownItem edited = store->getAll().last();
    QCOMPARE(edited.uuid, older.uuid);
    QCOMPARE(edited.date, older.date);
    QCOMPARE(edited.timePoint, older.timePoint);
    QCOMPARE(edited.winIndex, 2);
    QCOMPARE(edited.showPopup, false);
    QCOMPARE(edited.displayModes, older.displayModes);
    QCOMPARE(edited.backgroundOpacity, older.backgroundOpacity);
    QCOMPARE(edited.durationSeconds, older.durationSeconds);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

// The editor takes the keyboard as it opens: the title field has the focus,
// Enter accepts (only with a title), Esc cancels.
void TestCountdownPageE2e::editorTakesTypingAtOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Enter") << "生日" << int(Qt::Key_Return) << true;
    QTest::newRow("Esc") << "不要了" << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter without a title") << "" << int(Qt::Key_Enter) << false;
}

void TestCountdownPageE2e::editorTakesTypingAtOnce()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, stored);
    CountDownManager* store = m_engine->countDownManager();
    const int before = store->getAll().size();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));

    click(item("addCountdownButton"));
    QObject* editor = m_window->findChild<QObject*>("addCountdownDialog");
    QTRY_VERIFY(editor && editor->property("opened").toBool());
    typeText(m_window, typed); // no click into the field first
    QCOMPARE(item("titleField")->property("text").toString(), typed);
    item("endDateButton")->setProperty("dateText", QStringLiteral("2026/06/01")); // a valid end
    QTest::keyClick(m_window, Qt::Key(key));
    if (typed.isEmpty()) {
        QVERIFY(editor->property("visible").toBool()); // nothing to accept yet
        QTest::keyClick(m_window, Qt::Key_Escape);
    }
    QTRY_VERIFY(!editor->property("visible").toBool());
    QCOMPARE(store->getAll().size(), before + (stored ? 1 : 0));
    if (stored)
        QCOMPARE(store->getAll().first().name, typed);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestCountdownPageE2e::cleanupTestCase()
{
    removeWarningRecorder();
}

QTEST_MAIN(TestCountdownPageE2e)
#include "tst_countdownpagee2e.moc"
