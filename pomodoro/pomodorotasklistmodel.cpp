/*
 * Mirrors the task list of the selected pomodoro as QVariantMap rows. Each add, edit or removal
 * goes to the PomodoroManager first, and the rows change only when the manager reports success.
 * changePomodoroId has to run before the edit slots, because they all act on the pomodoro held in
 * m_pomodoroUuid. Rows are matched to tasks by their "uuid" key.
 */
#include "pomodorotasklistmodel.h"

#include "pomodorolog.h"
#include "pomodoromanager.h"

PomodoroTaskListModel::PomodoroTaskListModel(PomodoroManager* manager, QObject* parent)
    : ListModel(parent)
    , m_manager(manager)
{
    // Each role name is also a key that rowFor writes into a row map.
    setRoleNames({
        { UuidRole, "uuid" },
        { TaskNameRole, "taskName" },
        { TaskDurationRole, "taskDuration" },
        { TaskDescriptionRole, "taskDescription" },
    });
}

QVariantMap PomodoroTaskListModel::rowFor(const PomodoroTask& task)
{
    return {
        { QStringLiteral("uuid"), task.uuid },
        { QStringLiteral("taskName"), task.name },
        { QStringLiteral("taskDuration"), task.durations },
        { QStringLiteral("taskDescription"), task.desc },
    };
}

// Linear search by the row's "uuid" value; -1 when no row holds that task.
int PomodoroTaskListModel::rowOf(const QString& taskUuid) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (rows().at(row).value(QStringLiteral("uuid")).toString() == taskUuid)
            return row;
    }
    return -1;
}

void PomodoroTaskListModel::changePomodoroId(const QString& pomodoroUuid)
{
    qCInfo(lcPomodoro) << "changePomodoroId:" << pomodoroUuid;
    // The same uuid keeps the rows as they stand, without reading the store again.
    if (pomodoroUuid == m_pomodoroUuid)
        return;
    m_pomodoroUuid = pomodoroUuid;
    QVariantList newRows;
    PomodoroItem item;
    // An unknown uuid still becomes current and leaves the list empty.
    if (m_manager->getItem(pomodoroUuid, item)) {
        newRows.reserve(item.tasks.size());
        for (const PomodoroTask& task : qAsConst(item.tasks))
            newRows.append(rowFor(task));
    }
    // The rows are replaced as a whole, never merged.
    clearItems();
    addItems(newRows);
}

void PomodoroTaskListModel::addTask(const QString& taskName, int taskDuration, const QString& taskDesc)
{
    const PomodoroTask task = m_manager->addTask(m_pomodoroUuid, taskName, taskDuration, taskDesc);
    // An empty uuid means the store did not add the task, so no row appears.
    if (!task.uuid.isEmpty())
        addItem(rowFor(task));
}

void PomodoroTaskListModel::updateTask(
    int row, const QString& taskUuid, const QString& taskName, int taskDuration, const QString& taskDesc)
{
    // Only a change the store took is shown; the row is found by the task's
    // identity, so a stale row number cannot show it on another task.
    if (!m_manager->updateTask(m_pomodoroUuid, taskUuid, taskName, taskDuration, taskDesc))
        return;
    const int at = getItem(row).value(QStringLiteral("uuid")).toString() == taskUuid ? row : rowOf(taskUuid);
    updateItem(at, TaskNameRole, taskName);
    updateItem(at, TaskDurationRole, taskDuration);
    updateItem(at, TaskDescriptionRole, taskDesc);
}

void PomodoroTaskListModel::removeTask(int row, const QString& taskUuid)
{
    if (!m_manager->deleteTask(m_pomodoroUuid, taskUuid))
        return;
    // Same rule as updateTask: the given row is used only when its uuid matches; otherwise the row
    // is searched for.
    removeItem(getItem(row).value(QStringLiteral("uuid")).toString() == taskUuid ? row : rowOf(taskUuid));
}
