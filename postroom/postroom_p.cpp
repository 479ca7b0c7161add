#include "postroom_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>

namespace {

// The method code the SLOT() and SIGNAL() macros put in front of a signature.
bool hasMethodCode(const char* member)
{
    return member[0] - '0' == QSLOT_CODE || member[0] - '0' == QSIGNAL_CODE;
}

// Method code followed by the normalized signature, so that differently
// spelled forms of one slot are one subscription. Empty if unusable.
QByteArray normalizedMember(const char* member)
{
    if (!member || !hasMethodCode(member) || member[1] == '\0')
        return QByteArray();
    return member[0] + QMetaObject::normalizedSignature(member + 1);
}

// Checked up front so bad input fails quietly and leaves nothing behind.
bool canConnect(const QObject* receiver, const QByteArray& member)
{
    const QByteArray signature = member.mid(1);
    const QMetaObject* meta = receiver->metaObject();
    const int index
        = member.at(0) - '0' == QSLOT_CODE ? meta->indexOfSlot(signature) : meta->indexOfSignal(signature);
    if (index < 0)
        return false;
    static const QByteArray ready
        = QMetaMethod::fromSignal(&MessageSubscriber::messageReady).methodSignature();
    return QMetaObject::checkConnectArgs(ready.constData(), signature.constData());
}

bool isAmong(
    const PostroomPrivate::SubscriberWeakRef& ref, const QList<PostroomPrivate::SubscriberRef>& subscribers)
{
    for (const auto& subscriber : subscribers) {
        if (ref == subscriber)
            return true;
    }
    return false;
}

} // namespace

bool PostroomPrivate::subscribe(
    const QString& topic, const QObject* receiver, const char* slot, Qt::ConnectionType type)
{
    if (topic.isEmpty() || !receiver)
        return false;
    const QByteArray member = normalizedMember(slot);
    if (member.isEmpty() || !canConnect(receiver, member))
        return false;
    const QString slotName = QString::fromUtf8(member);

    forgetDestroyedReceiver(receiver);
    for (auto it = subscribersByReceiver.constFind(receiver);
         it != subscribersByReceiver.cend() && it.key() == receiver; ++it) {
        if ((*it)->topic() == topic && (*it)->slot() == slotName)
            return false;
    }

    auto subscriber = SubscriberRef::create(topic, slotName, receiver);
    const QByteArray connectMember = slotName.toUtf8();
    if (!QObject::connect(
            subscriber.data(), SIGNAL(messageReady(Message)), receiver, connectMember.constData(), type)) {
        return false;
    }
    if (!subscribersByReceiver.contains(receiver))
        watchReceiver(receiver);
    subscribersByReceiver.insert(receiver, subscriber);
    subscribersByTopic.insert(topic, subscriber.toWeakRef());
    return true;
}

void PostroomPrivate::unsubscribe(const QString& topic, const QObject* receiver, const char* slot)
{
    if (topic.isEmpty() || !receiver)
        return;
    const QByteArray member = normalizedMember(slot);
    if (member.isEmpty())
        return;
    const QString slotName = QString::fromUtf8(member);

    // Held until both tables agree; a subscriber in the middle of a delivery
    // stays alive through the sender's own reference.
    QList<SubscriberRef> removed;
    auto it = subscribersByReceiver.find(receiver);
    while (it != subscribersByReceiver.end() && it.key() == receiver) {
        if ((*it)->topic() == topic && (*it)->slot() == slotName) {
            removed.append(*it);
            it = subscribersByReceiver.erase(it);
        } else {
            ++it;
        }
    }
    purgeTopic(topic, removed);
    if (!removed.isEmpty() && !subscribersByReceiver.contains(receiver))
        unwatchReceiver(receiver);
}

bool PostroomPrivate::send(const Message& msg)
{
    Q_Q(Postroom);
    const QString topic = msg.topic();
    // A copy: slots may subscribe, unsubscribe or destroy receivers meanwhile.
    // A vector, not values(): a QList would allocate a node per entry.
    QVector<SubscriberWeakRef> targets;
    for (auto it = subscribersByTopic.constFind(topic); it != subscribersByTopic.cend() && it.key() == topic;
         ++it) {
        targets.append(*it);
    }
    if (targets.isEmpty())
        return false;

    // A slot may even delete the bus; then nothing of it may be touched.
    const QPointer<Postroom> bus(q);
    bool delivered = false;
    for (const auto& target : targets) {
        const SubscriberRef subscriber = target.toStrongRef();
        if (!subscriber) {
            subscribersByTopic.remove(topic, target);
            continue;
        }
        // Its receiver died in another thread; the clean-up is on its way.
        if (!subscriber->receiver())
            continue;
        subscriber->messageReceived(msg);
        delivered = true;
        if (!bus)
            break;
    }
    return delivered;
}

void PostroomPrivate::forgetDestroyedReceiver(const QObject* receiver)
{
    // Only entries whose receiver is really gone: when the notice comes
    // queued from another thread, a new object may already use the address.
    QList<SubscriberRef> removed;
    QSet<QString> topics;
    auto it = subscribersByReceiver.find(receiver);
    while (it != subscribersByReceiver.end() && it.key() == receiver) {
        if (!(*it)->receiver()) {
            removed.append(*it);
            topics.insert((*it)->topic());
            it = subscribersByReceiver.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString& topic : qAsConst(topics))
        purgeTopic(topic, removed);
}

void PostroomPrivate::releaseAll()
{
    subscribersByTopic.clear();
    subscribersByReceiver.clear();
}

void PostroomPrivate::purgeTopic(const QString& topic, const QList<SubscriberRef>& removed)
{
    // Only this receiver's entries and dead ones: another receiver may use
    // the same slot name on the same topic.
    auto it = subscribersByTopic.find(topic);
    while (it != subscribersByTopic.end() && it.key() == topic) {
        if (it->isNull() || isAmong(*it, removed))
            it = subscribersByTopic.erase(it);
        else
            ++it;
    }
}

void PostroomPrivate::watchReceiver(const QObject* receiver)
{
    Q_Q(Postroom);
    // The bus as context: no clean-up after the bus is gone, and a receiver
    // dying in another thread is cleaned up in the bus's thread.
    QObject::connect(
        receiver, &QObject::destroyed, q, [this, receiver] { forgetDestroyedReceiver(receiver); });
}

void PostroomPrivate::unwatchReceiver(const QObject* receiver)
{
    Q_Q(Postroom);
    QObject::disconnect(receiver, &QObject::destroyed, q, nullptr);
}
