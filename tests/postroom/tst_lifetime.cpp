/*
 * Checks that a Postroom bus drops subscriptions when their receiver or the bus itself is
 * destroyed, including when a slot deletes, unsubscribes or subscribes something while a message
 * is being delivered. Each test builds its own bus, subscribes Receiver objects with the subscribe
 * helper, sends messages, and then checks two things: what the receivers recorded, and the bus's
 * bookkeeping as read by receiverEntries and topicEntries. A receiver's action runs when a message
 * reaches it, and the tests use this to cause re-entrant changes in the middle of a delivery.
 * QPointer watches show whether a deleted object is really gone.
 */
#include "buspeek.h"
#include "message.h"
#include "postroom.h"
#include "receiver.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Topic used by every subscription and message here unless a test names another one.
const QString kTopic = QStringLiteral("news");

// Uses a direct connection, so the slot, and with it any action, runs inside sendMessage, and its
// effects are visible as soon as sendMessage returns; returns the bus's own success result.
bool subscribe(Postroom* bus, Receiver* receiver, const char* slot = SLOT(onMessage(Message)),
    const QString& topic = kTopic)
{
    return bus->subscribeMessageWithSlot(topic, receiver, slot, Qt::DirectConnection);
}

} // namespace

// Subscriptions end with their receiver or their bus, also when this
// happens in the middle of a delivery.
class TestLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void destroyedReceiverLeavesNoEntries();
    void destroyedReceiverSparesOthers();
    void slotDeletesItsOwnReceiver();
    void slotDeletesAnotherReceiver();
    void slotUnsubscribesItself();
    void slotUnsubscribesAnother();
    void slotSubscribesDuringDelivery();
    void receiverDeletedWithDeliveryQueued();
    void busDestroyedBeforeReceivers();
    void slotDeletesTheBus();
};

// One receiver has three subscriptions: two slots on the default topic and one on weather, giving
// three receiver entries. Deleting the receiver must clear all of them and leave both topics
// without a subscriber.
void TestLifetime::destroyedReceiverLeavesNoEntries()
{
    Postroom bus;
    auto* receiver = new Receiver;
    QVERIFY(subscribe(&bus, receiver));
    QVERIFY(subscribe(&bus, receiver, SLOT(onOther(Message))));
    QVERIFY(subscribe(&bus, receiver, SLOT(onMessage(Message)), QStringLiteral("weather")));
    QCOMPARE(receiverEntries(&bus), 3);

    delete receiver;
    QCOMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
    // As in slotUnsubscribesItself, the bus answers false once a topic has no subscriber left.
    QVERIFY(!bus.sendMessage(Message(kTopic)));
    QVERIFY(!bus.sendMessage(Message(QStringLiteral("weather"))));
}

// Only the deleted receiver's entry goes: one receiver entry and one topic entry remain, and the
// surviving receiver still gets the message.
void TestLifetime::destroyedReceiverSparesOthers()
{
    Postroom bus;
    auto* leaving = new Receiver;
    Receiver staying;
    QVERIFY(subscribe(&bus, leaving));
    QVERIFY(subscribe(&bus, &staying));

    delete leaving;
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);
    QVERIFY(bus.sendMessage(Message(kTopic)));
    QCOMPARE(staying.received.size(), 1);
}

// The doomed receiver deletes itself in the first of its two slots on the topic. The bus must not
// go on to call its second slot on a freed object, must still reach the bystander, and must keep
// only the bystander's entry.
void TestLifetime::slotDeletesItsOwnReceiver()
{
    Postroom bus;
    auto* doomed = new Receiver;
    QPointer<Receiver> watch(doomed);
    Receiver bystander;
    // The action is passed the receiver itself, so this deletes the object whose slot is running
    // at that moment.
    doomed->action = [](Receiver* self, const Message&) { delete self; };
    QVERIFY(subscribe(&bus, doomed));
    QVERIFY(subscribe(&bus, doomed, SLOT(onOther(Message))));
    QVERIFY(subscribe(&bus, &bystander));

    QVERIFY(bus.sendMessage(Message(kTopic, 1)));
    QVERIFY(watch.isNull());
    QCOMPARE(bystander.received.size(), 1);
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);

    // A second message shows that the bus still delivers normally after a deletion in the middle
    // of a delivery.
    QVERIFY(bus.sendMessage(Message(kTopic, 2)));
    QCOMPARE(bystander.received.size(), 2);
}

void TestLifetime::slotDeletesAnotherReceiver()
{
    Postroom bus;
    Receiver killer;
    auto* victim = new Receiver;
    QPointer<Receiver> watch(victim);
    // Deleting through the QPointer matters on the second message: the victim is already gone,
    // data() yields null, and deleting null does nothing.
    killer.action = [&watch](Receiver*, const Message&) { delete watch.data(); };
    QVERIFY(subscribe(&bus, &killer));
    QVERIFY(subscribe(&bus, victim));

    // Whichever runs first, the victim is never called once deleted (ASan
    // would report it) and its entries go.
    QVERIFY(bus.sendMessage(Message(kTopic, 1)));
    QVERIFY(watch.isNull());
    QCOMPARE(killer.received.size(), 1);
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);

    // The killer's action runs again but has nothing left to delete.
    QVERIFY(bus.sendMessage(Message(kTopic, 2)));
    QCOMPARE(killer.received.size(), 2);
}

