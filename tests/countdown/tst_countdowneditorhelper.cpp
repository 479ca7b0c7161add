// The editor's OK rules: which error text a form gets, and what a good form
// becomes (end date, time point, custom start, duration), for a fixed "now".
#include "countdowneditorhelper.h"
#include "fontnames.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// An OpenType "name" table of (platform, language, name id, text) records,
// texts in UTF-16BE as Windows records hold them.
struct NameRecord
{
    // Platform id: 3 marks the Windows records that FontNames::chineseName reads, and the "Mac
    // records are skipped" row uses 1 to show that other platforms are passed over.
    quint16 platform;
    // Language id, compared with the ids used in the rows below (0x0409 for the Latin record,
    // 0x0804 for the mainland record, 0x0404 for the one the "mainland before Taiwan" row names
    // Taiwan), which chineseName uses to choose between records.
    quint16 language;
    // Name id: 1 is the family name and 16 the typographic family, which the "typographic family
    // first" row expects to be chosen over 1.
    quint16 nameId;
    QString text;
};
// Builds a format-0 name table by hand: a 6-byte header (format, count, string offset), then a
// 12-byte record per entry, then all texts back to back. Each record's offset counts from the
// start of the string storage, so the second text's offset is the first text's byte length.
QByteArray nameTable(const QVector<NameRecord>& records)
{
    QByteArray head, strings;
    // Writes big-endian, high byte first, as OpenType tables store numbers; only the low 16 bits
    // of the value are kept.
    const auto put16 = [](QByteArray& to, int value) {
        to.append(char((value >> 8) & 0xFF));
        to.append(char(value & 0xFF));
    };
    put16(head, 0);
    put16(head, records.size());
    // The string storage begins right after the header and the records, so two records give 6 + 2
    // * 12 = 30.
    put16(head, 6 + 12 * records.size());
    for (const NameRecord& r : records) {
        QByteArray text;
        // Each UTF-16 unit becomes two bytes, so text.size() is twice the QChar count: "文泉驿微米黑"
        // gives 12 bytes.
        for (QChar c : r.text)
            put16(text, c.unicode());
        // Record fields in table order: platform, encoding fixed at 1, language, name id, byte
        // length, and the offset where this text starts, which is the byte length of all earlier
        // texts.
        for (int v : { int(r.platform), 1, int(r.language), int(r.nameId), text.size(), strings.size() })
            put16(head, v);
        strings += text;
    }
    return head + strings;
}

// Every resolve() call through helper() sees this moment, so rows that compare with "now" are
// exact: "end before now" sets the end one second before it.
const QDateTime kNow(QDate(2025, 9, 20), QTime(10, 30, 0));

// An add-mode form ending at an end moment, started at creation; rows change what they test.
QVariantMap form(const QVariantMap& changes)
{
    // Defaults pass every check: the end 2025/10/01 08:00:00 lies after kNow and after the custom
    // start, 30 minutes give a nonzero duration, and the initial* fields describe a record with
    // end type 1 and a 30-minute duration, which the edit-mode rows match or depart from.
    QVariantMap f {
        { "editing", false },
        { "startTimeType", 0 },
        { "endTimeType", 0 },
        { "endDate", "2025/10/01" },
        { "endTime", "08:00:00" },
        { "days", 0 },
        { "hours", 0 },
        { "minutes", 30 },
        { "seconds", 0 },
        { "customDate", "2025/09/01" },
        { "customTime", "09:00:00" },
        { "createDate", "2025/09/10 08:00:00" },
        { "initialStartTimeType", 0 },
        { "initialEndTimeType", 1 },
        { "initialDays", 0 },
        { "initialHours", 0 },
        { "initialMinutes", 30 },
        { "initialSeconds", 0 },
    };
    // insert() replaces an existing key, so a row's changes override the defaults and may also add
    // keys.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        f.insert(it.key(), it.value());
    return f;
}
} // namespace

