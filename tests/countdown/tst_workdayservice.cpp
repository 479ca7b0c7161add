/*
 * Drives WorkdayService against a local HttpFixture server, or with no address configured. With an
 * address, each getWorkdays sends one GET to /api/calendar/workdays with the dates in dash form,
 * and the tests expect exactly one of three signals per request. Without a usable http(s) address,
 * the answer comes from a built-in calendar, queued to the event loop like a reply. The address
 * comes from the environment variable, which wins, or from the setting; init clears both before
 * each test. Further cases cover reply-size caps, refused redirects, time-outs, a newer request
 * dropping an older one, and silence after abort or destruction.
 */
#include "httpfixture.h"
#include "objectpool.h"
#include "settings.h"
#include "workdayservice.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {
// All three signals of a service, in arrival order, as readable text.
class Outcomes : public QObject
{
public:
    // Writes each signal as one line ("result start end n", "platform start end info", "network
    // start end"). A single list comparison then checks which signal came, its arguments, and the
    // order.
    explicit Outcomes(WorkdayService* service)
    {
        connect(service, &WorkdayService::workdaysResult, this,
            [this](const QString& s, const QString& e, int n) {
                list << QStringLiteral("result %1 %2 %3").arg(s, e).arg(n);
            });
        connect(service, &WorkdayService::platformError, this,
            [this](const QString& s, const QString& e, const QString& info) {
                list << QStringLiteral("platform %1 %2 %3").arg(s, e, info);
            });
        connect(service, &WorkdayService::networkError, this, [this](const QString& s, const QString& e) {
            list << QStringLiteral("network %1 %2").arg(s, e);
        });
    }
    QStringList list;
};

// Writes the setting key the service reads. A null QVariant, as init passes, leaves no address
// configured.
void setBaseUrlSetting(const QVariant& value)
{
    ObjectPool::instance()->settings()->setValue(QLatin1String(WorkdayService::kBaseUrlSetting), value);
}

QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;
// Records every message and still forwards it to the handler that was replaced, so output keeps
// appearing.
void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_messages << message;
    g_previousHandler(type, context, message);
}
} // namespace

class TestWorkdayService : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void answers_data();
    void answers();
    void replyLimits_data();
    void replyLimits();
    void requestFormAndHeaders();
    void basePathIsKept();
    void environmentOverridesSetting();
    // First: the reason for using the built-in calendar is logged once per process.
    void notConfiguredAnswersLater();
    void builtInCalendarAnswers_data();
    void builtInCalendarAnswers();
    void estimateForYearsWithoutData_data();
    void estimateForYearsWithoutData();
    void invalidDatesSendNothing();
    void connectionRefused();
    void silentServerTimesOut();
    void secondRequestSupersedesFirst();
    void abortedRequestNeverSignals();
    void receiverMayDeleteTheService();
};

void TestWorkdayService::init()
{
    qunsetenv(WorkdayService::kBaseUrlEnvironment);
    setBaseUrlSetting(QVariant());
}

// Reading of a reply. Code 0 with a whole number between 0 and the days in the range gives that
// count; for 2025-01-01 to 2025-01-31 that is 31 days, so 31 passes and 32 gives -1. Text,
// fractions, negatives and a missing data field also give -1. A missing, textual, fractional or
// unknown code gives networkError, while 1006 gives platformError with the message. An unparsable
// body or an HTTP error status gives -1.
void TestWorkdayService::answers_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");

    // The signals carry the dates in the dash form sent to the server, not the slash form passed
    // in.
    const QString dates = QStringLiteral("2025-01-01 2025-01-31");
    QTest::newRow("success") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":22,"message":"ok"})")
                             << "result " + dates + " 22";
    QTest::newRow("data as text") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":"12"})")
                                  << "result " + dates + " -1";
    QTest::newRow("data not whole") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":12.5})")
                                    << "result " + dates + " -1";
    QTest::newRow("data every day") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":31})")
                                    << "result " + dates + " 31";
    QTest::newRow("data above the days") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":32})")
                                         << "result " + dates + " -1";
    QTest::newRow("data negative") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":-1})")
                                   << "result " + dates + " -1";
    QTest::newRow("data huge") << QByteArray("200 OK") << QByteArray(R"({"code":0,"data":1e300})")
                               << "result " + dates + " -1";
    QTest::newRow("data missing") << QByteArray("200 OK") << QByteArray(R"({"code":0})")
                                  << "result " + dates + " -1";
    QTest::newRow("code missing") << QByteArray("200 OK") << QByteArray(R"({"data":7})") << "network " + dates;
    QTest::newRow("code as text") << QByteArray("200 OK") << QByteArray(R"({"code":"0","data":7})")
                                  << "network " + dates;
    QTest::newRow("code not whole") << QByteArray("200 OK") << QByteArray(R"({"code":0.5,"data":7})")
                                    << "network " + dates;
    QTest::newRow("code 1006") << QByteArray("200 OK")
                               << QByteArray(R"({"code":1006,"message":"额度已用完"})")
                               << "platform " + dates + QStringLiteral(" 额度已用完");
    QTest::newRow("other code") << QByteArray("200 OK") << QByteArray(R"({"code":500,"message":"x"})")
                                << "network " + dates;
    QTest::newRow("array") << QByteArray("200 OK") << QByteArray("[1,2,3]") << "network " + dates;
    QTest::newRow("empty body") << QByteArray("200 OK") << QByteArray() << "result " + dates + " -1";
    QTest::newRow("invalid json") << QByteArray("200 OK") << QByteArray("{\"code\":0,")
                                  << "result " + dates + " -1";
    QTest::newRow("http error status") << QByteArray("500 Internal Server Error")
                                       << QByteArray(R"({"code":0,"data":3})") << "result " + dates + " -1";
}

