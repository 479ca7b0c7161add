#include "inisnapshot.h"

#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace {
// INI keys ignore case where QSettings makes them do so.
#ifdef Q_OS_WIN
QString folded(const QString& key)
{
    return key.toLower();
}
#else
const QString& folded(const QString& key)
{
    return key;
}
#endif

// Key bytes QSettings writes as they are: [A-Za-z0-9_.-].
struct PlainKeyBytes
{
    bool plain[256] = {};
    constexpr PlainKeyBytes()
    {
        for (int ch = 0; ch < 256; ++ch) {
            plain[ch] = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')
                || ch == '_' || ch == '-' || ch == '.';
        }
    }
};
constexpr PlainKeyBytes kPlainKeyBytes;

bool isPlainKeyByte(char ch)
{
    return kPlainKeyBytes.plain[uchar(ch)];
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Whether a key is as QSettings writes it: plain bytes, single '\\' between
// groups. Keys that need %-escapes, or that QSettings would normalise (empty
// groups), are left to QSettings.
bool isPlainKey(const char* begin, const char* end)
{
    if (begin == end || *begin == '\\' || end[-1] == '\\')
        return false;
    char previous = 0;
    for (const char* p = begin; p < end; ++p) {
        if (*p == '\\' ? previous == '\\' : !isPlainKeyByte(*p))
            return false;
        previous = *p;
    }
    return true;
}

QString keyText(const char* begin, const char* end)
{
    QString text = QString::fromLatin1(begin, int(end - begin));
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text;
}

void chopTrailingSpaces(QString& text, int limit)
{
    int n = text.size();
    while (n > limit && (text.at(n - 1) == QLatin1Char(' ') || text.at(n - 1) == QLatin1Char('\t')))
        --n;
    text.truncate(n);
}

// The text of a value: escapes, quotes, and unquoted commas that make a
// list, with the spaces QSettings drops. Mirrors QSettings' reading step by
// step, including its quirks (an unknown escape is dropped; "\x" without a
// digit is dropped; a number escape wraps at 16 bits).
struct ValueText
{
    QString text;
    QStringList list;
    bool isList = false;
};

ValueText unescapedValue(const char* p, const char* const end, bool utf8)
{
    ValueText out;
    QString& current = out.text;
    bool inQuotes = false;
    bool quoted = false;
    int chopLimit = 0;
    auto skipSpaces = [&] {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
    };
    // A number escape: digits of `base` as far as they go.
    auto numberEscape = [&](int base, char16_t value) {
        while (p < end) {
            const int digit = base == 16 ? hexValue(*p) : (*p >= '0' && *p <= '7' ? *p - '0' : -1);
            if (digit < 0)
                break;
            value = char16_t(value * base + digit);
            ++p;
        }
        current += QChar(value);
        return p == end; // QSettings then keeps the text as it stands
    };

    skipSpaces();
    chopLimit = 0;
    while (p < end) {
        const char ch = *p;
        if (ch == '\\') {
            // A trailing backslash never reaches here: such lines are declined.
            const char code = p[1];
            p += 2;
            static const char simple[][2]
                = { { 'a', '\a' }, { 'b', '\b' }, { 'f', '\f' }, { 'n', '\n' }, { 'r', '\r' }, { 't', '\t' },
                      { 'v', '\v' }, { '"', '"' }, { '?', '?' }, { '\'', '\'' }, { '\\', '\\' } };
            bool done = false;
            for (const auto& pair : simple) {
                if (code == pair[0]) {
                    current += QLatin1Char(pair[1]);
                    done = true;
                    break;
                }
            }
            if (!done && code == 'x' && p < end && hexValue(*p) >= 0) {
                if (numberEscape(16, 0))
                    goto finished;
            } else if (!done && code >= '0' && code <= '7') {
                if (numberEscape(8, char16_t(code - '0')))
                    goto finished;
            }
            chopLimit = current.size();
        } else if (ch == '"') {
            ++p;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = current.size();
            }
        } else if (ch == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(current, chopLimit);
            out.isList = true;
            out.list.append(current);
            current.clear();
            quoted = false;
            ++p;
            skipSpaces();
            chopLimit = 0;
        } else {
            const char* run = p + 1;
            while (run < end && *run != '\\' && *run != '"' && *run != ',')
                ++run;
            const int length = int(run - p);
            current += utf8 ? QString::fromUtf8(p, length) : QString::fromLatin1(p, length);
            p = run;
        }
    }
    if (!quoted)
        chopTrailingSpaces(current, chopLimit);
finished:
    if (out.isList)
        out.list.append(current);
    return out;
}

