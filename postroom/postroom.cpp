/*
 * The public face of the bus: every call goes to PostroomPrivate through Q_D, which keeps the
 * subscription tables.
 */
#include "postroom.h"
#include "postroom_p.h"

Postroom::Postroom(QObject* parent)
    : QObject(*new PostroomPrivate, parent)
{
    // Needed for queued connections and string-based connects.
    qRegisterMetaType<Message>("Message");
}

Postroom::~Postroom()
{
    Q_D(Postroom);
    // Clears both subscription tables, dropping the bus's entries for every subscriber when the
    // bus goes away.
    d->releaseAll();
}

bool Postroom::subscribeMessageWithSlot(
    const QString& topic, const QObject* receiver, const char* slot, Qt::ConnectionType type)
{
    Q_D(Postroom);
    return d->subscribe(topic, receiver, slot, type);
}

void Postroom::unsubscribeMessageWithSlot(const QString& topic, const QObject* receiver, const char* slot)
{
    Q_D(Postroom);
    d->unsubscribe(topic, receiver, slot);
}

bool Postroom::sendMessage(const Message& msg)
{
    Q_D(Postroom);
    return d->send(msg);
}
