/*
 * Checks three Util helpers: UUID text, parsing duration text into whole minutes, and the primary
 * screen's geometry. QTEST_MAIN is used because the screen test needs a running GUI application
 * with a primary screen.
 */
#include "util.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTest>

class TestUtil : public QObject
{
    Q_OBJECT

private slots:
    void uuidsAreUniqueAndPlain();
    void timeStringToMinutes_data();
    void timeStringToMinutes();
    void primaryScreenSize();
};

// 1000 ids must each be 36 characters, carry no braces, and all differ.
void TestUtil::uuidsAreUniqueAndPlain()
{
    QSet<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString id = Util::generateUuid();
        QCOMPARE(id.size(), 36);
        QVERIFY(!id.contains('{'));
        seen.insert(id);
    }
    QCOMPARE(seen.size(), 1000);
}

// Valid text gives hours times 60 plus minutes, with seconds dropped; any malformed text gives 0.
void TestUtil::timeStringToMinutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minutes");
    QTest::newRow("h:m:s") << "01:30:00" << 90;
    // 25 minutes 59 seconds truncates to 25; it is not rounded.
    QTest::newRow("seconds dropped") << "00:25:59" << 25;
    QTest::newRow("h:m") << "02:05" << 125;
    // Hours are not capped: 30 × 60 = 1800.
    QTest::newRow("long task") << "30:00:00" << 1800;
    QTest::newRow("zero") << "00:00:00" << 0;
    QTest::newRow("spaces") << " 00:45:00 " << 45;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("dash") << "-" << 0;
    QTest::newRow("letters") << "aa:bb:cc" << 0;
    // Minutes above 59 make the whole text invalid, not 75 minutes.
    QTest::newRow("minutes over 59") << "00:75:00" << 0;
    QTest::newRow("negative") << "-1:00:00" << 0;
    QTest::newRow("four parts") << "1:2:3:4" << 0;
}

void TestUtil::timeStringToMinutes()
{
    QFETCH(QString, text);
    QFETCH(int, minutes);
    QCOMPARE(Util::timeStringToMinutes(text), minutes);
}

void TestUtil::primaryScreenSize()
{
    // The expected value is the full geometry, not the available area.
    QCOMPARE(Util::getPrimaryScreenSize(), QGuiApplication::primaryScreen()->geometry());
    QVERIFY(Util::getPrimaryScreenSize().width() > 0);
}

QTEST_MAIN(TestUtil)
#include "tst_util.moc"
