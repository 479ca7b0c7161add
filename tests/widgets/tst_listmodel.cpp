/*
 * Exercises ListModel, a list model whose rows are QVariantMaps keyed by role name. The tests
 * cover reading rows with getItem, inserting with row clamping, updating one role, removing and
 * clearing, and the signals each of these emits. TestModel declares roles from Qt::UserRole + 1
 * upward, named r0, r1 and so on. Most tests fill rows with makeRow, which sets only r0, and read
 * them back with column. Where a QAbstractItemModelTester is attached, every row and data signal
 * must also agree with what the model reports.
 */
#include "listmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
// A model with the given number of roles, named "r0", "r1", ...
class TestModel : public ListModel
{
public:
    // Role ids start at Qt::UserRole + 1. With the default count of 2, role UserRole + 1 is named
    // "r0" and UserRole + 2 is named "r1". The tests rely on this mapping when they call
    // updateItem and data with numeric roles.
    explicit TestModel(int roleCount = 2)
    {
        QHash<int, QByteArray> names;
        for (int i = 0; i < roleCount; ++i)
            names.insert(Qt::UserRole + 1 + i, QByteArray("r") + QByteArray::number(i));
        setRoleNames(names);
    }
};

// The row holds only the "r0" key and leaves r1 absent. updateOnlyOnChange and
// dataForMissingKeyIsInvalid both depend on that gap.
QVariantMap makeRow(const QString& value)
{
    return {{QStringLiteral("r0"), value}};
}

// Reads r0 from every row in order, so comparing the result with a QStringList checks both the
// contents and the order.
QStringList column(const ListModel& model)
{
    QStringList values;
    for (int i = 0; i < model.rowCount(); ++i)
        values << model.getItem(i).value(QStringLiteral("r0")).toString();
    return values;
}
} // namespace

class TestListModel : public QObject
{
    Q_OBJECT

private slots:
    void getItemOutOfRange_data();
    void getItemOutOfRange();
    void insertClampsRow_data();
    void insertClampsRow();
    void insertManyKeepsOrder();
    void emptyListsEmitNothing();
    void updateOnlyOnChange();
    void undeclaredRoleChangesNothing();
    void dataForMissingKeyIsInvalid();
    void removeAndClear();
    void columnCountIsRoleCount();
    void nonMapElementsBecomeEmptyRows();
};

// With three rows the valid indices are 0 to 2. The values -1, 3 (equal to rowCount) and 1000 must
// each give an empty map.
void TestListModel::getItemOutOfRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("empty");
    QTest::newRow("negative") << -1 << true;
    QTest::newRow("first") << 0 << false;
    QTest::newRow("last") << 2 << false;
    QTest::newRow("rowCount") << 3 << true;
    QTest::newRow("far") << 1000 << true;
}

void TestListModel::getItemOutOfRange()
{
    QFETCH(int, row);
    QFETCH(bool, empty);
    TestModel model;
    model.addItems({makeRow("a"), makeRow("b"), makeRow("c")});
    QCOMPARE(model.getItem(row).isEmpty(), empty);
}

// insertItem clamps row into 0..rowCount: 100 becomes 3, which appends, and -5 becomes 0.
// expectedRow is the row that rowsInserted must report.
void TestListModel::insertClampsRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expectedRow");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("past end") << 100 << 3 << QStringList{"a", "b", "c", "x"};
    QTest::newRow("negative") << -5 << 0 << QStringList{"x", "a", "b", "c"};
    QTest::newRow("middle") << 1 << 1 << QStringList{"a", "x", "b", "c"};
    QTest::newRow("at end") << 3 << 3 << QStringList{"a", "b", "c", "x"};
}

void TestListModel::insertClampsRow()
{
    QFETCH(int, row);
    QFETCH(int, expectedRow);
    QFETCH(QStringList, expected);
    TestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addItems({makeRow("a"), makeRow("b"), makeRow("c")});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.insertItem(row, ::makeRow("x"));
    QCOMPARE(inserted.count(), 1);
    // rowsInserted carries (parent, first, last). A single insert must report first and last both
    // equal to the clamped row.
    QCOMPARE(inserted.at(0).at(1).toInt(), expectedRow);
    QCOMPARE(inserted.at(0).at(2).toInt(), expectedRow);
    QCOMPARE(column(model), expected);
}

