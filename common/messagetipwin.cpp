/*
 * Holds the text of the pop-up notice as QML properties and drives its window. createWindow()
 * builds the window once from a QML file; showTip() updates the text, places the window at the
 * bottom-right of the primary screen and shows it. A notice given before the window exists is held
 * and shown as soon as the window is built.
 */
#include "messagetipwin.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>
#include <QScreen>

namespace {
constexpr int kScreenMargin = 16;
} // namespace

MessageTipWin::MessageTipWin(QObject* parent)
    : QObject(parent)
{
}

// m_window is a QPointer, so a window that is already destroyed yields null here.
MessageTipWin::~MessageTipWin()
{
    delete m_window.data();
}

bool MessageTipWin::createWindow(QQmlApplicationEngine* engine, const QUrl& url)
{
    // Repeated calls keep the first window, and their url is ignored.
    if (m_window)
        return true;
    if (!engine)
        return false;
    QQmlComponent component(engine, url);
    if (!component.isReady()) {
        qCritical() << "create message tip window failed:" << component.errorString();
        return false;
    }
    // Created in the root context, so the QML sees the context properties set on it.
    QObject* object = component.create(engine->rootContext());
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) {
        qCritical() << "message tip window is not a window:" << url;
        delete object;
        return false;
    }
    window->hide();
    // A long notice makes the window taller: it keeps its bottom on screen.
    connect(window, &QWindow::heightChanged, this, [this] {
        if (m_window && m_window->isVisible())
            placeWindow();
    });
    m_window = window;
    // A notice that came before the window (it is built after the main
    // window's first frame) is shown now rather than lost.
    if (m_tipWaiting) {
        m_tipWaiting = false;
        placeWindow();
        m_window->show();
        m_window->raise();
    }
    return true;
}

void MessageTipWin::showTip(const QString& title, const QString& tip)
{
    // Change signals fire only on a real change; tipShown fires for every call.
    if (m_title != title) {
        m_title = title;
        emit titleChanged();
    }
    if (m_tip != tip) {
        m_tip = tip;
        emit tipChanged();
    }
    emit tipShown(title, tip);
    if (!m_window) {
        m_tipWaiting = true;
        return;
    }
    placeWindow();
    m_window->show();
    m_window->raise();
}

void MessageTipWin::hideTip()
{
    if (m_window)
        m_window->hide();
}

// Needs m_window set. The window goes to the bottom-right of the screen's available area with a
// 16-pixel margin, and stays where it is if there is no primary screen.
void MessageTipWin::placeWindow()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    m_window->setPosition(area.right() - m_window->width() - kScreenMargin,
                          area.bottom() - m_window->height() - kScreenMargin);
}
