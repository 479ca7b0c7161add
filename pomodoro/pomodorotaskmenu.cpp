/*
 * Builds the task-choosing popup as a CustomWidgetDialog holding a frameless scroll area with one
 * TaskRow per name, numbered from 1 and divided by separators. Every row carries its zero-based
 * index and a copy of one shared callback. A mouse press on a row hides the dialog and then hands
 * the index to the caller's function. The dialog is returned unshown, parented to the given
 * widget, for the caller to place and show.
 */
#include "pomodorotaskmenu.h"

#include "customwidgetdialog.h"
#include "operationmenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// Height of every task row; the dialog's height is derived from it.
constexpr int kRowHeight = 36;
constexpr int kVisibleRows = 6;

// A task row that reports a press of any button.
class TaskRow : public QWidget
{
public:
    TaskRow(int index, std::function<void(int)> pressed, QWidget* parent)
        : QWidget(parent)
        , m_index(index)
        , m_pressed(std::move(pressed))
    {
        // The index is also kept as the dynamic property "taskIndex".
        setProperty("taskIndex", index);
        // Without this attribute a plain QWidget subclass does not paint the background and hover
        // colour of its style sheet.
        setAttribute(Qt::WA_StyledBackground);
    }

protected:
    // Any mouse button counts; the event is not inspected.
    void mousePressEvent(QMouseEvent*) override
    {
        // An empty callback makes the row inert.
        if (m_pressed)
            m_pressed(m_index);
    }

private:
    int m_index;
    std::function<void(int)> m_pressed;
};

} // namespace

namespace PomodoroTaskMenu {

CustomWidgetDialog* create(QWidget* parent, const QStringList& taskNames, std::function<void(int)> chosen)
{
    auto* menu = new CustomWidgetDialog(parent);
    menu->setTitle(QStringLiteral("选择任务"));
    // The height grows with the row count up to kVisibleRows. For example, 3 tasks give 36*3+100 =
    // 208 px and 10 tasks give 36*6+100 = 316 px.
    menu->setFixedSize(300, kRowHeight * qMin(taskNames.size(), kVisibleRows) + 100);
    menu->setCloseButtonVisible(true);
    // No dialog buttons: only a row press or the close button ends the menu.
    menu->setButtonsVisible(false, false);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background-color: #ffffff; border: none; }"));

    auto* body = new QWidget;
    body->setStyleSheet(QStringLiteral("QWidget { background-color: #ffffff; }"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(0);
    // The menu goes before the call returns; the caller may open a new one.
    auto press = [menu, chosen](int index) {
        // The dialog is hidden, not deleted; whoever holds it decides its lifetime.
        menu->hide();
        if (chosen)
            chosen(index);
    };
    for (int i = 0; i < taskNames.size(); ++i) {
        // A separator goes between rows, never before the first one.
        if (i > 0)
            layout->addWidget(OperationMenu::createSeparator(body));
        auto* row = new TaskRow(i, press, body);
        row->setFixedHeight(kRowHeight);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(
            QStringLiteral("QWidget {   background-color: transparent;   border: none;}"
                           "QWidget:hover {   background-color: #F5F5F5;   border-radius: 4px;}"));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(12);
        // The badge shows the 1-based number, while the callback receives the 0-based i.
        auto* number = new QLabel(QString::number(i + 1), row);
        number->setFixedSize(24, 24);
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet(
            QStringLiteral("QLabel {   background-color: #409EFF;   color: white;   border-radius: 12px;   "
                           "font-size: 12px;   "
                           "font-weight: bold;   font-family: 'Microsoft YaHei', 'SimHei', sans-serif;}"));
        auto* name = new QLabel(row);
        QFont nameFont = name->font();
        nameFont.setPixelSize(14); // as the style sheet draws it
        // Names wider than 200 px are cut with a trailing ellipsis; the tooltip keeps the full
        // name.
        name->setText(QFontMetrics(nameFont).elidedText(taskNames.at(i), Qt::ElideRight, 200));
        name->setToolTip(taskNames.at(i));
        name->setStyleSheet(QStringLiteral("QLabel {   color: #17233D;   font-size: 14px;   font-family: "
                                           "'Microsoft YaHei', 'SimHei', sans-serif;   background-color: "
                                           "transparent;}"));
        rowLayout->addWidget(number);
        rowLayout->addWidget(name, 1);
        layout->addWidget(row);
    }
    // The stretch keeps the rows at the top when they do not fill the view.
    layout->addStretch();
    scroll->setWidget(body);
    menu->setContentWidget(scroll);
    return menu;
}

} // namespace PomodoroTaskMenu
