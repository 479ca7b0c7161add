#include "questiondialog.h"

#include "customwidgetdialog.h"
#include "screenareas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace QuestionDialog {

CustomWidgetDialog* ask(QWidget* over, const QString& title, const QString& text, const QStringList& choices,
    std::function<void(int)> answered)
{
    auto* dialog = new CustomWidgetDialog(over); // deleted once answered, or with `over`
    dialog->setObjectName(QStringLiteral("questionDialog"));
    // A top-level window of its own, so that it is never stacked under a
    // stay-on-top desktop window nor clipped by a window in the desktop layer.
    dialog->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(title);
    dialog->setButtonsVisible(false, false);
    dialog->setFixedSize(430, 210);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 16, 20);
    column->setSpacing(16);
    auto* label = new QLabel(text, body);
    label->setObjectName(QStringLiteral("questionText"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #262626; font-size: 14px;"));
    column->addWidget(label, 1);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();

    // Shared by the buttons and the close paths: the first answer wins.
    auto reply = std::make_shared<std::function<void(int)>>(std::move(answered));
    const auto finish = [dialog, reply](int choice) {
        const std::function<void(int)> callback = std::move(*reply);
        *reply = nullptr;
        dialog->close();
        if (callback)
            callback(choice);
    };
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QPushButton(choices.at(i), body);
        // The dialog's own style: the main choice blue, the others plain.
        button->setObjectName(QLatin1String(i == 0 ? "okButton" : "cancelButton"));
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumSize(80, 36);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setMinimumWidth(qMax(80, button->fontMetrics().horizontalAdvance(choices.at(i)) + 32));
        QObject::connect(button, &QPushButton::clicked, dialog, [finish, i] { finish(i); });
        // As in the program's other dialogs, the main choice is at the right.
        row->insertWidget(1, button);
    }
    column->addLayout(row);
    dialog->setContentWidget(body);
    QObject::connect(dialog, &CustomWidgetDialog::closeClicked, dialog, [finish] { finish(-1); });
    QObject::connect(dialog, &CustomWidgetDialog::cancelClicked, dialog, [finish] { finish(-1); });

    // Centred on the window, inside the available area of the window's screen.
    const QRect anchor = over ? over->frameGeometry() : QRect();
    const QRect area = ScreenAreas::at(anchor.isValid() ? anchor.center() : QPoint()).available;
    QRect place(QPoint(), dialog->size());
    place.moveCenter(anchor.isValid() ? anchor.center() : area.center());
    place.moveLeft(qBound(area.left(), place.left(), qMax(area.left(), area.right() + 1 - place.width())));
    place.moveTop(qBound(area.top(), place.top(), qMax(area.top(), area.bottom() + 1 - place.height())));
    dialog->move(place.topLeft());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

} // namespace QuestionDialog
