// Time of a working-day count over a ten-year range from the built-in
// holiday calendar: the count itself, and a whole getWorkdays() round trip
// (request, queued answer, signal) with no service configured.
#include "holidaycalendar.h"
#include "workdayservice.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Cleared before any WorkdayService is built, so a value in the caller's environment cannot
    // change which path the timed requests take.
    qunsetenv(WorkdayService::kBaseUrlEnvironment);
    QCoreApplication app(argc, argv);

    QElapsedTimer load;
    load.start();
    // The first call of shared() is the only part timed as the load; the reference it returns
    // serves both timed parts below.
    const HolidayCalendar& calendar = HolidayCalendar::shared();
    const double loadMs = load.nsecsElapsed() / 1e6;

    const QDate start(2015, 3, 7);
    const QDate end(2025, 3, 6);
    const int rounds = 20000;
    long long sink = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        sink += calendar.countWorkdays(start.addDays(i % 7), end);
    const double countUs = timer.nsecsElapsed() / 1e3 / rounds;

    WorkdayService service;
    int answers = 0;
    QObject::connect(&service, &WorkdayService::workdaysResult, [&](const QString&, const QString&, int n) {
        sink += n;
        ++answers;
    });
    const int requests = 2000;
    double worstUs = 0;
    timer.restart();
    for (int i = 0; i < requests; ++i) {
        QElapsedTimer one;
        one.start();
        service.getWorkdays(QStringLiteral("2015/03/07"), QStringLiteral("2025/03/06"));
        // The answer arrives through the event loop, so events are pumped until it does; after
        // request i, answers reaches i + 1, hence the test is <= i.
        while (answers <= i)
            QCoreApplication::processEvents();
        worstUs = qMax(worstUs, one.nsecsElapsed() / 1e3);
    }
    const double roundTripUs = timer.nsecsElapsed() / 1e3 / requests;

    std::printf("holiday calendar load: %.2f ms\n", loadMs);
    std::printf("10-year working-day count: %.2f us per call\n", countUs);
    std::printf("getWorkdays, 10-year range, answer received: %.2f us on average, %.2f us worst "
                "(target < 1000 us)\n", roundTripUs, worstUs);
    // Printing the sum makes every counted result part of the output.
    std::printf("checksum %lld\n", sink);
    return 0;
}
