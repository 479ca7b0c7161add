/*
 * Checks IniSnapshot::parse against QSettings as the reference. Each text is written to a
 * temporary INI file and read by QSettings, then compared key by key with the snapshot. The
 * snapshot must match every value and its type, or decline the text by returning no result. Fixed
 * rows cover line endings, sections, quoting, escapes, lists and @-forms. The written-value rows
 * and two seeded random loops feed it QSettings' own output and bytes like a hand edit, and their
 * success counts stop declining from passing for reading. childGroups and fromSettings are checked
 * against what parse gives.
 */
#include "inisnapshot.h"

#include <QFile>
#include <QPoint>
#include <QRandomGenerator>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

// The snapshot must give exactly what QSettings gives for the same text, or
// decline the text; every case here is checked against QSettings itself.
namespace {

// QDebug prints the variant's type along with its value, so a difference message also shows a type
// mismatch.
QString describe(const QVariant& value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

// Reads `text` with QSettings (UTF-8 when `utf8`) and returns its keys.
QVariantMap settingsRead(const QByteArray& text, bool utf8)
{
    // If the write fails or is short, an empty map is returned. The temporary file is removed on
    // return, after QSettings has already read every key.
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    // Without the UTF-8 codec, QSettings reads with its default INI codec, which the snapshot must
    // reproduce when utf8 is false.
    if (utf8)
        settings.setIniCodec("UTF-8");
    QVariantMap keys;
    for (const QString& key : settings.allKeys())
        keys.insert(key, settings.value(key));
    return keys;
}

// Text as QSettings writes `values`.
QByteArray settingsWrite(const QVariantMap& values, const char* codec = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ini");
    {
        QSettings settings(path, QSettings::IniFormat);
        if (codec)
            settings.setIniCodec(codec);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the snapshot of `text` holds exactly the keys QSettings reads, with
// the same values of the same types. Describes the first difference.
bool sameAsSettings(const QByteArray& text, bool utf8, QString* difference)
{
    // A declined parse is reported as a difference. The random loops call parse themselves first
    // and skip the texts it declines.
    const std::optional<IniSnapshot> snapshot = IniSnapshot::parse(text, utf8);
    if (!snapshot) {
        *difference = "declined";
        return false;
    }
    const QVariantMap expected = settingsRead(text, utf8);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // A key the snapshot lacks comes back as this marker, which then differs from the expected
        // value in the report.
        const QVariant marker(QStringLiteral("<missing>"));
        const QVariant got = snapshot->value(it.key(), marker);
        // Types are compared separately because QVariant equality may convert between types, for
        // example treating a string "1" and an int 1 as equal.
        if (got.userType() != it.value().userType() || got != it.value()) {
            *difference = it.key() + ": " + describe(got) + " instead of " + describe(it.value());
            return false;
        }
    }
    // The loop only visits keys that QSettings has, so comparing the counts catches extra keys in
    // the snapshot.
    if (snapshot->keyCount() != expected.size()) {
        *difference = QString("%1 keys instead of %2").arg(snapshot->keyCount()).arg(expected.size());
        return false;
    }
    return true;
}

} // namespace

class TestIniSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void readsAsSettings_data();
    void readsAsSettings();
    void writtenValuesReadBack_data();
    void writtenValuesReadBack();
    void randomTextsReadBack();
    void randomHandEditsReadAsSettings();
    void declinesWhatItCannotReadExactly_data();
    void declinesWhatItCannotReadExactly();
    void childGroupsAsSettings();
    void fromSettingsMatchesParse();
};

void TestIniSnapshot::readsAsSettings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("root keys") << QByteArray("a=1\nb=two\n") << false;
    // A [General] section, in any letter case, holds root keys: "[General] a=1" gives the key "a",
    // while [other] b=2 gives "other/b".
    QTest::newRow("General is the root") << QByteArray("[General]\na=1\n[other]\nb=2\n") << false;
    QTest::newRow("general in any case") << QByteArray("[GENERAL]\na=1\n") << false;
    // This is the array layout QSettings writes: numbered subkeys plus a size key.
    QTest::newRow("array") << QByteArray("[CountDowns]\n1\\name=x\n1\\date=2025/01/01\n2\\name=y\nsize=2\n")
                           << false;
    QTest::newRow("spaces around =") << QByteArray("  a  =   spaced out  \n\tb\t=\tt\t\n") << false;
    QTest::newRow("CRLF and blank lines") << QByteArray("\r\n[s]\r\n\r\na=1\r\nb=2\r\n\r\n") << false;
    // A lone CR also ends a line, so this gives two keys.
    QTest::newRow("lone CR") << QByteArray("a=1\rb=2\r") << false;
    QTest::newRow("no final line break") << QByteArray("a=1\nb=2") << false;
    QTest::newRow("later key wins") << QByteArray("a=1\na=2\n") << false;
    QTest::newRow("section twice") << QByteArray("[s]\na=1\nb=1\n[t]\nc=1\n[s]\na=2\n") << false;
    QTest::newRow("empty value") << QByteArray("a=\nb=  \n") << false;
    QTest::newRow("second = is text") << QByteArray("a=b=c\n") << false;
    QTest::newRow("unquoted list") << QByteArray("a=x, y ,z\nb=,\nc=x,\n") << false;
    QTest::newRow("quoted") << QByteArray("a=\"x, y\"\nb=\" lead\"\nc=\"semi;colon\"\nd=\"x\"  \n") << false;
    QTest::newRow("quoted list items") << QByteArray("a=\"x,1\", \"y\"\nb=\"\", \"\"\n") << false;
    QTest::newRow("half-quoted") << QByteArray("a=x\"y z\"w\nb=x\"y, z\" , w\n") << false;
    QTest::newRow("escapes") << QByteArray("a=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\nb=x\\qy\n") << false;
    // The rows include hex escapes of different lengths, one with no hex digit and one followed by
    // a letter. The snapshot must end each escape where QSettings does.
    QTest::newRow("hex escapes") << QByteArray("a=\\x4e2d\\x6587\nb=\\x41B\nc=\\xg\nd=\\x12345z\ne=\\x20\n")
                                 << false;
    QTest::newRow("octal escapes") << QByteArray("a=\\101\\0\nb=\\7777\nc=x\\08\n") << false;
    QTest::newRow("trailing spaces after escape") << QByteArray("a=x\\t  \nb=\\x20  \nc=y  \\n  \n") << false;
    // The double space and the one-number point are there so that malformed @-forms also read as
    // QSettings reads them.
    QTest::newRow("points and sizes")
        << QByteArray("p=@Point(3 -4)\ns=@Size(10 20)\nr=@Rect(1 2 3 4)\nq=@Point(1  2)\nn=@Point(1)\n")
        << false;
    QTest::newRow("other @ texts") << QByteArray(
        "a=@@at\nb=@Invalid()\nc=@ByteArray(bytes)\nd=@String(s)\ne=@Other(x)\nf=@\n")
                                   << false;
    QTest::newRow("list of @@") << QByteArray("a=@@x, y\n") << false;
    QTest::newRow("UTF-8 text") << QByteArray("[s]\nname=中文, 标题\nq=\"引号\"\n") << true;
    QTest::newRow("Latin-1 text") << QByteArray("name=caf\xe9, na\xefve\n") << false;
    QTest::newRow("keys of every plain kind") << QByteArray("[a.b-c_D]\nk.1-x_Y\\z=1\n") << false;
}

