/*
 * Exercises the process-wide Logger. init chooses a folder, a file name and a level, and qInfo and
 * qWarning messages are then written as timestamped lines. The file rotates once it passes a size
 * cap, and overlong messages are cut on a character boundary. An empty folder and file name fall
 * back to the Documents folder. Each test calls init again on the same instance and points it at
 * its own file in the shared temporary folder.
 */
#include "logger.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The logger is process-wide, so one function walks through its life.
class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void writesTimestampedLinesAndStaysBounded();
    void levelFilters();
    void longMessagesAreCut_data();
    void longMessagesAreCut();
    void defaultsToDocumentsFolder();

private:
    // A failed open leaves readAll empty, so the caller's check then fails.
    QString readAll(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    // One temporary folder lives as long as the test object and holds every log file.
    QTemporaryDir m_dir;
};

void TestLogger::writesTimestampedLinesAndStaysBounded()
{
    Logger* logger = Logger::instance();
    // init sets Info and setLevel then lowers it to Debug, which shows the level can change after
    // init.
    logger->init(m_dir.path(), QStringLiteral("test.log"), Logger::Info);
    logger->setLevel(Logger::Debug);
    const QString path = m_dir.filePath("test.log");
    QCOMPARE(logger->filePath(), path);

    qInfo() << "倒计时 first line";
    const QString text = readAll(path);
    // The pattern is anchored at both ends, so the file must hold exactly one line: a millisecond
    // timestamp, the bracketed level and the message.
    QVERIFY2(QRegularExpression(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[info\] 倒计时 first line\n$)")
                 .match(text).hasMatch(), qPrintable(text));

    // Each line is about 130 bytes (100 x's plus the timestamp and level), so 1000 lines are well
    // past a 4096-byte cap and force repeated rotation. The folder then holds the current file
    // plus kRotations older ones, none over the cap, and the newest line is in the current file.
    logger->setMaxFileSize(4096);
    const QString filler(100, 'x');
    for (int i = 0; i < 1000; ++i)
        qInfo().noquote() << filler;
    QDir dir(m_dir.path());
    const QStringList files = dir.entryList({"test.log*"}, QDir::Files);
    QCOMPARE(files.size(), Logger::kRotations + 1);
    for (const QString& name : files)
        QVERIFY2(QFileInfo(dir.filePath(name)).size() <= 4096, qPrintable(name));
    QVERIFY(readAll(path).endsWith(filler + '\n'));
}

void TestLogger::levelFilters()
{
    Logger* logger = Logger::instance();
    logger->init(m_dir.path(), QStringLiteral("level.log"), Logger::Warning);
    qInfo() << "hidden";
    qWarning() << "shown";
    const QString text = readAll(m_dir.filePath("level.log"));
    QVERIFY(!text.contains("hidden"));
    QVERIFY(text.contains("[warning] shown"));
}

void TestLogger::longMessagesAreCut_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("cut");
    // The cap counts UTF-8 bytes. U+5012 takes three bytes, so kMaxMessageBytes of them run past
    // the cap, while a third as many fit.
    QTest::newRow("at the cap") << QString(Logger::kMaxMessageBytes, 'a') << false;
    QTest::newRow("one past the cap") << QString(Logger::kMaxMessageBytes + 1, 'a') << true;
    QTest::newRow("8 MiB error body") << QString(8 * 1024 * 1024, 'x') << true;
    QTest::newRow("wide characters") << QString(Logger::kMaxMessageBytes, QChar(0x5012)) << true;
    QTest::newRow("wide characters under the cap") << QString(Logger::kMaxMessageBytes / 3, QChar(0x5012)) << false;
}

void TestLogger::longMessagesAreCut()
{
    QFETCH(QString, message);
    QFETCH(bool, cut);
    Logger* logger = Logger::instance();
    logger->init(m_dir.path(), QStringLiteral("long.log"), Logger::Info);
    logger->setMaxFileSize(64 * 1024);
    // Emptying the file removes lines left by earlier rows, since each row's init opens the same
    // long.log.
    QFile::resize(m_dir.filePath("long.log"), 0);
    qInfo().noquote() << message;
    qInfo().noquote() << "next";
    const QByteArray text = [this] {
        QFile file(m_dir.filePath("long.log"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QList<QByteArray> lines = text.split('\n');
    // Splitting gives three pieces: the long line, the "next" line, and the empty rest after the
    // final line break.
    QCOMPARE(lines.size(), 3);
    // The extra 100 bytes leave room for the timestamp, the level and the cut notice.
    QVERIFY2(lines.at(0).size() <= Logger::kMaxMessageBytes + 100, QByteArray::number(lines.at(0).size()));
    QCOMPARE(lines.at(0).contains("more characters cut]"), cut);
    // Cut on a character boundary: the text is still valid UTF-8.
    QVERIFY(!QString::fromUtf8(lines.at(0)).contains(QChar::ReplacementCharacter));
    QVERIFY(lines.at(1).endsWith("[info] next"));
    if (!cut)
        QVERIFY(QString::fromUtf8(lines.at(0)).endsWith(message));
}

void TestLogger::defaultsToDocumentsFolder()
{
    Logger::instance()->init(QString(), QString(), Logger::Info);
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             + "/countdown/logs/countdown.log";
    QCOMPARE(Logger::instance()->filePath(), expected);
    qInfo() << "in documents";
    QVERIFY(readAll(expected).contains("in documents"));
    QVERIFY(expected.startsWith(QDir::homePath()));
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