void TestLifetime::slotUnsubscribesItself()
{
    Postroom bus;
    Receiver receiver;
    // Removes the very subscription whose slot is running; the message being delivered still
    // counts, but the next send finds no subscriber and records nothing.
    receiver.action = [&bus](Receiver* self, const Message&) {
        bus.unsubscribeMessageWithSlot(kTopic, self, SLOT(onMessage(Message)));
    };
    QVERIFY(subscribe(&bus, &receiver));

    QVERIFY(bus.sendMessage(Message(kTopic, 1)));
    QCOMPARE(receiver.received.size(), 1);
    QCOMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
    QVERIFY(!bus.sendMessage(Message(kTopic, 2)));
    QCOMPARE(receiver.received.size(), 1);
}

void TestLifetime::slotUnsubscribesAnother()
{
    Postroom bus;
    Receiver first;
    Receiver second;
    const auto dropOther = [&](Receiver* self, const Message&) {
        // Both receivers share this callback; it picks whichever receiver is not self and removes
        // that one's onMessage subscription.
        Receiver* other = self == &first ? &second : &first;
        bus.unsubscribeMessageWithSlot(kTopic, other, SLOT(onMessage(Message)));
    };
    first.action = dropOther;
    second.action = dropOther;
    QVERIFY(subscribe(&bus, &first));
    QVERIFY(subscribe(&bus, &second));

    // The one that runs first drops the other before its turn.
    QVERIFY(bus.sendMessage(Message(kTopic)));
    // Exactly one slot ran, whichever came first; the other receiver was removed before its turn
    // and was never called.
    QCOMPARE(first.received.size() + second.received.size(), 1);
    QCOMPARE(receiverEntries(&bus), 1);
    QCOMPARE(topicEntries(&bus), 1);
}

void TestLifetime::slotSubscribesDuringDelivery()
{
    Postroom bus;
    Receiver existing;
    Receiver newcomer;
    // Adds a second receiver and a second slot of existing's own while existing is being delivered
    // to.
    existing.action = [&](Receiver* self, const Message&) {
        subscribe(&bus, &newcomer);
        subscribe(&bus, self, SLOT(onOther(Message)));
    };
    QVERIFY(subscribe(&bus, &existing));

    // Joining during a delivery counts from the next message on.
    QVERIFY(bus.sendMessage(Message(kTopic, 1)));
    // Neither new subscription is called for message 1, and existing's own onOther records nothing
    // yet.
    QCOMPARE(existing.received.size(), 1);
    QVERIFY(existing.others.isEmpty());
    QVERIFY(newcomer.received.isEmpty());

    // Message 2 reaches all three, and existing's action runs again with the same two subscribe
    // calls; the counts still stay at three, so the test expects a repeated receiver and slot pair
    // to add no entry.
    QVERIFY(bus.sendMessage(Message(kTopic, 2)));
    QCOMPARE(existing.received.size(), 2);
    QCOMPARE(existing.others.size(), 1);
    QCOMPARE(newcomer.received.size(), 1);
    QCOMPARE(receiverEntries(&bus), 3);
    QCOMPARE(topicEntries(&bus), 3);
}

// With a queued connection sendMessage only posts the call. The receiver is deleted before posted
// events run, so the pending delivery is flushed after it is gone, and its entries must still be
// removed.
void TestLifetime::receiverDeletedWithDeliveryQueued()
{
    Postroom bus;
    auto* receiver = new Receiver;
    QVERIFY(bus.subscribeMessageWithSlot(kTopic, receiver, SLOT(onMessage(Message)), Qt::QueuedConnection));
    QVERIFY(bus.sendMessage(Message(kTopic)));

    delete receiver;
    QCoreApplication::sendPostedEvents();
    QCOMPARE(receiverEntries(&bus), 0);
    QCOMPARE(topicEntries(&bus), 0);
}

// The test expects destroyedWatchers() to read 1 while the bus holds the receiver and 0 once the
// bus is destroyed, so a receiver that outlives the bus keeps nothing from it. Deleting the other
// receiver afterwards must not touch the freed bus.
void TestLifetime::busDestroyedBeforeReceivers()
{
    auto bus = std::make_unique<Postroom>();
    Receiver receiver;
    auto* other = new Receiver;
    QVERIFY(subscribe(bus.get(), &receiver));
    QVERIFY(subscribe(bus.get(), other));
    QCOMPARE(receiver.destroyedWatchers(), 1);

    bus.reset();
    QCOMPARE(receiver.destroyedWatchers(), 0);
    delete other;
    QVERIFY(receiver.received.isEmpty());
}

void TestLifetime::slotDeletesTheBus()
{
    auto* bus = new Postroom;
    QPointer<Postroom> watch(bus);
    Receiver first;
    Receiver second;
    // Whichever slot runs first deletes the bus from inside its own sendMessage; if a second slot
    // ever ran, the QPointer would already be null and nothing would be deleted twice.
    const auto dropBus = [&watch](Receiver*, const Message&) { delete watch.data(); };
    first.action = dropBus;
    second.action = dropBus;
    QVERIFY(subscribe(bus, &first));
    QVERIFY(subscribe(bus, &second));

    // sendMessage still reports true although the bus was destroyed during the call.
    QVERIFY(bus->sendMessage(Message(kTopic)));
    QVERIFY(watch.isNull());
    // Delivery stops once the bus is gone, so exactly one receiver recorded the message, and
    // neither keeps a destroyedWatchers link.
    QCOMPARE(first.received.size() + second.received.size(), 1);
    QCOMPARE(first.destroyedWatchers() + second.destroyedWatchers(), 0);
}

// QTEST_GUILESS_MAIN sets up a QCoreApplication, which gives the event loop that queued deliveries
// and sendPostedEvents need.
QTEST_GUILESS_MAIN(TestLifetime)
#include "tst_lifetime.moc"