class TestCountdownEditorHelper : public QObject
{
    Q_OBJECT

private slots:
    void errors_data();
    void errors();
    void results_data();
    void results();
    void todayFollowsTheClock();
    void splitDuration_data();
    void splitDuration();
    void chineseFamilies();
    void normalizeTime_data();
    void normalizeTime();
    void suggestedEndTime_data();
    void suggestedEndTime();
    void typedTimesResolve();
    void chineseNameFromTheFont_data();
    void chineseNameFromTheFont();
    void installedChineseFontByItsChineseName();
    void fontFamiliesStartWithTheTwoChoices();
    void fontFileCheck();

private:
    // Resets the clock on every call because todayFollowsTheClock replaces it on the shared
    // m_helper; without this, the outcome of resolve() rows would depend on the order slots run
    // in.
    CountdownEditorHelper* helper()
    {
        m_helper.setClock([] { return kNow; });
        return &m_helper;
    }
    // Shared by all slots; a clock set by one slot stays in place until something sets another.
    CountdownEditorHelper m_helper;
};

// Each row breaks one rule of the default form, so which text comes back also shows which check
// fires; "custom start without date" sets end type 1 with the default 30 minutes so that only the
// start check can fail.
void TestCountdownEditorHelper::errors_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("error");
    // End type 1 with every part 0 makes a total of 0 seconds; the next two rows show that neither
    // a manual start (type 2) nor edit mode skips this check.
    QTest::newRow("duration 0") << QVariantMap { { "endTimeType", 1 }, { "minutes", 0 } }
                                << "请设置有效的倒计时时长！";
    QTest::newRow("duration 0, manual start") << QVariantMap { { "endTimeType", 1 }, { "startTimeType", 2 },
        { "minutes", 0 } } << "请设置有效的倒计时时长！";
    QTest::newRow("duration 0 in edit mode") << QVariantMap { { "endTimeType", 1 }, { "editing", true },
        { "minutes", 0 } } << "请设置有效的倒计时时长！";
    // An empty custom time and a date of only blanks both count as unset and get the "set the
    // start" text rather than the format text.
    QTest::newRow("custom start without time")
        << QVariantMap { { "startTimeType", 1 }, { "customTime", "" } } << "请设置自定义开始时间！";
    QTest::newRow("custom start without date") << QVariantMap { { "startTimeType", 1 }, { "customDate", " " },
        { "endTimeType", 1 } } << "请设置自定义开始时间！";
    // Hour 25, "9:0" (one-digit minute, no seconds) and 29 February in the non-leap 2025 all fail
    // parsing and get the format text instead.
    QTest::newRow("custom start 25 o'clock")
        << QVariantMap { { "startTimeType", 1 }, { "customTime", "25:00:00" } } << "自定义开始时间格式错误！";
    QTest::newRow("custom start half typed") << QVariantMap { { "startTimeType", 1 }, { "customTime", "9:0" },
        { "endTimeType", 1 } } << "自定义开始时间格式错误！";
    QTest::newRow("custom start 2025/02/29") << QVariantMap { { "startTimeType", 1 },
        { "customDate", "2025/02/29" } } << "自定义开始时间格式错误！";
    // A start of 2025/10/02 09:00:00 lies after the end of 2025/10/01 08:00:00; the next row shows
    // that an equal start also fails, so the end must be strictly later, and the edit-mode row
    // shows this check still runs when editing.
    QTest::newRow("custom start after the end") << QVariantMap { { "startTimeType", 1 },
        { "customDate", "2025/10/02" } } << "结束时间不能早于开始时间！";
    QTest::newRow("custom start equal to the end") << QVariantMap { { "startTimeType", 1 },
        { "customDate", "2025/10/01" }, { "customTime", "08:00:00" } }
                                                   << "结束时间不能早于开始时间！";
    QTest::newRow("custom start after the end, edit mode")
        << QVariantMap { { "startTimeType", 1 }, { "editing", true }, { "customDate", "2026/01/01" } }
        << "结束时间不能早于开始时间！";
    // 10:29:59 is one second before kNow and the next row is exactly kNow, so the end must be
    // strictly after now; an empty end date that cannot be parsed gets the same text.
    QTest::newRow("end before now") << QVariantMap { { "endDate", "2025/09/20" }, { "endTime", "10:29:59" } }
                                    << "结束时间不能早于当前时间！";
    QTest::newRow("end equal to now") << QVariantMap { { "endDate", "2025/09/20" },
        { "endTime", "10:30:00" } } << "结束时间不能早于当前时间！";
    QTest::newRow("end date that does not parse")
        << QVariantMap { { "endDate", "" } } << "结束时间不能早于当前时间！";
}

