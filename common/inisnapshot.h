#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QSettings;

// The keys of one group of an INI file and their values, as QSettings
// gives them (a key that is present yields its stored value, even an
// invalid one; a missing key yields the default).
class IniSection
{
public:
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    bool isEmpty() const { return m_values.isEmpty(); }
    int size() const { return m_values.size(); }
    // The keys present, as QSettings::childKeys() lists them (in no order).
    QStringList keys() const { return m_values.keys(); }

private:
    friend class IniSnapshot;
    void insert(const QString& key, const QVariant& value);

    QHash<QString, QVariant> m_values;
};

// A read-only copy of a whole INI file. Looking keys up in QSettings costs a
// map search with the full key rebuilt each time, and listing groups walks
// every key: for a file of a few hundred records that is most of the start.
// parse() reads the text once into hashes instead. It takes the INI that
// QSettings writes (and plain hand edits of it) and declines anything it is
// not sure to read exactly as QSettings would; the caller then reads the
// file with QSettings and copies it with fromSettings().
class IniSnapshot
{
public:
    // `utf8`: whether raw bytes in values are UTF-8 (else Latin-1), as the
    // codec QSettings was given for the same text.
    static std::optional<IniSnapshot> parse(const QByteArray& text, bool utf8);
    static IniSnapshot fromSettings(QSettings& settings);

    bool isEmpty() const { return m_groups.isEmpty(); }
    int keyCount() const;
    // `key` is a full key, such as "CountDowns/size".
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    // The groups directly below `group` (as QSettings::childGroups() lists
    // them), each with the keys below it, relative to it.
    QHash<QString, IniSection> childGroups(const QString& group) const;

private:
    // Adds the keys of `keys` (all directly in `group`); later values win.
    void add(const QString& group, IniSection&& keys);

    // Keys by the group they are directly in ("" for the root):
    // "CountDowns/1" -> {"uuid": ..., "name": ...}. A group's keys are shared,
    // not copied, when childGroups() hands them out.
    QHash<QString, IniSection> m_groups;
};
