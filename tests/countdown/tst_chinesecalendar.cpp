/*
 * Checks the lunar-to-solar conversion of ChineseCalendar in three ways: fixed rows of known
 * dates, malformed texts that must give an empty string, and a sweep over every lunar month of a
 * reference file. The reference is read from a resource and gives, for each month, its length and
 * the solar dates of its 1st, 15th and last day. The sweep checks both the static functions
 * (toSolar, monthDays, leapMonthDays, leapMonth) and the text interface lunarToSolar of the single
 * calendar instance. Leap months have no text form of their own, so the text interface reaches
 * them only through days that run past a regular month.
 */
#include "chinesecalendar.h"

#include <QFile>
#include <QTest>

namespace {
// One lunar month of the reference data.
struct ReferenceMonth
{
    int year = 0;
    int month = 0; // negative for a leap month
    int days = 0;
    QDate first;
    QDate fifteenth;
    QDate last;
};

// Each line that is neither blank nor a '#' comment holds six space-separated fields: year, month,
// length in days, then three ISO dates. The function returns an empty list if the resource can't
// be opened or if any line has a different field count.
QList<ReferenceMonth> readReference()
{
    QList<ReferenceMonth> months;
    QFile file(QStringLiteral(":/lunar_reference.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return months;
    while (!file.atEnd()) {
        // trimmed() also drops the line break that readLine() keeps.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A doubled space yields an empty field, so that line no longer has six parts and the
        // whole list is dropped.
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 6)
            return {};
        const auto date = [](const QString& text) { return QDate::fromString(text, Qt::ISODate); };
        months.append({ parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), date(parts[3]), date(parts[4]),
            date(parts[5]) });
    }
    return months;
}

// Gives the unpadded text form that lunarToSolar reads, e.g. lunar(2025, 8, 15) is "2025/8/15".
// For a leap month, the sweep passes the negative month only to build a failure label.
QString lunar(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3").arg(year).arg(month).arg(day);
}

// Pads with zeros to match the text lunarToSolar returns, e.g. 6 October 2025 becomes
// "2025/10/06".
QString solar(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}
} // namespace

class TestChineseCalendar : public QObject
{
    Q_OBJECT

private slots:
    void knownDates_data();
    void knownDates();
    void malformedInputGivesEmptyText_data();
    void malformedInputGivesEmptyText();
    void wholeRangeMatchesReference();

private:
    ChineseCalendar m_calendar;
};

void TestChineseCalendar::knownDates_data()
{
    QTest::addColumn<QString>("lunar");
    QTest::addColumn<QString>("solar");
    // The "leading zeros" row expects "2025/08/015" to be read as the same date as "2025/8/15".
    QTest::newRow("spring festival 2024") << "2024/1/1"
                                          << "2024/02/10";
    QTest::newRow("spring festival 2025") << "2025/1/1"
                                          << "2025/01/29";
    QTest::newRow("mid-autumn 2025") << "2025/8/15"
                                     << "2025/10/06";
    QTest::newRow("leading zeros") << "2025/08/015"
                                   << "2025/10/06";
    QTest::newRow("first day of the table") << "1900/1/1"
                                            << "1900/01/31";
    QTest::newRow("day 30 of a 30-day month before its leap month") << "2023/2/30"
                                                                    << "2023/03/21";
    // 2024's 12th month has 29 days, so day 30 gives the same result as the 2025 spring festival
    // row.
    QTest::newRow("day 30 of a 29-day month runs into the next") << "2024/12/30"
                                                                 << "2025/01/29";
    QTest::newRow("last year of the table") << "2049/12/29"
                                            << "2050/01/22";
    QTest::newRow("2033 has its leap month after the 11th") << "2033/12/1"
                                                            << "2034/01/20";
    QTest::newRow("2033 day 30 of the 7th month stays in it") << "2033/7/30"
                                                              << "2033/08/24";
    // Day 30 of the 29-day 6th month of 2017 is the first day of the leap month that follows it.
    QTest::newRow("day past a 29-day month goes into its leap month") << "2017/6/30"
                                                                      << "2017/08/21";
}

void TestChineseCalendar::knownDates()
{
    QFETCH(QString, lunar);
    QFETCH(QString, solar);
    QCOMPARE(m_calendar.lunarToSolar(lunar), solar);
}