void TestWorkdayService::answers()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);

    HttpFixture server;
    server.status = status;
    server.body = body;
    setBaseUrlSetting(server.baseUrl());
    WorkdayService service;
    Outcomes outcomes(&service);
    service.getWorkdays("2025/01/01", "2025/01/31");
    QTRY_COMPARE(outcomes.list.size(), 1);
    QCOMPARE(outcomes.list.first(), outcome);
    // One request per call, so no retry follows an unusable answer.
    QCOMPARE(server.requests.size(), 1);
}

void TestWorkdayService::replyLimits_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("headers");
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");

    // A success answer padded to the given size.
    const auto answerOfSize = [](int size) {
        // A valid JSON object exactly size bytes long: the 26-byte head, size - 28 padding bytes,
        // then the closing quote and brace. For size 30 that is 26 + 2 + 2.
        const QByteArray head = R"({"code":0,"data":5,"pad":")";
        return head + QByteArray(size - head.size() - 2, 'x') + "\"}";
    };
    const QString dates = QStringLiteral("2025-01-01 2025-01-31");
    const int cap = WorkdayService::kMaxReplyBytes;
    // Exactly the cap is accepted; one byte more is rejected, and so are larger bodies whether or
    // not a Content-Length is sent.
    QTest::newRow("at the cap") << QByteArray("200 OK") << QByteArray() << true << answerOfSize(cap)
                                << "result " + dates + " 5";
    QTest::newRow("one byte over") << QByteArray("200 OK") << QByteArray() << true << answerOfSize(cap + 1)
                                   << "result " + dates + " -1";
    QTest::newRow("4 MiB") << QByteArray("200 OK") << QByteArray() << true << answerOfSize(4 << 20)
                           << "result " + dates + " -1";
    QTest::newRow("4 MiB without a length") << QByteArray("200 OK") << QByteArray() << false
                                            << answerOfSize(4 << 20) << "result " + dates + " -1";
    // Small on the wire, 8 MiB once inflated.
    QTest::newRow("compressed") << QByteArray("200 OK") << QByteArray("Content-Encoding: deflate\r\n") << true
                                << qCompress(answerOfSize(8 << 20)).mid(4) << "result " + dates + " -1";
    // A redirect to a valid answer still gives -1, and the server sees only the one request.
    QTest::newRow("redirect into an answer")
        << QByteArray("302 Found") << QByteArray("Location: /api/calendar/workdays?startDate=2025-01-01\r\n")
        << true << QByteArray(R"({"code":0,"data":5})") << "result " + dates + " -1";
    QTest::newRow("long invalid body") << QByteArray("200 OK") << QByteArray() << true
                                       << QByteArray(60000, '{') << "result " + dates + " -1";
    // An unknown code with a 60000-byte message still yields networkError; the size check below
    // applies to its log line.
    QTest::newRow("long message") << QByteArray("200 OK") << QByteArray() << true
                                  << R"({"code":77,"message":")" + QByteArray(60000, 'm') + "\"}"
                                  << "network " + dates;
}

