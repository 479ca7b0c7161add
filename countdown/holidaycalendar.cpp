/*
 * Holds per-year sets of holidays and adjusted working days parsed from JSON, answers per-day
 * queries and counts working days over ranges. load parses into a temporary map and merges only
 * when the whole text is valid; shared keeps one process-wide calendar built from the compiled-in
 * resource plus an optional override file, rebuilt when that file's path, time or size changes.
 * countWorkdays needs every year present, while estimateWorkdays fills unknown years from
 * HolidayEstimate.
 */
#include "holidaycalendar.h"

#include "holidayestimate.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

// Kept at file scope outside the anonymous namespace, as Q_INIT_RESOURCE cannot be used inside a
// namespace; it registers the holidays resource before the file is opened.
static void initHolidayResources()
{
    Q_INIT_RESOURCE(holidays);
}

namespace {
// Set by setOverrideFilePath and compared by shared() on every call to decide whether to reload.
QString g_overridePath;

// "yyyy-MM-dd" by hand: QDate::fromString would make loading ten times slower.
QDate parseDay(const QString& text)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return QDate();
    bool okYear = false, okMonth = false, okDay = false;
    const int year = text.midRef(0, 4).toInt(&okYear);
    const int month = text.midRef(5, 2).toInt(&okMonth);
    const int day = text.midRef(8, 2).toInt(&okDay);
    // The digit checks refuse a sign in the month or day, which toInt would accept; QDate then
    // rejects impossible dates such as 2024-02-30.
    if (!okYear || !okMonth || !okDay || !text.at(5).isDigit() || !text.at(8).isDigit())
        return QDate();
    return QDate(year, month, day);
}

bool readDays(const QJsonValue& value, int year, QSet<QDate>* days, QString* error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("%1: a list of days is missing").arg(year);
        return false;
    }
    const QJsonArray list = value.toArray();
    for (const QJsonValue& item : list) {
        const QDate day = parseDay(item.toString());
        // A day must belong to the year key it is listed under, so one misfiled date fails the
        // whole file.
        if (!day.isValid() || day.year() != year) {
            *error = QStringLiteral("%1: \"%2\" is not a day of that year")
                         .arg(year)
                         .arg(item.toVariant().toString());
            return false;
        }
        days->insert(day);
    }
    return true;
}
} // namespace

bool HolidayCalendar::load(const QByteArray& json, QString* error)
{
    QString reason;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    QHash<int, Year> parsed;
    if (parseError.error != QJsonParseError::NoError) {
        reason = parseError.errorString();
    } else if (!document.object().value(QStringLiteral("years")).isObject()) {
        reason = QStringLiteral("no \"years\" object");
    } else {
        const QJsonObject years = document.object().value(QStringLiteral("years")).toObject();
        for (auto it = years.begin(); it != years.end() && reason.isEmpty(); ++it) {
            bool ok = false;
            const int year = it.key().toInt(&ok);
            const QJsonObject entry = it.value().toObject();
            // The key must be four characters that read as a number, as in "2025".
            if (!ok || it.key().size() != 4 || !it.value().isObject()) {
                reason = QStringLiteral("\"%1\" is not a year entry").arg(it.key());
                break;
            }
            Year& target = parsed[year];
            // Workdays are read only when the holidays succeeded; both lists are required, since a
            // missing one sets the reason.
            if (readDays(entry.value(QStringLiteral("holidays")), year, &target.holidays, &reason))
                readDays(entry.value(QStringLiteral("workdays")), year, &target.workdays, &reason);
        }
    }
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    // Merging only after the full parse keeps a failed load from leaving half a file behind; each
    // loaded year replaces the whole entry.
    for (auto it = parsed.cbegin(); it != parsed.cend(); ++it)
        m_years.insert(it.key(), it.value());
    return true;
}

