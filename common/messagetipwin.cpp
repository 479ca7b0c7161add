#include "messagetipwin.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>

namespace {
constexpr int kAutoHideMs = 5000;
constexpr int kScreenMargin = 16;
} // namespace

MessageTipWin::MessageTipWin(QObject* parent)
    : QObject(parent)
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kAutoHideMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &MessageTipWin::hideTip);
}

MessageTipWin::~MessageTipWin()
{
    delete m_window.data();
}

bool MessageTipWin::createWindow(QQmlApplicationEngine* engine, const QUrl& url)
{
    if (m_window)
        return true;
    if (!engine)
        return false;
    QQmlComponent component(engine, url);
    if (!component.isReady()) {
        qCritical() << "create message tip window failed:" << component.errorString();
        return false;
    }
    QObject* object = component.create(engine->rootContext());
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        qCritical() << "message tip window is not a window:" << url;
        delete object;
        return false;
    }
    window->hide();
    window->installEventFilter(this);
    // A long notice makes the window taller: it keeps its bottom on screen.
    connect(window, &QWindow::heightChanged, this, [this] {
        if (m_window && m_window->isVisible())
            placeWindow();
    });
    m_window = window;
    return true;
}

void MessageTipWin::showTip(const QString& title, const QString& tip)
{
    if (m_title != title) {
        m_title = title;
        emit titleChanged();
    }
    if (m_tip != tip) {
        m_tip = tip;
        emit tipChanged();
    }
    emit tipShown(title, tip);
    if (!m_window)
        return;
    placeWindow();
    m_window->show();
    m_window->raise();
    m_hideTimer.start();
}

void MessageTipWin::hideTip()
{
    m_hideTimer.stop();
    if (m_window)
        m_window->hide();
}

bool MessageTipWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        // A notice being read stays; it leaves a while after the pointer does.
        if (event->type() == QEvent::Enter)
            m_hideTimer.stop();
        else if (event->type() == QEvent::Leave && m_window->isVisible())
            m_hideTimer.start();
        else if (event->type() == QEvent::Hide)
            m_hideTimer.stop();
    }
    return QObject::eventFilter(watched, event);
}

void MessageTipWin::placeWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    m_window->setPosition(area.right() - m_window->width() - kScreenMargin,
                          area.bottom() - m_window->height() - kScreenMargin);
}
