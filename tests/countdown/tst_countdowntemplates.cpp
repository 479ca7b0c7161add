// The quick-create dates for a fixed "today": fixed days and lunar festivals
// this year or, once their day has begun, next year; New Year's Eve on the
// last day of the lunar year.
#include "chinesecalendar.h"
#include "countdowntemplates.h"

#include <QTest>

namespace {
// Returns the "date" of the first button, in any group, whose "text" equals text. If no button
// matches it returns "<no button>", which equals no expected date in the table, so a renamed or
// missing button fails its row.
QString dateOf(const QVariantList& groups, const QString& text)
{
    // A group whose map has no "buttons" gives an empty list and is skipped.
    for (const QVariant& group : groups) {
        for (const QVariant& button : group.toMap().value("buttons").toList()) {
            if (button.toMap().value("text").toString() == text)
                return button.toMap().value("date").toString();
        }
    }
    return QStringLiteral("<no button>");
}
} // namespace

class TestCountdownTemplates : public QObject
{
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void groupsAndButtons();

private:
    // One calendar serves every CountdownTemplates built in the test. Each one gets its address,
    // and this member outlives all of them.
    ChineseCalendar m_calendar;
};

// Each row pairs a fixed clock time with a button text and the date string that button must carry,
// written "yyyy/MM/dd". An empty string means the button has no date.
void TestCountdownTemplates::dates_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("date");

    // One weekday morning early in 2025, reused by several rows below.
    const QDateTime january(QDate(2025, 1, 10), QTime(9, 0));
    QTest::newRow("劳动节 in January: this year") << january << "劳动节"
                                                  << "2025/05/01";
    QTest::newRow("劳动节 after it: next year") << QDateTime(QDate(2025, 5, 2), QTime(9, 0)) << "劳动节"
                                                << "2026/05/01";
    QTest::newRow("元旦 on 31 December") << QDateTime(QDate(2025, 12, 31), QTime(23, 59)) << "元旦"
                                         << "2026/01/01";
    // At exactly 00:00:00 the day has not begun, so today's date is still shown. One second later,
    // in the next row, the date moves a full year ahead.
    QTest::newRow("元旦 at its midnight: today") << QDateTime(QDate(2026, 1, 1), QTime(0, 0)) << "元旦"
                                                 << "2026/01/01";
    QTest::newRow("元旦 on 1 January begun: a year ahead") << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1))
                                                           << "元旦"
                                                           << "2027/01/01";
    QTest::newRow("情人节 on 1 January") << QDateTime(QDate(2026, 1, 1), QTime(9, 0)) << "情人节"
                                         << "2026/02/14";
    const QDateTime twelfth(QDate(2026, 12, 12), QTime(10, 0));
    QTest::newRow("平安夜 on 12 December") << twelfth << "平安夜"
                                           << "2026/12/24";
    QTest::newRow("圣诞节 on 12 December") << twelfth << "圣诞节"
                                           << "2026/12/25";
    // At 10:00 on 12 December the day has begun, so the date jumps to next year's 12 December.
    QTest::newRow("双12 on 12 December, begun") << twelfth << "双12购物节"
                                                << "2027/12/12";
    QTest::newRow("双12 on 11 December") << QDateTime(QDate(2026, 12, 11), QTime(22, 0)) << "双12购物节"
                                         << "2026/12/12";
    const QDateTime christmas(QDate(2026, 12, 25), QTime(8, 0));
    QTest::newRow("圣诞节 on 25 December, begun") << christmas << "圣诞节"
                                                  << "2027/12/25";
    // 平安夜 keeps its own day: on 25 December, this year's 24 December is past, so the date is
    // 2027's.
    QTest::newRow("平安夜 on 25 December") << christmas << "平安夜"
                                           << "2027/12/24";
    QTest::newRow("考研初试 on 25 December") << christmas << "考研初试"
                                             << "2027/12/20";
    // A leap day as "now" still gives the same year's Christmas.
    QTest::newRow("圣诞节 on 29 February") << QDateTime(QDate(2028, 2, 29), QTime(12, 0)) << "圣诞节"
                                           << "2028/12/25";
    // Both fall on a Sunday that moves from year to year.
    QTest::newRow("母亲节 2025") << january << "母亲节" << "2025/05/11";
    // May 2028 starts on a Monday, so its Sundays are the 7th and 14th and the second Sunday is
    // the 14th. In 2026 May starts on a Friday, which gives the 10th in the row after next.
    QTest::newRow("母亲节 2028, May starts on a Monday")
        << QDateTime(QDate(2028, 3, 1), QTime(9, 0)) << "母亲节" << "2028/05/14";
    QTest::newRow("母亲节 passed: next year's") << QDateTime(QDate(2025, 5, 12), QTime(9, 0)) << "母亲节"
                                               << "2026/05/10";
    QTest::newRow("父亲节 2025") << january << "父亲节" << "2025/06/15";
    // June 2027 starts on a Tuesday, so its Sundays are the 6th, 13th and 20th, and the third one
    // is the 20th. June 2025 starts on a Sunday, which gives the 15th.
    QTest::newRow("父亲节 2027, June starts on a Tuesday")
        << QDateTime(QDate(2027, 3, 1), QTime(9, 0)) << "父亲节" << "2027/06/20";
    QTest::newRow("英语四六级") << january << "英语四六级"
                                << "2025/06/14";
    QTest::newRow("冬至") << january << "冬至"
                          << "2025/12/21";

    QTest::newRow("中秋节 before this year's") << QDateTime(QDate(2025, 9, 20), QTime(10, 0)) << "中秋节"
                                               << "2025/10/06";
    QTest::newRow("中秋节 after this year's") << QDateTime(QDate(2025, 10, 7), QTime(10, 0)) << "中秋节"
                                              << "2026/09/25";
    // Lunar festivals keep the same rule as fixed days: at 10:00 on the day it has begun and next
    // year's date is shown, while at midnight it is still today.
    QTest::newRow("中秋节 on the day itself has begun")
        << QDateTime(QDate(2025, 10, 6), QTime(10, 0)) << "中秋节"
        << "2026/09/25";
    QTest::newRow("中秋节 at its midnight") << QDateTime(QDate(2025, 10, 6), QTime(0, 0)) << "中秋节"
                                            << "2025/10/06";
    QTest::newRow("春节 in January before it") << january << "春节"
                                               << "2025/01/29";
    QTest::newRow("春节 after it") << QDateTime(QDate(2025, 3, 1), QTime(8, 0)) << "春节"
                                   << "2026/02/17";
    // On 10 January 2025 this lunar year's 腊八节 (2025/01/07) is three days past, so the next one,
    // in January 2026, is shown.
    QTest::newRow("腊八节 just passed") << january << "腊八节"
                                        << "2026/01/26";
    QTest::newRow("腊八节 a few days ahead") << QDateTime(QDate(2025, 1, 2), QTime(9, 0)) << "腊八节"
                                             << "2025/01/07";

    // Lunar 2024 has a twelfth month of 29 days: its eve is 2025/01/28.
    QTest::newRow("除夕, twelfth month of 29 days") << QDateTime(QDate(2024, 3, 1), QTime(8, 0)) << "除夕"
                                                    << "2025/01/28";
    // Lunar 2025's eve is the day before 春节 2026/02/17, as in the "春节 after it" row.
    QTest::newRow("除夕, twelfth month of 30 days") << QDateTime(QDate(2025, 3, 1), QTime(8, 0)) << "除夕"
                                                    << "2026/02/16";
    // The eve a few weeks ahead, not next winter's.
    QTest::newRow("除夕 in January") << january << "除夕"
                                     << "2025/01/28";
    // At 10:00 on 除夕 the eve has begun, so the following year's eve is shown.
    QTest::newRow("除夕 on the day itself: next one") << QDateTime(QDate(2025, 1, 28), QTime(10, 0)) << "除夕"
                                                      << "2026/02/16";

    // From June 2049 the next 春节, and so the eve before it, falls in 2050, which the calendar
    // cannot convert; those buttons get an empty date. 中秋节 is still in 2049 and keeps its date.
    const QDateTime tableEnd(QDate(2049, 6, 1), QTime(8, 0));
    QTest::newRow("春节 past the lunar table") << tableEnd << "春节"
                                               << "";
    QTest::newRow("除夕 past the lunar table") << tableEnd << "除夕"
                                               << "";
    QTest::newRow("中秋节 in the table's last year") << tableEnd << "中秋节"
                                                     << "2049/09/11";
}

