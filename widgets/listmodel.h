#pragma once

#include <QAbstractListModel>
#include <QVariantMap>

// Flat list model whose rows are maps keyed by role name. Subclasses declare
// their roles and fill rows; reading, writing, inserting and removing rows is
// done here, callable from QML.
class ListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    QVariantMap getItem(int row) const;
    void addItem(const QVariantMap& data);
    void addItems(const QVariantList& dataList);
    void insertItem(int row, const QVariantMap& data);
    void insertItmes(int row, const QVariantList& dataList);
    bool updateItem(int row, int role, const QVariant& value);
    void clearItems();
    void removeItem(int row);

protected:
    void setRoleNames(const QHash<int, QByteArray>& roleNames);
    QList<QVariantMap>& rows() { return m_rows; }
    const QList<QVariantMap>& rows() const { return m_rows; }

private:
    int clampRow(int row) const;

    QHash<int, QByteArray> m_roleNames;
    QList<QVariantMap> m_rows;
};
