#include "calculationchoice.h"

#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace CalculationChoice {

QMessageBox* createBox()
{
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("选择计算方式"),
                                QStringLiteral("请选择工作日或者非工作的处理方式："),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->button(QMessageBox::No)->setText(QStringLiteral("计算节假日和周末"));
    box->button(QMessageBox::Yes)->setText(QStringLiteral("计算周末"));
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
    box->setDefaultButton(QMessageBox::No);
    return box;
}

Choice ask()
{
    const std::unique_ptr<QMessageBox> box(createBox());
    switch (box->exec()) {
    case QMessageBox::Yes:
        return WeekendsOnly;
    case QMessageBox::No:
        return HolidaysAndWeekends;
    default:
        return Cancelled;
    }
}

} // namespace CalculationChoice
