/*
 * Holds one subscription's topic, slot and a guarded pointer to the receiver; messageReceived
 * re-emits the message as messageReady.
 */
#include "messagesubscriber.h"

MessageSubscriber::MessageSubscriber(const QString& topic, const QString& slot, const QObject* receiver)
    : m_topic(topic)
    , m_slot(slot)
    , m_receiver(receiver)
{ }

MessageSubscriber::~MessageSubscriber() = default;

QString MessageSubscriber::topic() const
{
    return m_topic;
}

QString MessageSubscriber::slot() const
{
    return m_slot;
}

const QObject* MessageSubscriber::receiver() const
{
    return m_receiver.data();
}

// messageReady is what the bus connects to the receiver's slot, with the caller's connection type.
void MessageSubscriber::messageReceived(const Message& msg)
{
    Q_EMIT messageReady(msg);
}