void TestIniSnapshot::readsAsSettings()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, utf8);
    QString difference;
    QVERIFY2(sameAsSettings(text, utf8, &difference), qPrintable(difference));
}

void TestIniSnapshot::writtenValuesReadBack_data()
{
    QTest::addColumn<QVariant>("value");

    // The texts contain characters that INI writing escapes or quotes, @-prefixes that must be
    // escaped, non-ASCII text, and a trailing backslash.
    const QStringList texts { "", " ", "  both  ", "a,b", "a;b", "a=b", "quote\"d", "back\\slash",
        "tab\there", "line\nbreak", "cr\rlf", "\x01\x1f control", "@at", "@@two", "@Point(1 2)", "中文标题",
        "café", "\xe2\x82\xac 5", "x\\x41", "ends with \\" };
    for (const QString& text : texts)
        QTest::newRow(qPrintable("text " + text.toUtf8().toHex())) << QVariant(text);
    // The literal is split so that \0 is not read together with the following 0 as one octal
    // escape. Length 5 keeps "nul", the NUL and the '0', and drops the 'x'.
    QTest::newRow("text with a NUL") << QVariant(QString::fromLatin1("nul\0"
                                                                     "0x",
        5));
    QTest::newRow("list") << QVariant(QStringList { "0", "4" });
    QTest::newRow("one-item list") << QVariant(QStringList { "only" });
    QTest::newRow("empty list") << QVariant(QStringList());
    QTest::newRow("list of tricky items") << QVariant(QStringList { " a ", "b,c", "", "d\"e", "@@f" });
    QTest::newRow("int") << QVariant(-42);
    QTest::newRow("big number") << QVariant(qint64(1) << 40);
    QTest::newRow("double") << QVariant(0.125);
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("point") << QVariant(QPoint(-20, 300));
    QTest::newRow("size") << QVariant(QSize(420, 200));
    QTest::newRow("rect") << QVariant(QRect(1, 2, 3, 4));
    QTest::newRow("bytes") << QVariant(QByteArray("raw\x01 bytes"));
    QTest::newRow("invalid") << QVariant();
}

