/*
 * Counts working days between two dates, either by asking an HTTP service or, when none is
 * configured, from the built-in holiday calendar. getWorkdays first abandons any earlier request
 * and converts both dates from yyyy/MM/dd to yyyy-MM-dd. It then either queues a calendar answer
 * or sends a GET whose query carries both dates. While the reply arrives, onNetworkReplyData
 * collects its body up to kMaxReplyBytes; onNetworkReplyFinished then passes the reply to
 * finishReply, which reads the dates back from the request URL and emits one signal. m_reply and
 * m_generation tie each answer to the current request, so one that was abandoned or superseded is
 * dropped.
 */
#include "workdayservice.h"

#include "countdownlog.h"
#include "holidaycalendar.h"
#include "holidayestimate.h"
#include "objectpool.h"
#include "settings.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <QUrlQuery>
#include <climits>

namespace {
// Query keys; finishReply reads the dates back from the request URL under these same keys, so both
// sides must stay equal.
const QString kStartKey = QStringLiteral("startDate");
const QString kEndKey = QStringLiteral("endDate");

// Every window owns a service; the reason is worth one line per process.
void logNotConfiguredOnce(const QString& why)
{
    // Only the last reason is remembered, so a repeated reason is logged once, but two reasons
    // that alternate are logged again at each change; being a function-local static, it is shared
    // by every service in the process.
    static QString lastLogged;
    if (why == lastLogged)
        return;
    lastLogged = why;
    qCInfo(lcCountdown).noquote() << why;
}

// Enough of a reply to recognise it in the log.
QString bodyPrefix(const QByteArray& body)
{
    // Example: a 300-byte body gives its first 200 bytes followed by "... (300 bytes)"; a body of
    // 200 bytes or fewer is shown whole.
    constexpr int kShown = 200;
    return body.size() <= kShown
        ? QString::fromUtf8(body)
        : QString::fromUtf8(body.left(kShown)) + QStringLiteral("... (%1 bytes)").arg(body.size());
}

// The whole number in a JSON value, when it is one within [low, high].
bool wholeNumberIn(const QJsonValue& value, double low, double high, int* number)
{
    // Strings, booleans, null and missing values are refused, so a textual "0" is not read as
    // zero.
    if (!value.isDouble())
        return false;
    const double x = value.toDouble();
    // The negated range test also refuses NaN, which fails both comparisons; the second test
    // refuses fractions, e.g. 2.5 truncates to 2 and differs from 2.5.
    if (!(x >= low && x <= high) || x != double(qint64(x)))
        return false;
    *number = int(x);
    return true;
}
} // namespace

WorkdayService::WorkdayService(QObject* parent)
    : QObject(parent)
    , m_deadline(new QTimer(this))
{
    // Started once per request and stopped when the reply finishes or is abandoned.
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, [this] {
        // The reply may already have been taken by the finished slot or by abortRequest; then
        // there is nothing to abort.
        if (!m_reply)
            return;
        qCWarning(lcCountdown) << "working-day request got no answer within" << m_timeoutMs
                               << "ms; aborting it";
        m_reply->abort(); // finishes the reply on the network-error path
    });
}

WorkdayService::~WorkdayService()
{
    // Abandons a request in flight: its reply is disconnected before the abort, so no result
    // signal comes from it, and the generation bump drops a queued calendar answer.
    abortRequest();
}

void WorkdayService::setTimeout(int milliseconds)
{
    // Clamped to at least 1 ms; a deadline already running keeps its interval, and the value
    // applies from the next request.
    m_timeoutMs = qMax(1, milliseconds);
}

