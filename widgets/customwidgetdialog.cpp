/*
 * Builds a frameless, translucent dialog of fixed size whose white content panel stacks a 56 px
 * header (title and close button), a stretching body that holds one exchangeable widget, and a 56
 * px footer with right-aligned cancel and OK buttons. All styling comes from one style sheet that
 * picks widgets by the object names buildUi gives them, so the two must agree. The three buttons
 * and Esc hide the dialog and then emit the matching signal. An outside left press does the same
 * as cancel, but only while the dialog is installed as an event filter. A left press on the header
 * starts a drag that moves the window until the left button is released.
 */
#include "customwidgetdialog.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Every selector is an object name set in buildUi; renaming either side alone leaves that part
// unstyled. Because the dialog itself is translucent, only contentWidget's rounded panel is seen,
// and the header and footer round just their own outer corners to match it.
const char* const kStyle = R"(
#contentWidget { background: white; border-radius: 8px; }
#headerWidget { background: #f2f2f2; border-top-left-radius: 8px; border-top-right-radius: 8px; }
#titleLabel { color: #262626; font-family: 'Microsoft YaHei', 'SimHei', sans-serif;
              font-size: 16px; font-weight: bold; }
#closeButton { background: transparent; border: none; color: #666666; font-size: 18px; font-weight: bold; }
#closeButton:hover { background: #e0e0e0; border-radius: 4px; }
#closeButton:pressed { background: #d0d0d0; border-radius: 4px; }
#bodyWidget { background: white; }
#footerWidget { background: white; border-bottom-left-radius: 8px; border-bottom-right-radius: 8px; }
#okButton { background: #1890ff; color: white; border: none; border-radius: 4px; font-size: 14px; }
#okButton:hover { background: #40a9ff; }
#okButton:pressed { background: #096dd9; }
#cancelButton { background: white; border: 1px solid #d9d9d9; border-radius: 4px;
                color: #262626; font-size: 14px; }
#cancelButton:hover { background: #f5f5f5; border-color: #40a9ff; color: #40a9ff; }
#cancelButton:pressed { background: #e6f7ff; border-color: #1890ff; color: #1890ff; }
)";

// Only the object name ties a button to its rule in kStyle; the caller sets the text and size.
QPushButton* makeButton(const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CustomWidgetDialog::CustomWidgetDialog(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // Together with the frameless flag, this lets the pixels outside contentWidget's rounded
    // corners show through.
    setAttribute(Qt::WA_TranslucentBackground);
    // The size is fixed, so the body gets only what the two 56 px bars leave: 299 - 112 = 187 px
    // of height.
    setFixedSize(430, 299);
    buildUi();
    setStyleSheet(QLatin1String(kStyle));
}

void CustomWidgetDialog::buildUi()
{
    auto* outer = new QVBoxLayout(this);
    // With no margins or spacing, contentWidget fills the whole dialog.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("contentWidget"));
    auto* shadow = new QGraphicsDropShadowEffect(content);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 0));
    content->setGraphicsEffect(shadow);
    outer->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_headerWidget = new QWidget(content);
    m_headerWidget->setObjectName(QStringLiteral("headerWidget"));
    m_headerWidget->setFixedHeight(56);
    auto* header = new QHBoxLayout(m_headerWidget);
    // The title sits 16 px from the left and the close button 12 px from the right, with a stretch
    // between them.
    header->setContentsMargins(16, 0, 12, 0);
    header->setSpacing(0);
    m_titleLabel = new QLabel(m_headerWidget);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_closeButton = makeButton("closeButton", m_headerWidget);
    m_closeButton->setFixedSize(28, 28);
    m_closeButton->setText(QStringLiteral("×"));
    header->addWidget(m_titleLabel);
    header->addStretch();
    header->addWidget(m_closeButton);
    column->addWidget(m_headerWidget);

    auto* body = new QWidget(content);
    body->setObjectName(QStringLiteral("bodyWidget"));
    m_bodyLayout = new QVBoxLayout(body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    // Stretch factor 1 gives the body all the height that the fixed header and footer leave.
    column->addWidget(body, 1);

    m_footerWidget = new QWidget(content);
    m_footerWidget->setObjectName(QStringLiteral("footerWidget"));
    m_footerWidget->setFixedHeight(56);
    auto* footer = new QHBoxLayout(m_footerWidget);
    footer->setSpacing(16);
    // The 20 px bottom margin inside the 56 px footer leaves exactly 36 px, the buttons' own
    // height, so they sit against its top.
    footer->setContentsMargins(0, 0, 16, 20);
    m_cancelButton = makeButton("cancelButton", m_footerWidget);
    m_cancelButton->setFixedSize(80, 36);
    // The texts start as the member defaults until setButtonTexts replaces them.
    m_cancelButton->setText(m_cancelText);
    m_okButton = makeButton("okButton", m_footerWidget);
    m_okButton->setFixedSize(80, 36);
    m_okButton->setText(m_okText);
    // The leading stretch pushes cancel and then OK to the right edge.
    footer->addStretch();
    footer->addWidget(m_cancelButton);
    footer->addWidget(m_okButton);
    column->addWidget(m_footerWidget);

    // Each slot hides the dialog before it emits, so receivers already see it hidden.
    connect(m_okButton, &QPushButton::clicked, this, &CustomWidgetDialog::onOkClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &CustomWidgetDialog::onCancelClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &CustomWidgetDialog::onCloseClicked);
}

