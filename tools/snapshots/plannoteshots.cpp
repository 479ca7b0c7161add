// Pictures of the plan-notes page, its dialogs and the plan-note desktop
// window with its dialogs. Everything is seen on a fixed day, Friday
// 2025/09/19 (the weekend view on the Saturday after it).
#include "session.h"

#include "customwidgetdialog.h"
#include "engine.h"
#include "plannotecategorylistmodel.h"
#include "plannotecommon.h"
#include "plannoteform.h"
#include "plannotemananger.h"
#include "plannoterowwidget.h"
#include "plannotewidgetwin.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QToolButton>

#include <memory>

namespace {

// All page pictures use Friday. The weekend picture uses the day after, and samples also go on the
// Sunday.
const QDate kFriday(2025, 9, 19);
const QDate kSaturday(2025, 9, 20);

// Taken from the QML root context property; null if it is missing or of another type.
PlanNoteCategoryListModel* categories(Session& s)
{
    return qobject_cast<PlanNoteCategoryListModel*>(
        s.qml()
            ->rootContext()
            ->contextProperty(QStringLiteral("planNoteCategoryListModel"))
            .value<QObject*>());
}

// Sets the weekend flag, colours, opacity, font size, title and font family back to fixed values,
// so changes made for one picture do not carry over.
void resetSettings(Session& s)
{
    PlanNoteCommon* settings = s.engine()->planNoteSettings();
    settings->setWeekendPlanEnabled(false);
    settings->setFontColor(QStringLiteral("#ffffff"));
    settings->setBackgroundColor(QStringLiteral("#000000"));
    settings->setBackgroundOpacity(60);
    settings->setFontSize(13);
    settings->setDesktopTitle(QStringLiteral("计划本"));
    settings->setFontFamily(QStringLiteral("系统默认"));
}

void removeAll(Session& s)
{
    // The store's clock is fixed to Friday 10:30 before anything is removed or added.
    s.engine()->planNoteManager()->setClock([] { return QDateTime(kFriday, QTime(10, 30)); });
    PlanNoteCategoryListModel* model = categories(s);
    // Always removes row 0 until the model is empty, passing that row's uuid.
    while (model->rowCount() > 0)
        model->remove(0, model->getItem(0).value(QStringLiteral("uuid")).toLongLong());
    // Plans of no category, from earlier pictures.
    PlanNoteMananger* store = s.engine()->planNoteManager();
    // These are the same three days addSamples writes to.
    for (const QDate& day : { kFriday, kSaturday, kSaturday.addDays(1) }) {
        for (const PlanNoteItem& plan : store->getPlans(false, day))
            store->deletePlan(plan.id);
    }
    resetSettings(s);
}

// Three categories; the first holds plans on Friday, Saturday and Sunday.
qlonglong addSamples(Session& s, bool longNames = false, int extra = 0)
{
    removeAll(s);
    PlanNoteCategoryListModel* model = categories(s);
    model->add(longNames ? QStringLiteral("跨部门协作项目的里程碑与交付计划") : QStringLiteral("工作"));
    model->add(QStringLiteral("学习 📚"));
    model->add(QStringLiteral("家务"));
    // The first category's uuid is read from row 0, where the first one added is expected to be.
    const qlonglong work = model->getItem(0).value(QStringLiteral("uuid")).toLongLong();
    PlanNoteMananger* store = s.engine()->planNoteManager();
    if (longNames) {
        // With long names, two long plans are added on Friday before the usual ones.
        store->addPlan(
            QStringLiteral(
                "整理第三季度所有客户的反馈意见，并按优先级写成下一版本的需求说明文档交给产品组评审"),
            kFriday, work, 1, 35);
        store->addPlan(QStringLiteral("Review the pull request \"Make the plan window fit very long names\""),
            kFriday, work, 0, 0);
    }
    store->addPlan(QStringLiteral("写周报"), kFriday, work, 2, 100);
    store->addPlan(QStringLiteral("和设计组开会"), kFriday, work, 1, 60);
    store->addPlan(QStringLiteral("回复客户邮件"), kFriday, work, 0, 0);
    store->addPlan(QStringLiteral("周六加班：上线检查"), kSaturday, work, 0, 0);
    store->addPlan(QStringLiteral("周日复盘"), kSaturday.addDays(1), work, 0, 0);
    // With 27 extra plans Friday holds 3 + 27 = 30, the number in the "plannote-window-30"
    // picture.
    for (int i = 0; i < extra; ++i)
        store->addPlan(QStringLiteral("计划 %1").arg(i + 1), kFriday, work, i % 3, (i % 3) * 50);
    const QList<PlanNoteItem> friday = store->getPlans(false, kFriday);
    // The first Friday plan in getPlans order is starred.
    if (!friday.isEmpty())
        store->setPlanStarred(friday.first().id, true);
    // The plans went straight to the store, so the model's task counts are refreshed by hand, and
    // row 0 is selected.
    model->refreshTasksCount();
    model->setSelectedIndex(0);
    return work;
}

// The plan-notes page on a day.
QQuickWindow* pageOn(Session& s, const QDate& day)
{
    // The page is looked for after maintype is set to 2, and null is returned if it is not found.
    s.setMain("maintype", 2);
    QQuickItem* page = s.find(QStringLiteral("planNotesPage"));
    if (!page)
        return nullptr;
    // The day shown is the list model's, as when picked in the calendar.
    QObject* plans = qmlContext(page)->contextProperty(QStringLiteral("planNoteListModel")).value<QObject*>();
    // The day is changed on the page's own list model, then showPlans redraws the list.
    QMetaObject::invokeMethod(plans, "changeDate", Q_ARG(QDateTime, QDateTime(day, QTime(0, 0))));
    QMetaObject::invokeMethod(page, "showPlans");
    Session::settle(400);
    return s.mainWindow();
}

QObject* pageObject(Session& s, const char* name)
{
    return s.mainWindow()->findChild<QObject*>(QLatin1String(name));
}

QQuickWindow* openPopup(Session& s, const char* name)
{
    QObject* popup = pageObject(s, name);
    if (!popup)
        return nullptr;
    QMetaObject::invokeMethod(popup, "open");
    Session::settle(500);
    return s.mainWindow();
}

QQuickWindow* categoryDialog(Session& s, bool edit)
{
    addSamples(s);
    pageOn(s, kFriday);
    QQuickItem* page = s.find(QStringLiteral("planNotesPage"));
    QMetaObject::invokeMethod(page, "openCategoryDialog", Q_ARG(QVariant, edit));
    Session::settle(500);
    return s.mainWindow();
}

QQuickWindow* planDialog(Session& s, bool edit)
{
    addSamples(s);
    pageOn(s, kFriday);
    QObject* dialog = pageObject(s, "addPlanDialog");
    if (edit) {
        // at(1) is the second Friday plan in getPlans order. Its fields fill the dialog in edit
        // mode.
        const PlanNoteItem plan = s.engine()->planNoteManager()->getPlans(false, kFriday).at(1);
        QMetaObject::invokeMethod(dialog, "setEditMode", Q_ARG(QVariant, true), Q_ARG(QVariant, 1),
            Q_ARG(QVariant, plan.id), Q_ARG(QVariant, plan.name),
            Q_ARG(QVariant, QDateTime(plan.scheduledTime, QTime(0, 0))), Q_ARG(QVariant, int(plan.status)),
            Q_ARG(QVariant, plan.progressPercent));
    } else {
        // Add mode gets -1 ids, an empty name, Friday's date and zero for the last two values.
        QMetaObject::invokeMethod(dialog, "setEditMode", Q_ARG(QVariant, false), Q_ARG(QVariant, -1),
            Q_ARG(QVariant, -1), Q_ARG(QVariant, QString()), Q_ARG(QVariant, QDateTime(kFriday, QTime(0, 0))),
            Q_ARG(QVariant, 0), Q_ARG(QVariant, 0));
    }
    // The popup is opened after setEditMode, so it shows the values just set.
    return openPopup(s, "addPlanDialog");
}

QQuickWindow* settingsDialog(Session& s, bool displayTab)
{
    addSamples(s);
    pageOn(s, kFriday);
    openPopup(s, "planNoteSettingsDialog");
    if (displayTab)
        s.click(s.find(QStringLiteral("planDisplayTabButton")));
    Session::settle(300);
    return s.mainWindow();
}

// The desktop window of the pictures, made anew for each.
std::unique_ptr<PlanNoteWidgetWin> g_window;

PlanNoteWidgetWin* desktopWindow(Session& s, const QString& fontColor, const QString& background, int opacity)
{
    // The static initializer runs once, on the first call, so the post routine is registered only
    // once.
    static const bool cleanup = [] {
        // Widgets must go before the application object does.
        qAddPostRoutine([] { g_window.reset(); });
        return true;
    }();
    Q_UNUSED(cleanup)
    g_window.reset();
    PlanNoteCommon* settings = s.engine()->planNoteSettings();
    settings->setFontColor(fontColor);
    settings->setBackgroundColor(background);
    settings->setBackgroundOpacity(opacity);
    // Every desktop-window picture uses display level 2.
    settings->setDisplayLevel(2);
    g_window = std::make_unique<PlanNoteWidgetWin>(s.engine()->planNoteManager(), settings);
    // The clock and the shown date are both Friday, matching the samples.
    g_window->setClock([] { return kFriday; });
    g_window->setShownDate(kFriday);
    g_window->applySettings(true);
    g_window->move(40, 40);
    g_window->show();
    Session::settle(300);
    // Row widths are fitted only after the window has been shown and settled, then it settles
    // again.
    g_window->fitRowWidths();
    Session::settle(100);
    return g_window.get();
}

PlanNoteWidgetWin* sampleWindow(Session& s)
{
    addSamples(s);
    return desktopWindow(s, QStringLiteral("#ffffff"), QStringLiteral("#1A1A1A"), 70);
}

} // namespace