QUrl WorkdayService::serviceBaseUrl(QString* whyNone)
{
    // The environment variable wins; the setting is read only when the variable is unset or blank.
    QString text = qEnvironmentVariable(kBaseUrlEnvironment).trimmed();
    if (text.isEmpty())
        text = ObjectPool::instance()->settings()->value(QLatin1String(kBaseUrlSetting)).toString().trimmed();
    QString why;
    QUrl url;
    if (text.isEmpty()) {
        why = QStringLiteral("no working-day service is configured (setting %1 or environment variable %2); "
                             "working days come from the built-in holiday calendar")
                  .arg(QLatin1String(kBaseUrlSetting), QLatin1String(kBaseUrlEnvironment));
    } else {
        url = QUrl(text, QUrl::StrictMode);
        const QString scheme = url.scheme();
        if (!url.isValid() || url.host().isEmpty()
            || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
            why = QStringLiteral("the working-day service address \"%1\" is not an http(s) URL; "
                                 "working days come from the built-in holiday calendar")
                      .arg(text);
            url = QUrl();
        }
    }
    // The reason stays empty for a usable URL; callers test the URL, not the reason.
    if (whyNone)
        *whyNone = why;
    return url;
}

QString WorkdayService::formatDateForAPI(const QString& date) const
{
    // Example: "2024/03/05" becomes "2024-03-05", while "2024-03-05" does not parse and gives an
    // empty string.
    if (date.isEmpty()) {
        qCWarning(lcCountdown) << "formatDateForAPI: 输入日期为空";
        return QString();
    }
    const QDate parsed = QDate::fromString(date, QStringLiteral("yyyy/MM/dd"));
    if (!parsed.isValid()) {
        qCWarning(lcCountdown) << "formatDateForAPI: 无效的日期格式:" << date;
        return QString();
    }
    return parsed.toString(QStringLiteral("yyyy-MM-dd"));
}

void WorkdayService::getWorkdays(const QString& startDate, const QString& endDate)
{
    // The earlier request is abandoned first, so only the latest call ends in a signal; the
    // previous answer's note is cleared before the new answer may set it.
    abortRequest();
    m_estimateNote.clear();
    const QString start = formatDateForAPI(startDate);
    const QString end = formatDateForAPI(endDate);
    if (start.isEmpty() || end.isEmpty()) {
        qCWarning(lcCountdown) << "getWorkdays: 日期参数无效，跳过API调用";
        // Invalid dates are answered at once, inside this call, with -1 and the caller's original
        // strings.
        emit workdaysResult(startDate, endDate, -1);
        return;
    }

    QString whyNone;
    QUrl url = serviceBaseUrl(&whyNone);
    if (url.isEmpty()) {
        logNotConfiguredOnce(whyNone);
        // Answered like a reply would be: later, and dropped when abandoned.
        const quint64 generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation, start, end] {
                if (generation == m_generation)
                    answerFromHolidayCalendar(start, end);
            },
            Qt::QueuedConnection);
        return;
    }

    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/api/calendar/workdays"));
    // Any fragment or query the configured address had is replaced.
    url.setFragment(QString());
    QUrlQuery query;
    query.addQueryItem(kStartKey, start);
    query.addQueryItem(kEndKey, end);
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("DezazazavUza/1.0"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Connection", "keep-alive");
    // Uncompressed, so that the size cap holds for what is decoded, and no
    // redirect is followed to another answer.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    qCInfo(lcCountdown).noquote().nospace() << "开始获取工作日数据:"
                                            << "startDate=" << start << ", endDate=" << end;
    // The body buffer and the too-large flag belong to one reply and are read by both reply slots.
    m_body.clear();
    m_replyTooLarge = false;
    // Made for the first request: with no service configured, or before it
    // is needed, a window carries no network machinery.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    // m_reply marks the current request; the slots compare sender() with it, so signals from an
    // abandoned reply are ignored.
    m_reply = m_network->get(request);
    // Qt buffers no more than this; what arrives beyond it waits in the socket.
    m_reply->setReadBufferSize(kMaxReplyBytes + 1);
    connect(m_reply, &QNetworkReply::readyRead, this, &WorkdayService::onNetworkReplyData);
    // metaDataChanged lets a declared Content-Length above the cap be refused as soon as the
    // headers arrive, before any body is read.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &WorkdayService::onNetworkReplyData);
    connect(m_reply, &QNetworkReply::finished, this, &WorkdayService::onNetworkReplyFinished);
    // The deadline covers the whole reply, not the pause between packets.
    m_deadline->start(m_timeoutMs);
}

