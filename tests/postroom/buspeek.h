#pragma once

#include "postroom.h"
#include "postroom_p.h"

// The bus's tables, for checking that nothing is left behind.
inline PostroomPrivate* busTables(Postroom* bus)
{
    return static_cast<PostroomPrivate*>(QObjectPrivate::get(bus));
}

inline int receiverEntries(Postroom* bus)
{
    return busTables(bus)->subscribersByReceiver.size();
}

inline int topicEntries(Postroom* bus)
{
    return busTables(bus)->subscribersByTopic.size();
}
