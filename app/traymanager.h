#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QSystemTrayIcon>

class QQmlApplicationEngine;
class QQmlComponent;

// The system-tray icon and its pop-up menu, a small QML window
// ("qrc:/qml/TrayMenu.qml"). QML reaches it as the context property
// "trayManager". Without a system tray (a bare X server, offscreen) the icon
// object still exists and nothing else changes.
class TrayManager : public QObject
{
    Q_OBJECT
public:
    explicit TrayManager(QObject* parent = nullptr);
    ~TrayManager() override;

    // Where the menu of the given size opens for a cursor at `cursor` on a
    // screen whose available area is `available`: above and to the left of
    // the cursor when there is room, else below and to the right.
    static QPoint menuPosition(const QSize& menuSize, const QRect& available, const QPoint& cursor);

    QSystemTrayIcon* trayIcon() const { return m_trayIcon; }
    QQuickWindow* menuWindow() const { return m_menuWindow; }

public slots:
    void create(QQmlApplicationEngine* qmlEngine, QString name);
    void showTray(bool isShow);
    void showMenu(bool isShow);
    void handleActivated(QSystemTrayIcon::ActivationReason reason);
    void handleMenuActiveChanged();

signals:
    void showMainWin();

private:
    // Children of this object.
    QPointer<QSystemTrayIcon> m_trayIcon;
    QQmlComponent* m_menuComponent = nullptr;
    // Created by the component without a parent; deleted in the destructor.
    QPointer<QQuickWindow> m_menuWindow;
};