void CustomWidgetDialog::setTitle(const QString& title)
{
    // Kept so title() can return it without asking the label.
    m_title = title;
    m_titleLabel->setText(title);
}

void CustomWidgetDialog::setButtonTexts(const QString& okText, const QString& cancelText)
{
    m_okText = okText;
    m_cancelText = cancelText;
    m_okButton->setText(okText);
    m_cancelButton->setText(cancelText);
}

void CustomWidgetDialog::setCloseButtonVisible(bool visible)
{
    m_closeButton->setVisible(visible);
}

void CustomWidgetDialog::setButtonsVisible(bool okVisible, bool cancelVisible)
{
    m_okButton->setVisible(okVisible);
    m_cancelButton->setVisible(cancelVisible);
    // Because the dialog's size is fixed, hiding the footer hands its 56 px to the body.
    m_footerWidget->setVisible(okVisible || cancelVisible);
}

void CustomWidgetDialog::setContentWidget(QWidget* widget)
{
    // m_content is a QPointer, so a content widget deleted elsewhere reads as null here and is
    // left alone.
    if (m_content) {
        m_bodyLayout->removeWidget(m_content);
        m_content->setParent(nullptr);
    }
    m_content = widget;
    if (widget)
        m_bodyLayout->addWidget(widget);
}

bool CustomWidgetDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The check applies only while the dialog is shown; a hidden dialog passes every press on.
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        auto* press = static_cast<QMouseEvent*>(event);
        // For a top-level window, geometry() is in screen coordinates, so it is compared with the
        // global press position; presses inside the dialog go through.
        if (press->button() == Qt::LeftButton && !geometry().contains(press->globalPos())) {
            hide();
            emit cancelClicked();
            // Returning true swallows the dismissing press so it does not also reach the widget
            // under it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CustomWidgetDialog::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc closes the dialog; with any modifier held, the key goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onCloseClicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomWidgetDialog::mousePressEvent(QMouseEvent* event)
{
    // This is the header's rectangle in dialog coordinates. A press that a child accepts, such as
    // one on the close button, never reaches this handler.
    const QRect header(m_headerWidget->mapTo(this, QPoint(0, 0)), m_headerWidget->size());
    if (event->button() == Qt::LeftButton && header.contains(event->pos())) {
        m_dragging = true;
        m_lastGlobalPos = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void CustomWidgetDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // The window moves by the global delta since the last event, and the last position is
        // updated each time, so the steps add up.
        move(pos() + event->globalPos() - m_lastGlobalPos);
        m_lastGlobalPos = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void CustomWidgetDialog::mouseReleaseEvent(QMouseEvent* event)
{
    // Any left release ends a drag, including a release whose press began outside the header.
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void CustomWidgetDialog::onOkClicked()
{
    hide();
    emit okClicked();
}

void CustomWidgetDialog::onCancelClicked()
{
    hide();
    emit cancelClicked();
}

void CustomWidgetDialog::onCloseClicked()
{
    hide();
    emit closeClicked();
}
