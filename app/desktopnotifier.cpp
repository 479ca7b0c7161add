/*
 * Sends each notice to the org.freedesktop.Notifications service as an asynchronous D-Bus Notify
 * call, then emits delivered with the returned id or failed with the error name. Unless
 * setConnection chose a bus first, the first notify switches to the session bus. The icon file is
 * read and scaled once, lazily, and travels with every notice as an "image-data" hint. reportOnce
 * logs only the first failure; a successful reply or a new connection lets the next failure be
 * logged again.
 */
#include "desktopnotifier.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace {
constexpr int kDefaultTimeout = -1; // the service's own choice
constexpr int kIconSize = 64;

// The "image-data" hint: (width, height, rowstride, has alpha, bits per
// sample, channels, RGBA bytes).
QDBusArgument imageData(const QImage& icon)
{
    // RGBA8888 keeps the bytes in the order the hint declares: alpha present, 8 bits per sample, 4
    // channels.
    const QImage image = icon.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument argument;
    argument.beginStructure();
    // The rowstride is the image's own bytesPerLine and the byte array is the whole buffer, so the
    // receiver steps rows by that stride.
    argument << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    argument.endStructure();
    return argument;
}
} // namespace

// A connection under a name that was never opened is not connected; m_connectionSet being false
// makes notify replace it.
DesktopNotifier::DesktopNotifier(QObject* parent)
    : QObject(parent)
    , m_connection(QStringLiteral("unset"))
{ }

void DesktopNotifier::setConnection(const QDBusConnection& connection)
{
    m_connection = connection;
    m_connectionSet = true;
    m_reported = false;
}

void DesktopNotifier::setApplication(const QString& name, const QString& iconPath)
{
    m_appName = name;
    m_iconPath = iconPath;
    // Dropping the cached icon makes the next notice load the new path.
    m_icon = QImage();
}

void DesktopNotifier::notify(const QString& title, const QString& text)
{
    // The session bus is reached only when the first notice comes, not at start.
    if (!m_connectionSet)
        setConnection(QDBusConnection::sessionBus());
    if (!m_connection.isConnected()) {
        reportOnce(QStringLiteral("no session bus"));
        return;
    }

    if (m_icon.isNull() && !m_iconPath.isEmpty()) {
        const QImage icon(m_iconPath);
        if (!icon.isNull())
            m_icon = icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Cleared even when loading failed, so an unreadable file is not retried on every notice.
        m_iconPath.clear(); // tried once
    }
    QVariantMap hints;
    if (!m_icon.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(imageData(m_icon)));
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService),
        QString::fromLatin1(kPath), QString::fromLatin1(kService), QStringLiteral("Notify"));
    // The zero asks for a new notice rather than replacing one; the empty string is the icon name
    // and the empty list the actions.
    call << m_appName << uint(0) << QString() << title << text << QStringList() << hints << kDefaultTimeout;

    // Parented to this object, so a reply that never arrives does not outlive the notifier.
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater(); // the watcher belongs to this object until then
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError()) {
            reportOnce(reply.error().name() + QLatin1Char(' ') + reply.error().message());
            emit failed(reply.error().name());
            return;
        }
        m_reported = false;
        emit delivered(reply.value());
    });
}

void DesktopNotifier::reportOnce(const QString& reason)
{
    if (m_reported)
        return;
    m_reported = true;
    qInfo().noquote() << "system notification unavailable:" << reason;
}