void TestWorkdayService::replyLimits()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, headers);
    QFETCH(bool, sendLength);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);

    HttpFixture server;
    server.status = status;
    server.extraHeaders = headers;
    server.sendLength = sendLength;
    server.body = body;
    setBaseUrlSetting(server.baseUrl());
    WorkdayService service;
    Outcomes outcomes(&service);
    g_messages.clear();
    // Installed only for this request, to check the length of everything logged while the body is
    // handled.
    g_previousHandler = qInstallMessageHandler(recordMessage);
    service.getWorkdays("2025/01/01", "2025/01/31");
    QTRY_COMPARE(outcomes.list.size(), 1);
    qInstallMessageHandler(g_previousHandler);
    QCOMPARE(outcomes.list.first(), outcome);
    QCOMPARE(server.requests.size(), 1); // the redirect is not followed
    // Of any body, the log shows a short prefix.
    for (const QString& message : qAsConst(g_messages))
        QVERIFY2(message.size() < 1024, qPrintable(message.left(100)));
}

// Checks the request itself: the method, the dashes, startDate before endDate in the query, a
// range across a year end, and the exact header values. Header names are looked up in lower case.
void TestWorkdayService::requestFormAndHeaders()
{
    HttpFixture server;
    server.body = R"({"code":0,"data":1})";
    setBaseUrlSetting(server.baseUrl());
    WorkdayService service;
    QSignalSpy result(&service, &WorkdayService::workdaysResult);
    service.getWorkdays("2025/12/31", "2026/01/02");
    QVERIFY(result.wait());
    QCOMPARE(result.first(), (QVariantList { "2025-12-31", "2026-01-02", 1 }));

    const Request request = server.requests.value(0);
    QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(request.target, QByteArray("/api/calendar/workdays?startDate=2025-12-31&endDate=2026-01-02"));
    QCOMPARE(request.headers.value("user-agent"), QByteArray("DezazazavUza/1.0"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
    QCOMPARE(request.headers.value("connection"), QByteArray("keep-alive"));
    // Asks for an uncompressed reply; the compressed row in replyLimits checks what happens when a
    // server ignores this.
    QCOMPARE(request.headers.value("accept-encoding"), QByteArray("identity"));
}

// A base address with a path and a trailing slash: the API path is appended after /v2/ with no
// doubled slash.
void TestWorkdayService::basePathIsKept()
{
    HttpFixture server;
    server.body = R"({"code":0,"data":1})";
    setBaseUrlSetting(server.baseUrl() + "/v2/");
    WorkdayService service;
    QSignalSpy result(&service, &WorkdayService::workdaysResult);
    service.getWorkdays("2025/01/01", "2025/01/02");
    QVERIFY(result.wait());
    QVERIFY(server.requests.value(0).target.startsWith("/v2/api/calendar/workdays?startDate="));
}

// The setting points at port 1, where nothing listens. If it won over the environment, no result
// of 4 could arrive.
void TestWorkdayService::environmentOverridesSetting()
{
    HttpFixture server;
    server.body = R"({"code":0,"data":4})";
    setBaseUrlSetting(QStringLiteral("http://127.0.0.1:1")); // nothing listens there
    qputenv(WorkdayService::kBaseUrlEnvironment, server.baseUrl().toUtf8());
    WorkdayService service;
    QSignalSpy result(&service, &WorkdayService::workdaysResult);
    service.getWorkdays("2025/01/01", "2025/01/07");
    QVERIFY(result.wait());
    QCOMPARE(result.first().at(2).toInt(), 4);
    QCOMPARE(server.requests.size(), 1);
}

// Answers from the built-in calendar with no address set. A full year gives 248; the National Day
// week 0; a worked Sunday 1; start after end 0 rather than an error. A range touching a year
// outside the lunar table gives platformError naming that year: 2050 for the first, 1900 for the
// second.
void TestWorkdayService::builtInCalendarAnswers_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("year 2025") << "2025/01/01" << "2025/12/31" << "result 2025-01-01 2025-12-31 248";
    QTest::newRow("National Day 2024") << "2024/10/01" << "2024/10/07" << "result 2024-10-01 2024-10-07 0";
    QTest::newRow("worked Sunday") << "2024/09/29" << "2024/09/29" << "result 2024-09-29 2024-09-29 1";
    QTest::newRow("start after end") << "2025/03/05" << "2025/03/04" << "result 2025-03-05 2025-03-04 0";
    QTest::newRow("beyond the lunar table: no estimate")
        << "2049/12/01" << "2050/01/10" << "platform 2049-12-01 2050-01-10 暂无2050年节假日数据";
    QTest::newRow("before it") << "1900/12/31" << "1901/01/02" << "platform 1900-12-31 1901-01-02 暂无1900年节假日数据";
}

// Years without a published arrangement are estimated, and estimateNote names them. In the first
// row, 20 January workdays plus Thursday 2026-12-31 make 21. In the second, 3 counts Friday,
// Monday and Tuesday, since 2028-01-01 is a Saturday. In the third, 2 counts Wednesday and Friday
// around New Year's Thursday. Published years leave the note empty.
void TestWorkdayService::estimateForYearsWithoutData_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("note");
    // January 2027: 21 weekdays, less 元旦 on a Friday.
    QTest::newRow("into a year without data")
        << "2026/12/31" << "2027/01/31" << "result 2026-12-31 2027-01-31 21" << "2027年安排尚未公布，按法定节假日估算";
    QTest::newRow("over two such years") << "2027/12/31" << "2028/01/04" << "result 2027-12-31 2028-01-04 3"
                                         << "2027、2028年安排尚未公布，按法定节假日估算";
    QTest::newRow("from a year before the data") << "2003/12/31" << "2004/01/02"
                                                  << "result 2003-12-31 2004-01-02 2" << "2003年安排尚未公布，按法定节假日估算";
    QTest::newRow("published years: no note") << "2025/01/01" << "2025/12/31" << "result 2025-01-01 2025-12-31 248"
                                              << "";
}