// An error answer must carry no "date" key, so callers can tell failure from success by either
// key.
void TestCountdownEditorHelper::errors()
{
    QFETCH(QVariantMap, changes);
    QFETCH(QString, error);
    const QVariantMap answer = helper()->resolve(form(changes));
    QCOMPARE(answer.value("error").toString(), error);
    QVERIFY(!answer.contains("date"));
}

// Each row gives the changes to the default form and the four strings resolve() must return; the
// duration always comes back as a count of seconds in text.
void TestCountdownEditorHelper::results_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("timePoint");
    QTest::addColumn<QString>("customStartDate");
    QTest::addColumn<QString>("durationSeconds");

    // End type 0 keeps the typed end; the duration parts still give 30 * 60 = 1800, and with a
    // start at creation there is no custom start.
    QTest::newRow("end moment, creation") << QVariantMap {} << "2025/10/01"
                                          << "08:00:00"
                                          << ""
                                          << "1800";
    // The typed "9:05:00" comes back zero-padded and joined to the custom date as "2025/09/01
    // 09:05:00".
    QTest::newRow("end moment, custom, one-digit hour")
        << QVariantMap { { "startTimeType", 1 }, { "customTime", "9:05:00" } } << "2025/10/01"
        << "08:00:00"
        << "2025/09/01 09:05:00"
        << "1800";
    // The same 2025/01/01 end that is before kNow would fail in add mode, but edit mode skips the
    // "before now" check.
    QTest::newRow("end moment in the past, edit mode")
        << QVariantMap { { "editing", true }, { "endDate", "2025/01/01" } } << "2025/01/01"
        << "08:00:00"
        << ""
        << "1800";
    // 29 February of the leap year 2028 is a valid end date.
    QTest::newRow("end moment, 29 February") << QVariantMap { { "endDate", "2028/02/29" } } << "2028/02/29"
                                             << "08:00:00"
                                             << ""
                                             << "1800";
    // The total is 86400 + 2 * 3600 + 0 + 5 = 93605 seconds; kNow 2025/09/20 10:30:00 plus that
    // gives 2025/09/21 12:30:05.
    QTest::newRow("duration, creation: now + total") << QVariantMap { { "endTimeType", 1 }, { "days", 1 },
        { "hours", 2 }, { "minutes", 0 }, { "seconds", 5 } }
                                                     << "2025/09/21"
                                                     << "12:30:05"
                                                     << ""
                                                     << "93605";
    // The end counts from the custom start, not from now: 2024/12/31 23:59:30 plus 45 seconds
    // crosses into 2025/01/01 00:00:15.
    QTest::newRow("duration, custom: start + total") << QVariantMap { { "endTimeType", 1 },
        { "startTimeType", 1 }, { "customDate", "2024/12/31" }, { "customTime", "23:59:30" },
        { "minutes", 0 }, { "seconds", 45 } } << "2025/01/01"
                                                     << "00:00:15"
                                                     << "2024/12/31 23:59:30"
                                                     << "45";
    // 2028/02/28 12:00:00 plus 86400 seconds lands on 29 February, so the sum follows real
    // calendar days.
    QTest::newRow("duration, custom across 29 February") << QVariantMap { { "endTimeType", 1 },
        { "startTimeType", 1 }, { "customDate", "2028/02/28" }, { "customTime", "12:00:00" },
        { "minutes", 0 }, { "days", 1 } } << "2028/02/29"
                                                         << "12:00:00"
                                                         << "2028/02/28 12:00:00"
                                                         << "86400";
    // With a manual start the end is unknown until the countdown starts, so the time point is
    // empty and the date is kNow's day.
    QTest::newRow("duration, manual: no time point")
        << QVariantMap { { "endTimeType", 1 }, { "startTimeType", 2 } } << "2025/09/20"
        << ""
        << ""
        << "1800";
    QTest::newRow("manual in edit mode: no check, no time point")
        << QVariantMap { { "endTimeType", 1 }, { "startTimeType", 2 }, { "editing", true } } << "2025/09/20"
        << ""
        << ""
        << "1800";
    // Start type, end type and duration all equal the initial* values, so the form's end (here
    // createDate plus 30 minutes) is returned as it is.
    QTest::newRow("edit, creation, same duration: end kept") << QVariantMap { { "editing", true },
        { "endTimeType", 1 }, { "endDate", "2025/09/10" }, { "endTime", "08:30:00" } }
                                                             << "2025/09/10"
                                                             << "08:30:00"
                                                             << ""
                                                             << "1800";
    // A changed duration of 1 h 30 min = 5400 s counts from createDate: 2025/09/10 08:00:00 + 5400
    // s = 09:30:00.
    QTest::newRow("edit, creation, new duration: from createDate")
        << QVariantMap { { "editing", true }, { "endTimeType", 1 }, { "hours", 1 } } << "2025/09/10"
        << "09:30:00"
        << ""
        << "5400";
    // When createDate cannot be parsed the base falls back to kNow: 10:30:00 + 1 h 30 min =
    // 12:00:00 on 2025/09/20.
    QTest::newRow("edit, creation, new duration, createDate unreadable: from now")
        << QVariantMap { { "editing", true }, { "endTimeType", 1 }, { "hours", 1 },
               { "createDate", "garbage" } }
        << "2025/09/20"
        << "12:00:00"
        << ""
        << "5400";
    // A changed end type also forces the end to be recomputed: createDate + 1800 s gives
    // 2025/09/10 08:30:00 instead of the form's 2025/10/01 08:00:00.
    QTest::newRow("edit, end moment record switched to duration: recomputed")
        << QVariantMap { { "editing", true }, { "endTimeType", 1 }, { "initialEndTimeType", 0 } }
        << "2025/09/10"
        << "08:30:00"
        << ""
        << "1800";
    // A changed start type forces the recomputation too; the empty endTime shows the form's time
    // is not used.
    QTest::newRow("edit, manual record switched to creation: recomputed")
        << QVariantMap { { "editing", true }, { "endTimeType", 1 }, { "initialStartTimeType", 2 },
               { "endTime", "" } }
        << "2025/09/10"
        << "08:30:00"
        << ""
        << "1800";
    // 9999 * 86400 + 86399 = 863999999 seconds, one second short of 10000 days after kNow, which
    // puts the end at 10:29:59.
    QTest::newRow("largest duration") << QVariantMap { { "endTimeType", 1 }, { "days", 9999 },
        { "hours", 23 }, { "minutes", 59 }, { "seconds", 59 } }
                                      << "2053/02/05"
                                      << "10:29:59"
                                      << ""
                                      << "863999999";
}

