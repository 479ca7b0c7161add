#include "controlbutton.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ControlButton {

QPushButton* create(const QString& text, Colours colours, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedSize(80, 30);
    // The style leaves 50 px for the text: four characters fit at 12 px,
    // not at the larger default sizes of some desktops.
    QFont font = button->font();
    font.setPixelSize(12);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    setColours(button, colours);
    return button;
}

void setColours(QPushButton* button, Colours colours)
{
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; "
                                         "padding: 5px 15px; border-radius: 5px; }"
                                         "QPushButton:hover { background-color: %2; }")
                              .arg(QLatin1String(colours.normal), QLatin1String(colours.hover)));
}

QHBoxLayout* centredRow(const QList<QPushButton*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

} // namespace ControlButton
