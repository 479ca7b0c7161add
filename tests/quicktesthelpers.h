#pragma once

// Helpers shared by the tests that drive real QML windows.
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <QtGlobal>

namespace QuickTestHelpers {

// Delegates and pop-up contents are found only in the visual tree.
inline QQuickItem* visualItem(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = visualItem(child, name))
            return found;
    }
    return nullptr;
}

// An item of `window` by object name: its QObject children first, then the
// visual tree (delegates, pop-up contents).
inline QQuickItem* findItem(QQuickWindow* window, const QString& name)
{
    if (auto* found = window->findChild<QQuickItem*>(name))
        return found;
    return visualItem(window->contentItem(), name);
}

// A left click at the centre of `target`, as a user's.
inline void clickCentre(QQuickWindow* window, QQuickItem* target)
{
    QVERIFY(target);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// QTest types text into widgets only; this types into a window, one key
// event per character, with the character as the event's text.
inline void typeText(QWindow* window, const QString& text)
{
    for (const QChar c : text) {
        const ushort code = c.toUpper().unicode();
        const Qt::Key key = code < 0x80 ? Qt::Key(code) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, window, key, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(c), Qt::NoModifier);
    }
}

// Every warning and critical message while installed, except the noise of the
// offscreen platform plugin: it cannot raise windows, and Qt's X11 tray
// fallback looks for an X11 signal there.
inline QStringList g_warnings;
inline QtMessageHandler g_previousHandler = nullptr;

inline void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool platformNoise = message.startsWith(QLatin1String("This plugin does not support"))
        || message.contains(QLatin1String("systemTrayWindowChanged"));
    if (type != QtDebugMsg && type != QtInfoMsg && !platformNoise)
        g_warnings << message;
    g_previousHandler(type, context, message);
}

inline void installWarningRecorder()
{
    g_previousHandler = qInstallMessageHandler(recordWarnings);
}

inline void removeWarningRecorder()
{
    qInstallMessageHandler(g_previousHandler);
}

} // namespace QuickTestHelpers
