/*
 * Builds one plan's row: a status button, a progress label, the plan's name, and star, edit and
 * delete buttons, each click emitting its signal with the row's current plan id. Icons are tinted
 * in the row's colour, and the buttons' look comes from the shared rowStyleSheet(). setPlan lets a
 * row be reused for another or changed plan.
 */
#include "plannoterowwidget.h"

#include "plannoteicon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVariant>

namespace {

// Shared by the constructor and setStarred so the star's two states always use the same pair of
// icons.
const QString kStarIcon = QStringLiteral(":/images/star.svg");
const QString kStarActiveIcon = QStringLiteral(":/images/star_active.svg");

} // namespace

PlanNoteRowWidget::PlanNoteRowWidget(qlonglong planId, const QString& name, int status, int progress,
    bool starred, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_planId(planId)
    , m_starred(starred)
    , m_statusValue(status)
    , m_look(look)
    , m_color(look.color.isEmpty() ? QStringLiteral("#ffffff") : look.color)
{
    setAttribute(Qt::WA_TranslucentBackground);
    QFont font = this->font();
    if (!look.family.isEmpty())
        font.setFamily(look.family);
    // A font size of 0 or less becomes 1 pixel, since setPixelSize needs a positive size.
    font.setPixelSize(qMax(1, look.fontSize));
    setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 0, 4);
    layout->setSpacing(8);

    // The status button gets no tooltip and no hover background, unlike the other three buttons.
    m_status = addButton(statusIcon(status), 20, 24, QString(), false);
    // The lambda reads m_planId when clicked, so after setPlan the signal carries the new id.
    connect(m_status, &QToolButton::clicked, this, [this] { emit statusClicked(m_planId); });
    layout->addWidget(m_status);

    m_progress = new QLabel(QStringLiteral("%1%").arg(progress), this);
    m_progress->setFixedWidth(40);
    m_progress->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_progress);

    m_name = new QLabel(name, this);
    m_name->setWordWrap(true);
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_name->setToolTip(name);
    // Plain text: a plan named "<b>" shows just that.
    m_name->setTextFormat(Qt::PlainText);
    layout->addWidget(m_name, 1);

    m_star = addButton(starred ? kStarActiveIcon : kStarIcon, 20, 30,
        starred ? QStringLiteral("取消加星") : QStringLiteral("加星"), true);
    connect(m_star, &QToolButton::clicked, this, [this] { emit starClicked(m_planId); });
    layout->addWidget(m_star);
    m_edit = addButton(QStringLiteral(":/images/modify.svg"), 20, 30, QStringLiteral("修改"), true);
    connect(m_edit, &QToolButton::clicked, this, [this] { emit editClicked(m_planId); });
    layout->addWidget(m_edit);
    m_delete = addButton(QStringLiteral(":/images/delete.svg"), 24, 30, QStringLiteral("删除"), true);
    connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteClicked(m_planId); });
    layout->addWidget(m_delete);
}

// The id and progress are always replaced; the status icon, name and star are redrawn only when
// they differ, which skips the costly re-tinting on unchanged rows.
void PlanNoteRowWidget::setPlan(qlonglong planId, const QString& name, int status, int progress, bool starred)
{
    m_planId = planId;
    if (m_statusValue != status) {
        m_statusValue = status;
        setIcon(m_status, statusIcon(status), 20);
    }
    m_progress->setText(QStringLiteral("%1%").arg(progress));
    if (m_name->text() != name) {
        m_name->setText(name);
        m_name->setToolTip(name);
    }
    if (m_starred != starred)
        setStarred(starred);
}

QString PlanNoteRowWidget::rowStyleSheet(const QString& color)
{
    // %1 is the label colour; only buttons whose hoverBackground property is true get the rounded
    // grey hover.
    return QStringLiteral("PlanNoteRowWidget QLabel { color: %1; background: transparent; }"
                          "PlanNoteRowWidget QToolButton { background: transparent; border: none; }"
                          "PlanNoteRowWidget QToolButton[hoverBackground=\"true\"]:hover { "
                          "background: #66e0e0e0; border-radius: 12px; }")
        .arg(color);
}

QString PlanNoteRowWidget::statusIcon(int status)
{
    // Status 1 and 2 have their own icons; any other value, 0 or negative included, shows the
    // third one.
    switch (status) {
    case 1:
        return QStringLiteral(":/images/check_bangou.svg");
    case 2:
        return QStringLiteral(":/images/check_yougou.svg");
    default:
        return QStringLiteral(":/images/check_nogou.svg");
    }
}

// Keeps the flag, the icon and the tooltip in step; setPlan calls it only when the star state
// changed.
void PlanNoteRowWidget::setStarred(bool starred)
{
    m_starred = starred;
    setIcon(m_star, starred ? kStarActiveIcon : kStarIcon, 20);
    m_star->setToolTip(starred ? QStringLiteral("取消加星") : QStringLiteral("加星"));
}

QToolButton* PlanNoteRowWidget::addButton(
    const QString& icon, int iconSize, int buttonSize, const QString& tip, bool hoverBackground)
{
    auto* button = new QToolButton(this);
    button->setFixedSize(buttonSize, buttonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    // The look comes from rowStyleSheet(), set once on the list: one style
    // sheet per button would cost more than the rest of the row.
    button->setProperty("hoverBackground", hoverBackground);
    setIcon(button, icon, iconSize);
    return button;
}

void PlanNoteRowWidget::setIcon(QToolButton* button, const QString& icon, int iconSize)
{
    const QSize size(iconSize, iconSize);
    // The pixmap is tinted at the widget's device pixel ratio at the time of the call, so it
    // matches the screen's scaling.
    button->setIcon(QIcon(PlanNoteIcon::tinted(icon, size, m_color, devicePixelRatioF())));
    button->setIconSize(size);
}
