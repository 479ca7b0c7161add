#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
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

    // How long a notice stays when the pointer is not over it.
    void setAutoHideInterval(int ms) { m_hideTimer.setInterval(ms); }
    int autoHideInterval() const { return m_hideTimer.interval(); }
    bool isHideScheduled() const { return m_hideTimer.isActive(); }

public slots:
    void showTip(const QString& title, const QString& tip);
    void hideTip();

signals:
    void titleChanged();
    void tipChanged();
    // Every notice given to showTip(), also when there is no window, so that
    // it can go on elsewhere (the desktop's notification service).
    void tipShown(const QString& title, const QString& tip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeWindow();

    QString m_title;
    QString m_tip;
    QPointer<QQuickWindow> m_window;
    QTimer m_hideTimer;
};