void TestListModel::insertManyKeepsOrder()
{
    TestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addItems({makeRow("a"), makeRow("b")});
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // With two rows present, 99 clamps to 2. Three items then arrive as one rowsInserted signal
    // with first 2 and last 4. Afterwards -1 clamps to 0, so p and q go in front and keep their
    // order.
    model.insertItmes(99, {makeRow("x"), makeRow("y"), makeRow("z")});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 2);
    QCOMPARE(inserted.at(0).at(2).toInt(), 4);
    model.insertItmes(-1, {makeRow("p"), makeRow("q")});
    QCOMPARE(column(model), (QStringList{"p", "q", "a", "b", "x", "y", "z"}));
}

void TestListModel::emptyListsEmitNothing()
{
    TestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Both calls below pass empty lists. The model must stay empty and emit no
    // rowsAboutToBeInserted for either call.
    QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
    model.addItems({});
    model.insertItmes(0, {});
    QCOMPARE(aboutToInsert.count(), 0);
    QCOMPARE(model.rowCount(), 0);
}

void TestListModel::updateOnlyOnChange()
{
    TestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addItems({makeRow("a"), makeRow("b")});
    // updateItem returns whether the row changed, and dataChanged is expected only when it returns
    // true.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // Writing the value the row already holds, "b", counts as no change.
    QVERIFY(!model.updateItem(1, Qt::UserRole + 1, QStringLiteral("b")));
    QCOMPARE(changed.count(), 0);

    QVERIFY(model.updateItem(1, Qt::UserRole + 1, QStringLiteral("B")));
    QCOMPARE(changed.count(), 1);
    // dataChanged carries (topLeft, bottomRight, roles). The change must be reported on row 1 and
    // list only the role that was written.
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::UserRole + 1});
    QCOMPARE(model.getItem(1).value("r0").toString(), QStringLiteral("B"));

    // A role the row has no key for yet is added on write.
    QVERIFY(model.updateItem(0, Qt::UserRole + 2, 7));
    // Reading the value back under the key "r1" shows that role id UserRole + 2 was stored under
    // its role name.
    QCOMPARE(model.getItem(0).value("r1").toInt(), 7);

    // Out-of-range rows return false and emit nothing. The count stays at 2, from the two
    // successful writes above.
    QVERIFY(!model.updateItem(5, Qt::UserRole + 1, QStringLiteral("x")));
    QVERIFY(!model.updateItem(-1, Qt::UserRole + 1, QStringLiteral("x")));
    QCOMPARE(changed.count(), 2);
}

// Neither UserRole + 50 nor Qt::DisplayRole is among the declared roles. Both writes must return
// false and leave the row equal to makeRow("a").
void TestListModel::undeclaredRoleChangesNothing()
{
    TestModel model;
    model.addItem(makeRow("a"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(!model.updateItem(0, Qt::UserRole + 50, QStringLiteral("x")));
    QVERIFY(!model.setData(model.index(0, 0), QStringLiteral("x"), Qt::DisplayRole));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.getItem(0), makeRow("a"));
}

void TestListModel::dataForMissingKeyIsInvalid()
{
    TestModel model;
    // The row carries an "extra" key that matches no role, and it has no r1 key.
    model.addItem({{"r0", "a"}, {"extra", 1}});
    // UserRole + 2 is declared but the row has no r1 key, and UserRole + 9 is not declared at all.
    // An invalid index also gives an invalid QVariant. Only r0 yields a value.
    QVERIFY(!model.data(model.index(0, 0), Qt::UserRole + 2).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::UserRole + 9).isValid());
    QVERIFY(!model.data(QModelIndex(), Qt::UserRole + 1).isValid());
    QCOMPARE(model.data(model.index(0, 0), Qt::UserRole + 1).toString(), QStringLiteral("a"));
}

void TestListModel::removeAndClear()
{
    TestModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.addItems({makeRow("a"), makeRow("b"), makeRow("c")});
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // For three rows, 3 and -1 are out of range, so both removals are ignored without any
    // rowsRemoved signal.
    model.removeItem(3);
    model.removeItem(-1);
    QCOMPARE(removed.count(), 0);
    model.removeItem(1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(column(model), (QStringList{"a", "c"}));

    // clearItems must emit exactly one modelReset rather than remove rows one by one.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.clearItems();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 0);
}

void TestListModel::columnCountIsRoleCount()
{
    TestModel model(12);
    QCOMPARE(model.columnCount(), 12);
    QCOMPARE(model.roleNames().size(), 12);
}

void TestListModel::nonMapElementsBecomeEmptyRows()
{
    TestModel model;
    // Elements that are not maps still count as rows, each stored as an empty map, so rowCount is
    // 3.
    model.addItems({makeRow("a"), QVariant(42), QStringLiteral("text")});
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.getItem(1).isEmpty());
    QVERIFY(model.getItem(2).isEmpty());
}

QTEST_GUILESS_MAIN(TestListModel)
#include "tst_listmodel.moc"
