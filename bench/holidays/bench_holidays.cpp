// Time of one working-day count over a ten-year range from the built-in
// holiday calendar.
#include "holidaycalendar.h"

#include <QElapsedTimer>

#include <cstdio>

int main()
{
    QElapsedTimer load;
    load.start();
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
    const double perCallUs = timer.nsecsElapsed() / 1e3 / rounds;
    std::printf("holiday calendar load: %.2f ms\n", loadMs);
    std::printf("10-year working-day count: %.2f us per call (target < 1000 us), checksum %lld\n",
                perCallUs, sink);
    return 0;
}
