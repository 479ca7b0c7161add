// The countdown editor and the template dialog as QML, with a fixed "now":
// what their OK and template buttons send to the list model, and which error
// the editor shows instead.
#include "../quicktesthelpers.h"
#include "chinesecalendar.h"
#include "countdowneditorhelper.h"
#include "countdowntemplates.h"
#include "listmodelrecorder.h"
#include "qmltypes.h"
#include "themeobject.h"
#include "uiutil.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {
// Fixed "now" that initTestCase hands to both the editor helper and the templates. It keeps
// expectations such as today being "2025/09/20" and the picker's default of "10:35:00" independent
// of the real clock.
const QDateTime kNow(QDate(2025, 9, 20), QTime(10, 30, 0));

// Arguments as one readable line, so that a failing row shows what differs.
QString describe(const QVariantList& args)
{
    // String lists are bracketed and comma-joined, and everything else goes through toString, e.g.
    // {"a", 3, ["0","4"]} becomes "a | 3 | [0,4]". Comparing these texts makes the int 3 and the
    // string "3" compare equal, so a row fails only on values, not on variant types.
    QStringList parts;
    for (const QVariant& arg : args)
        parts << (arg.userType() == QMetaType::QStringList ? "[" + arg.toStringList().join(",") + "]"
                                                           : arg.toString());
    return parts.join(" | ");
}

// The display and reminder values every add row keeps.
QVariantList addArgs(const QString& title, const QString& date, const QString& timePoint, int startType,
    const QString& customStart, int endType, const QString& duration)
{
    // Positional order of the 18 "add" arguments. The "every display and reminder field" row shows
    // what each fixed slot carries: display level at 3, popup and sound at 4 and 5, advance
    // minutes at 6, font colour at 7, font size at 8, display modes at 11, font family and path at
    // 12 and 13, background colour at 14 and opacity at 15. Title, date and time point come first;
    // start type and custom start sit at 9 and 10; end type and duration come last.
    return { title, date, timePoint, 0, true, false, 0, "#ffffff", 39, startType, customStart,
        QStringList { "0", "4" }, "系统默认", "", "#000000", 12, endType, duration };
}

// An edited record: its display values come back unchanged.
QVariantMap editInit(int startType, int endType)
{
    // The keys are set as properties of the editor. The custom start is filled only for start type
    // 1. The end is 30 minutes after the creation time (08:00 to 08:30), which is why the expected
    // duration is "1800" although no duration is given.
    return { { "updateInfo", true }, { "row", 3 }, { "uuid", "u-1" }, { "initTitle", "旧标题" },
        { "initDate", "2025/09/10" }, { "initTimePoint", "08:30:00" },
        { "initCreateDate", "2025/09/10 08:00:00" }, { "initPos", 2 }, { "initShowPopup", false },
        { "initPlaySound", true }, { "initAdvanceMinutes", 10 }, { "chooseColor", "#FF0000" },
        { "chooseFontSize", 60 }, { "initDisplayModes", QStringList { "1", "6" } },
        { "initStartTimeType", startType }, { "initEndTimeType", endType },
        { "initCustomStartDate", startType == 1 ? "2025/09/01 09:00:00" : "" },
        { "initBackgroundOpacity", 50 }, { "initBackgroundColor", "#00FF00" } };
}

QVariantList updateArgs(const QString& date, const QString& timePoint, int startType,
    const QString& customStart, int endType, const QString& duration)
{
    // Same order as addArgs, with the row and uuid prepended, so every add index moves up by two.
    // This is why the font family and path sit at 14 and 15 here.
    return { 3, "u-1", "旧标题", date, timePoint, 2, false, true, 10, "#FF0000", 60, startType, customStart,
        QStringList { "1", "6" }, "系统默认", "", "#00FF00", 50, endType, duration };
}
} // namespace

using namespace QuickTestHelpers;

class TestCountdownEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void okSends_data();
    void okSends();
    void errorKeepsTheEditorOpen_data();
    void errorKeepsTheEditorOpen();
    void okNeedsATitle();
    void manualStartForcesADuration();
    void swatchesSetTheirOwnColour();
    void templateButtonAddsItsDate();
    void timePickerOpensAtTheValue_data();
    void timePickerOpensAtTheValue();
    void timePickerWheelAndClick();
    void typedTimeIsSent_data();
    void typedTimeIsSent();
    void cleanupTestCase();

private:
    // Searches the whole window, so it also finds the dialogs the test window declares beside the
    // editor.
    QObject* find(const QString& name) const { return m_window->findChild<QObject*>(name); }
    QQuickItem* item(QObject* parent, const char* name) const
    {
        return parent->findChild<QQuickItem*>(QLatin1String(name));
    }
    void click(QQuickItem* target) { clickCentre(m_window, target); }
    // Looks under the popup's contentItem.
    QQuickItem* inPicker(QObject* picker, const char* name) const
    {
        return visualItem(picker->property("contentItem").value<QQuickItem*>(), QLatin1String(name));
    }
    // Opens the picker of the time field `field` and returns it, open.
    QObject* openPicker(const QString& field);
    // Opens the editor with `init` over the add-mode defaults.
    void openEditor(const QVariantMap& init);
    // "objectName.property" = value; "combo.activated" = index picks as the user does.
    void apply(const QVariantMap& fields);

    // Created in initTestCase with this test as parent and freed with it.
    QQmlApplicationEngine* m_qml = nullptr;
    QQuickWindow* m_window = nullptr;
    QObject* m_editor = nullptr;
    // Records each call the QML makes on the list model as a method name plus its arguments, which
    // okSends compares.
    ListModelRecorder m_model;
    CountdownEditorHelper m_helper;
    ChineseCalendar m_calendar;
    // Built on m_calendar and given the same fixed clock as the helper.
    CountdownTemplates* m_templates = nullptr;
    ThemeObject m_theme;
    UiUtil m_uiUtil;
};

void TestCountdownEditor::initTestCase()
{
    // Must run before any QML loads, so that every warning goes into g_warnings; the rows later
    // require that list to be empty.
    installWarningRecorder();
    registerQmlTypes();
    m_helper.setClock([] { return kNow; });
    m_templates = new CountdownTemplates(&m_calendar, this);
    m_templates->setClock([] { return kNow; });

    m_qml = new QQmlApplicationEngine(this);
    QQmlContext* context = m_qml->rootContext();
    // Context properties are set before component.create(), so the QML sees them when it is first
    // built.
    context->setContextProperty("theme", &m_theme);
    context->setContextProperty("countdownEditor", &m_helper);
    context->setContextProperty("countdownTemplates", m_templates);
    context->setContextProperty("countdownListModel", &m_model);
    context->setContextProperty("chineseCalendar", &m_calendar);
    context->setContextProperty("uiUtil", &m_uiUtil);

    QQmlComponent component(m_qml);
    // The qrc URL passed with the data makes the relative import "dialogs" resolve next to it,
    // under qrc:/qml/.
    component.setData("import QtQuick 2.15\nimport QtQuick.Window 2.15\nimport \"dialogs\"\n"
                      "Window { width: 1000; height: 700; visible: true\n"
                      "  AddCountdownDialog {}\n  ChooseCommonCountdonwDialog {}\n}",
        QUrl("qrc:/qml/editortest.qml"));
    QObject* root = component.create();
    QVERIFY2(root, qPrintable(component.errorString()));
    // qobject_cast yields null if the root is not a Window, and qWaitForWindowExposed then fails.
    m_window = qobject_cast<QQuickWindow*>(root);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_editor = find("addCountdownDialog");
    QVERIFY(m_editor);
}

