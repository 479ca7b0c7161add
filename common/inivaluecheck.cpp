#include "inivaluecheck.h"

#include <QBuffer>
#include <QDataStream>
#include <QMetaType>
#include <QVariant>

namespace {

constexpr int kMaxDepth = 16;

// The value text as QSettings reads it back: split into list items at
// unquoted commas, quotes dropped, escapes resolved; each character is one
// byte of a variant payload.
QList<QByteArray> unescaped(const QByteArray& raw)
{
    QList<QByteArray> items;
    QByteArray out;
    bool quoted = false;
    for (int i = 0; i < raw.size(); ++i) {
        const char ch = raw.at(i);
        if (ch == '"') {
            quoted = !quoted;
            continue;
        }
        if (ch == ',' && !quoted) {
            items.append(out.trimmed());
            out.clear();
            continue;
        }
        if (ch != '\\' || i + 1 >= raw.size()) {
            out += ch;
            continue;
        }
        const char code = raw.at(++i);
        switch (code) {
        case 'a':
            out += '\a';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'v':
            out += '\v';
            break;
        case 'x': {
            uint value = 0;
            while (i + 1 < raw.size() && isxdigit(static_cast<unsigned char>(raw.at(i + 1))))
                value = (value << 4 | uint(QByteArray(1, raw.at(++i)).toUInt(nullptr, 16))) & 0xffffff;
            // A character above one byte is not a payload byte QSettings could
            // have written; it still stands for one byte of input.
            out += char(value & 0xff);
            break;
        }
        default:
            if (code >= '0' && code <= '7') {
                uint value = uint(code - '0');
                while (i + 1 < raw.size() && raw.at(i + 1) >= '0' && raw.at(i + 1) <= '7')
                    value = (value << 3 | uint(raw.at(++i) - '0')) & 0xffffff;
                out += char(value & 0xff);
            } else {
                out += code;
            }
        }
    }
    items.append(out.trimmed());
    return items;
}

// Walks a QDataStream payload (version Qt 4.0, as QSettings writes it)
// without allocating what it declares.
class PayloadWalker
{
public:
    explicit PayloadWalker(const QByteArray& data)
        : m_data(data)
    { }

    bool variant(int depth)
    {
        const int start = m_pos;
        quint32 type = 0;
        if (depth > kMaxDepth || !count(&type))
            return false;
        // Streams of version Qt 4.0 number the types after 127 as Qt 4 did.
        if (type >= 128)
            type -= 97;
        switch (type) {
        case QMetaType::QVariantList:
            return items(depth, [this, depth] { return variant(depth + 1); });
        case QMetaType::QStringList:
            return items(depth, [this] { return bytes(); });
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return items(depth, [this, depth] { return bytes() && variant(depth + 1); });
        case QMetaType::UnknownType: // an invalid value: a null string follows in old streams
        case QMetaType::QString:
        case QMetaType::QByteArray:
        case QMetaType::QUrl:
            return bytes();
        default:
            // Fixed-size values fail safely on short input, so they are
            // decoded to find their end; containers of other kinds and user
            // types are not plain settings.
            return isPlainFixed(type) && decodeFrom(start);
        }
    }
    bool atEnd() const { return m_pos == m_data.size(); }

private:
    static bool isPlainFixed(quint32 type)
    {
        switch (type) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::QChar:
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime:
        case QMetaType::QRect:
        case QMetaType::QRectF:
        case QMetaType::QSize:
        case QMetaType::QSizeF:
        case QMetaType::QLine:
        case QMetaType::QLineF:
        case QMetaType::QPoint:
        case QMetaType::QPointF:
        case QMetaType::QUuid:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::ULong:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::Float:
        case QMetaType::SChar:
        case QMetaType::QColor:
            return true;
        default:
            return false;
        }
    }

    bool decodeFrom(int start)
    {
        QBuffer buffer;
        buffer.setData(m_data);
        if (!buffer.open(QIODevice::ReadOnly) || !buffer.seek(start))
            return false;
        QDataStream stream(&buffer);
        stream.setVersion(QDataStream::Qt_4_0);
        QVariant value;
        stream >> value;
        if (stream.status() != QDataStream::Ok)
            return false;
        m_pos = int(buffer.pos());
        return true;
    }

    bool count(quint32* value)
    {
        if (m_data.size() - m_pos < 4)
            return false;
        const auto* p = reinterpret_cast<const uchar*>(m_data.constData() + m_pos);
        *value = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        m_pos += 4;
        return true;
    }
    // A length-prefixed string or byte array; 0xffffffff is a null one.
    bool bytes()
    {
        quint32 length = 0;
        if (!count(&length))
            return false;
        if (length == 0xffffffffu)
            return true;
        if (length > quint32(m_data.size() - m_pos))
            return false;
        m_pos += int(length);
        return true;
    }
    template <typename Item> bool items(int depth, Item item)
    {
        quint32 n = 0;
        if (depth > kMaxDepth || !count(&n))
            return false;
        // Every element takes at least four bytes: a count beyond the rest
        // of the payload is a lie that would be allocated up front.
        if (n > quint32(m_data.size() - m_pos) / 4)
            return false;
        for (quint32 i = 0; i < n; ++i) {
            if (!item())
                return false;
        }
        return true;
    }

    const QByteArray& m_data;
    int m_pos = 0;
};

// The value of an INI line, after the first unescaped '='; empty when the
// line holds no key.
QByteArray valueOf(const QByteArray& line)
{
    const int equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.mid(equals + 1).trimmed();
}

} // namespace

namespace IniValueCheck {

bool isSafeVariantValue(const QByteArray& rawValue)
{
    const QList<QByteArray> items = unescaped(rawValue.trimmed());
    for (const QByteArray& text : items) {
        if (!text.startsWith("@Variant("))
            continue;
        if (!text.endsWith(')'))
            return false;
        const QByteArray payload = text.mid(9, text.size() - 10);
        PayloadWalker walker(payload);
        if (!walker.variant(0) || !walker.atEnd())
            return false;
    }
    return true;
}

QByteArray withoutHostileValues(const QByteArray& text, int* refused)
{
    *refused = 0;
    if (!text.contains("@Variant("))
        return text;
    QByteArray kept;
    kept.reserve(text.size());
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf('\n', start);
        end = end < 0 ? text.size() : end + 1;
        const QByteArray line = text.mid(start, end - start);
        start = end;
        if (line.contains("@Variant(") && !isSafeVariantValue(valueOf(line))) {
            ++*refused;
            continue;
        }
        kept += line;
    }
    return kept;
}

} // namespace IniValueCheck
