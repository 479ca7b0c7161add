/*
 * Builds the plan dialog's body as a column of captioned sections: name with a live length
 * counter, date, category, status radio buttons and a progress spin. Two connections keep status
 * and progress in agreement. The dialog loads values with reset or fill and lists categories with
 * setCategories, then reads them back through the getters. acceptableChanged tells it when OK may
 * be enabled. In editing mode the date is locked and the radio buttons get object names.
 */
#include "plannoteform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

PlanNoteForm::PlanNoteForm(bool editing, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->setContentsMargins(20, 20, 20, 20);
    // Puts a caption above its control in a box of its own and appends that box to the main
    // column, so the call order below is the order on screen.
    const auto section = [layout](QLabel* title, QWidget* control) {
        auto* box = new QVBoxLayout;
        box->setSpacing(8);
        box->addWidget(title);
        box->addWidget(control);
        layout->addLayout(box);
    };

    auto* nameRow = new QWidget(this);
    auto* nameLayout = new QHBoxLayout(nameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    m_name = new QLineEdit(nameRow);
    m_name->setPlaceholderText(QStringLiteral("请输入计划名称"));
    // QLineEdit cuts typed, pasted and set text at this length, so the counter never shows more
    // than 50/50.
    m_name->setMaxLength(kMaxNameLength);
    m_counter = new QLabel(QStringLiteral("0/%1").arg(kMaxNameLength), nameRow);
    m_counter->setStyleSheet(QStringLiteral("QLabel { font-size: 12px; color: #7F8C8D; }"));
    nameLayout->addWidget(m_name, 1);
    nameLayout->addWidget(m_counter);
    // textChanged updates the counter while typing. reset and fill also call onNameEdited
    // themselves, because clearing an edit that is already empty emits no textChanged.
    connect(m_name, &QLineEdit::textChanged, this, &PlanNoteForm::onNameEdited);
    connect(m_name, &QLineEdit::returnPressed, this, &PlanNoteForm::returnPressed);
    section(caption(QStringLiteral("计划名称")), nameRow);

    m_date = new QDateEdit(this);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    if (editing) {
        m_date->setEnabled(false);
        m_date->setToolTip(QStringLiteral("暂不支持修改日期"));
        m_date->setStyleSheet(QStringLiteral("QDateEdit:disabled { color: #999999; background: #F5F5F5; }"));
    }
    section(caption(QStringLiteral("计划日期")), m_date);

    m_category = new QComboBox(this);
    section(caption(QStringLiteral("计划分类")), m_category);

    auto* statusRow = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusRow);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(20);
    m_statusGroup = new QButtonGroup(this);
    const char* names[] = { "rb_notStarted", "rb_inProgress", "rb_completed" };
    const QString texts[] = { QStringLiteral("未开始"), QStringLiteral("进行中"), QStringLiteral("已完成") };
    // The loop index is the button id, so ids 0, 1 and 2 are the status values that status()
    // returns and that fill and the two connections below use.
    for (int status = 0; status < 3; ++status) {
        auto* button = new QRadioButton(texts[status], statusRow);
        if (editing)
            button->setObjectName(QLatin1String(names[status]));
        m_statusGroup->addButton(button, status);
        statusLayout->addWidget(button);
    }
    statusLayout->addStretch();
    section(caption(QStringLiteral("计划状态")), statusRow);

    m_progress = new QSpinBox(this);
    m_progress->setRange(0, 100);
    m_progress->setSuffix(QStringLiteral("%"));
    section(caption(QStringLiteral("计划进度")), m_progress);
    layout->addStretch();

    // idClicked follows clicks, not setChecked: 未开始 forces 0 and 已完成 forces 100, while 进行中 keeps
    // whatever the spin holds.
    connect(m_statusGroup, &QButtonGroup::idClicked, this, [this](int status) {
        if (status == 0)
            m_progress->setValue(0);
        else if (status == 2)
            m_progress->setValue(100);
    });
    // Reaching 100 checks 已完成. setChecked emits no idClicked, so the two connections cannot bounce
    // between each other. Lowering the value from 100 leaves 已完成 checked.
    connect(m_progress, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) {
        if (value == 100)
            m_statusGroup->button(2)->setChecked(true);
    });
}

QLabel* PlanNoteForm::caption(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; font-weight: bold; color: #2C3E50; }"));
    return label;
}

// The counter shows the raw length, but acceptance uses the trimmed name: three spaces show 3/50
// and still give acceptableChanged(false).
void PlanNoteForm::onNameEdited()
{
    m_counter->setText(QStringLiteral("%1/%2").arg(m_name->text().size()).arg(kMaxNameLength));
    emit acceptableChanged(!trimmedName().isEmpty());
}

void PlanNoteForm::reset(const QDate& date)
{
    m_name->clear();
    onNameEdited();
    m_date->setDate(date);
    m_progress->setValue(0);
    m_statusGroup->button(0)->setChecked(true);
}

// Progress is set before status because a value of 100 checks 已完成 on the way, and the status
// button set last wins. For status 1 with progress 100, the form ends on 进行中 with the spin at 100.
// A status outside 0 to 2 becomes 未开始.
void PlanNoteForm::fill(const QString& name, const QDate& date, int status, int progress)
{
    m_name->setText(name);
    onNameEdited();
    m_date->setDate(date);
    m_progress->setValue(progress);
    QAbstractButton* button = m_statusGroup->button(status >= 0 && status <= 2 ? status : 0);
    button->setChecked(true);
}

void PlanNoteForm::setCategories(
    const QVector<QPair<QString, qlonglong>>& categories, qlonglong selectedId, bool noneWhenMissing)
{
    const QSignalBlocker blocker(m_category);
    m_category->clear();
    for (const auto& category : categories)
        m_category->addItem(category.first, category.second);
    // Filling an empty combo already selected its first item. findData gives -1 for a missing id,
    // and that -1 is applied only with noneWhenMissing, which leaves nothing selected.
    const int index = m_category->findData(selectedId);
    if (index >= 0 || noneWhenMissing)
        m_category->setCurrentIndex(index);
}

QString PlanNoteForm::trimmedName() const
{
    return m_name->text().trimmed();
}

QDate PlanNoteForm::date() const
{
    return m_date->date();
}

int PlanNoteForm::status() const
{
    // checkedId is -1 when no button is checked, and that reads as 未开始.
    const int checked = m_statusGroup->checkedId();
    return checked < 0 ? 0 : checked;
}

int PlanNoteForm::progress() const
{
    switch (status()) {
    case 0:
        return 0;
    case 2:
        return 100;
    default:
        return m_progress->value();
    }
}

qlonglong PlanNoteForm::categoryId() const
{
    if (m_category->currentIndex() < 0)
        return -1;
    const qlonglong id = m_category->currentData().toLongLong();
    return id < 0 ? -1 : id;
}

QRadioButton* PlanNoteForm::statusButton(int status) const
{
    return qobject_cast<QRadioButton*>(m_statusGroup->button(status));
}
