/*
 * Tests the Postroom bus, which ties a receiver's slot or signal to a topic by its SLOT() or
 * SIGNAL() text, delivers each sent message to that topic's subscribers and drops subscriptions on
 * request. Results are checked through the bus's two private tables, one keyed by receiver and one
 * by topic, and through the count of destroyed() connections on the receiver, so a failed or
 * undone subscription can be seen to leave nothing behind. Rejected calls must also stay silent,
 * which a temporary message handler counts. Delivery is either direct, inside sendMessage, or
 * queued, carrying the message as it was when sent.
 */
#include "buspeek.h"
#include "message.h"
#include "postroom.h"
#include "receiver.h"

#include <QtTest/QtTest>

namespace {

const QString kTopic = QStringLiteral("news");

// Two fields go in, so message comparisons cover the content and not just topic and id.
Message sample(const QString& topic = kTopic, int id = 1)
{
    Message msg(topic, id);
    msg.insert(1, QStringLiteral("payload"));
    msg.insert(2, 42);
    return msg;
}

// Shared by countWarnings and rejectedSubscription; reset to zero before each counted call.
int warnings = 0;
// Holds the handler that was active before, so counted messages are still passed on and the
// original can be put back afterwards.
QtMessageHandler previousHandler = nullptr;

// Warning, critical and fatal messages count; debug and info messages do not.
void countWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
    previousHandler(type, context, text);
}

} // namespace

class TestBus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void subscribeAndSend();
    void rejectedSubscription_data();
    void rejectedSubscription();
    void duplicateSubscription_data();
    void duplicateSubscription();
    void twoSlotsOfOneReceiver();
    void topicsAreSeparate();
    void defaultMessageReachesNobody();
    void slotWithoutArguments();
    void relayToSignal();
    void unsubscribe();
    void unsubscribeLeavesOthers_data();
    void unsubscribeLeavesOthers();
    void unsubscribeKeepsOtherReceiversOfSameSlot();
    void resubscribeWatchesReceiverOnce();
    void directDeliveryHappensInsideSend();
    void queuedDeliveryCarriesACopy();
};

void TestBus::subscribeAndSend()
{
    Postroom bus;
    Receiver receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
    // One accepted subscription makes exactly one entry in each table.
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);

    const Message msg = sample();
    // Returns true here because a subscriber exists; the cases below that expect false are topics
    // nobody subscribed to.
    QVERIFY(bus.sendMessage(msg));
    QCOMPARE(receiver.received.size(), 1);
    QCOMPARE(receiver.received.first(), msg);
}

void TestBus::rejectedSubscription_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("nullReceiver");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<bool>("nullSlot");

    // Each row breaks one part of an otherwise valid call. Qt's SLOT() puts a '1' code before the
    // signature and SIGNAL() a '2', so the rows try the code alone, the signature without the code
    // and the code without an argument list.
    const QByteArray good = SLOT(onMessage(Message));
    QTest::newRow("empty topic") << QString() << false << good << false;
    QTest::newRow("null receiver") << kTopic << true << good << false;
    QTest::newRow("null slot") << kTopic << false << QByteArray() << true;
    QTest::newRow("empty slot") << kTopic << false << QByteArray("") << false;
    QTest::newRow("method code only") << kTopic << false << QByteArray("1") << false;
    QTest::newRow("without SLOT()") << kTopic << false << QByteArray("onMessage(Message)") << false;
    QTest::newRow("no argument list") << kTopic << false << QByteArray("1onMessage") << false;
    QTest::newRow("unknown slot") << kTopic << false << QByteArray(SLOT(noSuchSlot(Message))) << false;
    // The slot exists but cannot take a Message, so it is refused rather than connected with a
    // mismatch.
    QTest::newRow("wrong argument type") << kTopic << false << QByteArray(SLOT(onNumber(int))) << false;
    QTest::newRow("too many arguments") << kTopic << false << QByteArray(SLOT(onTwo(Message, int))) << false;
    // The member is a signal, so with the slot code it is refused, while relayToSignal accepts it
    // under SIGNAL().
    QTest::newRow("signal named as slot") << kTopic << false << QByteArray(SLOT(relayed(Message))) << false;
}

void TestBus::rejectedSubscription()
{
    QFETCH(QString, topic);
    QFETCH(bool, nullReceiver);
    QFETCH(QByteArray, slot);
    QFETCH(bool, nullSlot);

    Postroom bus;
    Receiver receiver;
    warnings = 0;
    // The handler is installed only around the subscribe call, so messages from the rest of the
    // test are not counted.
    previousHandler = qInstallMessageHandler(countWarnings);
    const bool subscribed = bus.subscribeMessageWithSlot(topic, nullReceiver ? nullptr : &receiver,
        nullSlot ? nullptr : slot.constData(), Qt::DirectConnection);
    qInstallMessageHandler(previousHandler);

    QVERIFY(!subscribed);
    // A refused subscription is reported by the return value alone, never by a warning.
    QCOMPARE(warnings, 0);
    QCOMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
    // No destroyed() connection is made either, so a failed call leaves nothing on the receiver.
    QCOMPARE(receiver.destroyedWatchers(), 0);
    // With the "empty topic" row this sends a message whose topic is empty, which must reach
    // nobody.
    QVERIFY(!bus.sendMessage(sample(topic)));
    QVERIFY(receiver.received.isEmpty());
}