void TestCountdownEditorHelper::results()
{
    QFETCH(QVariantMap, changes);
    const QVariantMap answer = helper()->resolve(form(changes));
    // An absent "error" key also reads as an empty string, so a success answer may leave it out.
    QCOMPARE(answer.value("error").toString(), QString());
    QTEST(answer.value("date").toString(), "date");
    QTEST(answer.value("timePoint").toString(), "timePoint");
    QTEST(answer.value("customStartDate").toString(), "customStartDate");
    QTEST(answer.value("durationSeconds").toString(), "durationSeconds");
}

// today() formats the clock's date as yyyy/MM/dd; the two moments sit one second apart across a
// year boundary, and only the date part counts.
void TestCountdownEditorHelper::todayFollowsTheClock()
{
    m_helper.setClock([] { return QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)); });
    QCOMPARE(m_helper.today(), QStringLiteral("2024/12/31"));
    m_helper.setClock([] { return QDateTime(QDate(2025, 1, 1), QTime(0, 0)); });
    QCOMPARE(m_helper.today(), QStringLiteral("2025/01/01"));
}

// The stored seconds split into days, hours, minutes and seconds: 93605 = 1 d, 2 h, 0 min, 5 s; an
// absent value, text that is not a number, or a negative count all give four zeros.
void TestCountdownEditorHelper::splitDuration_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariantList>("parts");
    QTest::newRow("30 minutes") << QVariant("1800") << QVariantList { 0, 0, 30, 0 };
    QTest::newRow("every part") << QVariant("93605") << QVariantList { 1, 2, 0, 5 };
    QTest::newRow("absent role") << QVariant() << QVariantList { 0, 0, 0, 0 };
    QTest::newRow("not a number") << QVariant("abc") << QVariantList { 0, 0, 0, 0 };
    QTest::newRow("negative") << QVariant("-60") << QVariantList { 0, 0, 0, 0 };
}

