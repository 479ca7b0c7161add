/*
 * Hands out process-wide shared objects. settings() builds one Settings at
 * Settings::defaultFilePath() on its first call and returns that same object afterwards; init()
 * records the product id once and warns on later calls.
 */
#include "objectpool.h"

#include "settings.h"

#include <QDebug>

ObjectPool* ObjectPool::instance()
{
    static ObjectPool pool;
    return &pool;
}

void ObjectPool::init(const QString& productId)
{
    if (m_initialized) {
        qWarning() << "object pool already initialised";
        return;
    }
    m_productId = productId;
    m_initialized = true;
}

QSharedPointer<Settings> ObjectPool::settings()
{
    if (!m_settings)
        m_settings = QSharedPointer<Settings>::create(Settings::defaultFilePath());
    return m_settings;
}