std::vector<Shot> planNoteShots()
{
    return {
        { "plannotes-empty", "the plan-notes page before the first category",
            [](Session& s) {
                removeAll(s);
                return pageOn(s, kFriday);
            } },
        { "plannotes-filled", "the plan-notes page with categories and a day's plans",
            [](Session& s) {
                addSamples(s);
                return pageOn(s, kFriday);
            } },
        { "plannotes-weekend", "the plan-notes page on a Saturday with weekend plans on",
            [](Session& s) {
                addSamples(s);
                s.engine()->planNoteSettings()->setWeekendPlanEnabled(true);
                return pageOn(s, kSaturday);
            } },
        { "plannotes-empty-day", "the plan-notes page on a day without plans",
            [](Session& s) {
                addSamples(s);
                return pageOn(s, QDate(2025, 9, 22));
            } },
        { "plannotes-calendar", "the plan-notes page's calendar",
            [](Session& s) {
                addSamples(s);
                pageOn(s, kFriday);
                s.click(s.find(QStringLiteral("planDateButton")));
                return s.mainWindow();
            } },
        { "plannotes-actions", "the category actions menu",
            [](Session& s) {
                addSamples(s);
                pageOn(s, kFriday);
                s.click(s.find(QStringLiteral("categoryActionsButton")));
                return s.mainWindow();
            } },
        { "plannotes-category-add", "the add-category dialog",
            [](Session& s) { return categoryDialog(s, false); } },
        { "plannotes-category-edit", "the edit-category dialog",
            [](Session& s) { return categoryDialog(s, true); } },
        { "plannotes-plan-add", "the add-plan dialog", [](Session& s) { return planDialog(s, false); } },
        { "plannotes-plan-edit", "the edit-plan dialog", [](Session& s) { return planDialog(s, true); } },
        { "plannotes-delete-category", "the category deletion confirmation",
            [](Session& s) {
                addSamples(s);
                pageOn(s, kFriday);
                return openPopup(s, "deleteCategoryDialog");
            } },
        { "plannotes-delete-plan", "the plan deletion confirmation",
            [](Session& s) {
                addSamples(s);
                pageOn(s, kFriday);
                return openPopup(s, "deletePlanDialog");
            } },
        { "plannotes-open-settings", "the offer to open the settings after the first category",
            [](Session& s) {
                addSamples(s);
                pageOn(s, kFriday);
                return openPopup(s, "openSettingsDialog");
            } },
        { "plannotes-settings-basic", "the plan-note settings, basic tab",
            [](Session& s) { return settingsDialog(s, false); } },
        { "plannotes-settings-display", "the plan-note settings, display tab",
            [](Session& s) { return settingsDialog(s, true); } },
        { "plannote-window-light", "the plan-note desktop window, white text on dark", nullptr,
            [](Session& s) -> QWidget* { return sampleWindow(s); } },
        { "plannote-window-dark", "the plan-note desktop window, dark text on light", nullptr,
            [](Session& s) -> QWidget* {
                addSamples(s);
                return desktopWindow(s, QStringLiteral("#1A1A1A"), QStringLiteral("#FFFFFF"), 85);
            } },
        { "plannote-window-long", "the plan-note desktop window with long names", nullptr,
            [](Session& s) -> QWidget* {
                addSamples(s, true);
                return desktopWindow(s, QStringLiteral("#ffffff"), QStringLiteral("#1A1A1A"), 70);
            } },
        { "plannote-window-30", "the plan-note desktop window with 30 plans", nullptr,
            [](Session& s) -> QWidget* {
                addSamples(s, false, 27);
                return desktopWindow(s, QStringLiteral("#ffffff"), QStringLiteral("#1A1A1A"), 70);
            } },
        { "plannote-window-one-category", "the plan-note desktop window showing one category", nullptr,
            [](Session& s) -> QWidget* {
                PlanNoteWidgetWin* win = sampleWindow(s);
                // Clicks the second category button, then fits the rows again for the narrower
                // list.
                win->categoryButtons().at(1)->click();
                Session::settle(200);
                win->fitRowWidths();
                return win;
            } },
        { "plannote-window-add", "the plan-note desktop window's add dialog", nullptr,
            [](Session& s) -> QWidget* {
                PlanNoteWidgetWin* win = sampleWindow(s);
                win->addButton()->click();
                // The name is typed into the add form after the button opens it.
                win->addForm()->nameEdit()->setText(QStringLiteral("买牛奶"));
                Session::settle(200);
                return win->addDialog();
            } },
        { "plannote-window-edit", "the plan-note desktop window's edit dialog", nullptr,
            [](Session& s) -> QWidget* {
                PlanNoteWidgetWin* win = sampleWindow(s);
                // Opens the edit dialog of the second row.
                win->rowWidget(1)->editButton()->click();
                Session::settle(200);
                return win->editDialog();
            } },
        { "plannote-window-delete", "the plan-note desktop window's delete confirmation", nullptr,
            [](Session& s) -> QWidget* {
                PlanNoteWidgetWin* win = sampleWindow(s);
                // Asks to delete the first row, which brings up the confirmation.
                win->rowWidget(0)->deleteButton()->click();
                Session::settle(200);
                return win->deleteDialog();
            } },
        { "plannote-window-notice", "the plan-note desktop window's no-category notice", nullptr,
            [](Session& s) -> QWidget* {
                // With no category left, pressing add brings up the notice instead of the add
                // dialog.
                removeAll(s);
                PlanNoteWidgetWin* win
                    = desktopWindow(s, QStringLiteral("#ffffff"), QStringLiteral("#1A1A1A"), 70);
                win->addButton()->click();
                Session::settle(200);
                return win->noticeDialog();
            } },
        { "plannote-window-menu", "the plan-note desktop window's hide menu", nullptr,
            [](Session& s) -> QWidget* {
                PlanNoteWidgetWin* win = sampleWindow(s);
                // The menu is shown on a sample window and returned on its own as the picture.
                win->showOperationMenu();
                Session::settle(200);
                return win->operationMenu();
            } },
    };
}
