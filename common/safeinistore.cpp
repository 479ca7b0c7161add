#include "safeinistore.h"

#include "filebackup.h"
#include "inisnapshot.h"
#include "inivaluecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <memory>

Q_LOGGING_CATEGORY(lcStore, "countdown.store")

namespace {

// Whether the text holds bytes above ASCII and all of them form valid
// UTF-8. Checked in place: a whole-file decode would cost a copy of the
// file, and files the program wrote are plain ASCII.
bool isUtf8Text(const QByteArray& text)
{
    const auto* p = reinterpret_cast<const uchar*>(text.constData());
    const auto* const end = p + text.size();
    while (p < end && *p < 0x80)
        ++p;
    if (p == end)
        return false;
    while (p < end) {
        const uchar lead = *p++;
        if (lead < 0x80)
            continue;
        int more = 0;
        uint code = 0;
        if (lead >= 0xc2 && lead <= 0xdf) {
            more = 1;
            code = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            more = 2;
            code = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            more = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xc0) != 0x80)
                return false;
            code = code << 6 | (*p & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((more == 2 && (code < 0x800 || (code >= 0xd800 && code <= 0xdfff)))
            || (more == 3 && (code < 0x10000 || code > 0x10ffff)))
            return false;
    }
    return true;
}

// Without trimmed(), which would copy a file that ends in a line break.
bool hasContent(const QByteArray& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](char ch) { return !std::isspace(uchar(ch)); });
}

// Whether some line reads as a key ("name=value" outside comments and
// section headers). Such a line is a key to QSettings once it parsed the
// file without error; a byte scan is far cheaper than listing every key.
bool hasKeyLine(const QByteArray& text)
{
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(start, end - start).trimmed();
        const int equals = line.indexOf('=');
        if (equals > 0 && !line.startsWith('[') && !line.startsWith(';') && !line.startsWith('#')
            && !line.left(equals).trimmed().isEmpty())
            return true;
        start = end + 1;
    }
    return false;
}

// Counts the key lines of QSettings' output: it writes one line per key
// (line breaks in values are escaped), besides section headers and blanks.
int keyLineCount(const QByteArray& text)
{
    int count = 0;
    int start = 0;
    while (start < text.size()) {
        int end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(start, end - start).trimmed();
        if (!line.isEmpty() && !line.startsWith('['))
            ++count;
        start = end + 1;
    }
    return count;
}

} // namespace

SafeIniStore::SafeIniStore(const QString& filePath, QObject* parent)
    : QObject(parent)
    , m_filePath(filePath)
    , m_clock(&QDateTime::currentDateTime)
{ }

void SafeIniStore::setClock(std::function<QDateTime()> clock)
{
    m_clock = clock ? std::move(clock) : std::function<QDateTime()>(&QDateTime::currentDateTime);
}

bool SafeIniStore::load(const Reader& reader)
{
    return finishLoad(read(m_filePath, reader));
}

namespace {
// The checked text of an existing file; `damaged` when it could not be
// read, or held values that were refused (they are cut from the text).
struct CheckedText
{
    QByteArray text;
    int refused = 0;
    bool damaged = false;
    bool opened = false;
};

CheckedText checkedText(const QString& filePath)
{
    CheckedText checked;
    const QFileInfo info(filePath);
    QFile file(filePath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        checked.damaged = true;
        return checked;
    }
    checked.opened = true;
    const QByteArray raw = file.readAll();
    checked.damaged = file.error() != QFileDevice::NoError;
    checked.text = IniValueCheck::withoutHostileValues(raw, &checked.refused);
    if (checked.refused > 0) {
        qCWarning(lcStore) << "refused" << checked.refused << "unsafe values in" << filePath;
        checked.damaged = true;
    }
    return checked;
}

bool isMissing(const QString& filePath)
{
    const QFileInfo info(filePath);
    return !info.exists() && !info.isSymLink();
}

// Reads the checked text with QSettings. False when it is damaged.
bool readWithSettings(const QString& filePath, const CheckedText& checked, const SafeIniStore::Reader& reader)
{
    bool damaged = checked.damaged;
    // A refused value must never reach QSettings: the rest is read from a
    // private copy (made only then: it costs a directory).
    std::unique_ptr<QTemporaryDir> copyDir;
    QString readPath = filePath;
    if (checked.refused > 0) {
        copyDir = std::make_unique<QTemporaryDir>();
        readPath = copyDir->filePath(QStringLiteral("checked.ini"));
        QFile copy(readPath);
        if (!copyDir->isValid() || !copy.open(QIODevice::WriteOnly)
            || copy.write(checked.text) != checked.text.size() || !copy.flush())
            return false;
    }
    QSettings settings(readPath, QSettings::IniFormat);
    if (isUtf8Text(checked.text))
        settings.setIniCodec("UTF-8");
    if (settings.status() != QSettings::NoError)
        damaged = true;
    // Text that yields no key at all is not a store; listing the keys is
    // left to the rare text without a plain key line.
    if (hasContent(checked.text) && !hasKeyLine(checked.text) && settings.allKeys().isEmpty())
        damaged = true;
    if (!reader(settings))
        damaged = true;
    return !damaged;
}
} // namespace

