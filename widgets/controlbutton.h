#pragma once

#include <QList>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The run-control buttons of the desktop windows ("开始", "暂停", …): 80 × 30,
// coloured, with a darker hover, in a row centred by two stretches.
namespace ControlButton {

struct Colours
{
    const char* normal;
    const char* hover;
};

constexpr Colours kStart { "#3A75C6", "#2B5AA0" };
constexpr Colours kPause { "#FFC107", "#E0A800" };
constexpr Colours kResume { "#28A745", "#218838" };
constexpr Colours kRestart { "#17A2B8", "#138496" };
constexpr Colours kStop { "#DC3545", "#C82333" };

QPushButton* create(const QString& text, Colours colours, QWidget* parent);
// Gives a button other colours (the pause button turning into "恢复").
void setColours(QPushButton* button, Colours colours);
// A new row: stretch, the buttons in order, stretch. The caller adds it to a layout.
QHBoxLayout* centredRow(const QList<QPushButton*>& buttons);

} // namespace ControlButton
