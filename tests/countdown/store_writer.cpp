// Rewrites the records file again and again until it is killed: every
// record is renamed in turn, and each rename saves the whole file.
// Arguments: the records file, the number of records to keep in it.
#include "countdownmanager.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QLoggingCategory::setFilterRules(QStringLiteral("countdown.info=false"));
    CountDownManager manager(QString::fromLocal8Bit(argv[1]));
    const int count = atoi(argv[2]);
    while (manager.getAll().size() < count) {
        manager.addItem(QStringLiteral("generation 0"), QStringLiteral("2030/01/01"), QString(), 0, true,
            true, 0, QStringLiteral("#ffffff"), 20, 2, QString(), { QStringLiteral("0") }, QString(),
            QString(), QString(), 30, 0, 0);
    }
    std::puts("ready");
    std::fflush(stdout);
    for (qint64 generation = 1;; ++generation) {
        const QString name = QStringLiteral("generation %1").arg(generation);
        for (const CountDownItem& item : manager.getAll()) {
            manager.updateItem(item.uuid, name, item.date, item.timePoint, item.winIndex, item.showPopup,
                item.playSound, item.advanceMinutes, item.fontColor, item.fontSize, item.startTimeType,
                item.customStartDate, item.displayModes, item.fontFamily, item.customFontPath,
                item.backgroundColor, item.backgroundOpacity, item.endTimeType, item.durationSeconds);
        }
    }
}
