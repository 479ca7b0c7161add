/*
 * Checks the working-day calendar against its built-in published years, and checks the
 * formula-based holiday estimate against those same years. Most tests load a fresh HolidayCalendar
 * with loadBuiltIn() and compare countWorkdays, which returns -1 for an invalid date or a range
 * that touches a year without data. The override tests go through shared() after
 * setOverrideFilePath, then reset the path to empty so that later tests see only built-in data.
 * estimateWorkdays fills gaps by formula, reports which years it estimated, and gives -1 beyond
 * the lunar table.
 */
#include "holidaycalendar.h"
#include "holidayestimate.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Parses strictly as "yyyy-MM-dd"; any other form gives an invalid QDate.
QDate day(const char* text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd"));
}
} // namespace

class TestHolidayCalendar : public QObject
{
    Q_OBJECT

private slots:
    void builtInCoversPublishedYears();
    void counts_data();
    void counts();
    void dayKinds_data();
    void dayKinds();
    void countMatchesDayByDay();
    void missingYear();
    void invalidFiles_data();
    void invalidFiles();
    void overrideFileReplacesAndAdds();
    void brokenOverrideFileIsIgnored();
    void estimateHolidays_data();
    void estimateHolidays();
    void estimateAgainstPublishedYears_data();
    void estimateAgainstPublishedYears();
    void publishedYearsWinOverEstimate();

private:
    // Holds the override files written by the tests; QTemporaryDir deletes it when the test object
    // is destroyed.
    QTemporaryDir m_dir;
};

void TestHolidayCalendar::builtInCoversPublishedYears()
{
    HolidayCalendar calendar;
    QVERIFY(calendar.loadBuiltIn());
    for (int year = 2004; year <= 2026; ++year)
        QVERIFY2(calendar.hasYear(year), qPrintable(QString::number(year)));
}

void TestHolidayCalendar::counts_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("expected");

    // 2024-10-01 to 10-07 are all days off, so 0. Sunday 2024-09-29 was made a working day, so 1.
    QTest::newRow("National Day week 2024") << day("2024-10-01") << day("2024-10-07") << 0;
    QTest::newRow("worked Sunday 2024-09-29") << day("2024-09-29") << day("2024-09-29") << 1;
    QTest::newRow("ordinary Saturday") << day("2024-09-21") << day("2024-09-22") << 0;
    // 261 weekdays, less 18 holidays on weekdays, plus 5 adjusted working days.
    QTest::newRow("year 2025") << day("2025-01-01") << day("2025-12-31") << 248;
    QTest::newRow("Spring Festival 2020, extended") << day("2020-01-24") << day("2020-02-02") << 0;
    QTest::newRow("worked Sunday before it") << day("2020-01-19") << day("2020-01-19") << 1;
    // Monday 2024-12-30, Tuesday 12-31 and Thursday 2025-01-02 are worked; New Year's Day is off,
    // so 3.
    QTest::newRow("across a year boundary") << day("2024-12-30") << day("2025-01-02") << 3;
    QTest::newRow("one weekday") << day("2025-03-05") << day("2025-03-05") << 1;
    // A reversed range counts 0, but an invalid date gives -1.
    QTest::newRow("start after end") << day("2025-03-05") << day("2025-03-04") << 0;
    QTest::newRow("invalid date") << QDate() << day("2025-03-04") << -1;
}

void TestHolidayCalendar::counts()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, expected);
    HolidayCalendar calendar;
    QVERIFY(calendar.loadBuiltIn());
    QCOMPARE(calendar.countWorkdays(start, end), expected);
}

void TestHolidayCalendar::dayKinds_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<bool>("adjusted");
    QTest::addColumn<bool>("workday");
    QTest::newRow("New Year") << day("2025-01-01") << true << false << false;
    QTest::newRow("worked Sunday") << day("2025-01-26") << false << true << true;
    QTest::newRow("plain Monday") << day("2025-03-03") << false << false << true;
    QTest::newRow("plain Sunday") << day("2025-03-02") << false << false << false;
    // A year without data falls back to the plain weekday rule, with no holidays and no adjusted
    // days.
    QTest::newRow("unknown year weekday") << day("2099-03-02") << false << false << true;
}

void TestHolidayCalendar::dayKinds()
{
    QFETCH(QDate, date);
    QFETCH(bool, holiday);
    QFETCH(bool, adjusted);
    QFETCH(bool, workday);
    HolidayCalendar calendar;
    QVERIFY(calendar.loadBuiltIn());
    QCOMPARE(calendar.isHoliday(date), holiday);
    QCOMPARE(calendar.isAdjustedWorkday(date), adjusted);
    QCOMPARE(calendar.isWorkday(date), workday);
}

