/*
 * A flat list model whose rows are QVariantMaps keyed by role name: a role number is looked up in
 * the role-name table, and that name is read from or written to the row. Rows change only through
 * the add, insert, remove, update and clear methods, each wrapped in the matching begin/end
 * notifications so attached views stay in step.
 */
#include "listmodel.h"

ListModel::ListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    // One column per role name, though data() reads only the row and the role.
    return parent.isValid() ? 0 : m_roleNames.size();
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    const auto name = m_roleNames.constFind(role);
    if (name == m_roleNames.constEnd())
        return QVariant();
    // A role whose name the row's map lacks yields an invalid QVariant.
    return m_rows.at(index.row()).value(QString::fromUtf8(name.value()));
}

bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return false;
    const auto name = m_roleNames.constFind(role);
    if (name == m_roleNames.constEnd())
        return false;
    // Writing a value equal to the current one changes nothing and emits no dataChanged.
    if (data(index, role) == value)
        return false;
    m_rows[index.row()].insert(QString::fromUtf8(name.value()), value);
    emit dataChanged(index, index, {role});
    return true;
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    return m_roleNames;
}

QVariantMap ListModel::getItem(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QVariantMap();
    return m_rows.at(row);
}

void ListModel::addItem(const QVariantMap& data)
{
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append(data);
    endInsertRows();
}

void ListModel::addItems(const QVariantList& dataList)
{
    insertItmes(m_rows.size(), dataList);
}

void ListModel::insertItem(int row, const QVariantMap& data)
{
    // A row outside 0..rowCount is clamped, so -1 inserts at the front and a too-large row
    // appends.
    const int at = clampRow(row);
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(at, data);
    endInsertRows();
}

void ListModel::insertItmes(int row, const QVariantList& dataList)
{
    if (dataList.isEmpty())
        return;
    const int at = clampRow(row);
    beginInsertRows(QModelIndex(), at, at + dataList.size() - 1);
    for (int i = 0; i < dataList.size(); ++i)
        m_rows.insert(at + i, dataList.at(i).toMap());
    endInsertRows();
}

bool ListModel::updateItem(int row, int role, const QVariant& value)
{
    // Column 0 is used; an out-of-range row gives an invalid index, which setData rejects.
    return setData(index(row, 0), value, role);
}

void ListModel::clearItems()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ListModel::removeItem(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void ListModel::setRoleNames(const QHash<int, QByteArray>& roleNames)
{
    // Replaces the table without resetting the model or notifying views.
    m_roleNames = roleNames;
}

int ListModel::clampRow(int row) const
{
    return qBound(0, row, m_rows.size());
}
