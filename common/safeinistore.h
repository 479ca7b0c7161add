#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class IniSnapshot;
class QSettings;

// The one way an INI data file is read and written. A file it cannot read
// whole is moved aside, never overwritten; a save is staged and checked
// before it atomically replaces the file, and the first save of a session
// keeps a dated copy of the previous file.
class SafeIniStore : public QObject
{
    Q_OBJECT
public:
    using Reader = std::function<bool(QSettings&)>; // returns false when the content is damaged
    using SnapshotReader = std::function<bool(const IniSnapshot&)>; // false: damaged
    using Writer = std::function<void(QSettings&)>;

    explicit SafeIniStore(const QString& filePath, QObject* parent = nullptr);

    QString filePath() const { return m_filePath; }
    // The source of "now" for the dated names of kept-aside files and backups.
    void setClock(std::function<QDateTime()> clock);

    // A missing file is an empty store (true; the reader is not called). A
    // file that cannot be parsed, holds a hostile value, or that the reader
    // declares damaged is moved aside to "<name>.broken-<yyyyMMdd-HHmmss>"
    // (never overwritten, never deleted) and false is returned; what the
    // reader took from it stays with the caller. Plain UTF-8 text in a
    // hand-edited file reads as UTF-8.
    bool load(const Reader& reader);
    // load() in two halves, so that the reading (the costly part) can run on
    // a worker thread: read() touches no store and may run on any thread;
    // finishLoad() takes its result on the store's thread and moves a file
    // that was not read whole aside. load(r) is finishLoad(read(filePath(), r)).
    static bool read(const QString& filePath, const Reader& reader);
    // read() for a reader of the whole file at once: the same checks and the
    // same values, without QSettings' per-key cost where the text allows.
    static bool readSnapshot(const QString& filePath, const SnapshotReader& reader);
    bool finishLoad(bool readWhole);
    // Writes the whole file: staged, checked whole, a dated backup
    // "<name>.bak-<yyyyMMdd>" of the existing file before the first write of
    // the session (newest five kept), then replaced atomically (QSaveFile).
    // False when nothing was written: the file on disk is then the previous
    // one and the caller keeps the change in memory.
    bool save(const Writer& writer);

    // Where a damaged file was moved, empty when none.
    QString keptAsidePath() const { return m_keptAsidePath; }
    // Dated copies kept of the file before the first save of a session.
    static constexpr int kBackups = 5;

signals:
    void fileKeptAside(const QString& filePath, const QString& keptAt);
    void saveFailed(const QString& filePath); // once per failure streak
    void saveWorksAgain(const QString& filePath); // the first success after a streak

private:
    bool moveAside();
    QByteArray stagedText(const Writer& writer) const;
    bool writeFile(const QByteArray& text);
    void backUpOnce();

    QString m_filePath;
    std::function<QDateTime()> m_clock;
    QString m_keptAsidePath;
    // A damaged file that could not be moved: nothing may be written over it.
    bool m_damagedFileInPlace = false;
    bool m_backedUp = false;
    bool m_failing = false;
};