void TestHolidayCalendar::countMatchesDayByDay()
{
    // The count skips whole weeks; it must agree with asking day by day for
    // every start weekday and range length.
    HolidayCalendar calendar;
    QVERIFY(calendar.loadBuiltIn());
    const QDate base = day("2024-01-01");
    // Starts step 23 days apart. Since 23 leaves 2 when divided by 7, the 14 starts cover every
    // weekday. The latest end, 299 + 777 days after 2024-01-01, is still in 2026, so no range
    // reaches a year without data.
    for (int offset = 0; offset < 14; ++offset) {
        for (int length = 0; length < 800; length += 37) {
            const QDate start = base.addDays(offset * 23);
            const QDate end = start.addDays(length);
            int expected = 0;
            for (QDate d = start; d <= end; d = d.addDays(1))
                expected += calendar.isWorkday(d) ? 1 : 0;
            QCOMPARE(calendar.countWorkdays(start, end), expected);
        }
    }
}

void TestHolidayCalendar::missingYear()
{
    HolidayCalendar calendar;
    QVERIFY(calendar.loadBuiltIn());
    const QDate start = day("2026-12-01");
    const QDate end = day("2028-01-10");
    // The first year in the range without data is 2027, and any such year makes the count -1. A
    // range with no missing year gives 0.
    QCOMPARE(calendar.firstMissingYear(start, end), 2027);
    QCOMPARE(calendar.countWorkdays(start, end), -1);
    QCOMPARE(calendar.firstMissingYear(day("2003-12-31"), day("2004-01-02")), 2003);
    QCOMPARE(calendar.firstMissingYear(day("2025-01-01"), day("2026-12-31")), 0);
}

// Each file breaks the format at one place: top level, years map, year key, year value, missing
// list, or a day that is off-year, impossible, short, signed or not a string.
void TestHolidayCalendar::invalidFiles_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not json") << QByteArray("{ years: ");
    QTest::newRow("array") << QByteArray("[1, 2]");
    QTest::newRow("no years") << QByteArray(R"({"source": "x"})");
    QTest::newRow("years not object") << QByteArray(R"({"years": []})");
    QTest::newRow("bad year key") << QByteArray(R"({"years": {"20x7": {"holidays": [], "workdays": []}}})");
    QTest::newRow("year not object") << QByteArray(R"({"years": {"2027": 5}})");
    QTest::newRow("holidays missing") << QByteArray(R"({"years": {"2027": {"workdays": []}}})");
    QTest::newRow("day of other year") << QByteArray(R"({"years": {"2027": {"holidays": ["2026-01-01"], "workdays": []}}})");
    QTest::newRow("not a date") << QByteArray(R"({"years": {"2027": {"holidays": ["2027-02-30"], "workdays": []}}})");
    QTest::newRow("short form") << QByteArray(R"({"years": {"2027": {"holidays": ["2027-1-1"], "workdays": []}}})");
    QTest::newRow("signed parts") << QByteArray(R"({"years": {"2027": {"holidays": ["2027--1-01"], "workdays": []}}})");
    QTest::newRow("number as day") << QByteArray(R"({"years": {"2027": {"holidays": [20270101], "workdays": []}}})");
}

void TestHolidayCalendar::invalidFiles()
{
    QFETCH(QByteArray, json);
    HolidayCalendar calendar;
    QVERIFY(calendar.loadBuiltIn());
    const int before = calendar.countWorkdays(day("2025-01-01"), day("2025-12-31"));
    QString error;
    // A rejected file must report an error, add no year and leave the data loaded before it
    // unchanged.
    QVERIFY(!calendar.load(json, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!calendar.hasYear(2027));
    QCOMPARE(calendar.countWorkdays(day("2025-01-01"), day("2025-12-31")), before);
}

void TestHolidayCalendar::overrideFileReplacesAndAdds()
{
    const QString path = m_dir.filePath("holidays.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 2027 added (New Year Friday off, Sunday 2027-01-03 worked); 2025 replaced
    // by a year without any holiday.
    file.write(R"({"years": {
        "2027": {"holidays": ["2027-01-01"], "workdays": ["2027-01-03"]},
        "2025": {"holidays": [], "workdays": []}}})");
    file.close();
    HolidayCalendar::setOverrideFilePath(path);
    const HolidayCalendar& calendar = HolidayCalendar::shared();
    QVERIFY(calendar.hasYear(2027));
    QCOMPARE(calendar.countWorkdays(day("2027-01-01"), day("2027-01-03")), 1);
    // A year in the file replaces the built-in one whole: 2025 without holidays is its 261 plain
    // weekdays. A year not in the file, 2024, keeps its built-in days.
    QCOMPARE(calendar.countWorkdays(day("2025-01-01"), day("2025-12-31")), 261);
    QCOMPARE(calendar.countWorkdays(day("2024-10-01"), day("2024-10-07")), 0);

    // Removing the file brings the built-in years back without a restart.
    QVERIFY(QFile::remove(path));
    // shared() reflects the file's removal on the next call.
    QVERIFY(!HolidayCalendar::shared().hasYear(2027));
    QCOMPARE(HolidayCalendar::shared().countWorkdays(day("2025-01-01"), day("2025-12-31")), 248);
    // Clears the path so other tests read only built-in data.
    HolidayCalendar::setOverrideFilePath(QString());
}

