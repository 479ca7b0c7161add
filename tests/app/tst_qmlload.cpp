// Loads the real main window with the real Engine and fails on any warning,
// at load time and while the user moves around.
#include "../quicktesthelpers.h"
#include "engine.h"
#include "messagetipwin.h"
#include "objectpool.h"
#include "productlinks.h"
#include "settings.h"
#include "traymanager.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace QuickTestHelpers;

// The test functions run in declared order and share the main window created by
// mainWindowLoadsWithoutWarnings. Each one checks g_warnings, which installWarningRecorder fills.
class TestQmlLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowLoadsWithoutWarnings();
    void switchingPagesWarnsNothing();
    void noticeWindowWarnsNothing();
    void menuAndSettingsPageWarnNothing();
    void colourPickerHasTheHundredColours();
    void sharedControlsWarnNothing_data();
    void sharedControlsWarnNothing();
    void trayMenuWarnsNothing();
    void countdownPageAndDialogsWarnNothing();
    void countdownRowButtonsNeedPressAndReleaseOnThem_data();
    void countdownRowButtonsNeedPressAndReleaseOnThem();
    void countdownRowShowsACutNameAsTooltip();
    void buttonTooltipGoesAwayWhenPressed_data();
    void buttonTooltipGoesAwayWhenPressed();
    void cleanupTestCase();

private:
    QQuickItem* item(const char* name) const
    {
        // Null until mainWindowLoadsWithoutWarnings has set the window.
        return m_window ? m_window->findChild<QQuickItem*>(name) : nullptr;
    }
    void click(QQuickItem* target) { QuickTestHelpers::clickCentre(m_window, target); }

    // QML made from text inside the main window (base qrc:/qml/), as the
    // pages and dialogs of later issues use the controls.
    QQuickItem* createInMain(const QByteArray& qml)
    {
        // Built on the main engine, so the text sees the same root context properties as main.qml.
        // Relative imports resolve against the given qrc:/qml/ URL.
        QQmlComponent component(m_qml);
        component.setData(qml, QUrl(QStringLiteral("qrc:/qml/test.qml")));
        // beginCreate lets the item get its parent before completeCreate runs its completion
        // handlers, so those handlers already see it inside the window.
        QObject* object = component.beginCreate(m_qml->rootContext());
        if (!object) {
            // A load error is stored as a warning, so verifyNoWarnings fails too, besides the
            // caller's null check.
            g_warnings << component.errorString();
            return nullptr;
        }
        auto* item = qobject_cast<QQuickItem*>(object);
        item->setParentItem(m_window->contentItem());
        component.completeCreate();
        return item;
    }
    // The first countdown row, made with the given name when there is none.
    QQuickItem* countdownRow(const QString& name)
    {
        auto* model = m_qml->rootContext()->contextProperty("countdownListModel").value<QObject*>();
        // Adds a countdown only when the list has no first row yet. Repeated data rows and the
        // tooltip test then reuse one row, and `name` only matters the first time.
        if (!visualItem(item("countdownList"), "countdownRow0"))
            QMetaObject::invokeMethod(model, "addCountDown", Q_ARG(QString, name),
                Q_ARG(QString, "2030/01/01"), Q_ARG(QString, "08:00:00"), Q_ARG(int, 2), Q_ARG(bool, true),
                Q_ARG(bool, false), Q_ARG(int, 0), Q_ARG(QString, "#ffffff"), Q_ARG(int, 39));
        QQuickItem* row = nullptr;
        const bool found
            = QTest::qWaitFor([&] { return (row = visualItem(item("countdownList"), "countdownRow0")); });
        return found ? row : nullptr;
    }
    // A point of a row item: its centre, moved by `dx` pixels.
    static QPoint pointOf(QQuickItem* target, qreal dx = 0)
    {
        // With dx 30 the point is 30 px right of the centre. Negative values move left.
        return target->mapToScene(QPointF(target->width() / 2 + dx, target->height() / 2)).toPoint();
    }
    void verifyNoWarnings() { QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n'))); }

    // Created in mainWindowLoadsWithoutWarnings with no parent. Every later test function depends
    // on them.
    QQmlApplicationEngine* m_qml = nullptr;
    Engine* m_engine = nullptr;
    QQuickWindow* m_window = nullptr;
};