void TestCountdownEditor::openEditor(const QVariantMap& init)
{
    // Closing first and waiting for it makes every row open a freshly closed editor.
    QMetaObject::invokeMethod(m_editor, "close");
    QTRY_VERIFY(!m_editor->property("visible").toBool());
    // These are written before init so that an add row that runs after an edit row starts back in
    // add mode. The row "add after an edit starts from the defaults" depends on this.
    const QVariantMap defaults { { "updateInfo", false }, { "newUseInfo", false }, { "row", -1 },
        { "uuid", "" }, { "initFontFamily", "系统默认" }, { "initCustomFontPath", "" } };
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        m_editor->setProperty(qPrintable(it.key()), it.value());
    // Unlike the defaults, each init key is checked, so a misspelled key fails and names itself.
    for (auto it = init.cbegin(); it != init.cend(); ++it)
        QVERIFY2(m_editor->setProperty(qPrintable(it.key()), it.value()), qPrintable(it.key()));
    QMetaObject::invokeMethod(m_editor, "open");
    QTRY_VERIFY(m_editor->property("opened").toBool());
}

void TestCountdownEditor::apply(const QVariantMap& fields)
{
    // QVariantMap iterates in key order, not in the order a row lists the fields;
    // "customDateButton…" is applied before "startTypeCombo…". Where order matters, a test calls
    // apply several times.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString name = it.key().section('.', 0, 0);
        const QString property = it.key().section('.', 1);
        // findChild does not match the object it is called on, so the editor's own properties are
        // addressed by its name here.
        QObject* target = name == "addCountdownDialog" ? m_editor : m_editor->findChild<QObject*>(name);
        QVERIFY2(target, qPrintable(name));
        // Changing currentIndex alone does not emit a combo box's activated signal. Setting the
        // index and then invoking activated reproduces a user's pick, so handlers tied to that
        // signal run.
        if (property == "activated") {
            target->setProperty("currentIndex", it.value());
            QMetaObject::invokeMethod(target, "activated", Q_ARG(int, it.value().toInt()));
        } else {
            // setProperty's result is checked, so a wrong object or property name fails the row
            // instead of being ignored.
            QVERIFY2(target->setProperty(qPrintable(property), it.value()), qPrintable(it.key()));
        }
    }
}

