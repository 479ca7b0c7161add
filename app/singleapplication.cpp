#include "singleapplication.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {
// A message is one short line; anything longer is not from us.
constexpr int kMaxMessageBytes = 4096;

QString userKey()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    return QString::fromLatin1(
        QCryptographicHash::hash(user.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

QString runtimeDir()
{
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    // Private to the user (0700), so the socket and lock are too.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
#endif
}
} // namespace

QString SingleApplication::serverNameFor(const QString& id)
{
#ifdef Q_OS_WIN
    return id + '_' + userKey();
#else
    return runtimeDir() + '/' + id + '_' + userKey() + QStringLiteral(".socket");
#endif
}

SingleApplication::SingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv)
    , m_serverName(serverNameFor(id))
    , m_lockPath(runtimeDir() + '/' + id + '_' + userKey() + QStringLiteral(".lock"))
    , m_lock(new QLockFile(m_lockPath))
{
    // Only a dead owner makes the lock stale, never its age: a first instance
    // may run for weeks.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        startServer();
        return;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_running = true;
        return;
    }
    // The lock cannot be used at all (no permission, full disk): let the
    // socket decide who is first.
    qWarning() << "single instance lock unusable:" << m_lockPath;
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    m_running = probe.waitForConnected(500);
    if (!m_running)
        startServer();
}

SingleApplication::~SingleApplication()
{
    if (m_server)
        m_server->close();
}

void SingleApplication::startServer()
{
    // A socket file left by a killed instance would make listen() fail.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        qWarning() << "single instance server cannot listen:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleApplication::onNewConnection);
}

void SingleApplication::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().trimmed();
                emit messageReceived(QString::fromUtf8(line));
            }
            if (socket->bytesAvailable() > kMaxMessageBytes)
                socket->abort();
        });
    }
}

bool SingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(message.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    socket.disconnectFromServer();
    return true;
}
