/*
 * Maps the three buttons of a question dialog onto a Choice and passes it to the caller's
 * callback.
 */
#include "calculationchoice.h"

#include "questiondialog.h"

namespace CalculationChoice {

CustomWidgetDialog* ask(QWidget* over, std::function<void(Choice)> answered)
{
    return QuestionDialog::ask(over, QStringLiteral("选择计算方式"),
        QStringLiteral("请选择工作日或者非工作的处理方式："),
        { QStringLiteral("计算节假日和周末"), QStringLiteral("计算周末"), QStringLiteral("取消") },
        [answered = std::move(answered)](int index) {
            // The button order matches this array; any index outside 0-2 counts as Cancelled, and
            // an empty callback is skipped.
            static const Choice byIndex[] = { HolidaysAndWeekends, WeekendsOnly, Cancelled };
            if (answered)
                answered(index >= 0 && index < 3 ? byIndex[index] : Cancelled);
        });
}

} // namespace CalculationChoice