void TestCountdownEditor::okSends_data()
{
    QTest::addColumn<QVariantMap>("init");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("args");

    const QVariantMap endMoment { { "titleField.text", "生日" }, { "endDateButton.dateText", "2025/10/01" },
        { "endTimeFieldText.text", "08:00:00" } };
    // Takes a copy of base, and keys in more replace equal keys.
    const auto with = [](QVariantMap base, const QVariantMap& more) {
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    // The hour "9:00:00" is typed with one digit, and the expected custom start is "2025/09/01
    // 09:00:00".
    const QVariantMap custom { { "startTypeCombo.activated", 1 },
        { "customDateButton.dateText", "2025/09/01" }, { "customTimeFieldText.text", "9:00:00" } };
    const QVariantMap duration { { "titleField.text", "生日" }, { "endTypeCombo.activated", 1 } };

    QTest::newRow("add, end moment, creation")
        << QVariantMap() << endMoment << "add" << addArgs("生日", "2025/10/01", "08:00:00", 0, "", 0, "1800");
    QTest::newRow("add, end moment, custom")
        << QVariantMap() << with(endMoment, custom) << "add"
        << addArgs("生日", "2025/10/01", "08:00:00", 1, "2025/09/01 09:00:00", 0, "1800");
    // A manual start sends today's date with no time point and end type 1, even though the
    // end-moment fields were filled. The duration 1800 matches the minutes spin default of 30 that
    // manualStartForcesADuration checks.
    QTest::newRow("add, end moment, manual: duration forced")
        << QVariantMap() << with(endMoment, { { "startTypeCombo.activated", 2 } }) << "add"
        << addArgs("生日", "2025/09/20", "", 2, "", 1, "1800");
    // 1 day 2 h 0 min 5 s is 86400 + 7200 + 5 = 93605 s. Counted from kNow, 2025/09/20 10:30:00,
    // this ends on 2025/09/21 at 12:30:05.
    QTest::newRow("add, duration, creation")
        << QVariantMap()
        << with(duration,
               { { "daysSpin.value", 1 }, { "hoursSpin.value", 2 }, { "minutesSpin.value", 0 },
                   { "secondsSpin.value", 5 } })
        << "add" << addArgs("生日", "2025/09/21", "12:30:05", 0, "", 1, "93605");
    // The minutes are set to 0, so only 45 s remain. 45 s after 2024/12/31 23:59:30 is 2025/01/01
    // 00:00:15.
    QTest::newRow("add, duration, custom across the new year")
        << QVariantMap()
        << with(duration,
               { { "startTypeCombo.activated", 1 }, { "customDateButton.dateText", "2024/12/31" },
                   { "customTimeFieldText.text", "23:59:30" }, { "minutesSpin.value", 0 },
                   { "secondsSpin.value", 45 } })
        << "add" << addArgs("生日", "2025/01/01", "00:00:15", 1, "2024/12/31 23:59:30", 1, "45");
    // One hour plus the default 30 minutes gives 5400 s.
    QTest::newRow("add, duration, manual")
        << QVariantMap() << with(duration, { { "startTypeCombo.activated", 2 }, { "hoursSpin.value", 1 } })
        << "add" << addArgs("生日", "2025/09/20", "", 2, "", 1, "5400");

    // The stored end, 2025/09/10 08:30, is already before kNow, yet it is sent unchanged.
    QTest::newRow("edit, end moment, creation: a past end is kept") << editInit(
        0, 0) << QVariantMap() << "update" << updateArgs("2025/09/10", "08:30:00", 0, "", 0, "1800");
    QTest::newRow("edit, end moment, custom")
        << editInit(1, 0) << QVariantMap() << "update"
        << updateArgs("2025/09/10", "08:30:00", 1, "2025/09/01 09:00:00", 0, "1800");
    QTest::newRow("edit, end moment, switched to manual")
        << editInit(0, 0) << QVariantMap { { "startTypeCombo.activated", 2 } } << "update"
        << updateArgs("2025/09/20", "", 2, "", 1, "1800");
    QTest::newRow("edit, duration, creation, same duration: end kept") << editInit(
        0, 1) << QVariantMap() << "update" << updateArgs("2025/09/10", "08:30:00", 0, "", 1, "1800");
    // One hour plus the 30 minutes carried over gives 5400 s, counted from the creation time
    // 08:00, so the end becomes 09:30:00.
    QTest::newRow("edit, duration, creation, new duration: from creation")
        << editInit(0, 1) << QVariantMap { { "hoursSpin.value", 1 } } << "update"
        << updateArgs("2025/09/10", "09:30:00", 0, "", 1, "5400");
    // The end is counted from the custom start: 09:00 plus 1800 s gives 09:30:00 on 2025/09/01.
    QTest::newRow("edit, duration, custom")
        << editInit(1, 1) << QVariantMap() << "update"
        << updateArgs("2025/09/01", "09:30:00", 1, "2025/09/01 09:00:00", 1, "1800");
    QTest::newRow("edit, duration, manual")
        << editInit(2, 1) << QVariantMap() << "update" << updateArgs("2025/09/20", "", 2, "", 1, "1800");

    QVariantMap customFont = editInit(0, 0);
    customFont.insert("initFontFamily", "自定义字体");
    customFont.insert("initCustomFontPath", "file:///fonts/a.ttf");
    QVariantList keptFont = updateArgs("2025/09/10", "08:30:00", 0, "", 0, "1800");
    // Font family and font path in the update order.
    keptFont[14] = "自定义字体";
    keptFont[15] = "file:///fonts/a.ttf";
    QTest::newRow("edit keeps the custom font file") << customFont << QVariantMap() << "update" << keptFont;

    QVariantList noFile = addArgs("生日", "2025/10/01", "08:00:00", 0, "", 0, "1800");
    // Font family and font path in the add order, as this row expects them after fontCombo index 1
    // is chosen without a file.
    noFile[12] = "自定义字体";
    noFile[13] = "系统默认";
    QTest::newRow("add, custom font without a file")
        << QVariantMap() << with(endMoment, { { "fontCombo.currentIndex", 1 } }) << "add" << noFile;

    // 500 is beyond what the window shows: the field stops at 300.
    QTest::newRow("add, every display and reminder field")
        << QVariantMap()
        << with(endMoment,
               { { "displayLevelCombo.currentIndex", 1 }, { "fontSizeSpin.value", 500 },
                   { "opacitySpin.value", 0 }, { "mode0.checked", false }, { "mode6.checked", true },
                   { "mode2.checked", true }, { "showPopupCheck.checked", false },
                   { "playSoundCheck.checked", true }, { "advanceSpin.value", 1440 },
                   { "addCountdownDialog.chooseColor", "#FF6666" },
                   { "addCountdownDialog.bgChooseColor", "#CF9153" } })
        << "add"
        << QVariantList { "生日", "2025/10/01", "08:00:00", 1, false, true, 1440, "#FF6666", 300, 0, "",
               QStringList { "2", "4", "6" }, "系统默认", "", "#CF9153", 0, 0, "1800" };

    // "🎂生日 " is 5 UTF-16 units and each "倒计时😀" is another 5, so 199 appends reach exactly 1000.
    // truncate() then cuts nothing and splits no emoji.
    QString longTitle = QStringLiteral("🎂生日 ");
    while (longTitle.size() < 1000)
        longTitle += QStringLiteral("倒计时😀");
    longTitle.truncate(1000);
    QTest::newRow("add, 1,000 characters with emoji")
        << QVariantMap() << with(endMoment, { { "titleField.text", longTitle } }) << "add"
        << addArgs(longTitle, "2025/10/01", "08:00:00", 0, "", 0, "1800");
    QTest::newRow("add after an edit starts from the defaults")
        << QVariantMap() << endMoment << "add" << addArgs("生日", "2025/10/01", "08:00:00", 0, "", 0, "1800");
}

void TestCountdownEditor::okSends()
{
    QFETCH(QVariantMap, init);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, method);
    QFETCH(QVariantList, args);

    // Cleared first so that calls from earlier rows are not counted.
    m_model.calls.clear();
    openEditor(init);
    apply(fields);
    click(item(m_editor, "dialogOkButton"));
    QCOMPARE(m_model.calls.size(), 1);
    QCOMPARE(m_model.calls.first().method, method);
    // Compares the describe texts, so a failure shows both argument lines.
    QCOMPARE(describe(m_model.calls.first().args), describe(args));
    QTRY_VERIFY(!m_editor->property("visible").toBool());
    // Also fails on any QML warning recorded while the editor was used.
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestCountdownEditor::errorKeepsTheEditorOpen_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("error");
    // Only the title is set, so the end date and time stay at their defaults.
    QTest::newRow("end today at midnight")
        << QVariantMap { { "titleField.text", "生日" } } << "结束时间不能早于当前时间！";
    QTest::newRow("duration 0") << QVariantMap { { "titleField.text", "生日" },
        { "endTypeCombo.activated", 1 }, { "minutesSpin.value", 0 } }
                                << "请设置有效的倒计时时长！";
    QTest::newRow("custom start after the end")
        << QVariantMap { { "titleField.text", "生日" }, { "startTypeCombo.activated", 1 },
               { "customDateButton.dateText", "2025/12/01" }, { "endDateButton.dateText", "2025/11/30" } }
        << "结束时间不能早于开始时间！";
}