bool HolidayCalendar::loadBuiltIn()
{
    initHolidayResources();
    QFile file(QStringLiteral(":/data/holidays-cn.json"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return load(file.readAll());
}

QList<int> HolidayCalendar::years() const
{
    QList<int> list = m_years.keys();
    std::sort(list.begin(), list.end());
    return list;
}

bool HolidayCalendar::isHoliday(const QDate& date) const
{
    const auto year = m_years.constFind(date.year());
    return year != m_years.constEnd() && year->holidays.contains(date);
}

bool HolidayCalendar::isAdjustedWorkday(const QDate& date) const
{
    const auto year = m_years.constFind(date.year());
    return year != m_years.constEnd() && year->workdays.contains(date);
}

bool HolidayCalendar::isWorkday(const QDate& date) const
{
    const auto year = m_years.constFind(date.year());
    // Without data for the year Monday to Friday count; with data, an adjusted workday wins over a
    // holiday.
    if (year == m_years.constEnd())
        return date.dayOfWeek() <= 5;
    if (year->workdays.contains(date))
        return true;
    return date.dayOfWeek() <= 5 && !year->holidays.contains(date);
}

int HolidayCalendar::firstMissingYear(const QDate& start, const QDate& end) const
{
    for (int year = start.year(); year <= end.year(); ++year) {
        if (!m_years.contains(year))
            return year;
    }
    return 0;
}

int HolidayCalendar::countWorkdays(const QDate& start, const QDate& end) const
{
    if (!start.isValid() || !end.isValid())
        return -1;
    if (start > end)
        return 0;
    if (firstMissingYear(start, end) != 0)
        return -1;
    // Whole weeks hold five weekdays; only the holidays and adjusted days
    // inside the range then need looking at, not every day.
    const qint64 days = start.daysTo(end) + 1;
    // Example: Monday 2024-01-01 to Wednesday 2024-01-10 is 10 days; one whole week gives 5 and
    // the loop from 01-08 adds three, giving 8 before holidays.
    int count = int(days / 7) * 5;
    for (QDate d = start.addDays(days / 7 * 7); d <= end; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5)
            ++count;
    }
    // Indexing each year is sound because firstMissingYear confirmed they all exist; only weekday
    // holidays subtract, as weekend ones were never counted.
    for (int year = start.year(); year <= end.year(); ++year) {
        const Year& data = m_years[year];
        for (const QDate& day : data.holidays) {
            if (day >= start && day <= end && day.dayOfWeek() <= 5)
                --count;
        }
        // A weekend workday adds a day the week count skipped; a weekday one adds back only what a
        // holiday entry took away.
        for (const QDate& day : data.workdays) {
            // A day listed both ways counts once, as worked.
            if (day >= start && day <= end && day.dayOfWeek() > 5)
                ++count;
            else if (day >= start && day <= end && data.holidays.contains(day))
                ++count;
        }
    }
    return count;
}

int HolidayCalendar::estimateWorkdays(const QDate& start, const QDate& end, QList<int>* estimatedYears) const
{
    if (!start.isValid() || !end.isValid())
        return -1;
    if (start > end)
        return 0;
    int count = 0;
    for (int year = start.year(); year <= end.year(); ++year) {
        // Each year is counted on its own slice of the range, e.g. 2024-12-30..2025-01-02 splits
        // at the new year, so published and estimated years can mix.
        const QDate from = qMax(start, QDate(year, 1, 1));
        const QDate to = qMin(end, QDate(year, 12, 31));
        if (m_years.contains(year)) {
            count += countWorkdays(from, to);
            continue;
        }
        // One year that can be neither read nor estimated makes the whole range -1, dropping the
        // partial count.
        if (!HolidayEstimate::canEstimate(year))
            return -1;
        count += weekdaysWithout(from, to, HolidayEstimate::holidays(year));
        if (estimatedYears)
            estimatedYears->append(year);
    }
    return count;
}

int HolidayCalendar::weekdaysWithout(const QDate& start, const QDate& end, const QList<QDate>& holidays)
{
    // Same whole-week shortcut as countWorkdays; estimated holidays only remove weekdays, with no
    // adjusted workdays added.
    const qint64 days = start.daysTo(end) + 1;
    int count = int(days / 7) * 5;
    for (QDate d = start.addDays(days / 7 * 7); d <= end; d = d.addDays(1)) {
        if (d.dayOfWeek() <= 5)
            ++count;
    }
    for (const QDate& day : holidays) {
        if (day >= start && day <= end && day.dayOfWeek() <= 5)
            --count;
    }
    return count;
}

void HolidayCalendar::setOverrideFilePath(const QString& path)
{
    g_overridePath = path;
}

QString HolidayCalendar::overrideFilePath()
{
    return g_overridePath;
}

const HolidayCalendar& HolidayCalendar::shared()
{
    static HolidayCalendar calendar;
    static bool loaded = false;
    static QString loadedPath;
    static QDateTime loadedStamp;
    static qint64 loadedSize = -1;

    const QFileInfo info(g_overridePath);
    const bool present = !g_overridePath.isEmpty() && info.isFile();
    const QDateTime stamp = present ? info.lastModified() : QDateTime();
    const qint64 size = present ? info.size() : -1;
    // The cached calendar is returned while path, modification time and size all match; a file
    // that disappears turns the stamp invalid and the size to -1, forcing a rebuild.
    if (loaded && loadedPath == g_overridePath && loadedStamp == stamp && loadedSize == size)
        return calendar;

    // A rebuild starts empty, so years from an earlier override vanish when that file changes or
    // goes; a bad override leaves the built-in years in place.
    calendar = HolidayCalendar();
    if (!calendar.loadBuiltIn())
        qWarning() << "built-in holiday calendar is missing";
    if (present) {
        QFile file(g_overridePath);
        QString error;
        if (!file.open(QIODevice::ReadOnly))
            qWarning() << "cannot read holiday file" << g_overridePath << file.errorString();
        else if (!calendar.load(file.readAll(), &error))
            qWarning().noquote() << "holiday file ignored:" << g_overridePath << error;
    }
    loaded = true;
    loadedPath = g_overridePath;
    loadedStamp = stamp;
    loadedSize = size;
    return calendar;
}