void WorkdayService::abortRequest()
{
    ++m_generation;
    m_deadline->stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void WorkdayService::onNetworkReplyData()
{
    // Once refused, further signals of the same reply are ignored.
    if (!m_reply || sender() != m_reply || m_replyTooLarge)
        return;
    const QVariant declared = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // With a declared length over the cap nothing is read; otherwise at most one byte beyond the
    // cap is taken, so an undeclared oversize body shows as m_body exceeding kMaxReplyBytes.
    // Example with the 65536-byte cap: after 65000 bytes the read asks for at most 537 more.
    if (!(declared.isValid() && declared.toLongLong() > kMaxReplyBytes))
        m_body += m_reply->read(kMaxReplyBytes + 1 - m_body.size());
    if (m_body.size() > kMaxReplyBytes || (declared.isValid() && declared.toLongLong() > kMaxReplyBytes)) {
        m_replyTooLarge = true;
        // The partial body is dropped so that finishReply cannot take it for an answer.
        m_body.clear();
        m_reply->abort(); // finishes the reply, which reports the refusal
    }
}

void WorkdayService::onNetworkReplyFinished()
{
    if (!m_reply || sender() != m_reply)
        return;
    // The reply leaves m_reply before anything is emitted, so a getWorkdays or abortRequest called
    // by a receiver does not abort or disconnect this finished reply.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_deadline->stop();
    // Released first: a receiver of the result may delete this service.
    reply->deleteLater();
    finishReply(reply);
}

void WorkdayService::finishReply(QNetworkReply* reply)
{
    // The dates come from the request URL, so each signal names the dates of the reply it answers,
    // in yyyy-MM-dd form.
    const QUrlQuery query(reply->request().url());
    const QString start = query.queryItemValue(kStartKey);
    const QString end = query.queryItemValue(kEndKey);

    // Whatever the data slot left unread is taken now, again up to one byte beyond the cap.
    if (!m_replyTooLarge && reply->error() == QNetworkReply::NoError)
        m_body += reply->read(kMaxReplyBytes + 1 - m_body.size());
    // Size is checked before the error because the refusal aborted the reply, which also sets an
    // error; each later check ends in exactly one signal as well.
    if (m_replyTooLarge || m_body.size() > kMaxReplyBytes) {
        qCCritical(lcCountdown).noquote()
            << "获取工作日数据失败. reply larger than" << kMaxReplyBytes << "bytes";
        emit workdaysResult(start, end, -1);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qCCritical(lcCountdown).noquote() << "获取工作日数据失败. error code:" << int(reply->error())
                                          << ".message:" << reply->errorString();
        emit workdaysResult(start, end, -1);
        return;
    }
    // A missing status attribute reads as 0 and is refused like any status outside 200–299.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        qCCritical(lcCountdown).noquote() << "获取工作日数据失败. HTTP status:" << status;
        emit workdaysResult(start, end, -1);
        return;
    }
    const QByteArray body = m_body;
    m_body.clear();
    if (body.isEmpty()) {
        qCWarning(lcCountdown) << "API响应为空";
        emit workdaysResult(start, end, -1);
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qCCritical(lcCountdown).noquote() << "JSON解析失败:" << parseError.errorString();
        qCCritical(lcCountdown).noquote() << "响应内容:" << bodyPrefix(body);
        emit workdaysResult(start, end, -1);
        return;
    }
    // Valid JSON that is not an object, such as an array or a number, is reported as networkError
    // rather than as a -1 result.
    if (!document.isObject()) {
        qCCritical(lcCountdown).noquote()
            << "获取工作日数据失败. failed to parse json. response:" << bodyPrefix(body);
        emit networkError(start, end);
        return;
    }
    const QJsonObject answer = document.object();
    // Only a whole-number code counts: a missing or textual one is no success.
    int code = -1;
    if (!wholeNumberIn(answer.value(QStringLiteral("code")), INT_MIN, INT_MAX, &code))
        code = -1;
    const QString message = answer.value(QStringLiteral("message")).toString().left(200);
    // Code 0 carries the count in data; code 1006 is passed on as a platform error with the
    // service's message, cut to 200 characters; any other code, a missing one included, is a
    // network error.
    if (code == 0) {
        const QDate from = QDate::fromString(start, QStringLiteral("yyyy-MM-dd"));
        const QDate to = QDate::fromString(end, QStringLiteral("yyyy-MM-dd"));
        // The count may not exceed the days of the range, both ends included: 2024-03-01 to
        // 2024-03-07 gives 7, so data of 8 is refused; a reversed range gives 0, so only 0 is
        // accepted.
        const double days = qMax<qint64>(0, from.daysTo(to) + 1);
        int workdays = 0;
        const QJsonValue data = answer.value(QStringLiteral("data"));
        if (!wholeNumberIn(data, 0, days, &workdays)) {
            if (data.isDouble())
                qCWarning(lcCountdown)
                    << "working-day count out of range:" << data.toDouble() << "for" << days << "days";
            else
                qCWarning(lcCountdown) << "数据格式错误，data字段不是数字类型";
            emit workdaysResult(start, end, -1);
            return;
        }
        emit workdaysResult(start, end, workdays);
    } else if (code == 1006) {
        qCCritical(lcCountdown).noquote() << "平台错误. error code:" << code << ".message:" << message;
        emit platformError(start, end, message);
    } else {
        qCCritical(lcCountdown).noquote()
            << "获取工作日数据失败. error code:" << code << ".message:" << message;
        emit networkError(start, end);
    }
}