void TestCountdownEditor::errorKeepsTheEditorOpen()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, error);
    m_model.calls.clear();
    openEditor({});
    apply(fields);
    click(item(m_editor, "dialogOkButton"));
    QObject* tip = find("editorTipDialog");
    QVERIFY(tip);
    QTRY_VERIFY(tip->property("opened").toBool());
    QCOMPARE(tip->property("tipContent").toString(), error);
    // On an error nothing may reach the model.
    QVERIFY(m_model.calls.isEmpty());
    click(item(tip, "tipDialogOkButton"));
    QTRY_VERIFY(!tip->property("visible").toBool());
    // Dismissing the tip must leave the editor open.
    QVERIFY(m_editor->property("visible").toBool());
}

void TestCountdownEditor::okNeedsATitle()
{
    openEditor({});
    QQuickItem* ok = item(m_editor, "dialogOkButton");
    QVERIFY(!ok->isEnabled());
    // A title of only blanks keeps OK disabled, while one visible character with a leading blank
    // enables it.
    apply({ { "titleField.text", "   " } });
    QVERIFY(!ok->isEnabled());
    apply({ { "titleField.text", " a" } });
    QVERIFY(ok->isEnabled());
    apply({ { "titleField.text", "" } });
    QVERIFY(!ok->isEnabled());
}

