/*
 * Reads and writes one pomodoro record as INI keys. readFrom() takes every field from an
 * IniSection, falling back to the empty value of its type or an explicit default. writeTo() puts
 * the fields into QSettings at the current array index. Tasks are flattened into numbered keys
 * such as taskName_2, with taskCount saying how many there are, and the key names for the first 64
 * indices are cached. A hand-edited count above 10000 is capped by the highest index found among
 * the task keys.
 */
#include "pomodoroitem.h"

#include "inisnapshot.h"

#include <QSettings>
#include <QStringList>

#include <vector>

namespace {
// Beyond this many tasks a hand-edited count is checked against the keys
// present, so that a huge "taskCount" cannot create millions of empty tasks.
constexpr int kLargeTaskCount = 10000;

// A hand-edited value with unquoted commas reads back as a list; keep its text.
QString textValue(const IniSection& entry, const QString& key)
{
    const QVariant value = entry.value(key);
    // Such a value reads back as a string list, which is joined here with ", "; any other value
    // goes through toString().
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

struct TaskKeys
{
    QString uuid, name, duration, description;
};

TaskKeys makeTaskKeys(int i)
{
    // For i = 3 the suffix is _3, giving taskUuid_3, taskName_3, taskDuration_3 and
    // taskDescription_3.
    const QString suffix = QLatin1Char('_') + QString::number(i);
    return { QLatin1String("taskUuid") + suffix, QLatin1String("taskName") + suffix,
        QLatin1String("taskDuration") + suffix, QLatin1String("taskDescription") + suffix };
}

// The keys of task i ("taskUuid_3", ...). Every load and save names all of
// them for every pomodoro, so those of the first tasks are built once (the
// stores live on the GUI thread only).
TaskKeys taskKeys(int i)
{
    constexpr int kCachedTasks = 64;
    static std::vector<TaskKeys> cache;
    // Indices of 64 and above are built fresh on every call and never cached.
    if (i >= kCachedTasks)
        return makeTaskKeys(i);
    // The cache grows up to i on demand: a first call with i = 5 builds entries 0 to 5, and the
    // entry is returned by value.
    while (int(cache.size()) <= i)
        cache.push_back(makeTaskKeys(int(cache.size())));
    return cache[std::size_t(i)];
}

int plausibleTaskCount(const IniSection& entry, int count)
{
    // Counts up to 10000 are taken as written, and a negative count becomes 0.
    if (count <= kLargeTaskCount)
        return qMax(0, count);
    int highest = -1;
    const QStringList keys = entry.keys();
    for (const QString& key : keys) {
        const int separator = key.lastIndexOf(QLatin1Char('_'));
        // Only keys starting with "task" that have an underscore after the first character count;
        // a suffix that is not a number reads as 0.
        if (separator > 0 && key.startsWith(QLatin1String("task")))
            highest = qMax(highest, key.mid(separator + 1).toInt());
    }
    // With taskCount 50000 and taskName_11 as the highest key, this gives min(50000, 12) = 12;
    // with no task keys, highest stays -1 and the count becomes 0.
    return qMin(count, highest + 1);
}
} // namespace

QVariantList PomodoroItem::taskList() const
{
    QVariantList list;
    list.reserve(tasks.size());
    for (const PomodoroTask& task : tasks)
        list.append(QVariant::fromValue(task));
    return list;
}

PomodoroItem PomodoroItem::readFrom(const IniSection& entry)
{
    PomodoroItem item;
    item.uuid = textValue(entry, QStringLiteral("uuid"));
    item.name = textValue(entry, QStringLiteral("name"));
    item.description = textValue(entry, QStringLiteral("description"));
    item.createDate = textValue(entry, QStringLiteral("createDate"));
    // A missing or unreadable position or size gives a null QPoint or an invalid QSize, not the
    // member defaults.
    item.winPos = entry.value(QStringLiteral("winPos")).toPoint();
    item.winSize = entry.value(QStringLiteral("winSize")).toSize();
    item.bgColor = textValue(entry, QStringLiteral("bgColor"));
    item.bgOpacity = entry.value(QStringLiteral("bgOpacity")).toDouble();
    item.fontColor = textValue(entry, QStringLiteral("fontColor"));
    item.fontSize = entry.value(QStringLiteral("fontSize")).toInt();
    item.winIndex = entry.value(QStringLiteral("winIndex")).toInt();
    item.winShow = entry.value(QStringLiteral("winShow")).toBool();
    item.fontFamily = textValue(entry, QStringLiteral("fontFamily"));
    item.executionType = entry.value(QStringLiteral("executionType")).toInt();
    item.cycleType = entry.value(QStringLiteral("cycleType")).toInt();
    item.cycleTime = textValue(entry, QStringLiteral("cycleTime"));
    item.cycleDay = entry.value(QStringLiteral("cycleDay")).toInt();
    item.cycleWeekDay = entry.value(QStringLiteral("cycleWeekDay")).toInt();
    item.cycleMonth = entry.value(QStringLiteral("cycleMonth")).toInt();
    item.fixedDateTime = textValue(entry, QStringLiteral("fixedDateTime"));
    item.autoStartNext = entry.value(QStringLiteral("autoStartNext")).toBool();
    item.countdownAsc = entry.value(QStringLiteral("countdownAsc")).toBool();
    // These four name their fallback outright, and each fallback equals the empty value of its
    // type.
    item.showPopup = entry.value(QStringLiteral("showPopup"), false).toBool();
    item.playSound = entry.value(QStringLiteral("playSound"), false).toBool();
    item.advanceMinutes = entry.value(QStringLiteral("advanceMinutes"), 0).toInt();
    item.autoShrinkEnabled = entry.value(QStringLiteral("autoShrinkEnabled"), false).toBool();
    // currentTaskIndex is not read: after a restart every pomodoro begins at its first task.
    item.currentTaskIndex = 0;
    const int count = plausibleTaskCount(entry, entry.value(QStringLiteral("taskCount")).toInt());
    item.tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TaskKeys keys = taskKeys(i);
        PomodoroTask task;
        task.uuid = textValue(entry, keys.uuid);
        task.name = textValue(entry, keys.name);
        // Only the duration has a non-empty fallback: a task without this key gets
        // PomodoroTask::kDefaultMinutes.
        task.durations = entry.value(keys.duration, PomodoroTask::kDefaultMinutes).toInt();
        task.desc = textValue(entry, keys.description);
        item.tasks.append(task);
    }
    return item;
}

