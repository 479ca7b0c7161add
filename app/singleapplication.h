#pragma once

#include <QApplication>
#include <QLockFile>
#include <QScopedPointer>

class QLocalServer;
class QLocalSocket;
class QTimer;

// The application object of a program that runs once per user. The first
// instance holds a lock file and listens on a local socket only the same
// user can reach, both in a folder private to the user; later instances send
// it a message and leave.
class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    // How long a later instance waits for the first one to answer; a lock
    // whose holder does not answer within it is stale.
    static constexpr int kHandOverMs = 3000;
    // Hand-over connections kept open at once; the oldest goes first.
    static constexpr int kMaxConnections = 8;
    // A connection that sends nothing for this long is dropped.
    static constexpr int kIdleMs = 5000;

    SingleApplication(const QString& id, int& argc, char** argv);
    ~SingleApplication() override;

    bool isRunning() const { return m_running; }
    bool sendMessage(const QString& message, int timeoutMs);

    QString serverName() const { return m_serverName; }
    static QString serverNameFor(const QString& id);
    // A folder only this user can use (0700, owned by the user), empty when
    // there is none.
    static QString runtimeDir();

signals:
    void messageReceived(const QString& message);

private:
    bool firstAnswers(int timeoutMs) const;
    void startServer();
    void keepListening();
    void onNewConnection();
    void readMessages(QLocalSocket* socket);

    QString m_serverName;
    QString m_lockPath;
    QScopedPointer<QLockFile> m_lock;
    QLocalServer* m_server = nullptr; // child of this
    QTimer* m_listenCheck = nullptr; // child of this
    QList<QLocalSocket*> m_connections; // children of the server, oldest first
    bool m_running = false;
    bool m_listenFailing = false; // told once until listening works again
};