void TestCountdownEditorHelper::splitDuration()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariantList, parts);
    const QVariantList result = m_helper.splitDuration(stored);
    // Always four parts; comparing with toLongLong() makes the check ignore which numeric type
    // each QVariant holds.
    QCOMPARE(result.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(result.at(i).toLongLong(), parts.at(i).toLongLong());
}

void TestCountdownEditorHelper::chineseFamilies()
{
    // Latin, Japanese-kana and symbol-only names are dropped, the Chinese ones keep their order,
    // and the second "文泉驿微米黑" is not repeated.
    const QStringList families { "DejaVu Sans", "文泉驿微米黑", "WenQuanYi Micro Hei", "Noto Sans CJK 简体",
        "Japanese ひらがな", "文泉驿微米黑", "Symbol 〇" };
    QCOMPARE(CountdownEditorHelper::chineseFamilies(families),
        (QStringList { "文泉驿微米黑", "Noto Sans CJK 简体" }));
}

// Accepts H:mm or H:mm:ss with blanks around, one- or two-digit hours and two-digit minutes, and
// returns HH:mm:ss; hour 24, minute 60, a one-digit minute, words and empty text all give an empty
// string.
void TestCountdownEditorHelper::normalizeTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("time");
    QTest::newRow("hours and minutes") << "21:30"
                                       << "21:30:00";
    QTest::newRow("one-digit hour with seconds") << "9:05:00"
                                                 << "09:05:00";
    QTest::newRow("full") << "23:59:59"
                          << "23:59:59";
    QTest::newRow("blanks around") << " 7:00 "
                                   << "07:00:00";
    QTest::newRow("hour 24") << "24:00"
                             << "";
    QTest::newRow("minute 60") << "10:60"
                               << "";
    QTest::newRow("one-digit minute") << "9:5"
                                      << "";
    QTest::newRow("words") << "noon"
                           << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestCountdownEditorHelper::normalizeTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, time);
    QCOMPARE(CountdownEditorHelper::normalizeTime(typed), time);
}

// The suggestion is the next five-minute mark strictly after the clock's time: 10:30:00 gives
// 10:35:00, and 23:58 wraps to 00:00:00.
void TestCountdownEditorHelper::suggestedEndTime_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("suggested");
    QTest::newRow("on a step: the next one") << QTime(10, 30, 0) << "10:35:00";
    QTest::newRow("within a step") << QTime(10, 31, 59) << "10:35:00";
    QTest::newRow("just before a step") << QTime(10, 34, 59) << "10:35:00";
    QTest::newRow("across the hour") << QTime(8, 57, 1) << "09:00:00";
    QTest::newRow("across midnight") << QTime(23, 58, 0) << "00:00:00";
}

void TestCountdownEditorHelper::suggestedEndTime()
{
    QFETCH(QTime, now);
    QFETCH(QString, suggested);
    // A local helper keeps this clock away from the shared m_helper.
    CountdownEditorHelper helper;
    helper.setClock([now] { return QDateTime(QDate(2025, 9, 20), now); });
    QCOMPARE(helper.suggestedEndTime(), suggested);
}

void TestCountdownEditorHelper::typedTimesResolve()
{
    // Short typed times inside a whole form are normalized in the answer, "21:30" to "21:30:00"
    // and "9:05" to "09:05:00".
    const QVariantMap result = helper()->resolve(
        form({ { "startTimeType", 1 }, { "endTime", "21:30" }, { "customTime", "9:05" } }));
    QCOMPARE(result.value("error").toString(), QString());
    QCOMPARE(result.value("timePoint").toString(), QStringLiteral("21:30:00"));
    QCOMPARE(result.value("customStartDate").toString(), QStringLiteral("2025/09/01 09:05:00"));
}