void TestIniSnapshot::writtenValuesReadBack()
{
    QFETCH(QVariant, value);
    // Each value is written with QSettings' default codec and then with UTF-8. Each write puts it
    // both inside a section ("s/k") and at the root ("k").
    for (const char* codec : { static_cast<const char*>(nullptr), "UTF-8" }) {
        const QByteArray text = settingsWrite({ { "s/k", value }, { "k", value } }, codec);
        QString difference;
        const bool utf8 = codec != nullptr;
        QVERIFY2(sameAsSettings(text, utf8, &difference), qPrintable(difference + "\n" + text));
    }
}

void TestIniSnapshot::randomTextsReadBack()
{
    // Texts from the characters that matter to the format, written by
    // QSettings, read back: declined or read the same.
    const QString alphabet = QString::fromUtf8("ab ,;=\"\\\t\n\r@()#%x0189AFf中é\x01");
    // A fixed seed gives the same 400 texts on every run, so a failure can be reproduced.
    QRandomGenerator random(20261213);
    int read = 0;
    for (int i = 0; i < 400; ++i) {
        QStringList items;
        const int count = 1 + random.bounded(3);
        for (int n = 0; n < count; ++n) {
            QString text;
            const int length = random.bounded(10);
            for (int c = 0; c < length; ++c)
                text += alphabet.at(random.bounded(alphabet.size()));
            items += text;
        }
        // A single item is written as a plain string and two or three as a list, so both forms are
        // exercised.
        const QVariant value = items.size() == 1 ? QVariant(items.first()) : QVariant(items);
        const bool utf8 = i % 2 == 0;
        const QByteArray text = settingsWrite({ { "g/k", value } }, utf8 ? "UTF-8" : nullptr);
        if (!IniSnapshot::parse(text, utf8))
            continue;
        ++read;
        QString difference;
        QVERIFY2(sameAsSettings(text, utf8, &difference), qPrintable(difference + "\n" + text));
    }
    // What the program writes is read by the snapshot, not handed back.
    QVERIFY2(read > 390, qPrintable(QString::number(read)));
}

void TestIniSnapshot::randomHandEditsReadAsSettings()
{
    // Lines of format characters, as a hand edit might leave them: whatever
    // the snapshot does not decline, it reads as QSettings does.
    const QByteArray keyBytes("ab1\\ ");
    const QByteArray valueBytes("ab,;\"\\ \t=@()x4F7\xe4\xb8\xad\xe9");
    QRandomGenerator random(131226);
    // bounded(most) excludes most, so pick returns 0 to most-1 bytes. Empty keys, values and
    // section names therefore occur.
    auto pick = [&random](const QByteArray& from, int most) {
        QByteArray bytes;
        const int length = random.bounded(most);
        for (int c = 0; c < length; ++c)
            bytes += from.at(random.bounded(from.size()));
        return bytes;
    };
    int read = 0;
    for (int i = 0; i < 5000; ++i) {
        QByteArray text;
        // bounded(1, 5) gives 1 to 4 lines per text.
        for (int line = random.bounded(1, 5); line > 0; --line) {
            if (random.bounded(4) == 0)
                text += "[" + pick(keyBytes, 4) + "]";
            else
                text += pick(keyBytes, 5) + "=" + pick(valueBytes, 12);
            text += random.bounded(3) == 0 ? "\r\n" : "\n";
        }
        const bool utf8 = i % 2 == 0;
        if (!IniSnapshot::parse(text, utf8))
            continue;
        ++read;
        QString difference;
        // The failing text is shown as hex bytes because it may hold CR and invalid UTF-8.
        QVERIFY2(sameAsSettings(text, utf8, &difference), qPrintable(difference + "\n" + text.toHex(' ')));
    }
    QVERIFY2(read > 200, qPrintable(QString::number(read)));
}

