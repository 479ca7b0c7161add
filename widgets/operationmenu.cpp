#include "operationmenu.h"

#include "customwidgetdialog.h"

#include <QFrame>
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

QFrame* createSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(QStringLiteral("#ECEFF6")));
    line->setPalette(palette);
    return line;
}

} // namespace OperationMenu
