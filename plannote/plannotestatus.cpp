/*
 * Maps each plan status value to its display text, giving empty text for any other value, and
 * tells whether a status is still unfinished.
 */
#include "plannotestatus.h"

namespace PlanNote {

QString statusText(int status)
{
    switch (status) {
    case NotStarted:
        return QStringLiteral("未开始");
    case InProgress:
        return QStringLiteral("进行中");
    case Completed:
        return QStringLiteral("已完成");
    default:
        return QString();
    }
}

bool isUnfinished(int status)
{
    return status == NotStarted || status == InProgress;
}
} // namespace PlanNote
