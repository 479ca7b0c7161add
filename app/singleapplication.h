#pragma once

#include <QApplication>
#include <QLockFile>
#include <QScopedPointer>

class QLocalServer;

// The application object of a program that runs once per user. The first
// instance holds a lock file and listens on a local socket only the same
// user can reach; later instances send it a message and leave.
class SingleApplication : public QApplication
{
    Q_OBJECT
public:
    SingleApplication(const QString& id, int& argc, char** argv);
    ~SingleApplication() override;

    bool isRunning() const { return m_running; }
    bool sendMessage(const QString& message, int timeoutMs);

    QString serverName() const { return m_serverName; }
    static QString serverNameFor(const QString& id);

signals:
    void messageReceived(const QString& message);

private:
    void startServer();
    void onNewConnection();

    QString m_serverName;
    QString m_lockPath;
    QScopedPointer<QLockFile> m_lock;
    QLocalServer* m_server = nullptr; // child of this
    bool m_running = false;
};
