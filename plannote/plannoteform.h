#pragma once

#include <QDate>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// The fields of the desktop window's add and edit dialogs: name with its
// counter, day, category, status and progress.
class PlanNoteForm : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxNameLength = 50;

    explicit PlanNoteForm(bool editing, QWidget* parent = nullptr);

    // Empties the name, status "未开始" and progress 0.
    void reset(const QDate& date);
    void fill(const QString& name, const QDate& date, int status, int progress);
    // Lists the categories (name, id) and selects selectedId; when it is not
    // among them, none with noneWhenMissing, else the first. The combo's
    // signals stay quiet meanwhile.
    void setCategories(
        const QVector<QPair<QString, qlonglong>>& categories, qlonglong selectedId, bool noneWhenMissing);

    QString trimmedName() const;
    QDate date() const;
    int status() const;
    // The spin value, but 0 for "未开始" and 100 for "已完成".
    int progress() const;
    // The selected entry's id; −1 for none or a negative id.
    qlonglong categoryId() const;

    QLineEdit* nameEdit() const { return m_name; }
    QLabel* counter() const { return m_counter; }
    QDateEdit* dateEdit() const { return m_date; }
    QComboBox* categoryCombo() const { return m_category; }
    QRadioButton* statusButton(int status) const;
    QSpinBox* progressSpin() const { return m_progress; }

signals:
    // Whether OK may be pressed: the trimmed name is not empty.
    void acceptableChanged(bool acceptable);
    void returnPressed();

private:
    QLabel* caption(const QString& text);
    void onNameEdited();

    QLineEdit* m_name;
    QLabel* m_counter;
    QDateEdit* m_date;
    QComboBox* m_category;
    QButtonGroup* m_statusGroup;
    QSpinBox* m_progress;
};
