#pragma once

#include "listmodel.h"

class PlanNoteMananger;

// The plan categories as rows for the QML plan-notes page, in the order they
// were made, each with the number of its plans scheduled today; keeps the
// page's current selection.
class PlanNoteCategoryListModel : public ListModel
{
    Q_OBJECT
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY selectedNameChanged)
    Q_PROPERTY(qlonglong selectedId READ selectedId NOTIFY selectedIdChanged)
public:
    enum Role {
        UuidRole = Qt::UserRole + 1, // 257: the category id
        NameRole,
        TasksCountRole, // 259
    };
    Q_ENUM(Role)

    // manager: not owned; it outlives the model.
    explicit PlanNoteCategoryListModel(PlanNoteMananger* manager, QObject* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    // Emits all three selection signals, also when i is the current index.
    void setSelectedIndex(int i);
    // The name of the selected row; empty when that row does not exist.
    QString selectedName() const;
    qlonglong selectedId() const { return m_selectedId; }

    // Reads every category; selects the first when there is one.
    void loadCategories();

public slots:
    void add(const QString& name);
    void rename(int row, qlonglong id, const QString& name);
    void remove(int row, qlonglong id);
    void refreshTasksCount();

signals:
    void selectedIndexChanged();
    void selectedNameChanged();
    void selectedIdChanged(qlonglong uuid);

private:
    PlanNoteMananger* m_manager;
    int m_selectedIndex = -1;
    qlonglong m_selectedId = -1;
};
