#pragma once

#include <QObject>
#include <QString>

// The state of one plan. A plan is unfinished while it is NotStarted or
// InProgress; only those are carried over to a new day.
namespace PlanNote {
Q_NAMESPACE

enum PlanNoteStatus : int {
    NotStarted = 0,
    InProgress = 1,
    Completed = 2,
};
Q_ENUM_NS(PlanNoteStatus)

// "未开始", "进行中", "已完成"; empty for any other value.
QString statusText(int status);
bool isUnfinished(int status);
} // namespace PlanNote

using PlanNoteStatus = PlanNote::PlanNoteStatus;
