#pragma once

class QMessageBox;

// The question a working-day card's refresh button asks after the service
// failed, or while only weekends are counted.
namespace CalculationChoice {

enum Choice { HolidaysAndWeekends, WeekendsOnly, Cancelled };

// The "选择计算方式" box, without parent; the caller deletes it.
QMessageBox* createBox();
// Shows the box modally and tells what the user chose.
Choice ask();

} // namespace CalculationChoice