void TestWorkdayService::estimateForYearsWithoutData()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, outcome);
    WorkdayService service;
    Outcomes outcomes(&service);
    service.getWorkdays(start, end);
    QTRY_COMPARE(outcomes.list, QStringList { outcome });
    // Read after the result arrives; QTEST compares it with the row's note column.
    QTEST(service.estimateNote(), "note");
}

void TestWorkdayService::builtInCalendarAnswers()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, outcome);
    WorkdayService service;
    Outcomes outcomes(&service);
    service.getWorkdays(start, end);
    // Nothing is emitted during the call itself, so receivers see a calendar answer only from the
    // event loop, just as with a network reply.
    QCOMPARE(outcomes.list, QStringList()); // never from inside the call
    QTRY_COMPARE(outcomes.list, QStringList { outcome });
}

// Each reason for falling back to the calendar is logged once per process, not once per request;
// the existing comment on the declaration order depends on this. An abort also drops a queued
// calendar answer.
void TestWorkdayService::notConfiguredAnswersLater()
{
    g_messages.clear();
    g_previousHandler = qInstallMessageHandler(recordMessage);
    WorkdayService service;
    Outcomes outcomes(&service);
    service.getWorkdays("2025/01/01", "2025/01/31");
    QTRY_COMPARE(outcomes.list, QStringList { "result 2025-01-01 2025-01-31 19" });
    service.getWorkdays("2025/02/01", "2025/02/28");
    QTRY_COMPARE(outcomes.list.size(), 2);

    // A queued answer is dropped like a reply when the request is abandoned.
    service.getWorkdays("2025/03/01", "2025/03/31");
    // Aborted before the event loop runs, while the calendar answer is still queued; that answer
    // must never be emitted.
    service.abortRequest();
    QTest::qWait(50);
    QCOMPARE(outcomes.list.size(), 2);

    // An address that is no web address falls back to the calendar too.
    setBaseUrlSetting(QStringLiteral("ftp://127.0.0.1/"));
    service.getWorkdays("2025/04/01", "2025/04/30");
    QTRY_COMPARE(outcomes.list.size(), 3);
    QCOMPARE(outcomes.list.last(), QStringLiteral("result 2025-04-01 2025-04-30 22"));
    qInstallMessageHandler(g_previousHandler);

    // Once, although three requests ran without an address.
    QCOMPARE(g_messages.filter("no working-day service is configured").size(), 1);
    QCOMPARE(g_messages.filter("is not an http(s) URL").size(), 1);
}

// An impossible date (February 30) or an empty one gives -1 at once, with the dates echoed in
// slash form, and never reaches the server. ignoreMessage also makes the test fail if either
// expected warning is missing.
void TestWorkdayService::invalidDatesSendNothing()
{
    HttpFixture server;
    setBaseUrlSetting(server.baseUrl());
    WorkdayService service;
    Outcomes outcomes(&service);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("formatDateForAPI: 无效的日期格式:.*2025/02/30"));
    QTest::ignoreMessage(QtWarningMsg, "getWorkdays: 日期参数无效，跳过API调用");
    service.getWorkdays("2025/02/30", "2025/03/31");
    QCOMPARE(outcomes.list, QStringList { "result 2025/02/30 2025/03/31 -1" });

    QTest::ignoreMessage(QtWarningMsg, "formatDateForAPI: 输入日期为空");
    QTest::ignoreMessage(QtWarningMsg, "getWorkdays: 日期参数无效，跳过API调用");
    service.getWorkdays("2025/03/01", "");
    QCOMPARE(outcomes.list.size(), 2);
    // Gives any stray request time to arrive before counting.
    QTest::qWait(50);
    QCOMPARE(server.requests.size(), 0);
}

