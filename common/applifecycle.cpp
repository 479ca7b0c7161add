#include "applifecycle.h"

#include <QCoreApplication>
#include <QDebug>

AppLifeCycle::AppLifeCycle(QObject* parent)
    : QObject(parent)
{
}

void AppLifeCycle::setInitShowMain(bool show)
{
    m_initShowMain = show;
}

void AppLifeCycle::quit()
{
    qInfo() << "quit application.";
    // Queued so the caller (a QML handler) finishes before the loop ends.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
}

QString AppLifeCycle::getVersion() const
{
    return QStringLiteral(COUNTDOWN_VERSION);
}