void TestQmlLoad::initTestCase()
{
    // As main() does: the plan-notes page keeps a flag in the QML settings store.
    QCoreApplication::setOrganizationName(QStringLiteral("countdown"));
    // Warnings are collected from here on, until cleanupTestCase removes the recorder.
    installWarningRecorder();
    // Every link counts as opened, and no browser is started.
    ProductLinks::setOpener([](const QUrl&) { return true; });
}

void TestQmlLoad::mainWindowLoadsWithoutWarnings()
{
    m_qml = new QQmlApplicationEngine;
    m_engine = new Engine;
    m_engine->init(m_qml);
    m_qml->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    QCOMPARE(m_qml->rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow*>(m_qml->rootObjects().first());
    QVERIFY(m_window);
    m_engine->createWindows(m_qml);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QCOMPARE(m_window->title(), QStringLiteral("Quellon倒计时"));
    QCOMPARE(m_window->size(), QSize(1000, 700));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestQmlLoad::switchingPagesWarnsNothing()
{
    QVERIFY(m_window);
    const char* buttons[] = { "naviPomodoro", "naviPlanNotes", "naviCountdown" };
    // Each navigation button sets its page number: pomodoro 1, plan notes 2, countdown 0. Ending
    // on countdown leaves page 0 for countdownPageAndDialogsWarnNothing.
    const int types[] = { 1, 2, 0 };
    for (int i = 0; i < 3; ++i) {
        QQuickItem* button = item(buttons[i]);
        QVERIFY2(button, buttons[i]);
        click(button);
        QTRY_COMPARE(m_window->property("maintype").toInt(), types[i]);
    }
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestQmlLoad::noticeWindowWarnsNothing()
{
    MessageTipWin* tip = m_engine->messageTipWin();
    QQuickWindow* window = tip->window();
    QVERIFY(window);
    QString text;
    // Repeats the phrase past 2000 characters, then cuts it to exactly 2000.
    while (text.size() < 2000)
        text += QStringLiteral("倒计时已结束 countdown-finished ");
    text.truncate(2000);
    // The title is empty, so the window shows its default title, checked below.
    tip->showTip(QString(), text);
    QVERIFY(window->isVisible());
    // The tip window keeps 420 x 186 however long the text is.
    QCOMPARE(window->size(), QSize(420, 186));
    QTest::qWait(50);

    auto* title = window->findChild<QQuickItem*>("tipTitle");
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("提示")); // empty title
    QCOMPARE(title->x(), 66.0);
    auto* body = window->findChild<QQuickItem*>("tipText");
    QVERIFY(body);
    QCOMPARE(body->mapToScene(QPointF(0, 0)), QPointF(66, 64));
    // Wrapped inside the window: many lines, none wider than the card.
    QVERIFY(body->property("lineCount").toInt() > 20);
    // The right edge of the text stays at least 12 px inside the 420 px window.
    QVERIFY(body->mapToScene(QPointF(body->width(), 0)).x() <= 420 - 12);
    QVERIFY(body->property("contentWidth").toReal() <= body->width());
    tip->hideTip();
    verifyNoWarnings();
}

void TestQmlLoad::menuAndSettingsPageWarnNothing()
{
    click(item("naviMenu"));
    QQuickItem* entry = nullptr;
    QTRY_VERIFY((entry = item("menuSettings")) && entry->isVisible());
    click(entry);
    QTRY_COMPARE(m_window->property("maintype").toInt(), 100);
    QQuickItem* page = item("settingsPage");
    QVERIFY(page && page->isVisible());
    QVERIFY(item("autoStartRow")->isVisible());
    QVERIFY(!item("autoShrinkRow")->isVisible()); // exists, never shown

    // The switch writes through `settings` on every toggle.
    Settings* settings = ObjectPool::instance()->settings().data();
    QQuickItem* autoStart = item("autoStartSwitch");
    QVERIFY(autoStart);
    const bool before = settings->isAutoStartEnabled();
    QCOMPARE(autoStart->property("checked").toBool(), before);
    click(autoStart);
    QTRY_COMPARE(settings->isAutoStartEnabled(), !before);
    click(autoStart);
    QTRY_COMPARE(settings->isAutoStartEnabled(), before);

    click(item("naviCountdown"));
    QTRY_COMPARE(m_window->property("maintype").toInt(), 0);
    verifyNoWarnings();
}

void TestQmlLoad::colourPickerHasTheHundredColours()
{
    // The hundred colours in order, ten per row, matching the grid's ten columns.
    const QStringList expected
        = QStringLiteral("#FFFFFF #F5F5F5 #E6E6E6 #D9D9D9 #CCCCCC #000000 #1A1A1A #333333 #4D4D4D #666666 "
                         "#FF0000 #FF3333 #FF6666 #FF9999 #FFCCCC #800000 #990000 #B30000 #CC0000 #E60000 "
                         "#00FF00 #33FF33 #66FF66 #99FF99 #CCFFCC #008000 #009900 #00B300 #00CC00 #00E600 "
                         "#0000FF #3333FF #6666FF #9999FF #CCCCFF #000080 #000099 #0000B3 #0000CC #0000E6 "
                         "#FFFF00 #FFFF33 #FFFF66 #FFFF99 #FFFFCC #808000 #999900 #B3B300 #CCCC00 #E6E600 "
                         "#00FFFF #33FFFF #66FFFF #99FFFF #CCFFFF #008080 #009999 #00B3B3 #00CCCC #00E6E6 "
                         "#FF00FF #FF33FF #FF66FF #FF99FF #FFCCFF #800080 #990099 #B300B3 #CC00CC #E600E6 "
                         "#FFA500 #FFB733 #FFC966 #FFDB99 #FFEDCC #A52A2A #B33D3D #C05050 #CC6363 #D97676 "
                         "#800080 #993399 #B366B3 #CC99CC #E6CCE6 #4B0082 #5C1A99 #6D33B3 #7E4DCC #8F66E6 "
                         "#A52A2A #B33D3D #C05050 #CC6363 #D97676 #8B4513 #9C5823 #AD6B33 #BE7E43 #CF9153")
              .split(QLatin1Char(' '));
    QCOMPARE(expected.size(), 100);
    QQuickItem* holder = createInMain("import QtQuick 2.15\nimport \"controls\"\n"
                                      "Item { property alias picker: picker\n ColorPicker { id: picker } }");
    QVERIFY(holder);
    auto* picker = holder->property("picker").value<QObject*>();
    QVERIFY(picker);
    // Compared as lists, so both the order and any duplicates must match.
    QCOMPARE(picker->property("colors").toStringList(), expected);
    QCOMPARE(picker->property("width").toReal(), 350.0);
    QCOMPARE(picker->property("height").toReal(), 400.0);

    QSignalSpy picked(picker, SIGNAL(colorSelected(QString)));
    QMetaObject::invokeMethod(picker, "open");
    QTRY_VERIFY(picker->property("opened").toBool());
    auto* grid = picker->findChild<QQuickItem*>("colorGrid");
    QVERIFY(grid);
    QCOMPARE(grid->property("columns").toInt(), 10);
    QCOMPARE(grid->property("spacing").toReal(), 8.0);
    QQuickItem* swatch = nullptr; // delegates are only visual children
    int swatches = 0;
    for (QQuickItem* child : grid->childItems()) {
        if (child->objectName().startsWith(QLatin1String("swatch")))
            ++swatches;
        // Index 17 is the eighth colour of the second row: after #FF0000 through #990000 comes
        // #B30000, the value expected below.
        if (child->objectName() == QLatin1String("swatch17"))
            swatch = child;
    }
    QCOMPARE(swatches, 100);
    QVERIFY(swatch);
    QCOMPARE(swatch->size(), QSizeF(24, 24));
    QTest::qWait(50);
    click(swatch);
    QTRY_COMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toString(), QStringLiteral("#B30000"));
    QTRY_VERIFY(!picker->property("visible").toBool()); // it closes
    // Deleting the holder also destroys the picker it owns.
    delete holder;
    verifyNoWarnings();
}

void TestQmlLoad::sharedControlsWarnNothing_data()
{
    QTest::addColumn<QByteArray>("popup");
    // Each fragment must define id `popup`, because the holder built in sharedControlsWarnNothing
    // exposes that id through an alias.
    QTest::newRow("CustomDialog with the input controls") << QByteArray(R"(
        CustomDialog { id: popup; title: "共享控件"; width: 560; height: 470; resetBtnVisible: true
            okHandle: function() { close() }
            Column { spacing: 8
                CustomTextField { placeholderText: "请输入标题"; maximumLength: 20 }
                CustomComboBox { model: ["桌面显示", "窗口置顶", "正常显示"] }
                CustomSpinBox { from: 1; to: 1440; value: 25; suffix: " 分钟" }
                CustomCheckBox { text: "显示弹窗提醒"; checked: true }
                TriStateCheckBox { status: 1; autoCycle: true }
                CustomSwitch { checked: true }
                ColorSwatch { color: "#FF6666" }
                Row { CustomButton { text: "确定" } IconTextButton { text: "添加"; source: "qrc:/images/plus.svg" }
                      CircleButton { text: "开始" } IconButton { source: "qrc:/images/close.svg"; tooltip: "关闭"; maskEnabled: true }
                      SharpButton { text: "基本设置" } }
                CustomText { width: 80; text: "一个很长很长的标题会被省略" }
                ListView { width: 100; height: 40; model: 20; delegate: Text { text: index }
                           ScrollBar.vertical: VerticalScrollBar {} }
            } })");
    QTest::newRow("CustomTipDialog") << QByteArray(R"(
        CustomTipDialog { id: popup; tipContent: "结束时间不能早于当前时间！" })");
    QTest::newRow("CustomCalendarPopup") << QByteArray(R"(
        CustomCalendarPopup { id: popup; minimumDate: new Date() })");
    QTest::newRow("TimePickerPopup") << QByteArray(R"(
        TimePickerPopup { id: popup; Component.onCompleted: setTime("23:59:59") })");
    QTest::newRow("CustomPopup") << QByteArray(R"(
        CustomPopup { id: popup; width: 200; height: 100; Text { text: "内容" } })");
    QTest::newRow("ContextMenu") << QByteArray(R"(
        ContextMenu { id: popup; ContextMenuItem { text: "编辑番茄钟" } ContextMenuItem { text: "删除番茄钟" } })");
}

void TestQmlLoad::sharedControlsWarnNothing()
{
    QFETCH(QByteArray, popup);
    // The header, the fragment and a closing brace are joined into one Item that holds the popup.
    QQuickItem* holder
        = createInMain("import QtQuick 2.15\nimport QtQuick.Controls 2.15\nimport \"controls\"\n"
                       "Item { property alias popup: popup\n"
            + popup + "\n}");
    QVERIFY(holder);
    auto* object = holder->property("popup").value<QObject*>();
    QVERIFY(object);
    QMetaObject::invokeMethod(object, "open");
    QTRY_VERIFY(object->property("opened").toBool());
    // Kept open for 100 ms so warnings raised after opening, such as from bindings and layout, are
    // caught before close.
    QTest::qWait(100);
    QMetaObject::invokeMethod(object, "close");
    QTRY_VERIFY(!object->property("visible").toBool());
    delete holder;
    verifyNoWarnings();
}

void TestQmlLoad::trayMenuWarnsNothing()
{
    TrayManager* tray = m_engine->trayManager();
    QVERIFY(tray->menuWindow());
    tray->showMenu(true);
    QVERIFY(QTest::qWaitForWindowExposed(tray->menuWindow()));
    // The menu is shown and hidden again, and nothing it logs along the way may be a warning.
    tray->showMenu(false);
    verifyNoWarnings();
}

void TestQmlLoad::countdownPageAndDialogsWarnNothing()
{
    QVERIFY(m_window);
    // Relies on the earlier tests leaving the countdown page shown with no countdowns yet, so the
    // empty text is visible.
    QCOMPARE(m_window->property("maintype").toInt(), 0);
    QQuickItem* empty = item("emptyText");
    QVERIFY(empty && empty->isVisible());
    auto* model = m_qml->rootContext()->contextProperty("countdownListModel").value<QObject*>();
    // Adds "生日" with the same arguments that countdownRow uses. The row then replaces the empty
    // text.
    QVERIFY(QMetaObject::invokeMethod(model, "addCountDown", Q_ARG(QString, "生日"),
        Q_ARG(QString, "2030/01/01"), Q_ARG(QString, "08:00:00"), Q_ARG(int, 2), Q_ARG(bool, true),
        Q_ARG(bool, false), Q_ARG(int, 0), Q_ARG(QString, "#ffffff"), Q_ARG(int, 39)));
    QTRY_VERIFY(!empty->isVisible());

    // The editor is built when first opened.
    QVERIFY(!m_window->findChild<QObject*>("addCountdownDialog"));
    QObject* editor = nullptr;
    // A failed check inside this lambda returns only from the lambda. Each call opens the display
    // tab, changes the font, goes back to the basic tab, changes the start type and closes the
    // dialog.
    const auto editorTabs = [&](bool editing) {
        QTRY_VERIFY(editor->property("opened").toBool());
        QCOMPARE(editor->property("updateInfo").toBool(), editing);
        auto* content = editor->property("contentItem").value<QQuickItem*>();
        click(visualItem(content, "displayTabButton"));
        QTRY_VERIFY(visualItem(content, "fontCombo")->isVisible());
        visualItem(content, "fontCombo")->setProperty("currentIndex", 1);
        QTest::qWait(50);
        click(visualItem(content, "basicTabButton"));
        QTRY_VERIFY(visualItem(content, "titleField")->isVisible());
        visualItem(content, "startTypeCombo")->setProperty("currentIndex", 1);
        QTest::qWait(50);
        QMetaObject::invokeMethod(editor, "close");
        QTRY_VERIFY(!editor->property("visible").toBool());
    };
    click(item("addCountdownButton"));
    // The dialog exists right after the click, so no retry is needed to find it.
    editor = m_window->findChild<QObject*>("addCountdownDialog");
    QVERIFY(editor);
    editorTabs(false);
    QQuickItem* row = visualItem(item("countdownList"), "countdownRow0");
    QVERIFY(row);
    click(visualItem(row, "editButton"));
    // The row's edit button reuses the same dialog with updateInfo set.
    editorTabs(true);

    click(item("quickCreateButton"));
    QObject* templates = m_window->findChild<QObject*>("chooseCommonCountdonwDialog");
    QVERIFY(templates);
    QTRY_VERIFY(templates->property("opened").toBool());
    QTest::qWait(50);
    QMetaObject::invokeMethod(templates, "close");
    QTRY_VERIFY(!templates->property("visible").toBool());

    // Deleting asks first: cancelled, the row stays; confirmed, it goes.
    click(visualItem(row, "deleteButton"));
    QObject* question = nullptr;
    QTRY_VERIFY((question = m_window->findChild<QObject*>("deleteCountdownDialog")));
    QTRY_VERIFY(question->property("opened").toBool());
    auto* questionContent = question->property("contentItem").value<QQuickItem*>();
    QVERIFY(visualItem(questionContent, "deleteQuestion")->property("text").toString().contains("生日"));
    click(visualItem(questionContent, "dialogCancelButton"));
    QTRY_VERIFY(!question->property("visible").toBool());
    QVERIFY(!empty->isVisible());
    click(visualItem(row, "deleteButton"));
    QTRY_VERIFY(question->property("opened").toBool());
    // Confirming removes the only row, and the empty text returns.
    click(visualItem(questionContent, "dialogOkButton"));
    QTRY_VERIFY(empty->isVisible());
    verifyNoWarnings();
}

// The three row buttons share one mouse area: a press and a release on the
// same button click it; a gap, or a release on another button, clicks none.
void TestQmlLoad::countdownRowButtonsNeedPressAndReleaseOnThem_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<qreal>("pressOffset");
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("shownFlips");
    QTest::addColumn<bool>("asksToDelete");
    QTest::newRow("show") << "showButton" << 0.0 << "showButton" << true << false;
    // Clicking show a second time flips the text back, leaving the row as it was before these
    // rows.
    QTest::newRow("show again") << "showButton" << 0.0 << "showButton" << true << false;
    // An offset of 30 moves both press and release 30 px right of the show button's centre, into a
    // gap between buttons.
    QTest::newRow("gap after show") << "showButton" << 30.0 << "showButton" << false << false;
    QTest::newRow("show, released on delete") << "showButton" << 0.0 << "deleteButton" << false << false;
    QTest::newRow("delete, released on show") << "deleteButton" << 0.0 << "showButton" << false << false;
    QTest::newRow("delete") << "deleteButton" << 0.0 << "deleteButton" << false << true;
}

