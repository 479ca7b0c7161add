#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CustomWidgetDialog;
class QWidget;

// A question a desktop window asks, in the program's own dialog: above the
// window and above every stay-on-top window, centred on the window and kept
// on its screen. It does not block: `answered` runs with the index of the
// chosen button, or -1 when the question is closed (close button, Esc).
namespace QuestionDialog {

// `choices` are the button texts; the first is the main one, shown rightmost
// as in the program's other dialogs.
// The dialog belongs to `over` (it goes with the window, and then `answered`
// never runs) and deletes itself once answered.
CustomWidgetDialog* ask(QWidget* over, const QString& title, const QString& text, const QStringList& choices,
    std::function<void(int)> answered);

} // namespace QuestionDialog