// "@Point(1 2)" and its kin: the numbers between the brackets, split at
// single spaces as QSettings splits them. A ')' inside is left to QSettings.
std::optional<QStringList> bracketArgs(const QString& text, int open)
{
    const QString inside = text.mid(open + 1, text.size() - open - 2);
    if (inside.contains(QLatin1Char(')')))
        return std::nullopt;
    return inside.split(QLatin1Char(' '));
}

// The value QSettings makes of a text. Texts it would decode as streamed
// data are declined (nullopt).
std::optional<QVariant> variantOf(const QString& text)
{
    if (!text.startsWith(QLatin1Char('@')))
        return QVariant(text);
    if (text.endsWith(QLatin1Char(')'))) {
        if (text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime(")))
            return std::nullopt;
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QVariant(text.midRef(11, text.size() - 12).toLatin1());
        if (text.startsWith(QLatin1String("@String(")))
            return QVariant(text.mid(8, text.size() - 9));
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
        const bool rect = text.startsWith(QLatin1String("@Rect("));
        const bool size = text.startsWith(QLatin1String("@Size("));
        const bool point = text.startsWith(QLatin1String("@Point("));
        if (rect || size || point) {
            const std::optional<QStringList> found = bracketArgs(text, point ? 6 : 5);
            if (!found)
                return std::nullopt;
            const QStringList& args = *found;
            if (rect && args.size() == 4)
                return QVariant(QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt()));
            if (size && args.size() == 2)
                return QVariant(QSize(args[0].toInt(), args[1].toInt()));
            if (point && args.size() == 2)
                return QVariant(QPoint(args[0].toInt(), args[1].toInt()));
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return QVariant(text.mid(1));
    return QVariant(text);
}

std::optional<QVariant> valueOf(const char* begin, const char* end, bool utf8)
{
    ValueText value = unescapedValue(begin, end, utf8);
    if (!value.isList)
        return variantOf(value.text);
    // A list with an "@" item turns into a list of values; leave those to QSettings.
    for (QString& item : value.list) {
        if (item.startsWith(QLatin1String("@@")))
            item.remove(0, 1);
        else if (item.startsWith(QLatin1Char('@')))
            return std::nullopt;
    }
    return QVariant(value.list);
}

// One line of the file, ending at a line break outside quotes. `equals` is
// the first '=' outside quotes (or null). False for lines left to QSettings:
// comments, a line break inside quotes, a backslash that joins lines.
bool nextLine(const char*& p, const char* const end, const char*& lineEnd, const char*& equals)
{
    equals = nullptr;
    bool inQuotes = false;
    const char* q = p;
    for (; q < end; ++q) {
        const char ch = *q;
        if (ch == '\\') {
            // A backslash that joins lines, or one before a UTF-8 byte (its
            // text would be cut mid-character), is left to QSettings.
            ++q;
            if (q == end || *q == '\n' || *q == '\r' || uchar(*q) >= 0x80)
                return false;
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == '=') {
            if (!inQuotes && !equals)
                equals = q;
        } else if (ch == '\n' || ch == '\r') {
            if (inQuotes)
                return false;
            break;
        } else if (ch == ';') {
            if (!inQuotes)
                return false;
        }
    }
    lineEnd = q;
    return true;
}
} // namespace

QVariant IniSection::value(const QString& key, const QVariant& defaultValue) const
{
    return m_values.value(folded(key), defaultValue);
}

void IniSection::insert(const QString& key, const QVariant& value)
{
    m_values.insert(folded(key), value);
}

std::optional<IniSnapshot> IniSnapshot::parse(const QByteArray& text, bool utf8)
{
    // A byte-order mark switches QSettings to UTF-8 on its own.
    if (text.startsWith("\xEF\xBB\xBF") || (utf8 && text.contains("\xEF\xBB\xBF")))
        return std::nullopt;
    IniSnapshot snapshot;
    QString section; // "" for the root
    // Keys come grouped (QSettings writes them sorted): they are gathered
    // per group and handed over when the group changes.
    QString group;
    QByteArray groupBytes; // the key bytes before the group's last '\'
    IniSection keys;
    // Every record has the same fields in the same order: the key names of
    // one group are shared by the next instead of being made anew.
    QVector<QString> names;
    int nameIndex = 0;
    const auto nextGroup = [&] {
        snapshot.add(group, std::move(keys));
        keys = IniSection();
        keys.m_values.reserve(names.size());
        nameIndex = 0;
    };
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            ++p;
        if (p == end)
            break;
        const char* lineEnd = nullptr;
        const char* equals = nullptr;
        if (!nextLine(p, end, lineEnd, equals))
            return std::nullopt;
        if (*p == '[') {
            const char* close = std::find(p, lineEnd, ']');
            if (close == lineEnd)
                return std::nullopt;
            const QByteArray name = QByteArray(p + 1, int(close - p - 1)).trimmed();
            for (const char* rest = close + 1; rest < lineEnd; ++rest) {
                if (*rest != ' ' && *rest != '\t')
                    return std::nullopt;
            }
            if (!isPlainKey(name.constData(), name.constData() + name.size()) || name.contains('\\'))
                return std::nullopt;
            section
                = name.compare("general", Qt::CaseInsensitive) == 0 ? QString() : QString::fromLatin1(name);
            nextGroup();
            group = section;
            groupBytes.clear();
        } else {
            if (!equals)
                return std::nullopt;
            const char* keyEnd = equals;
            while (keyEnd > p && (keyEnd[-1] == ' ' || keyEnd[-1] == '\t'))
                --keyEnd;
            if (!isPlainKey(p, keyEnd))
                return std::nullopt;
            const char* lastSlash = keyEnd;
            while (lastSlash > p && lastSlash[-1] != '\\')
                --lastSlash;
            const char* const leaf = lastSlash;
            if (lastSlash > p)
                --lastSlash;
            const int groupLength = int(lastSlash - p);
            if (groupLength != groupBytes.size()
                || memcmp(p, groupBytes.constData(), size_t(groupLength)) != 0) {
                nextGroup();
                groupBytes = QByteArray(p, groupLength);
                const QString below = keyText(p, lastSlash);
                group = section.isEmpty() ? below
                    : below.isEmpty()     ? section
                                          : section + QLatin1Char('/') + below;
            }
            const std::optional<QVariant> value = valueOf(equals + 1, lineEnd, utf8);
            if (!value)
                return std::nullopt;
            const QLatin1String name(leaf, int(keyEnd - leaf));
            if (nameIndex == names.size())
                names.append(QString(name));
            else if (names.at(nameIndex) != name)
                names[nameIndex] = QString(name);
            keys.insert(names.at(nameIndex++), *value);
        }
        p = lineEnd;
    }
    snapshot.add(group, std::move(keys));
    return snapshot;
}

IniSnapshot IniSnapshot::fromSettings(QSettings& settings)
{
    IniSnapshot snapshot;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) {
        const int slash = key.lastIndexOf(QLatin1Char('/'));
        IniSection one;
        one.insert(key.mid(slash + 1), settings.value(key));
        snapshot.add(slash < 0 ? QString() : key.left(slash), std::move(one));
    }
    return snapshot;
}