void TestQmlLoad::countdownRowButtonsNeedPressAndReleaseOnThem()
{
    QFETCH(QString, press);
    QFETCH(qreal, pressOffset);
    QFETCH(QString, release);
    QFETCH(bool, shownFlips);
    QFETCH(bool, asksToDelete);
    QQuickItem* row = countdownRow(QStringLiteral("按钮"));
    QVERIFY(row);
    QQuickItem* show = visualItem(row, "showButton");
    const QString shownBefore = show->property("text").toString();
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, pointOf(visualItem(row, press), pressOffset));
    QTest::mouseRelease(
        m_window, Qt::LeftButton, Qt::NoModifier, pointOf(visualItem(row, release), pressOffset));
    if (shownFlips)
        QTRY_VERIFY(show->property("text").toString() != shownBefore);
    else
        QCOMPARE(show->property("text").toString(), shownBefore);
    // Null when no delete question has been opened yet, hence the check in the else branch.
    QObject* question = m_window->findChild<QObject*>("deleteCountdownDialog");
    if (asksToDelete) {
        QVERIFY(question);
        QTRY_VERIFY(question->property("opened").toBool());
        QMetaObject::invokeMethod(question, "close");
        QTRY_VERIFY(!question->property("visible").toBool());
    } else {
        QVERIFY(!question || !question->property("visible").toBool());
    }
    verifyNoWarnings();
}