// Every row uses a form the snapshot does not reproduce exactly, such as comments, continuation
// lines, a byte-order mark, percent-escaped keys, empty group names or streamed @Variant and
// @DateTime values. It must decline each one under both codecs.
void TestIniSnapshot::declinesWhatItCannotReadExactly_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("comment") << QByteArray("; note\na=1\n");
    QTest::newRow("comment after a value") << QByteArray("a=1 ; note\n");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                   "a=1\n");
    QTest::newRow("line joined by backslash") << QByteArray("a=1\\\n2\n");
    QTest::newRow("backslash at the end") << QByteArray("a=1\\");
    QTest::newRow("line break inside quotes") << QByteArray("a=\"1\n2\"\n");
    QTest::newRow("line without =") << QByteArray("a=1\njunk\n");
    QTest::newRow("section without ]") << QByteArray("[s\na=1\n");
    QTest::newRow("text after a section") << QByteArray("[s] x\na=1\n");
    QTest::newRow("escaped key") << QByteArray("a%20b=1\n");
    QTest::newRow("empty key") << QByteArray("=1\n");
    QTest::newRow("empty group in a key") << QByteArray("a\\\\b=1\n");
    QTest::newRow("key starting with a group break") << QByteArray("\\a=1\n");
    QTest::newRow("section with a group break") << QByteArray("[a\\b]\nc=1\n");
    QTest::newRow("streamed value") << QByteArray("a=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n");
    QTest::newRow("streamed date") << QByteArray("a=@DateTime(\\0)\n");
    QTest::newRow("list with a value") << QByteArray("a=@Point(1 2), x\n");
    QTest::newRow("bracket inside a point") << QByteArray("a=@Point(1)2)\n");
    QTest::newRow("escape before UTF-8") << QByteArray("a=\\中\n");
}

void TestIniSnapshot::declinesWhatItCannotReadExactly()
{
    QFETCH(QByteArray, text);
    QVERIFY(!IniSnapshot::parse(text, true));
    QVERIFY(!IniSnapshot::parse(text, false));
}

void TestIniSnapshot::childGroupsAsSettings()
{
    // "1" and "01" must stay separate groups, and size is not a group. The [Other] groups do not
    // appear under CountDowns, but the [General] group 7 is a root group next to the section
    // names.
    const QByteArray text("[CountDowns]\n1\\name=a\n1\\deep\\x=1\n2\\name=b\n01\\name=c\nsize=3\n"
                          "[Other]\n5\\name=d\n[General]\n7\\name=e\n");
    const std::optional<IniSnapshot> snapshot = IniSnapshot::parse(text, false);
    QVERIFY(snapshot);
    const QHash<QString, IniSection> groups = snapshot->childGroups("CountDowns");
    QStringList names = groups.keys();
    names.sort();
    QCOMPARE(names, (QStringList { "01", "1", "2" }));
    QCOMPARE(groups.value("1").value("name"), QVariant("a"));
    QCOMPARE(groups.value("1").value("deep/x"), QVariant("1"));
    // Group "1" holds exactly two keys: name and the nested deep/x.
    QCOMPARE(groups.value("1").size(), 2);
    QCOMPARE(groups.value("01").value("name"), QVariant("c"));
    // A key missing from a group returns the default passed in.
    QCOMPARE(groups.value("2").value("gone", 9), QVariant(9));
    QStringList root = snapshot->childGroups(QString()).keys();
    root.sort();
    QCOMPARE(root, (QStringList { "7", "CountDowns", "Other" }));
}

void TestIniSnapshot::fromSettingsMatchesParse()
{
    // The text holds a point, a string list, a number and non-ASCII text, all written with
    // QSettings' default codec.
    const QByteArray text = settingsWrite(
        { { "CountDowns/1/winPos", QPoint(1, 2) }, { "CountDowns/1/displayModes", QStringList { "0", "4" } },
            { "CountDowns/size", 1 }, { "top", QStringLiteral("中文") } });
    QTemporaryDir dir;
    QFile file(dir.filePath("t.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    file.close();
    QSettings settings(file.fileName(), QSettings::IniFormat);
    const IniSnapshot copied = IniSnapshot::fromSettings(settings);
    // utf8 is false because QSettings wrote the text with its default codec.
    const std::optional<IniSnapshot> parsed = IniSnapshot::parse(text, false);
    QVERIFY(parsed);
    QCOMPARE(copied.keyCount(), parsed->keyCount());
    for (const QString& key : settings.allKeys())
        QCOMPARE(copied.value(key), parsed->value(key));
    QCOMPARE(copied.childGroups("CountDowns").value("1").value("winPos"), QVariant(QPoint(1, 2)));
}

QTEST_GUILESS_MAIN(TestIniSnapshot)
#include "tst_inisnapshot.moc"