void IniSnapshot::add(const QString& group, IniSection&& keys)
{
    if (keys.isEmpty())
        return;
    IniSection& target = m_groups[folded(group)];
    if (target.isEmpty()) {
        target = std::move(keys);
        return;
    }
    for (auto it = keys.m_values.cbegin(); it != keys.m_values.cend(); ++it)
        target.m_values.insert(it.key(), it.value());
}

int IniSnapshot::keyCount() const
{
    int count = 0;
    for (const IniSection& keys : m_groups)
        count += keys.size();
    return count;
}

QVariant IniSnapshot::value(const QString& key, const QVariant& defaultValue) const
{
    const int slash = key.lastIndexOf(QLatin1Char('/'));
    const auto group = m_groups.constFind(folded(slash < 0 ? QString() : key.left(slash)));
    return group == m_groups.cend() ? defaultValue : group->value(key.mid(slash + 1), defaultValue);
}

QHash<QString, IniSection> IniSnapshot::childGroups(const QString& group) const
{
    const QString prefix = group.isEmpty() ? QString() : folded(group) + QLatin1Char('/');
    QHash<QString, IniSection> children;
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it) {
        const QString& path = it.key();
        if (path.size() <= prefix.size() || !path.startsWith(prefix))
            continue;
        const int slash = path.indexOf(QLatin1Char('/'), prefix.size());
        IniSection& child = children[path.mid(prefix.size(), slash < 0 ? -1 : slash - prefix.size())];
        if (slash < 0 && child.isEmpty()) {
            child = it.value(); // shared, not copied
            continue;
        }
        // Keys deeper down, or a child that already has some: named relative to the child.
        const QString below = slash < 0 ? QString() : path.mid(slash + 1) + QLatin1Char('/');
        for (auto key = it->m_values.cbegin(); key != it->m_values.cend(); ++key)
            child.m_values.insert(below + key.key(), key.value());
    }
    return children;
}
