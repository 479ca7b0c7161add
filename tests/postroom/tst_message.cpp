/*
 * Unit tests for the Message value type. They cover its routing data (topic and id) when default-
 * or explicitly constructed, copy and move semantics, its int-keyed payload map, equality, and its
 * registration with Qt's meta-type system under the name Message. The data-driven cases fill rows
 * in a _data function, and the matching test reads them with QFETCH.
 */
#include "message.h"
#include "postroom.h"

#include <QtCore/QMetaType>
#include <QtCore/QVariant>
#include <QtTest/QtTest>

#include <limits>
#include <utility>

class TestMessage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultMessage();
    void construct_data();
    void construct();
    void copyIsIndependent();
    void moveTransfersEverything();
    void payloadIsAnOrderedMap();
    void equality_data();
    void equality();
    void registeredAsMessage();
};

void TestMessage::defaultMessage()
{
    const Message msg;
    QVERIFY(msg.topic().isEmpty());
    QCOMPARE(msg.id(), -1);
    QVERIFY(msg.isEmpty());
}

void TestMessage::construct_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("id");

    QTest::newRow("ascii") << QStringLiteral("news") << 7;
    QTest::newRow("non-ascii") << QStringLiteral("天气/今天") << 0;
    QTest::newRow("negative id") << QStringLiteral("a") << -42;
    // The lowest int must come back unchanged, just like the ordinary values.
    QTest::newRow("extreme id") << QStringLiteral("a") << std::numeric_limits<int>::min();
}

void TestMessage::construct()
{
    QFETCH(QString, topic);
    QFETCH(int, id);

    const Message msg(topic, id);
    QCOMPARE(msg.topic(), topic);
    QCOMPARE(msg.id(), id);
    QVERIFY(msg.isEmpty());
    // The topic-only constructor gives the same -1 id as the default constructor.
    QCOMPARE(Message(topic).id(), -1);
}

// Copy construction and copy assignment both duplicate the payload: writing to a copy leaves the
// original's entries alone, while topic and id are carried over.
void TestMessage::copyIsIndependent()
{
    Message original(QStringLiteral("t"), 3);
    original.insert(1, QStringLiteral("one"));

    Message copy(original);
    copy.insert(2, 2.5);
    QCOMPARE(original.size(), 1);
    QCOMPARE(copy.topic(), original.topic());
    QCOMPARE(copy.id(), original.id());

    Message assigned;
    assigned = original;
    // operator[] gives write access, so this write would show in the original if the two still
    // shared payload data.
    assigned[1] = QStringLiteral("changed");
    QCOMPARE(original.value(1).toString(), QStringLiteral("one"));
    QCOMPARE(assigned.topic(), QStringLiteral("t"));
    QCOMPARE(assigned.id(), 3);
}

void TestMessage::moveTransfersEverything()
{
    Message source(QStringLiteral("t"), 9);
    source.insert(5, QByteArray("payload"));

    Message moved(std::move(source));
    QCOMPARE(moved.topic(), QStringLiteral("t"));
    QCOMPARE(moved.id(), 9);
    QCOMPARE(moved.value(5).toByteArray(), QByteArray("payload"));

    Message target(QStringLiteral("old"), 1);
    target.insert(1, 1);
    // Move assignment replaces target's old topic, id and key 1 completely; only the moved key 5
    // remains.
    target = std::move(moved);
    QCOMPARE(target.topic(), QStringLiteral("t"));
    QCOMPARE(target.id(), 9);
    QCOMPARE(target.keys(), QList<int> { 5 });
}

// The payload acts as an int-keyed ordered map: keys come back sorted whatever the insertion
// order, take returns a value and removes it, remove returns how many entries went, and value
// falls back for a missing key. None of this changes the topic.
void TestMessage::payloadIsAnOrderedMap()
{
    Message msg(QStringLiteral("t"));
    msg.insert(3, QStringLiteral("c"));
    msg.insert(1, 10);
    msg[2] = QVariantList { 1, 2 };

    QCOMPARE(msg.keys(), (QList<int> { 1, 2, 3 }));
    QVERIFY(msg.contains(2));
    QCOMPARE(msg.take(1).toInt(), 10);
    QCOMPARE(msg.remove(3), 1);
    QCOMPARE(msg.size(), 1);
    QCOMPARE(msg.value(9, QStringLiteral("fallback")).toString(), QStringLiteral("fallback"));
    QCOMPARE(msg.topic(), QStringLiteral("t"));
}

void TestMessage::equality_data()
{
    QTest::addColumn<Message>("lhs");
    QTest::addColumn<Message>("rhs");
    QTest::addColumn<bool>("equal");

    Message base(QStringLiteral("t"), 1);
    base.insert(1, QStringLiteral("x"));

    Message otherTopic(QStringLiteral("u"), 1);
    otherTopic.insert(1, QStringLiteral("x"));
    Message otherId(QStringLiteral("t"), 2);
    otherId.insert(1, QStringLiteral("x"));
    Message otherPayload(QStringLiteral("t"), 1);
    otherPayload.insert(1, QStringLiteral("y"));

    QTest::newRow("same") << base << Message(base) << true;
    QTest::newRow("defaults") << Message() << Message() << true;
    // Comparison is the payload map's: routing data takes no part in it.
    QTest::newRow("other topic") << base << otherTopic << true;
    QTest::newRow("other id") << base << otherId << true;
    QTest::newRow("other payload") << base << otherPayload << false;
}

void TestMessage::equality()
{
    QFETCH(Message, lhs);
    QFETCH(Message, rhs);
    QFETCH(bool, equal);

    QCOMPARE(lhs == rhs, equal);
    QCOMPARE(lhs != rhs, !equal);
}

void TestMessage::registeredAsMessage()
{
    Postroom bus;
    const int type = QMetaType::type("Message");
    QVERIFY(type != QMetaType::UnknownType);
    QCOMPARE(type, qMetaTypeId<Message>());
    QCOMPARE(QByteArray(QMetaType::typeName(type)), QByteArray("Message"));
    // Signatures are normalised so that const Message & becomes Message; this is how string-based
    // SLOT(onMessage(Message)) subscriptions match a slot that takes const Message&.
    QCOMPARE(QMetaObject::normalizedType("const Message &"), QByteArray("Message"));

    Message msg(QStringLiteral("t"), 4);
    msg.insert(1, QStringLiteral("v"));
    // Boxing the message in a QVariant and unboxing it must keep it intact; since == compares only
    // the payload, topic and id are checked on their own.
    const QVariant boxed = QVariant::fromValue(msg);
    QCOMPARE(boxed.userType(), type);
    QCOMPARE(boxed.value<Message>(), msg);
    QCOMPARE(boxed.value<Message>().topic(), msg.topic());
    QCOMPARE(boxed.value<Message>().id(), msg.id());
}

QTEST_GUILESS_MAIN(TestMessage)
#include "tst_message.moc"
