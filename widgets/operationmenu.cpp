#include "operationmenu.h"

#include "customwidgetdialog.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace OperationMenu {

CustomWidgetDialog* create(QWidget* parent, const QVector<OperationMenuItem>& items)
{
    auto* menu = new CustomWidgetDialog(parent);
    menu->setTitle(QStringLiteral("选择操作"));
    menu->setFixedSize(300, 300);
    menu->setCloseButtonVisible(true);
    menu->setButtonsVisible(false, true);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setSpacing(0);
    layout->setContentsMargins(16, 16, 16, 16);
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            layout->addWidget(createSeparator(body));
        auto* button = new QPushButton(items.at(i).text, body);
        button->setFixedHeight(36);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral(
            "QPushButton {   background-color: transparent;   border: none;   text-align: left;   "
            "color: #17233D;   font-size: 14px;   font-family: 'Microsoft YaHei', 'SimHei', "
            "sans-serif;}QPushButton:hover {   background-color: #F5F5F5;   border-radius: 4px;}"
            "QPushButton:pressed {   background-color: #E4E7ED;}"));
        const std::function<void()> action = items.at(i).action;
        QObject::connect(button, &QPushButton::clicked, menu, [menu, action] {
            menu->hide();
            if (action)
                action();
        });
        layout->addWidget(button);
    }
    menu->setContentWidget(body);
    return menu;
}

namespace {
// A one-pixel line at a fractional scale (1.04) falls between device pixels
// when the widget is only that high, and is not drawn at all: the widget is
// three pixels high and the line, in its middle, always covers a pixel.
class Separator : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() / 2, width(), 1), QColor(QStringLiteral("#ECEFF6")));
    }
};
} // namespace

QWidget* createSeparator(QWidget* parent)
{
    auto* line = new Separator(parent);
    line->setObjectName(QStringLiteral("menuSeparator"));
    line->setFixedHeight(3);
    return line;
}

} // namespace OperationMenu