void TestHolidayCalendar::brokenOverrideFileIsIgnored()
{
    const QString path = m_dir.filePath("broken.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"years": {"2027": {"holidays": ["tomorrow"], "workdays": []}}})");
    file.close();
    HolidayCalendar::setOverrideFilePath(path);
    // The warning is emitted while shared() reads the file, so it must be expected before that
    // call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("holiday file ignored: .*broken.json"));
    const HolidayCalendar& calendar = HolidayCalendar::shared();
    QVERIFY(!calendar.hasYear(2027));
    QCOMPARE(calendar.countWorkdays(day("2025-01-01"), day("2025-12-31")), 248);
    HolidayCalendar::setOverrideFilePath(QString());
}

void TestHolidayCalendar::estimateHolidays_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("holidays");
    // 除夕 2027-02-05, 清明 04-05, 端午 06-09, 中秋 09-15.
    QTest::newRow("2027") << 2027
                          << QStringList{"2027-01-01", "2027-02-05", "2027-02-06", "2027-02-07", "2027-02-08",
                                         "2027-04-05", "2027-05-01", "2027-05-02", "2027-06-09", "2027-09-15",
                                         "2027-10-01", "2027-10-02", "2027-10-03"};
    // 中秋 on 1 October: one day, not two.
    QTest::newRow("2020, 中秋 on 国庆")
        << 2020
        << QStringList{"2020-01-01", "2020-01-24", "2020-01-25", "2020-01-26", "2020-01-27", "2020-04-04",
                       "2020-05-01", "2020-05-02", "2020-06-25", "2020-10-01", "2020-10-02", "2020-10-03"};
    // 2050 is beyond the lunar table: there is no list, and canEstimate() is false.
    QTest::newRow("beyond the lunar table") << 2050 << QStringList();
}

void TestHolidayCalendar::estimateHolidays()
{
    QFETCH(int, year);
    QFETCH(QStringList, holidays);
    QStringList days;
    for (const QDate& date : HolidayEstimate::holidays(year))
        days << date.toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(days, holidays);
    QCOMPARE(HolidayEstimate::canEstimate(year), !holidays.isEmpty());
}

void TestHolidayCalendar::estimateAgainstPublishedYears_data()
{
    QTest::addColumn<int>("year");
    for (int year = 2004; year <= 2026; ++year)
        QTest::newRow(qPrintable(QString::number(year))) << year;
}

void TestHolidayCalendar::estimateAgainstPublishedYears()
{
    QFETCH(int, year);
    HolidayCalendar published;
    QVERIFY(published.loadBuiltIn());
    // A calendar with no loaded years estimates every year, and lists each one in estimated.
    const HolidayCalendar empty; // every year estimated
    const QDate first(year, 1, 1);
    const QDate last(year, 12, 31);
    const int official = published.countWorkdays(first, last);
    QList<int> estimated;
    const int estimate = empty.estimateWorkdays(first, last, &estimated);
    QCOMPARE(estimated, QList<int>{year});
    qInfo("%d: published %d, estimated %d, difference %+d", year, official, estimate, estimate - official);
    // Rules before 2025 gave fewer days off, and exchanged weekends move a
    // day or two; the estimate stays within a working week. 2020 had three
    // more days off for the extended Spring Festival.
    const int allowed = year == 2020 ? 8 : 5;
    // The difference must stay within the allowed days, in either direction.
    QVERIFY2(qAbs(estimate - official) <= allowed, qPrintable(QString::number(estimate - official)));
    // The 清明 of the formula is the published one.
    QVERIFY2(year < 2008 || published.isHoliday(HolidayEstimate::qingming(year)), qPrintable(QString::number(year)));
}

void TestHolidayCalendar::publishedYearsWinOverEstimate()
{
    HolidayCalendar calendar;
    QVERIFY(calendar.loadBuiltIn());
    QList<int> estimated;
    // December 2026 as published (22 working days), January 2027 estimated
    // (21 weekdays, less 元旦 on a Friday).
    QCOMPARE(calendar.estimateWorkdays(day("2026-12-01"), day("2027-01-31"), &estimated),
             calendar.countWorkdays(day("2026-12-01"), day("2026-12-31")) + 20);
    QCOMPARE(estimated, QList<int>{2027});

    estimated.clear();
    // A fully published year gives the published count, 248, and reports no estimate.
    QCOMPARE(calendar.estimateWorkdays(day("2025-01-01"), day("2025-12-31"), &estimated), 248);
    QVERIFY(estimated.isEmpty());
    // A range reaching 2050, beyond the lunar table, cannot be estimated and gives -1.
    QCOMPARE(calendar.estimateWorkdays(day("2049-12-31"), day("2050-01-03")), -1);
}

QTEST_GUILESS_MAIN(TestHolidayCalendar)
#include "tst_holidaycalendar.moc"