void TestWorkdayService::connectionRefused()
{
    // Takes a free port and closes the listener, so connecting to it is refused. A refused
    // connection gives -1 through workdaysResult, not networkError.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    setBaseUrlSetting(QStringLiteral("http://127.0.0.1:%1").arg(port));
    WorkdayService service;
    Outcomes outcomes(&service);
    service.getWorkdays("2025/01/01", "2025/01/31");
    QTRY_COMPARE(outcomes.list, QStringList { "result 2025-01-01 2025-01-31 -1" });
}

// The server never answers a target containing "api". With the time-out cut from its 15000 ms
// default to 200 ms, the result is -1 and the service closes the connection itself. The 10-second
// budget only limits the wait.
void TestWorkdayService::silentServerTimesOut()
{
    HttpFixture server;
    server.silentFor = "api";
    setBaseUrlSetting(server.baseUrl());
    WorkdayService service;
    QCOMPARE(service.timeout(), WorkdayService::kDefaultTimeoutMs);
    QCOMPARE(WorkdayService::kDefaultTimeoutMs, 15000);
    service.setTimeout(200);
    Outcomes outcomes(&service);
    service.getWorkdays("2025/01/01", "2025/01/31");
    QTRY_COMPARE_WITH_TIMEOUT(outcomes.list, QStringList { "result 2025-01-01 2025-01-31 -1" }, 10000);
    QTRY_COMPARE(server.disconnects, 1);
}

// The first request gets no answer. The second must report alone, the first connection must be
// closed, and the extra 100 ms shows the first never reports late.
void TestWorkdayService::secondRequestSupersedesFirst()
{
    HttpFixture server;
    server.body = R"({"code":0,"data":9})";
    server.silentFor = "startDate=2025-01-01";
    setBaseUrlSetting(server.baseUrl());
    WorkdayService service;
    Outcomes outcomes(&service);
    service.getWorkdays("2025/01/01", "2025/01/31");
    QTRY_COMPARE(server.requests.size(), 1);
    service.getWorkdays("2025/02/01", "2025/02/28");
    QTRY_COMPARE(outcomes.list, QStringList { "result 2025-02-01 2025-02-28 9" });
    QTRY_VERIFY(server.disconnects >= 1); // the first connection was dropped
    QTest::qWait(100);
    QCOMPARE(outcomes.list.size(), 1);
}

// After abortRequest neither a reply nor the 100 ms time-out may signal. Deleting the service with
// a request in flight closes the second connection and also stays silent.
void TestWorkdayService::abortedRequestNeverSignals()
{
    HttpFixture server;
    server.silentFor = "api";
    setBaseUrlSetting(server.baseUrl());
    auto* service = new WorkdayService;
    Outcomes outcomes(service);
    service->setTimeout(100);
    service->getWorkdays("2025/01/01", "2025/01/31");
    QTRY_COMPARE(server.requests.size(), 1);
    service->abortRequest();
    QTest::qWait(300); // past the time-out, which must not fire either
    QCOMPARE(outcomes.list, QStringList());

    // Destroying the service abandons its request as well.
    service->getWorkdays("2025/02/01", "2025/02/28");
    QTRY_COMPARE(server.requests.size(), 2);
    delete service;
    QTRY_COMPARE(server.disconnects, 2);
    QCOMPARE(outcomes.list, QStringList());
}

void TestWorkdayService::receiverMayDeleteTheService()
{
    HttpFixture server;
    server.body = R"({"code":0,"data":2})";
    setBaseUrlSetting(server.baseUrl());
    // A QPointer, so the check can see the receiver's delete.
    QPointer<WorkdayService> service = new WorkdayService;
    // The receiver deletes the service from inside its own result signal.
    connect(service, &WorkdayService::workdaysResult, this, [&service] { delete service; });
    service->getWorkdays("2025/01/01", "2025/01/02");
    QTRY_VERIFY(service.isNull());
    QTest::qWait(20); // let deferred deletions run
}

// No widgets are needed, so a core application is enough.
QTEST_GUILESS_MAIN(TestWorkdayService)
#include "tst_workdayservice.moc"
