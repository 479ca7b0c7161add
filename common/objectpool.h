#pragma once

#include <QSharedPointer>
#include <QString>

class Settings;

// Process-wide holder of the shared library objects. settings() works before
// init(), because stores read the first-run flag while they are constructed.
class ObjectPool
{
public:
    static ObjectPool* instance();

    void init(const QString& productId);
    QString productId() const { return m_productId; }
    bool isInitialized() const { return m_initialized; }

    QSharedPointer<Settings> settings();

private:
    ObjectPool() = default;

    QString m_productId;
    bool m_initialized = false;
    QSharedPointer<Settings> m_settings;
};
