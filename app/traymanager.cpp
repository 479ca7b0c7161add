/*
 * Owns the system tray icon and a popup menu window built from TrayMenu.qml. create() makes the
 * icon once and loads the menu once; handleActivated() places and shows the menu on a context
 * click or emits showMainWin() on other clicks; the menu hides itself when it loses focus.
 */
#include "traymanager.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>

TrayManager::TrayManager(QObject* parent)
    : QObject(parent)
{
    // "退出" hides the icon itself; this covers every other way out, so no
    // dead icon stays in the tray after the process ends.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { showTray(false); });
}

TrayManager::~TrayManager()
{
    if (m_trayIcon) {
        m_trayIcon->hide();
        m_trayIcon->deleteLater();
    }
    // data() yields null once the window is gone, and deleting null does nothing.
    delete m_menuWindow.data();
}

QPoint TrayManager::menuPosition(const QSize& menuSize, const QRect& available, const QPoint& cursor)
{
    // The menu opens left of the cursor when the room between the available area's left edge and
    // the cursor is wider than the menu: cursor x 1900, area x 0, width 200 gives x 1700; cursor x
    // 100 leaves x 100.
    const int x = cursor.x() - available.x() > menuSize.width() ? cursor.x() - menuSize.width() : cursor.x();
    const int y
        = cursor.y() - available.y() > menuSize.height() ? cursor.y() - menuSize.height() : cursor.y();
    return QPoint(x, y);
}

void TrayManager::create(QQmlApplicationEngine* qmlEngine, QString name)
{
    qInfo() << "create tray.";
    // The icon is made once; a later call goes straight to the menu part, so create() can be
    // called again while no menu window exists yet.
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(this);
        // On 200 % screens QIcon takes app@2x.png (Qt::AA_UseHighDpiPixmaps).
        m_trayIcon->setIcon(QIcon(QStringLiteral(":/images/app.png")));
        m_trayIcon->setToolTip(name);
        m_trayIcon->setVisible(true);
        connect(m_trayIcon, &QSystemTrayIcon::activated, this, &TrayManager::handleActivated);
    }

    if (m_menuWindow || !qmlEngine)
        return;
    if (!m_menuComponent)
        m_menuComponent = new QQmlComponent(qmlEngine, QUrl(QStringLiteral("qrc:/qml/TrayMenu.qml")), this);
    if (!m_menuComponent) {
        qCritical() << "create componet failed";
        return;
    }
    if (!m_menuComponent->isReady()) {
        qCritical() << "component not ready. error:" << m_menuComponent->errorString();
        return;
    }
    QObject* object = m_menuComponent->create(qmlEngine->rootContext());
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        qCritical() << "create componet failed";
        // An object that is not a window is deleted at once so that it does not leak.
        delete object;
        return;
    }
    // Hidden at first so that the menu appears only on a context click.
    window->hide();
    connect(window, &QQuickWindow::activeChanged, this, &TrayManager::handleMenuActiveChanged);
    m_menuWindow = window;
}

void TrayManager::showTray(bool isShow)
{
    if (m_trayIcon)
        m_trayIcon->setVisible(isShow);
}

void TrayManager::showMenu(bool isShow)
{
    if (!m_menuWindow)
        return;
    if (isShow) {
        m_menuWindow->show();
        m_menuWindow->raise();
        m_menuWindow->requestActivate();
    } else {
        m_menuWindow->hide();
    }
}

void TrayManager::handleActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context: {
        if (!m_menuWindow)
            return;
        const QScreen* screen = QGuiApplication::primaryScreen();
        // With no primary screen the available area is an empty rectangle at the origin, so
        // menuPosition() measures from 0,0.
        const QRect available = screen ? screen->availableGeometry() : QRect();
        // The menu is moved before it is shown, so it does not first appear at its old place.
        m_menuWindow->setPosition(menuPosition(m_menuWindow->size(), available, QCursor::pos()));
        showMenu(true);
        break;
    }
    case QSystemTrayIcon::DoubleClick:
        emit showMainWin();
        break;
#ifndef Q_OS_WIN
    case QSystemTrayIcon::Trigger:
        // StatusNotifierItem trays (KDE, GNOME) deliver no double click; a
        // second show after a double click on other trays does no harm.
        emit showMainWin();
        break;
#endif
    default:
        break;
    }
}

void TrayManager::handleMenuActiveChanged()
{
    // Clicking anywhere else takes the focus away and so closes the menu.
    if (m_menuWindow && !m_menuWindow->isActive())
        m_menuWindow->hide();
}