void TestCountdownEditor::manualStartForcesADuration()
{
    openEditor({});
    // The two apply calls keep this order, because a combined map would apply the minutes and the
    // start type in key order. The minutes are set to 0 first to show that the manual start brings
    // them back to 30.
    apply({ { "minutesSpin.value", 0 } });
    apply({ { "startTypeCombo.activated", 2 } });
    QObject* endType = m_editor->findChild<QObject*>("endTypeCombo");
    QCOMPARE(endType->property("currentIndex").toInt(), 1);
    QVERIFY(!endType->property("enabled").toBool());
    QCOMPARE(m_editor->findChild<QObject*>("minutesSpin")->property("value").toInt(), 30);
    QCOMPARE(m_editor->findChild<QObject*>("endTypeInfo")->property("tooltip").toString(),
        QStringLiteral("手动触发模式：\n只能使用设置时长方式，从开始时间算起"));
    // Going back to a creation start re-enables the end-type combo, but it stays on the duration
    // mode.
    apply({ { "startTypeCombo.activated", 0 } });
    QVERIFY(endType->property("enabled").toBool());
    QCOMPARE(endType->property("currentIndex").toInt(), 1);
}

void TestCountdownEditor::swatchesSetTheirOwnColour()
{
    openEditor({});
    click(item(m_editor, "displayTabButton"));
    QObject* picker = m_editor->findChild<QObject*>("editorColorPicker");
    QVERIFY(picker);
    // Both swatches open the same picker. The loop clicks the grid child whose objectName matches,
    // and the picker must close after a pick.
    const auto pick = [&](const char* swatch, const char* colour) {
        click(item(m_editor, swatch));
        QTRY_VERIFY(picker->property("opened").toBool());
        QQuickItem* grid = item(picker, "colorGrid");
        QVERIFY(grid);
        for (QQuickItem* child : grid->childItems()) {
            if (child->objectName() == QLatin1String(colour))
                click(child);
        }
        QTRY_VERIFY(!picker->property("visible").toBool());
    };
    // A pick for one swatch must leave the other colour as it was.
    pick("bgColorSwatch", "swatch17");
    QCOMPARE(m_editor->property("bgChooseColor").toString(), QStringLiteral("#B30000"));
    QCOMPARE(m_editor->property("chooseColor").toString(), QStringLiteral("#ffffff"));
    pick("fontColorSwatch", "swatch30");
    QCOMPARE(m_editor->property("chooseColor").toString(), QStringLiteral("#0000FF"));
    QCOMPARE(m_editor->property("bgChooseColor").toString(), QStringLiteral("#B30000"));
}

