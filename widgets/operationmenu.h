#pragma once

#include <QString>
#include <QVector>

#include <functional>

class CustomWidgetDialog;
class QWidget;

struct OperationMenuItem
{
    QString text;
    std::function<void()> action;
};

// The desktop windows' menus: a list of text buttons in a CustomWidgetDialog.
namespace OperationMenu {

// A 300 × 300 "选择操作" dialog (child window of parent) with one button per
// item; a choice hides the dialog first, then runs the item's action.
CustomWidgetDialog* create(QWidget* parent, const QVector<OperationMenuItem>& items);
// The thin line drawn between two menu rows: one device pixel at least at
// every scale, fractional ones included.
QWidget* createSeparator(QWidget* parent);

} // namespace OperationMenu
