/*
 * Backs the countdown editor's form. resolve validates the fields and works out the stored end
 * date, time point, custom start and duration, reading "now" from a replaceable clock. Typed times
 * are normalised to "HH:mm:ss" before parsing, and durations are summed from four fields into
 * seconds. Stored durations are split back into those fields. Font helpers list the families on
 * offer and check whether a chosen file loads as a font.
 */
#include "countdowneditorhelper.h"

#include "countdownitem.h"
#include "fontnames.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QUrl>

namespace {
const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
const QString kMomentFormat = QString::fromLatin1(CountDownItem::kDateTimeFormat);

// The time fields accept a one-digit hour and leaving out the seconds.
QDateTime parseEditorMoment(const QString& date, const QString& time)
{
    // Normalising first lets "9:05" match the fixed two-digit format below. Empty or bad time text
    // gives an invalid QDateTime.
    const QString normal = CountdownEditorHelper::normalizeTime(time);
    if (normal.isEmpty())
        return {};
    return QDateTime::fromString(
        date.trimmed() + QLatin1Char(' ') + normal, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// The four duration fields "days" … "seconds", or "initialDays" … with a prefix.
qint64 durationOf(const QVariantMap& form, const QString& prefix)
{
    // With the prefix "initial", "days" becomes "initialDays"; a missing or non-numeric field
    // counts as 0.
    const auto field = [&](const char* name) {
        QString key = QString::fromLatin1(name);
        if (!prefix.isEmpty())
            key = prefix + key.at(0).toUpper() + key.mid(1);
        return form.value(key).toLongLong();
    };
    // Example: 1 day, 2 hours, 0 minutes and 5 seconds give 86400 + 7200 + 5 = 93605.
    return field("days") * 86400 + field("hours") * 3600 + field("minutes") * 60 + field("seconds");
}

QVariantMap failure(const QString& text)
{
    return { { QStringLiteral("error"), text } };
}
} // namespace

// The default clock reads the local system time until setClock replaces it.
CountdownEditorHelper::CountdownEditorHelper(QObject* parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
{ }

void CountdownEditorHelper::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

int CountdownEditorHelper::maxFontSize() const
{
    return CountDownItem::kMaxFontSize;
}

QDateTime CountdownEditorHelper::now() const
{
    return m_clock();
}

QString CountdownEditorHelper::today() const
{
    return now().date().toString(kDateFormat);
}

QVariantMap CountdownEditorHelper::resolve(const QVariantMap& form) const
{
    const QDateTime current = now();
    const bool editing = form.value(QStringLiteral("editing")).toBool();
    const int startType = form.value(QStringLiteral("startTimeType")).toInt();
    const int endType = form.value(QStringLiteral("endTimeType")).toInt();
    const qint64 total = durationOf(form, QString());
    QString endDate = form.value(QStringLiteral("endDate")).toString();
    QString endTime = form.value(QStringLiteral("endTime")).toString();
    // An end time that parses is stored normalised; one that does not is kept as typed.
    if (!normalizeTime(endTime).isEmpty())
        endTime = normalizeTime(endTime);

    // This check runs before the custom-start fields are looked at.
    if (endType == EndAfterDuration && total <= 0)
        return failure(QStringLiteral("请设置有效的倒计时时长！"));

    QDateTime customStart;
    // Both custom fields must be filled and must parse together. The result is the start of a
    // duration and the bound for the end check below.
    if (startType == StartAtCustomTime) {
        const QString date = form.value(QStringLiteral("customDate")).toString();
        const QString time = form.value(QStringLiteral("customTime")).toString();
        if (date.trimmed().isEmpty() || time.trimmed().isEmpty())
            return failure(QStringLiteral("请设置自定义开始时间！"));
        customStart = parseEditorMoment(date, time);
        if (!customStart.isValid())
            return failure(QStringLiteral("自定义开始时间格式错误！"));
    }

    if (endType == EndAfterDuration) {
        QDateTime start = current;
        bool recompute = true;
        if (startType == StartAtCustomTime) {
            start = customStart;
        } else if (startType == StartAtCreation && editing) {
            // Only a record that already ran for this very duration from its
            // creation keeps its end; one that changes kind is recomputed.
            const bool unchanged = total == durationOf(form, QStringLiteral("initial"))
                && form.value(QStringLiteral("initialStartTimeType")).toInt() == StartAtCreation
                && form.value(QStringLiteral("initialEndTimeType")).toInt() == EndAfterDuration;
            // An unchanged record keeps the endDate and endTime the form already holds. Otherwise
            // the duration counts from the stored creation moment, or from now if that text does
            // not parse.
            if (unchanged) {
                recompute = false;
            } else {
                const QDateTime created = QDateTime::fromString(
                    form.value(QStringLiteral("createDate")).toString(), kMomentFormat);
                start = created.isValid() ? created : current;
            }
        }
        // Example: a start at 23:00:00 plus 7200 seconds ends at 01:00:00 on the next day, so both
        // the date and time fields are rewritten.
        if (recompute) {
            const QDateTime end = start.addSecs(total);
            endDate = end.toString(kDateFormat);
            endTime = end.toString(kTimeFormat);
        }
    }

    // Only a custom start, or a new record that starts at creation, has its end checked. A manual
    // start, or an edited record that starts at creation, passes without a check.
    const QDateTime end = parseEditorMoment(endDate, endTime);
    if (startType == StartAtCustomTime && !(end > customStart))
        return failure(QStringLiteral("结束时间不能早于开始时间！"));
    // While editing, this check is skipped, so a record whose end has already passed can still be
    // saved.
    if (startType == StartAtCreation && !editing && !(end > current))
        return failure(QStringLiteral("结束时间不能早于当前时间！"));

    // A manual start stores no time point. durationSeconds is written for every kind, even an end
    // at a fixed moment.
    return {
        { QStringLiteral("error"), QString() },
        { QStringLiteral("date"), endDate },
        { QStringLiteral("timePoint"), startType == StartManually ? QString() : endTime },
        // Written in the store's own form, whatever hour form was typed.
        { QStringLiteral("customStartDate"),
            startType == StartAtCustomTime ? customStart.toString(kMomentFormat) : QString() },
        { QStringLiteral("durationSeconds"), QString::number(total) },
    };
}

QString CountdownEditorHelper::normalizeTime(const QString& text)
{
    // The pattern takes one or two hour digits, two minute digits and optional seconds. Missing
    // seconds read as 0, and QTime rejects values such as "24:00" or "9:60".
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    return time.isValid() ? time.toString(kTimeFormat) : QString();
}

QString CountdownEditorHelper::suggestedEndTime() const
{
    constexpr int kStep = 5 * 60;
    const QTime time = now().time();
    // Integer division floors to the current five-minute slot, then one step is added. 09:02:30
    // gives 09:05:00, and exactly 09:05:00 gives 09:10:00.
    const int seconds = (time.msecsSinceStartOfDay() / 1000 / kStep + 1) * kStep;
    // After 23:55 the sum reaches 86400, and addSecs wraps it to 00:00:00.
    return QTime(0, 0).addSecs(seconds).toString(kTimeFormat);
}

QVariantList CountdownEditorHelper::splitDuration(const QVariant& durationSeconds) const
{
    const qint64 total = CountDownItem::parseCount(durationSeconds.toString());
    // Example: 93605 seconds gives [1, 2, 0, 5].
    return { total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60 };
}

QStringList CountdownEditorHelper::fontFamilies() const
{
    // The two special choices always come first, followed by the families from the font name
    // lookup.
    return QStringList { QString::fromUtf8(kSystemFont), QString::fromUtf8(kCustomFont) }
    + FontNames::chineseCapableFamilies();
}

QString CountdownEditorHelper::fontChoiceFor(const QString& family) const
{
    // A name already in the list is its own choice. Otherwise the family's Chinese name is tried,
    // and an unknown family is returned unchanged.
    if (fontFamilies().contains(family))
        return family;
    const QString chinese = FontNames::chineseNameOf(family);
    return chinese.isEmpty() ? family : chinese;
}

QStringList CountdownEditorHelper::chineseFamilies(const QStringList& families)
{
    QStringList result;
    for (const QString& family : families) {
        // Only characters from U+4E00 to U+9FA5 count as Chinese. A repeated family keeps its
        // first place, in input order.
        const bool chinese = std::any_of(family.cbegin(), family.cend(),
            [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5; });
        if (chinese && !result.contains(family))
            result << family;
    }
    return result;
}

bool CountdownEditorHelper::isFontFile(const QString& url) const
{
    const QUrl asUrl(url);
    // A file URL becomes its local path; any other text is used as a path as it stands.
    const QString path = asUrl.isLocalFile() ? asUrl.toLocalFile() : url;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // The size of 12 only serves the load; the answer is whether the file parses as a font.
    return QRawFont(path, 12).isValid();
}