void WorkdayService::answerFromHolidayCalendar(const QString& start, const QString& end)
{
    // Both dates were already checked by formatDateForAPI.
    const QDate from = QDate::fromString(start, QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(end, QStringLiteral("yyyy-MM-dd"));
    const HolidayCalendar& calendar = HolidayCalendar::shared();
    // A reversed range skips the year check; a non-zero result names a year the calendar lacks,
    // and zero leads on to countWorkdays.
    const int missingYear = from <= to ? calendar.firstMissingYear(from, to) : 0;
    QList<int> estimated;
    // An estimate is tried only when a year is missing; a negative one means none could be made,
    // and the years it covered fill the note.
    const int estimate = missingYear != 0 ? calendar.estimateWorkdays(from, to, &estimated) : -1;
    if (estimate >= 0) {
        QStringList years;
        for (int year : qAsConst(estimated))
            years << QString::number(year);
        m_estimateNote = QStringLiteral("%1年安排尚未公布，按法定节假日估算").arg(years.join(QStringLiteral("、")));
        emit workdaysResult(start, end, estimate);
        return;
    }
    if (missingYear != 0) {
        // Offered to the user like a platform error: the window then lets
        // them count weekends only.
        int unknownYear = missingYear;
        // Years that the calendar has or that HolidayEstimate can estimate are passed over, so the
        // message names the first year with neither, or the range's last year when none comes
        // before it.
        while (unknownYear < to.year() && (calendar.hasYear(unknownYear) || HolidayEstimate::canEstimate(unknownYear)))
            ++unknownYear;
        emit platformError(start, end, QStringLiteral("暂无%1年节假日数据").arg(unknownYear));
        return;
    }
    // Reached only when no year is missing or the range is reversed.
    emit workdaysResult(start, end, calendar.countWorkdays(from, to));
}