void TestChineseCalendar::malformedInputGivesEmptyText_data()
{
    QTest::addColumn<QString>("lunar");
    QTest::newRow("empty") << "";
    QTest::newRow("one part") << "2025";
    QTest::newRow("two parts") << "2025/1";
    QTest::newRow("four parts") << "2025/1/1/1";
    QTest::newRow("empty parts") << "//";
    QTest::newRow("empty day") << "2025/1/";
    QTest::newRow("wrong separator") << "2025-01-01";
    // Together with the first and last rows of knownDates, these two rows fix the accepted years
    // at 1900 through 2049.
    QTest::newRow("year after the table") << "2050/1/1";
    QTest::newRow("year before the table") << "1899/12/1";
    QTest::newRow("negative year") << "-2025/1/1";
    QTest::newRow("negative month") << "2025/-1/1";
    QTest::newRow("negative day") << "2025/1/-1";
    QTest::newRow("month 0") << "2025/0/1";
    QTest::newRow("month 13") << "2025/13/1";
    QTest::newRow("day 0") << "2025/1/0";
    QTest::newRow("day 31") << "2025/1/31";
    QTest::newRow("huge year") << "99999999999999999999/1/1";
    // This value does not fit in an int, so it must be rejected rather than read as some other
    // year.
    QTest::newRow("year beyond int") << "4294969945/1/1";
    QTest::newRow("huge day") << "2025/1/2147483647";
    QTest::newRow("plus sign") << "+2025/1/1";
    QTest::newRow("blanks") << " 2025/1/1 ";
    QTest::newRow("fraction") << "2025/1/1.5";
    QTest::newRow("hex") << "0x7e9/1/1";
    QTest::newRow("full-width digits") << QStringLiteral("２０２５/1/1");
    QTest::newRow("letters") << "a/b/c";
    // 100,000 slashes split into 100,001 empty parts, and the input must still give an empty
    // result.
    QTest::newRow("many separators") << QString(100000, QLatin1Char('/'));
}

void TestChineseCalendar::malformedInputGivesEmptyText()
{
    QFETCH(QString, lunar);
    QCOMPARE(m_calendar.lunarToSolar(lunar), QString());
}

void TestChineseCalendar::wholeRangeMatchesReference()
{
    const QList<ReferenceMonth> months = readReference();
    QCOMPARE(months.first().year, ChineseCalendar::kFirstYear);
    QCOMPARE(months.last().year, ChineseCalendar::kLastYear);
    int regularMonths = 0;
    int leapMonths = 0;
    for (const ReferenceMonth& m : months) {
        const int month = qAbs(m.month);
        const bool leap = m.month < 0;
        const QByteArray where = lunar(m.year, m.month, 1).toLatin1();
        // A leap month's length comes from leapMonthDays and a regular month's from monthDays. Day
        // 15 and the last day are checked as well, because the 1st alone would not catch an
        // off-by-one length.
        QCOMPARE(leap ? ChineseCalendar::leapMonthDays(m.year) : ChineseCalendar::monthDays(m.year, month),
            m.days);
        QCOMPARE(ChineseCalendar::toSolar(m.year, month, 1, leap), m.first);
        QCOMPARE(ChineseCalendar::toSolar(m.year, month, 15, leap), m.fifteenth);
        QCOMPARE(ChineseCalendar::toSolar(m.year, month, m.days, leap), m.last);
        // Only regular months go through the text interface here, because the text form has no
        // leap marker.
        if (!leap) {
            ++regularMonths;
            QCOMPARE(m_calendar.lunarToSolar(lunar(m.year, month, 1)), solar(m.first));
            QCOMPARE(m_calendar.lunarToSolar(lunar(m.year, month, 15)), solar(m.fifteenth));
            QCOMPARE(m_calendar.lunarToSolar(lunar(m.year, month, m.days)), solar(m.last));
            continue;
        }
        ++leapMonths;
        // leapMonth(year) returns the number of the regular month that the leap month follows, so
        // it must equal the absolute month number in the reference.
        QVERIFY2(ChineseCalendar::leapMonth(m.year) == month, where.constData());
        // Through the text interface a leap month is reached only by the
        // days past the end of the regular month of the same number.
        for (int day = ChineseCalendar::monthDays(m.year, month) + 1; day <= 30; ++day)
            QCOMPARE(m_calendar.lunarToSolar(lunar(m.year, month, day)), solar(m.first.addDays(day - 1)));
    }
    // The years 1900 through 2049 are 150 years, each with exactly 12 regular months.
    QCOMPARE(regularMonths, 150 * 12);
    // Every leap month of the table appears in the reference, and no other.
    int tableLeapMonths = 0;
    // Each year counts once when leapMonth is nonzero, so the table allows at most one leap month
    // per year.
    for (int year = ChineseCalendar::kFirstYear; year <= ChineseCalendar::kLastYear; ++year)
        tableLeapMonths += ChineseCalendar::leapMonth(year) ? 1 : 0;
    QCOMPARE(leapMonths, tableLeapMonths);
}

QTEST_GUILESS_MAIN(TestChineseCalendar)
#include "tst_chinesecalendar.moc"
