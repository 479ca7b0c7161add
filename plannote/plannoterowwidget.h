#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// One plan in the desktop window's list: status box, progress, name and
// the star, edit and delete buttons, all in the window's font colour.
class PlanNoteRowWidget : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QString family; // empty: the default font
        int fontSize = 13;
        QString color;

        bool operator==(const Look& other) const
        {
            return family == other.family && fontSize == other.fontSize && color == other.color;
        }
        bool operator!=(const Look& other) const { return !(*this == other); }
    };

    PlanNoteRowWidget(qlonglong planId, const QString& name, int status, int progress, bool starred,
        const Look& look, QWidget* parent = nullptr);

    // Shows another plan (or the same one changed) in this row, as cheap as a
    // row can be: a day of many plans is shown by refilling its rows.
    void setPlan(qlonglong planId, const QString& name, int status, int progress, bool starred);

    qlonglong planId() const { return m_planId; }
    const Look& look() const { return m_look; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* progressLabel() const { return m_progress; }
    QToolButton* statusButton() const { return m_status; }
    QToolButton* starButton() const { return m_star; }
    QToolButton* editButton() const { return m_edit; }
    QToolButton* deleteButton() const { return m_delete; }
    // Shows the star as set or not, without asking anybody.
    void setStarred(bool starred);
    bool isStarred() const { return m_starred; }

    static QString statusIcon(int status);
    // The rows' look, for the list that holds them.
    static QString rowStyleSheet(const QString& color);

signals:
    void statusClicked(qlonglong planId);
    void starClicked(qlonglong planId);
    void editClicked(qlonglong planId);
    void deleteClicked(qlonglong planId);

private:
    QToolButton* addButton(
        const QString& icon, int iconSize, int buttonSize, const QString& tip, bool hoverBackground);
    void setIcon(QToolButton* button, const QString& icon, int iconSize);

    qlonglong m_planId;
    bool m_starred;
    int m_statusValue;
    Look m_look;
    QColor m_color;
    QLabel* m_name;
    QLabel* m_progress;
    QToolButton* m_status;
    QToolButton* m_star;
    QToolButton* m_edit;
    QToolButton* m_delete;
};