// Only a name cut at the right shows in full, in the page's one tooltip.
void TestQmlLoad::countdownRowShowsACutNameAsTooltip()
{
    QQuickItem* row = countdownRow(QStringLiteral("按钮"));
    QVERIFY(row);
    QQuickItem* name = visualItem(row, "rowName");
    // Twenty copies of an eight-character name, 160 characters, far wider than the row.
    const QString longName = QString(QStringLiteral("很长的倒计时名称")).repeated(20);
    // The short name: hovering builds no tooltip (it is built for the first cut text).
    QTest::mouseMove(m_window, pointOf(name, -name->width() / 2 + 5));
    // Processing events once is enough to show that no tooltip is built; waiting would not change
    // the outcome.
    QCoreApplication::processEvents();
    QVERIFY(!m_window->findChild<QObject*>("countdownRowTooltip"));
    QTest::mouseMove(m_window, QPoint(1, 1));

    // The text is set directly on the row's name item, so it must now be cut at the right.
    name->setProperty("text", longName);
    QVERIFY(name->property("truncated").toBool());
    QTest::mouseMove(m_window, pointOf(name, -name->width() / 2 + 5));
    QObject* tip = nullptr;
    QTRY_VERIFY((tip = m_window->findChild<QObject*>("countdownRowTooltip")));
    QTRY_VERIFY(tip->property("visible").toBool());
    QCOMPARE(tip->property("text").toString(), longName);
    QTest::mouseMove(m_window, QPoint(1, 1));
    QTRY_VERIFY(!tip->property("visible").toBool());
    verifyNoWarnings();
}

