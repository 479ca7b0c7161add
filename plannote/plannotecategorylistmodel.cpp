/*
 * Presents the plan categories as list rows holding id, name and today's plan count, filled from
 * PlanNoteMananger and kept in step with it. add, rename and remove go to the manager first and
 * change the rows only when it succeeds. Adding, deleting or updating any plan recounts every row.
 * The selection is kept as an index and as the id read from that row, and setSelectedIndex
 * refreshes both.
 */
#include "plannotecategorylistmodel.h"

#include "plannotelog.h"
#include "plannotemananger.h"

namespace {
// The row key kUuid holds the numeric category id from the store.
const QString kUuid = QStringLiteral("uuid");
const QString kName = QStringLiteral("name");
const QString kTasksCount = QStringLiteral("tasksCount");
} // namespace

PlanNoteCategoryListModel::PlanNoteCategoryListModel(PlanNoteMananger* manager, QObject* parent)
    : ListModel(parent)
    , m_manager(manager)
{
    static_assert(TasksCountRole == Qt::UserRole + 3, "role numbers are part of the QML interface");
    qRegisterMetaType<PlanNoteCategory>("PlanNoteCategory");
    qRegisterMetaType<PlanNoteItem>("PlanNoteItem");
    setRoleNames({
        { UuidRole, "uuid" },
        { NameRole, "name" },
        { TasksCountRole, "tasksCount" },
    });
    // Direct connections: the counts are redone inside the manager's emit, before control returns
    // to the code that changed the plan.
    connect(m_manager, &PlanNoteMananger::planAddedChanged, this,
        &PlanNoteCategoryListModel::refreshTasksCount, Qt::DirectConnection);
    connect(m_manager, &PlanNoteMananger::planDeletedChagned, this,
        &PlanNoteCategoryListModel::refreshTasksCount, Qt::DirectConnection);
    // "Today" moves on at midnight.
    connect(m_manager, &PlanNoteMananger::dayChanged, this, &PlanNoteCategoryListModel::refreshTasksCount);
    // A plan moved to another category changes two counts.
    connect(m_manager, &PlanNoteMananger::planUpdatedChanged, this,
        &PlanNoteCategoryListModel::refreshTasksCount, Qt::DirectConnection);
}

QString PlanNoteCategoryListModel::selectedName() const
{
    return getItem(m_selectedIndex).value(kName).toString();
}

void PlanNoteCategoryListModel::setSelectedIndex(int i)
{
    m_selectedIndex = i;
    emit selectedIndexChanged();
    emit selectedNameChanged();
    // Read after the signals above, so a receiver of selectedIndexChanged still sees the old
    // selectedId.
    m_selectedId = static_cast<qlonglong>(getItem(i).value(kUuid).toULongLong());
    emit selectedIdChanged(m_selectedId);
}

void PlanNoteCategoryListModel::loadCategories()
{
    const QList<PlanNoteCategory> categories = m_manager->getCategories();
    QVariantList newRows;
    newRows.reserve(categories.size());
    for (const PlanNoteCategory& category : categories) {
        // Rows are built in full before the model is cleared, so the old rows stay until the new
        // ones are ready.
        newRows.append(QVariantMap {
            { kUuid, category.id },
            { kName, category.name },
            { kTasksCount, m_manager->getTodayPlans(category.id).size() },
        });
    }
    clearItems();
    addItems(newRows);
    // After a reload the first row is selected even if another was before; with no rows the old
    // selection stays.
    if (rowCount() > 0)
        setSelectedIndex(0);
}

void PlanNoteCategoryListModel::add(const QString& name)
{
    qlonglong id = -1;
    if (!m_manager->addCategory(name, &id))
        return;
    addItem({ { kUuid, id }, { kName, name }, { kTasksCount, 0 } });
    // Only the first category made into an empty list is selected automatically.
    if (rowCount() == 1)
        setSelectedIndex(0);
}

void PlanNoteCategoryListModel::rename(int row, qlonglong id, const QString& name)
{
    if (m_manager->renameCategory(id, name)) {
        // The page passes the row it shows; the id decides when they disagree.
        if (getItem(row).value(kUuid).toLongLong() != id) {
            for (int i = 0; i < rowCount(); ++i) {
                if (getItem(i).value(kUuid).toLongLong() == id)
                    row = i;
            }
        }
        updateItem(row, NameRole, name);
    }
    // Emitted whether or not the rename succeeded.
    emit selectedNameChanged();
}

void PlanNoteCategoryListModel::remove(int row, qlonglong id)
{
    if (!m_manager->deleteCategory(id)) {
        qCWarning(lcPlanNote) << "deleteCategory failed for id" << id;
        return;
    }
    // Unlike rename, a delete whose id matches no row leaves every row in place.
    if (getItem(row).value(kUuid).toLongLong() != id) {
        row = -1;
        for (int i = 0; i < rowCount() && row < 0; ++i) {
            if (getItem(i).value(kUuid).toLongLong() == id)
                row = i;
        }
        if (row < 0)
            return;
    }
    removeItem(row);
    // Removing the selected row selects the first one; removing a row above it moves the index up
    // by one. Example: rows A, B, C with C selected at 2; removing A selects 1, still C.
    if (row == m_selectedIndex)
        setSelectedIndex(0);
    else if (row < m_selectedIndex)
        setSelectedIndex(m_selectedIndex - 1); // the same category, one row up
}

void PlanNoteCategoryListModel::refreshTasksCount()
{
    // One manager query per row, so the cost grows with the number of categories.
    for (int row = 0; row < rowCount(); ++row) {
        const qlonglong id = getItem(row).value(kUuid).toLongLong();
        updateItem(row, TasksCountRole, m_manager->getTodayPlans(id).size());
    }
}