void PomodoroItem::writeTo(QSettings& settings) const
{
    settings.setValue(QStringLiteral("uuid"), uuid);
    settings.setValue(QStringLiteral("name"), name);
    settings.setValue(QStringLiteral("description"), description);
    settings.setValue(QStringLiteral("createDate"), createDate);
    settings.setValue(QStringLiteral("winPos"), winPos);
    settings.setValue(QStringLiteral("winSize"), winSize);
    settings.setValue(QStringLiteral("bgColor"), bgColor);
    settings.setValue(QStringLiteral("bgOpacity"), bgOpacity);
    settings.setValue(QStringLiteral("fontFamily"), fontFamily);
    settings.setValue(QStringLiteral("fontColor"), fontColor);
    settings.setValue(QStringLiteral("fontSize"), fontSize);
    settings.setValue(QStringLiteral("winIndex"), winIndex);
    settings.setValue(QStringLiteral("winShow"), winShow);
    settings.setValue(QStringLiteral("executionType"), executionType);
    settings.setValue(QStringLiteral("cycleType"), cycleType);
    settings.setValue(QStringLiteral("cycleTime"), cycleTime);
    settings.setValue(QStringLiteral("cycleDay"), cycleDay);
    settings.setValue(QStringLiteral("cycleWeekDay"), cycleWeekDay);
    settings.setValue(QStringLiteral("cycleMonth"), cycleMonth);
    settings.setValue(QStringLiteral("fixedDateTime"), fixedDateTime);
    settings.setValue(QStringLiteral("autoStartNext"), autoStartNext);
    // Stored unsigned; an index that went negative is stored as the first task.
    settings.setValue(QStringLiteral("currentTaskIndex"), uint(qMax(0, currentTaskIndex)));
    settings.setValue(QStringLiteral("countdownAsc"), countdownAsc);
    settings.setValue(QStringLiteral("showPopup"), showPopup);
    settings.setValue(QStringLiteral("playSound"), playSound);
    settings.setValue(QStringLiteral("advanceMinutes"), advanceMinutes);
    settings.setValue(QStringLiteral("autoShrinkEnabled"), autoShrinkEnabled);
    // readFrom() reads only this many tasks, so task keys with higher indices are not read back.
    settings.setValue(QStringLiteral("taskCount"), tasks.size());
    // Uses the same key names as readFrom(), so task i round-trips through taskKeys(i).
    for (int i = 0; i < tasks.size(); ++i) {
        const PomodoroTask& task = tasks.at(i);
        const TaskKeys keys = taskKeys(i);
        settings.setValue(keys.uuid, task.uuid);
        settings.setValue(keys.name, task.name);
        settings.setValue(keys.duration, task.durations);
        settings.setValue(keys.description, task.desc);
    }
}