void TestCountdownEditor::templateButtonAddsItsDate()
{
    QMetaObject::invokeMethod(m_editor, "close");
    m_model.calls.clear();
    QObject* dialog = find("chooseCommonCountdonwDialog");
    QVERIFY(dialog);
    QMetaObject::invokeMethod(dialog, "open");
    QTRY_VERIFY(dialog->property("opened").toBool());
    QQuickItem* target = visualItem(
        dialog->property("contentItem").value<QQuickItem*>(), QStringLiteral("template_英语四六级"));
    QVERIFY(target);
    // Below the fold: scroll it into view as the user would.
    QQuickItem* flickable = target->parentItem();
    while (flickable && !flickable->inherits("QQuickFlickable"))
        flickable = flickable->parentItem();
    QVERIFY(flickable);
    // The button's position in content coordinates becomes contentY, which brings it to the top of
    // the view. The short wait lets the scene update before the click is aimed at its centre.
    const QPointF inContent
        = target->mapToItem(flickable->property("contentItem").value<QQuickItem*>(), QPointF());
    flickable->setProperty("contentY", inContent.y());
    QTest::qWait(50);
    click(target);
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(m_model.calls.size(), 1);
    // A template adds through the model directly with its own date. Its font family, font path and
    // background colour are empty, unlike the values addArgs expects from the editor.
    QCOMPARE(describe(m_model.calls.first().args),
        describe({ "英语四六级考试", "2026/06/14", "00:00:00", 0, true, false, 0, "#ffffff", 39, 0, "",
            QStringList { "0", "4" }, "", "", "", 12, 0, "0" }));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

QObject* TestCountdownEditor::openPicker(const QString& field)
{
    // The popup is found by field + "Picker" and its opening button by field + "PickerButton".
    QObject* picker = m_editor->findChild<QObject*>(field + "Picker");
    if (!picker)
        return nullptr;
    click(m_editor->findChild<QQuickItem*>(field + "PickerButton"));
    // qWaitFor gives up after its default five seconds, and a picker that never opens yields
    // nullptr.
    if (!QTest::qWaitFor([picker] { return picker->property("opened").toBool(); }))
        return nullptr;
    return picker;
}

void TestCountdownEditor::timePickerOpensAtTheValue_data()
{
    QTest::addColumn<QVariantMap>("init");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("time");
    // "Now" is 10:30:00.
    QTest::newRow("new countdown: the next five minutes") << QVariantMap() << "endTimeField"
                                                          << "10:35:00";
    QTest::newRow("edited countdown: its end") << editInit(0, 0) << "endTimeField"
                                               << "08:30:00";
    QTest::newRow("edited custom start") << editInit(1, 0) << "customTimeField"
                                         << "09:00:00";
}

void TestCountdownEditor::timePickerOpensAtTheValue()
{
    QFETCH(QVariantMap, init);
    QFETCH(QString, field);
    QFETCH(QString, time);
    openEditor(init);
    QObject* picker = openPicker(field);
    QVERIFY(picker);
    QCOMPARE(picker->property("timeText").toString(), time);
    const QStringList parts = time.split(':');
    const char* wheels[] = { "hourWheel", "minuteWheel", "secondWheel" };
    // Each wheel's index equals the number it shows, e.g. "10:35:00" means hour index 10, minute
    // index 35 and second index 0.
    for (int i = 0; i < 3; ++i) {
        QQuickItem* wheel = inPicker(picker, wheels[i]);
        QVERIFY(wheel);
        QCOMPARE(wheel->property("currentIndex").toInt(), parts.at(i).toInt());
    }
    QMetaObject::invokeMethod(picker, "close");
    QTRY_VERIFY(!picker->property("visible").toBool());
}

void TestCountdownEditor::timePickerWheelAndClick()
{
    openEditor({});
    QObject* picker = openPicker("endTimeField");
    QVERIFY(picker);

    // One notch down on the minutes: the next minute.
    QQuickItem* minutes = inPicker(picker, "minuteWheel");
    QVERIFY(minutes);
    const QPointF at = minutes->mapToScene(QPointF(minutes->width() / 2, minutes->height() / 2));
    // An angle delta of -120 is one notch of downward scrolling, which moves the minute from 35 to
    // 36. The event goes to the window, which delivers it to the item under that point.
    QWheelEvent wheel(at, m_window->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(m_window, &wheel);
    QTRY_COMPARE(picker->property("minute").toInt(), 36);

    // A click on the hour below the chosen one selects it.
    QQuickItem* eleven = visualItem(inPicker(picker, "hourWheel"), QStringLiteral("wheelValue11"));
    QVERIFY(eleven);
    click(eleven);
    // The picker opened at 10:35, so the hour below is 11, and together with the wheel step the
    // field reads "11:36:00".
    QTRY_COMPARE(picker->property("hour").toInt(), 11);

    click(inPicker(picker, "timeOkButton"));
    QTRY_VERIFY(!picker->property("visible").toBool());
    QCOMPARE(m_editor->findChild<QObject*>("endTimeFieldText")->property("text").toString(),
        QStringLiteral("11:36:00"));
}

void TestCountdownEditor::typedTimeIsSent_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("timePoint");
    QTest::addColumn<QString>("finish"); // how the user leaves the field and confirms
    // Three ways of finishing times two inputs give six rows.
    const char* finishes[] = { "Tab, OK", "OK", "Enter" };
    for (const char* finish : finishes) {
        QTest::addRow("hours and minutes, %s", finish) << "21:30"
                                                       << "21:30:00" << finish;
        QTest::addRow("one-digit hour, %s", finish) << "9:05:00"
                                                    << "09:05:00" << finish;
    }
}

void TestCountdownEditor::typedTimeIsSent()
{
    QFETCH(QString, typed);
    QFETCH(QString, timePoint);
    QFETCH(QString, finish);
    m_model.calls.clear();
    openEditor({});
    apply({ { "titleField.text", "生日" }, { "endDateButton.dateText", "2025/10/01" } });
    auto* field = m_editor->findChild<QQuickItem*>("endTimeFieldText");
    QVERIFY(field);
    click(field);
    QTRY_VERIFY(field->hasActiveFocus());
    // selectAll makes the typed keys replace the default text instead of being added to it.
    QMetaObject::invokeMethod(field, "selectAll");
    // toLatin1 is enough for the digits and colons these rows type.
    for (const QChar c : typed)
        QTest::keyClick(m_window, c.toLatin1());
    QCOMPARE(field->property("text").toString(), typed);
    if (finish == QLatin1String("Tab, OK")) {
        // Leaving the field with Tab must already pad the text, e.g. "21:30" becomes "21:30:00"
        // and "9:05:00" becomes "09:05:00".
        QTest::keyClick(m_window, Qt::Key_Tab);
        QTRY_COMPARE(field->property("text").toString(), timePoint);
    }
    if (finish == QLatin1String("Enter"))
        QTest::keyClick(m_window, Qt::Key_Return);
    else
        click(item(m_editor, "dialogOkButton"));
    QCOMPARE(m_model.calls.size(), 1);
    // Argument 2 of the add call is the time point, which must be padded whatever way the user
    // finished.
    QCOMPARE(m_model.calls.first().args.at(2).toString(), timePoint);
    QTRY_VERIFY(!m_editor->property("visible").toBool());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
}

void TestCountdownEditor::cleanupTestCase()
{
    // The engine is freed with the test object, whose child it is.
    delete m_window;
    removeWarningRecorder();
}

QTEST_MAIN(TestCountdownEditor)
#include "tst_countdowneditor.moc"