// The clock lambda captures the row's time by value and is set before groups() is called, so every
// date is computed from that fixed "now".
void TestCountdownTemplates::dates()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, button);
    CountdownTemplates templates(&m_calendar);
    templates.setClock([now] { return now; });
    QTEST(dateOf(templates.groups(), button), "date");
}

// No clock is set here. Only headings, button counts and texts are compared, never dates, so the
// result does not depend on the real time.
void TestCountdownTemplates::groupsAndButtons()
{
    CountdownTemplates templates(&m_calendar);
    const QVariantList groups = templates.groups();
    QStringList headings;
    QList<int> sizes;
    for (const QVariant& group : groups) {
        headings << group.toMap().value("heading").toString();
        sizes << group.toMap().value("buttons").toList().size();
    }
    QCOMPARE(headings,
        (QStringList { "法定节假日 & 传统节日", "国际/社会纪念日", "考试 & 学习重要日期", "商业 & 网络活动",
            "节气 & 天文事件" }));
    // 14 + 13 + 3 + 2 + 21 = 53 buttons across the five groups, in that order.
    QCOMPARE(sizes, (QList<int> { 14, 13, 3, 2, 21 }));

    // Group 2 is the exam group. A button's short "text" can differ from its "title": 英语四六级 is
    // shown with a longer title.
    const QVariantList exams = groups.at(2).toMap().value("buttons").toList();
    QCOMPARE(exams.at(1).toMap().value("text").toString(), QStringLiteral("英语四六级"));
    QCOMPARE(exams.at(1).toMap().value("title").toString(), QStringLiteral("英语四六级考试"));
    QCOMPARE(exams.at(0).toMap().value("title").toString(), QStringLiteral("高考"));
}

QTEST_GUILESS_MAIN(TestCountdownTemplates)
#include "tst_countdowntemplates.moc"
