#pragma once

#include <functional>

class CustomWidgetDialog;
class QWidget;

// The question a working-day card's refresh button asks after the service
// failed, or while only weekends are counted.
namespace CalculationChoice {

enum Choice { HolidaysAndWeekends, WeekendsOnly, Cancelled };

// Asks "选择计算方式" over the window `over`, in the program's own dialog
// above it; `answered` runs with the choice (never when `over` goes first).
CustomWidgetDialog* ask(QWidget* over, std::function<void(Choice)> answered);

} // namespace CalculationChoice
