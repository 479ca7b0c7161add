#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// A frameless dialog for the desktop windows: a title bar with a close
// button, an exchangeable body and OK/cancel buttons. Its buttons only hide
// it; the owner decides when it goes away.
class CustomWidgetDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CustomWidgetDialog(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    void setButtonTexts(const QString& okText, const QString& cancelText);
    void setCloseButtonVisible(bool visible);
    // The footer disappears when both buttons are hidden.
    void setButtonsVisible(bool okVisible, bool cancelVisible);
    // The previous content widget leaves the dialog without a parent (the
    // caller owns it again); null leaves the body empty.
    void setContentWidget(QWidget* widget);
    QWidget* contentWidget() const { return m_content; }

    // Installed on the application by users who want a press outside the
    // dialog to dismiss it as a cancel.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void okClicked();
    void cancelClicked();
    void closeClicked();

protected:
    // Esc closes it, as the close button does.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void onOkClicked();
    void onCancelClicked();
    void onCloseClicked();

private:
    void buildUi();

    QString m_title;
    QString m_okText = QStringLiteral("确定");
    QString m_cancelText = QStringLiteral("取消");
    QPointer<QWidget> m_content;

    bool m_dragging = false;
    QPoint m_lastGlobalPos;

    QWidget* m_headerWidget = nullptr;
    QLabel* m_titleLabel = nullptr;
    QPushButton* m_closeButton = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_footerWidget = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
