#pragma once

// Records on disk, a store over them with a clock the test moves, and
// windows built the way the window manager builds them.
#include "countdownmanager.h"
#include "widgetwin.h"

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace windows {

inline QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

// Monday 2025-01-06 10:00.
inline QDateTime monday()
{
    return at(QStringLiteral("2025/01/06 10:00:00"));
}

// A countdown shown at the top left, 2 d 3 h 4 min 5 s before its end at
// monday(), with the units given.
inline CountDownItem record(const QString& uuid, const QStringList& modes = {QStringLiteral("0"), QStringLiteral("4")})
{
    CountDownItem item;
    item.uuid = uuid;
    item.name = QStringLiteral("考试");
    item.createDate = QStringLiteral("2025/01/01 00:00:00");
    item.date = QStringLiteral("2025/01/08");
    item.timePoint = QStringLiteral("13:04:05");
    item.hasTimePoint = true;
    item.displayModes = modes;
    item.winIndex = 2;
    item.winPos = QPoint(100, 100);
    item.fontSize = 20;
    item.fontColor = QStringLiteral("#ffffff");
    item.backgroundColor = QStringLiteral("#000000");
    item.backgroundOpacity = 60;
    item.isStarted = true;
    item.startDateTime = item.createDate;
    return item;
}

// A countdown started by hand that ends an hour after its start.
inline CountDownItem manualHour(const QString& uuid)
{
    CountDownItem item = record(uuid, {QStringLiteral("4")});
    item.startTimeType = 2;
    item.endTimeType = 1;
    item.durationSeconds = 3600;
    item.isStarted = false;
    item.startDateTime.clear();
    return item;
}

class Fixture
{
public:
    QTemporaryDir dir;
    QDateTime now = monday();
    std::unique_ptr<CountDownManager> store;

    QString path() const { return dir.filePath(QStringLiteral("records.ini")); }

    // Writes the records as they are (no start rule applied) and loads them.
    CountDownManager* load(const QList<CountDownItem>& items)
    {
        store.reset();
        {
            QSettings settings(path(), QSettings::IniFormat);
            settings.clear();
            settings.beginWriteArray(QStringLiteral("CountDowns"), items.size());
            for (int i = 0; i < items.size(); ++i) {
                settings.setArrayIndex(i);
                items.at(i).writeTo(settings);
            }
            settings.endArray();
        }
        store = std::make_unique<CountDownManager>(path());
        store->setClock([this] { return now; });
        return store.get();
    }

    std::unique_ptr<WidgetWin> build(const QString& uuid)
    {
        const CountDownItem item = store->getItem(uuid);
        auto win = std::make_unique<WidgetWin>(store.get(), uuid);
        win->setTitle(item.name);
        win->updateTimes(item.createDate, item.date, item.hasTimePoint ? item.timePoint : QString());
        win->moveToSavedPos(item.winPos);
        win->applyItem();
        return win;
    }
};

} // namespace windows