bool SafeIniStore::read(const QString& filePath, const Reader& reader)
{
    if (isMissing(filePath))
        return true;
    const CheckedText checked = checkedText(filePath);
    if (!checked.opened)
        return false;
    return readWithSettings(filePath, checked, reader);
}

bool SafeIniStore::readSnapshot(const QString& filePath, const SnapshotReader& reader)
{
    if (isMissing(filePath))
        return true;
    const CheckedText checked = checkedText(filePath);
    if (!checked.opened)
        return false;
    if (checked.refused == 0) {
        if (const std::optional<IniSnapshot> snapshot
            = IniSnapshot::parse(checked.text, isUtf8Text(checked.text))) {
            bool damaged = checked.damaged;
            if (hasContent(checked.text) && snapshot->isEmpty())
                damaged = true;
            if (!reader(*snapshot))
                damaged = true;
            return !damaged;
        }
    }
    return readWithSettings(filePath, checked,
        [&reader](QSettings& settings) { return reader(IniSnapshot::fromSettings(settings)); });
}

bool SafeIniStore::finishLoad(bool readWhole)
{
    if (readWhole)
        return true;
    m_damagedFileInPlace = !moveAside();
    return false;
}

bool SafeIniStore::moveAside()
{
    const QFileInfo info(m_filePath);
    if (!info.exists() && !info.isSymLink())
        return true;
    const QString base
        = m_filePath + QStringLiteral(".broken-") + m_clock().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = base;
    for (int i = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++i)
        target = base + QLatin1Char('-') + QString::number(i);
    if (!QDir().rename(m_filePath, target)) {
        qCWarning(lcStore) << "a file cannot be read nor moved aside; nothing is written over it:"
                           << m_filePath;
        return false;
    }
    qCWarning(lcStore) << "a file cannot be read; moved it to" << target << "and starting without it";
    m_keptAsidePath = target;
    emit fileKeptAside(m_filePath, target);
    return true;
}

bool SafeIniStore::save(const Writer& writer)
{
    bool written = false;
    if (m_damagedFileInPlace)
        m_damagedFileInPlace = !moveAside();
    if (!m_damagedFileInPlace) {
        const QByteArray text = stagedText(writer);
        if (text.isNull()) {
            qCWarning(lcStore) << "cannot write" << m_filePath << "; the change is kept in memory only";
        } else {
            backUpOnce();
            written = writeFile(text);
        }
    }
    if (!written && !m_failing) {
        m_failing = true;
        emit saveFailed(m_filePath);
    } else if (written && m_failing) {
        m_failing = false;
        emit saveWorksAgain(m_filePath);
    }
    return written;
}

QByteArray SafeIniStore::stagedText(const Writer& writer) const
{
    // QSettings of Qt 5 renames its output over the old file even when a
    // write failed halfway (a short write or a failed last flush goes
    // unnoticed), so it writes to a staging file whose text is checked
    // before it replaces the real one.
    const QString staging = m_filePath + QStringLiteral(".saving");
    QFile::remove(staging);
    int keys = 0;
    bool written = false;
    {
        QSettings settings(staging, QSettings::IniFormat);
        settings.clear();
        writer(settings);
        keys = settings.allKeys().size();
        settings.sync();
        written = settings.status() == QSettings::NoError;
    }
    QFile file(staging);
    QByteArray text;
    if (written && keys == 0)
        text = QByteArray(""); // an empty store: QSettings writes no file
    else if (written && file.open(QIODevice::ReadOnly))
        text = file.readAll();
    file.close();
    file.remove();
    if (!text.isNull() && keys > 0 && (!text.endsWith('\n') || keyLineCount(text) != keys))
        return QByteArray();
    return text;
}

bool SafeIniStore::writeFile(const QByteArray& text)
{
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        file.cancelWriting();
        qCWarning(lcStore) << "cannot write" << m_filePath << "; the change is kept in memory only";
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcStore) << "cannot replace" << m_filePath
                           << "; the change is kept in memory only:" << file.errorString();
        return false;
    }
    return true;
}

void SafeIniStore::backUpOnce()
{
    if (m_backedUp)
        return;
    if (!FileBackup::backUp(m_filePath, m_clock().date())) {
        // Saving goes on: the file itself is still replaced atomically.
        qCWarning(lcStore) << "cannot keep a copy of" << m_filePath << "before writing it";
        return;
    }
    m_backedUp = true;
    FileBackup::prune(m_filePath, kBackups);
}
