/*
 * Drives the real program for the snapshots. start() builds the QML engine and Engine, loads
 * main.qml and records its first root window, which every other helper uses, so start() must
 * succeed first. click, setMain and createInMain change that window and then settle, which pumps
 * the event loop for a time. reset() deletes the kept objects newest first and returns the main
 * window to the countdown page with no pop-ups open.
 */
#include "session.h"

#include "engine.h"
#include "messagetipwin.h"
#include "traymanager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

Session::Session() = default;

Session::~Session()
{
    // reset() still uses m_engine and m_main, so it runs before either engine is deleted.
    reset();
    delete m_qml;
    // Engine's objects live until the process ends, as in the program.
    delete m_engine;
}

bool Session::start()
{
    m_qml = new QQmlApplicationEngine;
    m_engine = new Engine;
    m_engine->init(m_qml);
    m_qml->load(QUrl(QStringLiteral("qrc:/qml/main.qml")));
    // Fails when main.qml could not be loaded or when its first root object is not a QQuickWindow.
    if (m_qml->rootObjects().isEmpty())
        return false;
    m_main = qobject_cast<QQuickWindow*>(m_qml->rootObjects().first());
    if (!m_main)
        return false;
    // The other windows are created only once the main window has been found.
    m_engine->createWindows(m_qml);
    m_main->setPosition(0, 0);
    settle(500);
    return true;
}

QQuickItem* Session::findIn(QQuickWindow* window, const QString& objectName)
{
    if (!window)
        return nullptr;
    // Items declared in QML are QObject children of the window object; items
    // made later (delegates, pop-ups) hang only under the content item.
    if (auto* item = window->findChild<QQuickItem*>(objectName))
        return item;
    return window->contentItem()->findChild<QQuickItem*>(objectName);
}

QQuickItem* Session::find(const QString& objectName) const
{
    return findIn(m_main, objectName);
}

void Session::click(QQuickItem* item)
{
    if (!item || !item->window()) {
        qWarning() << "snapshot: nothing to click";
        return;
    }
    // The centre in scene coordinates: an item 80 by 30 at scene position (100, 40) is clicked at
    // (140, 55).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
}

void Session::setMain(const char* property, const QVariant& value)
{
    m_main->setProperty(property, value);
    settle();
}

QObject* Session::createInMain(const QString& qml)
{
    QQmlComponent component(m_qml);
    component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/qml/snapshot.qml")));
    // beginCreate lets the item be parented and sized before completeCreate runs its
    // Component.onCompleted handlers. So code there, such as popupInMain's popup.open(), already
    // sees the main window.
    QObject* object = component.beginCreate(m_qml->rootContext());
    if (!object) {
        qWarning().noquote() << "snapshot QML failed:" << component.errorString();
        return nullptr;
    }
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        item->setParentItem(m_main->contentItem());
        item->setSize(m_main->contentItem()->size());
    }
    component.completeCreate();
    // Recorded so reset() deletes it. On a QML error nothing is recorded.
    m_temporaries.emplace_back(object);
    settle();
    return object;
}

void Session::settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Pumps events for at least ms milliseconds, in slices of up to 20 ms with 5 ms sleeps between
    // them. A zero or negative ms returns at once.
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
}

void Session::keep(QObject* object)
{
    m_temporaries.emplace_back(object);
}

void Session::reset()
{
    // Newest first, the order keep() promises. A QPointer to an object already destroyed yields
    // null, and deleting null does nothing.
    for (auto it = m_temporaries.rbegin(); it != m_temporaries.rend(); ++it)
        delete it->data();
    m_temporaries.clear();
    // Before start() only the temporaries are cleared.
    if (!m_engine)
        return;
    m_engine->messageTipWin()->hideTip();
    m_engine->trayManager()->showMenu(false);
    if (m_main) {
        // The pointer rests on the empty middle of the title bar and then
        // leaves, so that nothing stays hovered.
        QTest::mouseMove(m_main, QPoint(m_main->width() / 2, 26));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_main, &leave);
        QMetaObject::invokeMethod(m_main, "closePopups");
        // The pages' own dialogs and pickers too.
        const auto objects = m_main->findChildren<QObject*>();
        for (QObject* object : objects) {
            // Matched by class name, so every popup type built on QQuickPopup, including those
            // declared in QML, is closed.
            if (object->inherits("QQuickPopup"))
                QMetaObject::invokeMethod(object, "close");
        }
        // maintype 0 is the countdown page, and showNormal undoes a maximized shot.
        m_main->setProperty("maintype", 0);
        m_main->showNormal();
    }
    settle(150);
}