void TestQmlLoad::buttonTooltipGoesAwayWhenPressed_data()
{
    QTest::addColumn<QByteArray>("button");
    // Each fragment is left open. The test appends the id, anchors, tooltip and the closing
    // braces.
    QTest::newRow("IconButton") << QByteArray("IconButton { source: \"qrc:/images/moresettings.svg\"");
    QTest::newRow("CircleButton") << QByteArray("CircleButton { text: \"开始\"");
}

// A tooltip must not cover the menu its button opens: a press puts it away
// until the pointer leaves the button.
void TestQmlLoad::buttonTooltipGoesAwayWhenPressed()
{
    QFETCH(QByteArray, button);
    // For IconButton this gives `IconButton { source: ...; id: button; anchors.fill: parent;
    // tooltip: "操作" } }` inside a 40 x 40 Item at (300, 300).
    QQuickItem* holder = createInMain("import QtQuick 2.15\nimport \"controls\"\nItem { x: 300; y: 300; width: 40; "
                                      "height: 40\n property alias button: button\n"
        + button + "; id: button; anchors.fill: parent; tooltip: \"操作\" } }");
    QVERIFY(holder);
    auto* target = holder->property("button").value<QQuickItem*>();
    QVERIFY(target);
    const QPoint centre = target->mapToScene(QPointF(20, 20)).toPoint();
    // Moving outside first makes the next move an entry onto the button.
    QTest::mouseMove(m_window, QPoint(1, 1));
    QTest::mouseMove(m_window, centre);
    QObject* tip = nullptr;
    QTRY_VERIFY((tip = target->findChild<QObject*>(QStringLiteral("buttonTooltip"))));
    QTRY_VERIFY(tip->property("visible").toBool());

    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(!tip->property("visible").toBool());
    // Moving 2 px while still over the button does not bring the tooltip back.
    QTest::mouseMove(m_window, centre + QPoint(2, 0)); // still over the button
    QCoreApplication::processEvents();
    QVERIFY(!tip->property("visible").toBool());

    QTest::mouseMove(m_window, QPoint(1, 1));
    // Only leaving and entering again shows the tooltip once more.
    QTest::mouseMove(m_window, centre);
    QTRY_VERIFY(tip->property("visible").toBool());
    QTest::mouseMove(m_window, QPoint(1, 1));
    delete holder;
    verifyNoWarnings();
}

void TestQmlLoad::cleanupTestCase()
{
    // Stops recording, so the warnings raised while the window is torn down are not collected.
    removeWarningRecorder();
}

QTEST_MAIN(TestQmlLoad)
#include "tst_qmlload.moc"
