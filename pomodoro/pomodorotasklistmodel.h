#pragma once

#include "listmodel.h"

class PomodoroManager;
struct PomodoroTask;

// The tasks of one pomodoro (the page's selected one) as rows for QML, in
// run order. Carries the page's task edits to the store.
class PomodoroTaskListModel : public ListModel
{
    Q_OBJECT
public:
    enum Role {
        UuidRole = Qt::UserRole + 1, // 257
        TaskNameRole,
        TaskDurationRole, // minutes
        TaskDescriptionRole
    };
    Q_ENUM(Role)

    // manager: not owned; it outlives the model.
    explicit PomodoroTaskListModel(PomodoroManager* manager, QObject* parent = nullptr);

    QString pomodoroUuid() const { return m_pomodoroUuid; }

public slots:
    // Lists the tasks of that pomodoro; the same uuid again keeps the rows.
    void changePomodoroId(const QString& pomodoroUuid);
    void addTask(const QString& taskName, int taskDuration, const QString& taskDesc);
    void updateTask(
        int row, const QString& taskUuid, const QString& taskName, int taskDuration, const QString& taskDesc);
    void removeTask(int row, const QString& taskUuid);

private:
    static QVariantMap rowFor(const PomodoroTask& task);
    int rowOf(const QString& taskUuid) const;

    PomodoroManager* m_manager;
    QString m_pomodoroUuid;
};
