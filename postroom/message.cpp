/*
 * Implements Message: the payload lives in the inherited map, which copies and moves along with
 * the topic and the id, so a message travels whole through signals.
 */
#include "message.h"

#include <utility>

Message::Message() = default;

Message::Message(const QString& topic, int id)
    : m_topic(topic)
    , m_id(id)
{ }

Message::Message(const Message& other) = default;

// The map and topic are moved; the plain int id is just copied.
Message::Message(Message&& other) noexcept
    : QMap<int, QVariant>(std::move(other))
    , m_topic(std::move(other.m_topic))
    , m_id(other.m_id)
{ }

Message& Message::operator=(const Message& other) = default;

Message& Message::operator=(Message&& other) noexcept
{
    QMap<int, QVariant>::operator=(std::move(other));
    m_topic = std::move(other.m_topic);
    m_id = other.m_id;
    return *this;
}

Message::~Message() = default;

QString Message::topic() const
{
    return m_topic;
}

int Message::id() const
{
    return m_id;
}