// Each row is a name table built by nameTable; chineseName picks the mainland record over an
// earlier 0x0404 one and name id 16 over id 1, and returns an empty string when no record
// qualifies or the data is short.
void TestCountdownEditorHelper::chineseNameFromTheFont_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("name");
    const NameRecord latin { 3, 0x0409, 1, "WenQuanYi Micro Hei" };
    const NameRecord mainland { 3, 0x0804, 1, "文泉驿微米黑" };
    QTest::newRow("mainland name beside the Latin one") << nameTable({ latin, mainland }) << "文泉驿微米黑";
    QTest::newRow("mainland before Taiwan")
        << nameTable({ latin, { 3, 0x0404, 1, "文泉驛微米黑" }, mainland }) << "文泉驿微米黑";
    QTest::newRow("typographic family first")
        << nameTable({ mainland, { 3, 0x0804, 16, "思源黑体" } }) << "思源黑体";
    QTest::newRow("Latin only") << nameTable({ latin }) << "";
    QTest::newRow("Mac records are skipped") << nameTable({ { 1, 33, 1, "xx" } }) << "";
    QTest::newRow("empty table") << QByteArray() << "";
    // left(20) keeps the header and only 14 of the 24 record bytes, so the records run past the
    // data; left() returns a copy, so chop(4) then works on the whole table and cuts the last
    // text, whose offset plus length now run past the end.
    QByteArray cut = nameTable({ latin, mainland });
    QTest::newRow("records cut short") << cut.left(20) << "";
    cut.chop(4);
    QTest::newRow("text cut short") << cut << "";
}

void TestCountdownEditorHelper::chineseNameFromTheFont()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, name);
    QCOMPARE(FontNames::chineseName(table), name);
}

void TestCountdownEditorHelper::installedChineseFontByItsChineseName()
{
    // The check needs the font itself, so the test is skipped on machines where it is absent.
    if (!QFontDatabase().families().contains(QStringLiteral("WenQuanYi Micro Hei")))
        QSKIP("the WenQuanYi font is not installed");
    // The list names the font by its Chinese name and leaves out families without one, such as
    // DejaVu Sans.
    const QStringList families = m_helper.fontFamilies();
    QVERIFY2(families.contains(QStringLiteral("文泉驿微米黑")), qPrintable(families.join(", ")));
    QVERIFY(!families.contains(QStringLiteral("DejaVu Sans")));
    // The entry, as the desktop window sets it, gives that very font.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("文泉驿微米黑"))).family(), QStringLiteral("WenQuanYi Micro Hei"));
    // A record stored with the Latin name still finds its entry.
    QCOMPARE(m_helper.fontChoiceFor(QStringLiteral("WenQuanYi Micro Hei")), QStringLiteral("文泉驿微米黑"));
}

void TestCountdownEditorHelper::fontFamiliesStartWithTheTwoChoices()
{
    // The two fixed entries come first whatever fonts are installed, so the list always has at
    // least two.
    const QStringList families = m_helper.fontFamilies();
    QVERIFY(families.size() >= 2);
    QCOMPARE(families.at(0), QStringLiteral("系统默认"));
    QCOMPARE(families.at(1), QStringLiteral("自定义字体"));
}

// isFontFile reads the file's content, not just its extension: a .ttf holding text is refused
// whether given as a file URL or a plain path, as are a missing file, an empty string and a
// directory.
void TestCountdownEditorHelper::fontFileCheck()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile fake(dir.filePath("fake.ttf"));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("this is not a font at all");
    fake.close();
    QVERIFY(!m_helper.isFontFile(QUrl::fromLocalFile(fake.fileName()).toString()));
    QVERIFY(!m_helper.isFontFile(fake.fileName()));
    QVERIFY(!m_helper.isFontFile(QUrl::fromLocalFile(dir.filePath("missing.ttf")).toString()));
    QVERIFY(!m_helper.isFontFile(QString()));
    QVERIFY(!m_helper.isFontFile(dir.path()));

    // A real font collection at this fixed path must be accepted; the test is skipped where it is
    // not installed.
    const QString real = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    if (!QFile::exists(real))
        QSKIP("the WenQuanYi font is not installed");
    QVERIFY(m_helper.isFontFile(QUrl::fromLocalFile(real).toString()));
}

QTEST_MAIN(TestCountdownEditorHelper)
#include "tst_countdowneditorhelper.moc"
