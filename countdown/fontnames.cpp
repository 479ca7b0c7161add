/*
 * Finds Chinese display names for installed fonts by reading the Windows-platform family records
 * of each font's OpenType name table. chineseCapableFamilies filters the database's families,
 * chineseNameOf loads a family's raw font and its table, and chineseName parses that table into
 * the best-ranked Chinese name.
 */
#include "fontnames.h"

#include <QFont>
#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace {
constexpr quint16 kWindowsPlatform = 3;
constexpr quint16 kFamilyName = 1;
constexpr quint16 kTypographicFamilyName = 16;
// Windows language ids: mainland China, Taiwan, Hong Kong, Singapore, Macao.
constexpr std::array<quint16, 5> kChineseLanguages { 0x0804, 0x0404, 0x0C04, 0x1004, 0x1404 };

// OpenType tables are big-endian; callers must keep offset + 2 within the data.
quint16 read16(const QByteArray& data, int offset)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(data.constData() + offset));
}
} // namespace

QString FontNames::chineseName(const QByteArray& table)
{
    constexpr int kHeader = 6;
    constexpr int kRecord = 12;
    if (table.size() < kHeader)
        return {};
    // The header is a format word, then the record count at 2 and the string storage offset at 4;
    // each 12-byte record holds platform, encoding, language, name id, length and an offset into
    // that storage.
    const int count = read16(table, 2);
    const int storage = read16(table, 4);
    if (kHeader + count * kRecord > table.size())
        return {};

    // Lower is better: the language's rank, then the typographic family
    // before the plain one.
    int bestRank = -1;
    QString best;
    for (int i = 0; i < count; ++i) {
        const int record = kHeader + i * kRecord;
        const quint16 platform = read16(table, record);
        const quint16 language = read16(table, record + 4);
        const quint16 nameId = read16(table, record + 6);
        const int length = read16(table, record + 8);
        const int offset = storage + read16(table, record + 10);
        if (platform != kWindowsPlatform || (nameId != kFamilyName && nameId != kTypographicFamilyName))
            continue;
        const auto language_it = std::find(kChineseLanguages.cbegin(), kChineseLanguages.cend(), language);
        // Windows-platform strings are UTF-16BE, so an odd length, or one running past the table,
        // is skipped.
        if (language_it == kChineseLanguages.cend() || length % 2 != 0 || offset + length > table.size())
            continue;
        // Example: a mainland typographic name ranks 0, a mainland plain family 1, a Taiwan
        // typographic name 2; only a strictly lower rank replaces the current best.
        const int rank = int(language_it - kChineseLanguages.cbegin()) * 2 + (nameId == kFamilyName ? 1 : 0);
        if (bestRank >= 0 && rank >= bestRank)
            continue;
        QString name;
        name.reserve(length / 2);
        for (int at = offset; at < offset + length; at += 2)
            name.append(QChar(read16(table, at)));
        name = name.trimmed();
        // A name that is blank after trimming keeps the earlier choice and its rank.
        if (!name.isEmpty()) {
            bestRank = rank;
            best = name;
        }
    }
    return best;
}

bool FontNames::hasChinese(const QString& name)
{
    return std::any_of(
        name.cbegin(), name.cend(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5; });
}

QString FontNames::chineseNameOf(const QString& family)
{
    if (hasChinese(family))
        return family;
    const QRawFont raw = QRawFont::fromFont(QFont(family));
    // Comparing the family rejects a substitute font the system picked instead, whose name table
    // would belong to another family.
    if (!raw.isValid() || raw.familyName() != family)
        return {};
    return chineseName(raw.fontTable("name"));
}

QStringList FontNames::chineseCapableFamilies()
{
    const QFontDatabase database;
    QStringList result;
    for (const QString& family : database.families()) {
        const QList<QFontDatabase::WritingSystem> systems = database.writingSystems(family);
        const bool showsChinese = systems.contains(QFontDatabase::SimplifiedChinese)
            || systems.contains(QFontDatabase::TraditionalChinese);
        if (!showsChinese && !hasChinese(family))
            continue;
        const QString chinese = chineseNameOf(family);
        const QString shown = chinese.isEmpty() ? family : chinese;
        // Different families can resolve to the same Chinese name; it is listed once, in
        // first-seen order.
        if (!result.contains(shown))
            result << shown;
    }
    return result;
}
