#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>

// Hands each notice to the desktop's notification service
// (org.freedesktop.Notifications on the session bus), so that it stays in the
// desktop's notification history beside the program's own notice window.
// Without a bus or a service nothing is shown and the reason is logged once.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kService = "org.freedesktop.Notifications";
    static constexpr const char* kPath = "/org/freedesktop/Notifications";

    explicit DesktopNotifier(QObject* parent = nullptr);

    // The bus to use instead of the session bus (tests run a private one).
    void setConnection(const QDBusConnection& connection);
    // The name and picture (an image file, read at the first notice) the
    // desktop shows with each notice.
    void setApplication(const QString& name, const QString& iconPath);

public slots:
    void notify(const QString& title, const QString& text);

signals:
    // The service took the notice (its id) or refused it; for tests and logs.
    void delivered(uint id);
    void failed(const QString& error);

private:
    void reportOnce(const QString& reason);

    QDBusConnection m_connection;
    bool m_connectionSet = false;
    QString m_appName;
    QString m_iconPath;
    QImage m_icon;
    bool m_reported = false;
};
