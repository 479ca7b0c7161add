#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>

class QQmlApplicationEngine;

// The pop-up notice. The window itself is a QML file that reads this
// object's "title" and "tip" through the context property "messageTipWin".
class MessageTipWin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString tip READ tip NOTIFY tipChanged)
public:
    explicit MessageTipWin(QObject* parent = nullptr);
    ~MessageTipWin() override;

    bool createWindow(QQmlApplicationEngine* engine, const QUrl& url);
    QQuickWindow* window() const { return m_window; }

    QString title() const { return m_title; }
    QString tip() const { return m_tip; }

public slots:
    // Shows the notice until its close button is pressed (hideTip); a newer
    // notice replaces the text. It never hides by itself: a user away from
    // the desk still finds it.
    void showTip(const QString& title, const QString& tip);
    void hideTip();

signals:
    void titleChanged();
    void tipChanged();
    // Every notice given to showTip(), also when there is no window, so that
    // it can go on elsewhere (the desktop's notification service).
    void tipShown(const QString& title, const QString& tip);

private:
    void placeWindow();

    QString m_title;
    QString m_tip;
    QPointer<QQuickWindow> m_window;
    bool m_tipWaiting = false; // showTip() before createWindow()
};
