#include "singleapplication.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// A message is one short line; anything longer is not from us.
constexpr int kMaxMessageBytes = 4096;
// How often the server checks that it still listens: a failed accept (no
// file descriptors left) makes QLocalServer close for good.
constexpr int kListenCheckMs = 500;

QString userKey()
{
#ifdef Q_OS_UNIX
    // The user id, not $USER: another value of the variable is still the
    // same user on the same data folder.
    const QByteArray user = QByteArray::number(qulonglong(geteuid()));
#else
    const QByteArray user = qEnvironmentVariable("USERNAME").toUtf8();
#endif
    return QString::fromLatin1(QCryptographicHash::hash(user, QCryptographicHash::Sha1).toHex().left(12));
}

#ifdef Q_OS_UNIX
// Owned by this user and closed to everyone else; a folder of ours with
// looser permissions is closed first.
bool isPrivateFolder(const QString& path)
{
    struct stat info
    {
    };
    if (path.isEmpty() || lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && chmod(QFile::encodeName(path).constData(), 0700) != 0)
        return false;
    return true;
}
#endif
} // namespace

QString SingleApplication::runtimeDir()
{
#ifdef Q_OS_WIN
    return QDir::tempPath(); // per user on Windows
#else
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    // Never a shared folder such as /tmp, where another user could take the
    // names first: a folder in the user's own cache.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/countdown-runtime");
    if (!QFileInfo::exists(own)) {
        QDir().mkpath(QFileInfo(own).path());
        mkdir(QFile::encodeName(own).constData(), 0700);
    }
    return isPrivateFolder(own) ? own : QString();
#endif
}

QString SingleApplication::serverNameFor(const QString& id)
{
#ifdef Q_OS_WIN
    return id + '_' + userKey();
#else
    const QString dir = runtimeDir();
    return dir.isEmpty() ? QString() : dir + '/' + id + '_' + userKey() + QStringLiteral(".socket");
#endif
}

SingleApplication::SingleApplication(const QString& id, int& argc, char** argv)
    : QApplication(argc, argv)
    , m_serverName(serverNameFor(id))
{
    const QString dir = runtimeDir();
    if (dir.isEmpty()) {
        qWarning() << "no private runtime folder; running without the single instance guard";
        return;
    }
    m_lockPath = dir + '/' + id + '_' + userKey() + QStringLiteral(".lock");
    m_lock.reset(new QLockFile(m_lockPath));
    // Only a dead owner makes the lock stale, never its age: a first instance
    // may run for weeks.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        startServer();
        return;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        // Inside a PID namespace the lock of a crashed instance can name a
        // live process, even this one: only an answer on the socket proves
        // a first instance.
        if (firstAnswers(kHandOverMs)) {
            m_running = true;
            return;
        }
        qWarning() << "single instance lock held but nobody answers; taking it over:" << m_lockPath;
        if (m_lock->removeStaleLockFile() && m_lock->tryLock(0)) {
            startServer();
            return;
        }
    }
    // The lock cannot be used at all (no permission, full disk): let the
    // socket decide who is first.
    qWarning() << "single instance lock unusable:" << m_lockPath;
    m_running = firstAnswers(500);
    if (!m_running)
        startServer();
}

SingleApplication::~SingleApplication()
{
    if (m_server)
        m_server->close();
}

bool SingleApplication::firstAnswers(int timeoutMs) const
{
    // The first instance listens right after taking the lock, and again
    // shortly after a failed accept: keep trying until the time-out.
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            return true;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return false;
}

void SingleApplication::startServer()
{
    // A socket file left by a killed instance would make listen() fail.
    QLocalServer::removeServer(m_serverName);
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleApplication::onNewConnection);
    }
    if (!m_listenCheck) {
        m_listenCheck = new QTimer(this);
        m_listenCheck->setInterval(kListenCheckMs);
        connect(m_listenCheck, &QTimer::timeout, this, &SingleApplication::keepListening);
        m_listenCheck->start();
    }
    if (!m_server->listen(m_serverName) && !m_listenFailing)
        qWarning() << "single instance server cannot listen:" << m_server->errorString();
}

void SingleApplication::keepListening()
{
    // QLocalServer::isListening() stays true after the accept failure that
    // closed it; its socket file is gone then.
    if (m_server->serverError() == QAbstractSocket::UnknownSocketError
        && QFileInfo::exists(m_server->fullServerName()))
        return;
    if (!m_listenFailing)
        qWarning() << "single instance server stopped listening:" << m_server->errorString()
                   << "; listening again";
    // A fresh server: the old one keeps its error. Open connections move
    // over; the old one goes before the new one listens, as closing removes
    // the socket file.
    for (QLocalSocket* socket : qAsConst(m_connections))
        socket->setParent(this);
    delete m_server;
    m_server = nullptr;
    startServer();
    m_listenFailing = m_server->serverError() != QAbstractSocket::UnknownSocketError;
}

void SingleApplication::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        m_connections.append(socket);
        while (m_connections.size() > kMaxConnections)
            m_connections.takeFirst()->abort();
        socket->setReadBufferSize(kMaxMessageBytes + 1);
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(kIdleMs);
        connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
        idle->start();
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_connections.removeOne(socket);
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
            idle->start();
            readMessages(socket);
        });
        readMessages(socket);
    }
}

void SingleApplication::readMessages(QLocalSocket* socket)
{
    QPointer<QLocalSocket> guard(socket);
    while (guard && socket->canReadLine()) {
        const QByteArray line = socket->readLine(kMaxMessageBytes + 2);
        if (line.size() > kMaxMessageBytes + 1 || !line.endsWith('\n')) {
            socket->abort();
            return;
        }
        emit messageReceived(QString::fromUtf8(line.trimmed()));
    }
    if (guard && socket->bytesAvailable() > kMaxMessageBytes)
        socket->abort();
}

bool SingleApplication::sendMessage(const QString& message, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The first instance may be between a failed accept and listening again.
    do {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    socket.write(message.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    socket.disconnectFromServer();
    return true;
}
