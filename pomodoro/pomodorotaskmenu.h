#pragma once

#include <QStringList>

#include <functional>

class CustomWidgetDialog;
class QWidget;

// The "选择任务" menu of a pomodoro window: one row per task (number badge
// and name); a press on a row closes the menu and reports the row's index.
namespace PomodoroTaskMenu {

// At most six rows are visible; more scroll.
CustomWidgetDialog* create(QWidget* parent, const QStringList& taskNames, std::function<void(int)> chosen);

} // namespace PomodoroTaskMenu