void TestBus::duplicateSubscription_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");

    // Both texts in each row name the same slot once normalized: a const reference and extra
    // spaces reduce to the same signature, so the second call is a duplicate.
    QTest::newRow("same text") << QByteArray(SLOT(onMessage(Message)))
                               << QByteArray(SLOT(onMessage(Message)));
    QTest::newRow("const reference") << QByteArray(SLOT(onMessage(Message)))
                                     << QByteArray(SLOT(onMessage(const Message&)));
    QTest::newRow("odd spacing") << QByteArray(SLOT(onMessage(const Message&)))
                                 << QByteArray("1onMessage( const  Message & )");
}

void TestBus::duplicateSubscription()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);

    Postroom bus;
    Receiver receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, first.constData(), Qt::DirectConnection));
    // The duplicate is refused and the tables stay at one entry each, so the message is delivered
    // once, not twice.
    QVERIFY(!bus.subscribeMessageWithSlot(kTopic, &receiver, second.constData(), Qt::DirectConnection));
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);

    QVERIFY(bus.sendMessage(sample()));
    QCOMPARE(receiver.received.size(), 1);
}

void TestBus::twoSlotsOfOneReceiver()
{
    Postroom bus;
    Receiver receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
    // Two slots of one receiver are separate subscriptions, and both get the same message.
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onOther(Message)), Qt::DirectConnection));

    const Message msg = sample();
    QVERIFY(bus.sendMessage(msg));
    QCOMPARE(receiver.received, QList<Message> { msg });
    QCOMPARE(receiver.others, QList<Message> { msg });
}

void TestBus::topicsAreSeparate()
{
    Postroom bus;
    Receiver news;
    Receiver weather;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &news, SLOT(onMessage(Message)), Qt::DirectConnection));
    QVERIFY(bus.subscribeMessageWithSlot(
        QStringLiteral("weather"), &weather, SLOT(onMessage(Message)), Qt::DirectConnection));

    QVERIFY(bus.sendMessage(sample(QStringLiteral("weather"))));
    // Topics match exactly, so "News" finds no subscriber of "news" and the send returns false.
    QVERIFY(!bus.sendMessage(sample(QStringLiteral("News"))));
    QVERIFY(news.received.isEmpty());
    QCOMPARE(weather.received.size(), 1);
    QCOMPARE(weather.received.first().topic(), QStringLiteral("weather"));
}

void TestBus::defaultMessageReachesNobody()
{
    Postroom bus;
    Receiver receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
    // An empty topic can never be subscribed, so a default-constructed message has nobody to
    // reach.
    QVERIFY(
        !bus.subscribeMessageWithSlot(QString(), &receiver, SLOT(onOther(Message)), Qt::DirectConnection));

    QVERIFY(!bus.sendMessage(Message()));
    QVERIFY(receiver.received.isEmpty());
    QVERIFY(receiver.others.isEmpty());
}

void TestBus::slotWithoutArguments()
{
    Postroom bus;
    Receiver receiver;
    // A slot with no arguments is accepted; the message is dropped and only the call happens, once
    // per send.
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onPing()), Qt::DirectConnection));
    QVERIFY(bus.sendMessage(sample()));
    QVERIFY(bus.sendMessage(sample()));
    QCOMPARE(receiver.pings, 2);
}

void TestBus::relayToSignal()
{
    Postroom bus;
    Receiver receiver;
    QSignalSpy spy(&receiver, &Receiver::relayed);
    // A signal may stand in for a slot, so the bus re-emits each message from the receiver, in
    // send order.
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SIGNAL(relayed(Message)), Qt::DirectConnection));

    const Message first = sample(kTopic, 1);
    const Message second = sample(kTopic, 2);
    QVERIFY(bus.sendMessage(first));
    QVERIFY(bus.sendMessage(second));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).value<Message>(), first);
    QCOMPARE(spy.at(1).at(0).value<Message>(), second);
}

void TestBus::unsubscribe()
{
    Postroom bus;
    Receiver receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
    // Any spelling of the slot names the same subscription.
    bus.unsubscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(const Message&)));

    QCOMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
    QVERIFY(!bus.sendMessage(sample()));
    QVERIFY(receiver.received.isEmpty());
}

