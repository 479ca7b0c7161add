// The shared font pieces of the desktop windows: a font file's family (by URL
// or path, once per file) and the search for the largest fitting size.
#include "controlbutton.h"
#include "desktopfont.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

class TestDesktopFont : public QObject
{
    Q_OBJECT

private slots:
    void largestFitting_data();
    void largestFitting();
    void fontFile_data();
    void fontFile();
    void countdownFamily();
    void controlRow();
};

void TestDesktopFont::largestFitting_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("limit"); // sizes up to limit fit
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("tries");
    // Sizes are tried from `from` down to `to` by `step`, and the first size the callback accepts
    // is returned. The tries column counts the callback calls.
    QTest::newRow("first fits") << 200 << 30 << 2 << 500 << 200 << 1;
    // Going from 200 down to 100 in steps of 2 takes 51 calls, and 101 itself is never tried.
    QTest::newRow("on the way down") << 200 << 30 << 2 << 101 << 100 << 51;
    // Reaching exactly `to` still counts: 200 down to 30 is (200 − 30) / 2 + 1 = 86 calls.
    QTest::newRow("the last size") << 200 << 30 << 2 << 30 << 30 << 86;
    // When nothing fits, all 96 sizes from 200 down to 10 are tried and −1 is returned.
    QTest::newRow("none fits") << 200 << 10 << 2 << 5 << -1 << 96;
    // A zero step returns −1 without calling the callback at all.
    QTest::newRow("no step") << 200 << 10 << 0 << 500 << -1 << 0;
}

void TestDesktopFont::largestFitting()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, step);
    QFETCH(int, limit);
    QFETCH(int, expected);
    QFETCH(int, tries);
    int calls = 0;
    // The callback counts its calls and accepts any size up to the row's limit.
    const int size = DesktopFont::largestFitting(from, to, step, [&](int pointSize) {
        ++calls;
        return pointSize <= limit;
    });
    QCOMPARE(size, expected);
    QCOMPARE(calls, tries);
}

void TestDesktopFont::fontFile_data()
{
    QTest::addColumn<QString>("file"); // relative to the fixture directory, or absolute
    QTest::addColumn<bool>("asUrl");
    QTest::addColumn<QString>("family");
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    // The DejaVu rows are added only where that system font file exists, so elsewhere only the
    // failing rows run.
    if (QFile::exists(dejaVu)) {
        QTest::newRow("file URL") << dejaVu << true << QStringLiteral("DejaVu Sans Mono");
        QTest::newRow("plain path") << dejaVu << false << QStringLiteral("DejaVu Sans Mono");
    }
    QTest::newRow("missing file") << QStringLiteral("missing.ttf") << true << QString();
    QTest::newRow("not a font") << QStringLiteral("notes.ttf") << true << QString();
    QTest::newRow("empty") << QString() << false << QString();
}

void TestDesktopFont::fontFile()
{
    QFETCH(QString, file);
    QFETCH(bool, asUrl);
    QFETCH(QString, family);
    QTemporaryDir dir;
    // Every row writes a file named like a font but holding plain text, which the "not a font" row
    // points at.
    QFile junk(dir.filePath(QStringLiteral("notes.ttf")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font at all");
    junk.close();
    // Empty and absolute names pass through unchanged, while relative ones are placed in the
    // temporary directory, where missing.ttf is never created.
    const QString path = file.isEmpty() || QDir::isAbsolutePath(file) ? file : dir.filePath(file);
    // With asUrl the path is turned into a file URL string, so familyOfFile must accept both
    // forms. An unusable file yields an empty family.
    const QString given = asUrl ? QUrl::fromLocalFile(path).toString() : path;
    QCOMPARE(DesktopFont::familyOfFile(given), family);
    // Asked again (every record change does), the answer stays the same.
    QCOMPARE(DesktopFont::familyOfFile(given), family);
}

void TestDesktopFont::countdownFamily()
{
    // A family name the function knows is returned as given, while an unknown one yields an empty
    // string whatever the second argument is.
    QCOMPARE(DesktopFont::family(QStringLiteral("楷体"), QString()), QStringLiteral("楷体"));
    QCOMPARE(DesktopFont::family(QStringLiteral("自定义字体"), QString()), QString());
    QCOMPARE(DesktopFont::family(QStringLiteral("自定义字体"), QStringLiteral("系统默认")), QString());
    // An empty family falls back to the application font's family, and the requested point size is
    // kept.
    QCOMPARE(DesktopFont::font(QString(), 33).family(), QApplication::font().family());
    QCOMPARE(DesktopFont::font(QStringLiteral("DejaVu Sans"), 33).pointSize(), 33);
}

void TestDesktopFont::controlRow()
{
    QWidget parent;
    QPushButton* start = ControlButton::create(QStringLiteral("开始"), ControlButton::kStart, &parent);
    QPushButton* next = ControlButton::create(QStringLiteral("下一个"), ControlButton::kStop, &parent);
    // ControlButton::create gives an 80 × 30 button with a pointing-hand cursor and its colours,
    // hover colour included, in its style sheet. setColours swaps those colours for another kind.
    QCOMPARE(start->size(), QSize(80, 30));
    QCOMPARE(start->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(start->styleSheet().contains(QLatin1String("background-color: #3A75C6")));
    QVERIFY(start->styleSheet().contains(QLatin1String("QPushButton:hover { background-color: #2B5AA0; }")));
    ControlButton::setColours(start, ControlButton::kResume);
    QVERIFY(start->styleSheet().contains(QLatin1String("background-color: #28A745")));
    // centredRow returns a layout that is not installed on any widget, so the test owns it through
    // unique_ptr while parent keeps the buttons. Its four items are a spacer, the buttons in the
    // order given, and a second spacer.
    const std::unique_ptr<QHBoxLayout> row(ControlButton::centredRow({ start, next }));
    QCOMPARE(row->count(), 4);
    QVERIFY(row->itemAt(0)->spacerItem());
    QCOMPARE(row->itemAt(1)->widget(), start);
    QCOMPARE(row->itemAt(2)->widget(), next);
    QVERIFY(row->itemAt(3)->spacerItem());
}

QTEST_MAIN(TestDesktopFont)
#include "tst_desktopfont.moc"