void TestBus::unsubscribeLeavesOthers_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("otherReceiver");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<bool>("nullSlot");

    const QByteArray good = SLOT(onMessage(Message));
    // Each row is an unsubscribe that differs from the one subscription in a single part; none of
    // them may remove it.
    QTest::newRow("empty topic") << QString() << false << good << false;
    QTest::newRow("null receiver") << kTopic << true << good << false;
    QTest::newRow("null slot") << kTopic << false << QByteArray() << true;
    QTest::newRow("empty slot") << kTopic << false << QByteArray("") << false;
    QTest::newRow("other topic") << QStringLiteral("weather") << false << good << false;
    QTest::newRow("other slot") << kTopic << false << QByteArray(SLOT(onOther(Message))) << false;
    // Text without the slot code does not match the stored subscription, even though the signature
    // is the same.
    QTest::newRow("without SLOT()") << kTopic << false << QByteArray("onMessage(Message)") << false;
}

void TestBus::unsubscribeLeavesOthers()
{
    QFETCH(QString, topic);
    QFETCH(bool, otherReceiver);
    QFETCH(QByteArray, slot);
    QFETCH(bool, nullSlot);

    Postroom bus;
    Receiver receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
    bus.unsubscribeMessageWithSlot(
        topic, otherReceiver ? nullptr : &receiver, nullSlot ? nullptr : slot.constData());

    // The subscription is untouched: both tables still hold one entry and the message still
    // arrives.
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);
    QVERIFY(bus.sendMessage(sample()));
    QCOMPARE(receiver.received.size(), 1);
}

void TestBus::unsubscribeKeepsOtherReceiversOfSameSlot()
{
    Postroom bus;
    Receiver leaving;
    Receiver staying;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &leaving, SLOT(onMessage(Message)), Qt::DirectConnection));
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &staying, SLOT(onMessage(Message)), Qt::DirectConnection));

    // Removal is per receiver: the other receiver of the same topic and slot keeps its
    // subscription and its entries.
    bus.unsubscribeMessageWithSlot(kTopic, &leaving, SLOT(onMessage(Message)));
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);

    QVERIFY(bus.sendMessage(sample()));
    QVERIFY(leaving.received.isEmpty());
    QCOMPARE(staying.received.size(), 1);
}

void TestBus::resubscribeWatchesReceiverOnce()
{
    Postroom bus;
    Receiver receiver;
    // Over 50 rounds of two subscriptions and two removals, the receiver is watched by exactly one
    // destroyed() connection while any subscription remains and by none after the last is gone, so
    // connections neither pile up nor leak.
    for (int round = 0; round < 50; ++round) {
        QVERIFY(
            bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
        QVERIFY(bus.subscribeMessageWithSlot(
            QStringLiteral("weather"), &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
        QCOMPARE(receiver.destroyedWatchers(), 1);
        bus.unsubscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)));
        QCOMPARE(receiver.destroyedWatchers(), 1);
        bus.unsubscribeMessageWithSlot(QStringLiteral("weather"), &receiver, SLOT(onMessage(Message)));
        QCOMPARE(receiver.destroyedWatchers(), 0);
    }
    // After all the rounds, subscribing again still works and delivers once.
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
    QVERIFY(bus.sendMessage(sample()));
    QCOMPARE(receiver.received.size(), 1);
}

void TestBus::directDeliveryHappensInsideSend()
{
    Postroom bus;
    Receiver receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::DirectConnection));
    // With a direct connection the slot has run before sendMessage returns, so the count is
    // already up to date on the next line.
    QVERIFY(bus.sendMessage(sample(kTopic, 1)));
    QCOMPARE(receiver.received.size(), 1);
    QVERIFY(bus.sendMessage(sample(kTopic, 2)));
    QCOMPARE(receiver.received.size(), 2);
    QCOMPARE(receiver.received.at(1).id(), 2);
}

void TestBus::queuedDeliveryCarriesACopy()
{
    Postroom bus;
    Receiver receiver;
    // Queued delivery waits for the event loop, even though the receiver lives in this thread.
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, &receiver, SLOT(onMessage(Message)), Qt::QueuedConnection));

    Message msg = sample();
    const Message sent = msg;
    QVERIFY(bus.sendMessage(msg));
    // Changing the local message after sending must not reach the receiver, which gets the message
    // as sent.
    msg.insert(1, QStringLiteral("changed after sending"));
    QVERIFY(receiver.received.isEmpty());

    // QTRY_COMPARE runs the event loop until the queued call arrives or the wait times out.
    QTRY_COMPARE(receiver.received.size(), 1);
    QCOMPARE(receiver.received.first(), sent);
}

// The bus tests need an event loop for queued delivery but no widgets, so the GUI-less main is
// enough.
QTEST_GUILESS_MAIN(TestBus)
#include "tst_bus.moc"
