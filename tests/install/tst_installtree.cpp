// Installs the built tree with `cmake --install` into a temporary prefix and
// checks it file by file against what the program looks up at run time, runs
// the desktop validators on it, builds a project against the installed
// postroom, and starts the installed program with the build folder hidden.
#include "programrun.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every path and tool comes from COUNTDOWN_* environment variables set by the test build, read
// through env() and appId(). initTestCase runs before the other slots: it installs into m_prefix
// and records the sorted file list in m_installed, which everyFileIsExpected and the failure
// messages then read. The remaining slots locate installed files through prefix(), bin() and
// data(). startsWithoutBuildFolder runs the installed program twice under one HOME, and passes
// only if the second run hands over to the first and exits.
QString env(const char* name)
{
    return qEnvironmentVariable(name);
}
// The application id names the desktop entry, the metainfo file and every icon, so a wrong value
// fails most tests at once.
QString appId()
{
    return env("COUNTDOWN_APP_ID");
}
} // namespace

class TestInstallTree : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyFileIsExpected();
    void files_data();
    void files();
    void icons_data();
    void icons();
    void desktopEntry();
    void metainfo();
    void validators_data();
    void validators();
    void postroomPackage();
    void startsWithoutBuildFolder();

private:
    // With no relative part this is the prefix root itself, with no trailing slash.
    QString prefix(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? m_prefix.path() : m_prefix.path() + '/' + relative;
    }
    QString bin() const { return prefix(env("COUNTDOWN_INSTALL_BINDIR")) + "/countdown"; }
    QString data(const QString& relative) const
    {
        return prefix(env("COUNTDOWN_INSTALL_SHAREDIR")) + '/' + relative;
    }
    QString desktopFile() const { return data("applications/" + appId() + ".desktop"); }
    QString metainfoFile() const { return data("metainfo/" + appId() + ".metainfo.xml"); }
    // The wrapper that hides the build and source folders from the program,
    // empty when this machine does not allow it.
    QStringList hidingWrapper() const;

    // Lives as long as the test object; everything installed is removed with it.
    QTemporaryDir m_prefix;
    // Paths relative to the prefix, sorted, filled only by initTestCase.
    QStringList m_installed;
};

void TestInstallTree::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QString output;
    // runTool gives -1 when cmake cannot start or times out, so any of these cases fails here and
    // shows cmake's output.
    const int rc = runTool(
        env("COUNTDOWN_CMAKE"), { "--install", env("COUNTDOWN_BUILD_DIR"), "--prefix", prefix() }, &output);
    QVERIFY2(rc == 0, qPrintable(output));
    // QDir::Files also lists symlinks to files, so every name of the shared library is counted;
    // QDir::Hidden keeps dot files from slipping past the check below.
    QDirIterator it(prefix(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        m_installed << QDir(prefix()).relativeFilePath(it.next());
    m_installed.sort();
}

// Nothing lands in the prefix that is not accounted for below.
void TestInstallTree::everyFileIsExpected()
{
    // Escaped because the install dirs are inserted into regular expressions and may contain dots
    // or other metacharacters.
    const QString lib = QRegularExpression::escape(env("COUNTDOWN_INSTALL_LIBDIR"));
    const QString share = QRegularExpression::escape(env("COUNTDOWN_INSTALL_SHAREDIR"));
    const QString id = QRegularExpression::escape(appId());
    const QStringList patterns = {
        QRegularExpression::escape(env("COUNTDOWN_INSTALL_BINDIR")) + "/countdown",
        share + "/countdown/sounds/notification\\.wav",
        share + "/applications/" + id + "\\.desktop",
        share + "/metainfo/" + id + "\\.metainfo\\.xml",
        share + "/icons/hicolor/scalable/apps/" + id + "\\.svg",
        share + "/icons/hicolor/(16|32|48|64|128|256)x\\1/apps/" + id + "\\.png",
        lib + "/libpostroom\\.so(\\.1(\\.0\\.0)?)?",
        QRegularExpression::escape(env("COUNTDOWN_INSTALL_INCLUDEDIR"))
            + "/postroom/(message|postroom|postroom_export)\\.h",
        lib + "/cmake/postroom/postroom(Config|ConfigVersion|Targets|Targets-[a-z]+)\\.cmake",
    };
    for (const QString& file : qAsConst(m_installed)) {
        bool known = false;
        for (const QString& pattern : patterns)
            known = known
                || QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(file).hasMatch();
        QVERIFY2(known, qPrintable("unexpected file in the install tree: " + file));
    }
    // 1 program, 1 sound, 1 entry, 1 metainfo, 7 icons, 3 library names,
    // 3 headers, at least 4 CMake files.
    QVERIFY2(m_installed.size() >= 21, qPrintable(m_installed.join('\n')));
}

void TestInstallTree::files_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("executable");
    // The literal is split so that the hex escape \x7f ends before 'E', which is also a hex digit.
    QTest::newRow("program") << bin()
                             << QByteArray("\x7f"
                                           "ELF")
                             << true;
    QTest::newRow("sound") << data("countdown/sounds/notification.wav") << QByteArray("RIFF") << false;
    QTest::newRow("entry") << desktopFile() << QByteArray("[Desktop Entry]") << false;
    QTest::newRow("metainfo") << metainfoFile() << QByteArray("<?xml") << false;
    // The .so.1 name is opened, so the check reads through the symlink to the real library file.
    QTest::newRow("library") << prefix(env("COUNTDOWN_INSTALL_LIBDIR")) + "/libpostroom.so.1"
                             << QByteArray("\x7f"
                                           "ELF")
                             << false;
}

void TestInstallTree::files()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, start);
    QFETCH(bool, executable);
    QFile file(path);
    QVERIFY2(
        file.open(QIODevice::ReadOnly), qPrintable(path + " missing; installed:\n" + m_installed.join('\n')));
    QCOMPARE(file.read(start.size()), start);
    // Exact comparison: a data file with the owner execute bit set fails just as a program without
    // it does.
    QCOMPARE(bool(file.permissions() & QFileDevice::ExeOwner), executable);
}

void TestInstallTree::icons_data()
{
    QTest::addColumn<int>("size");
    for (int size : { 16, 32, 48, 64, 128, 256 })
        QTest::addRow("%d", size) << size;
    // Size 0 stands for the scalable SVG, which gets no size or alpha checks.
    QTest::newRow("scalable") << 0;
}

void TestInstallTree::icons()
{
    QFETCH(int, size);
    // For example, 48 gives "48x48" and a .png name; 0 gives "scalable" and .svg.
    const QString dir = size ? QStringLiteral("%1x%1").arg(size) : QStringLiteral("scalable");
    const QString path = data("icons/hicolor/" + dir + "/apps/" + appId() + (size ? ".png" : ".svg"));
    QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    if (size) {
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        // Drawn, not blank: the centre of the clock face is opaque.
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }
}

void TestInstallTree::desktopEntry()
{
    const QString file = desktopFile();
    QCOMPARE(desktopValue(file, "Type"), QStringLiteral("Application"));
    QCOMPARE(desktopValue(file, "Name"), QStringLiteral("Countdown"));
    QCOMPARE(desktopValue(file, "Name[zh_CN]"), QStringLiteral("倒计时"));
    // The launcher starts the program of this prefix, not one of the build.
    QCOMPARE(desktopValue(file, "Exec"), bin());
    QCOMPARE(desktopValue(file, "Icon"), appId());
    // Qt names the window class after the application name, "countdown".
    QCOMPARE(desktopValue(file, "StartupWMClass"), QStringLiteral("countdown"));
    // SkipEmptyParts drops the empty item after the trailing ';' usual in desktop files.
    const QStringList categories = desktopValue(file, "Categories").split(';', Qt::SkipEmptyParts);
    QVERIFY(categories.contains("Utility"));
    QVERIFY(categories.contains("Clock"));
}

void TestInstallTree::metainfo()
{
    QFile file(metainfoFile());
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString xml = QString::fromUtf8(file.readAll());
    // These are literal substring checks, so attribute order and spacing in the XML must match
    // exactly.
    QVERIFY(xml.contains("<id>" + appId() + "</id>"));
    QVERIFY(xml.contains("<launchable type=\"desktop-id\">" + appId() + ".desktop</launchable>"));
    QVERIFY(xml.contains("<release version=\"" + env("COUNTDOWN_VERSION") + "\""));
    QVERIFY(xml.contains(QRegularExpression("<summary>[^<]+</summary>")));
    QVERIFY(xml.contains(QRegularExpression("<summary xml:lang=\"zh-CN\">[^<]+</summary>")));
    QVERIFY(xml.contains(QRegularExpression("<p xml:lang=\"zh-CN\">[^<]+</p>")));

    // Every screenshot is a picture the snapshot tool makes.
    QString list;
    QCOMPARE(runTool(env("COUNTDOWN_SNAPSHOTS"), { "--list" }, &list), 0);
    QRegularExpressionMatchIterator it
        = QRegularExpression("<image>[^<]*/([a-z0-9-]+)@[12]x\\.png</image>").globalMatch(xml);
    int shots = 0;
    while (it.hasNext()) {
        const QString name = it.next().captured(1);
        // The name must begin a line of the --list output.
        QVERIFY2(list.contains(QRegularExpression("^" + name + "\\b", QRegularExpression::MultilineOption)),
            qPrintable(name + " is not a snapshot:\n" + list));
        ++shots;
    }
    QVERIFY(shots > 0);
}

void TestInstallTree::validators_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList { desktopFile() };
    QTest::newRow("metainfo") << "appstreamcli" << QStringList { "validate", "--no-net", metainfoFile() };
}

void TestInstallTree::validators()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    // A missing validator skips this row instead of failing it.
    if (QStandardPaths::findExecutable(tool).isEmpty())
        QSKIP(qPrintable(tool + " is not installed (./scripts/deps installs it)"));
    QString output;
    QVERIFY2(runTool(tool, args, &output) == 0, qPrintable(output));
}

// Another project finds the installed library with find_package and links it.
void TestInstallTree::postroomPackage()
{
    QTemporaryDir project;
    QVERIFY(project.isValid());
    QFile lists(project.filePath("CMakeLists.txt"));
    QVERIFY(lists.open(QIODevice::WriteOnly));
    lists.write("cmake_minimum_required(VERSION 3.16)\n"
                "project(consumer LANGUAGES CXX)\n"
                "find_package(postroom 1.0 REQUIRED)\n"
                "add_executable(consumer main.cpp)\n"
                "target_link_libraries(consumer PRIVATE postroom::postroom)\n");
    lists.close();
    QFile main(project.filePath("main.cpp"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    // The consumer is only configured and built, never run, so this proves that the header and the
    // exported symbol are found and linked.
    main.write("#include <postroom.h>\n"
               "int main() { Postroom bus; return bus.subscribeMessageWithSlot(QString(), nullptr, nullptr) "
               "? 1 : 0; }\n");
    main.close();

    QString output;
    const QString build = project.filePath("build");
    QVERIFY2(runTool(env("COUNTDOWN_CMAKE"),
                 { "-S", project.path(), "-B", build, "-G", env("COUNTDOWN_CMAKE_GENERATOR"),
                     "-DCMAKE_PREFIX_PATH=" + prefix() },
                 &output)
            == 0,
        qPrintable(output));
    QVERIFY2(runTool(env("COUNTDOWN_CMAKE"), { "--build", build }, &output) == 0, qPrintable(output));
    // runTool overwrites output, so this checks the build step's log for the target name.
    QVERIFY2(output.contains("consumer"), qPrintable(output));
}

QStringList TestInstallTree::hidingWrapper() const
{
    // A private mount namespace in which empty folders cover the build and
    // source trees: root may make one directly, others through a user namespace.
    const QString script = QStringLiteral(
        "for d in \"$0\" \"$1\"; do [ -d \"$d\" ] && { mount -t tmpfs none \"$d\" || exit 97; }; done; "
        "shift; exec \"$@\"");
    const QString build = env("COUNTDOWN_BUILD_DIR");
    const QString source = env("COUNTDOWN_SOURCE_DIR");
    // The prefix must stay visible.
    if (prefix().startsWith(build + '/') || prefix().startsWith(source + '/'))
        return {};
    // A plain mount namespace works for root; the second set maps the user to root in a new user
    // namespace.
    const QStringList flagsToTry[] = { { "--mount" }, { "--user", "--map-root-user", "--mount" } };
    for (const QStringList& flags : flagsToTry) {
        const QStringList wrapper
            = QStringList { "unshare" } + flags + QStringList { "--", "sh", "-c", script, build, source };
        // The probe succeeds only if the build's CMakeCache.txt is invisible inside the wrapper;
        // mid(1) drops "unshare" because runTool takes the program separately.
        const QStringList probe
            = wrapper.mid(1) + QStringList { "test", "!", "-e", build + "/CMakeCache.txt" };
        // The first set of flags that hides the build is returned; failing both gives an empty
        // list.
        if (runTool(wrapper.first(), probe, nullptr, 30000) == 0)
            return wrapper;
    }
    return {};
}

void TestInstallTree::startsWithoutBuildFolder()
{
    const QStringList wrapper = hidingWrapper();
    if (wrapper.isEmpty()) {
        // Still worth running: every path the program reports must lie in the prefix.
        qWarning("cannot hide the build folder here (unshare --mount needs root or user namespaces); "
                 "starting the installed program with the build folder in place");
    }

    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Start at log-in was switched on while running from the build.
    const QString autostart = home.filePath("config/autostart/countdown.desktop");
    QVERIFY(QDir().mkpath(home.filePath("config/autostart")));
    QFile entry(autostart);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(QString(
        "[Desktop Entry]\nType=Application\nName=countdown\nExec=\"%1/bin/countdown\" --hideMainWindow\n")
                    .arg(env("COUNTDOWN_BUILD_DIR"))
                    .toUtf8());
    entry.close();

    // An empty wrapper leaves just the program and its flag, so the run goes ahead without hiding.
    ProgramRun first(home.path(), wrapper + QStringList { bin(), "--hideMainWindow" });
    QVERIFY2(first.waitFor("info: true"), qPrintable(first.output()));
    // The reported sound must be the copy in the prefix, not one in the source or build tree.
    QVERIFY2(
        first.output().contains("notification sound: \"" + data("countdown/sounds/notification.wav") + '"'),
        qPrintable(first.output()));
    // The program creates this folder under the temporary HOME at start.
    QVERIFY(QDir(home.filePath("Documents/countdown")).exists());
    QCOMPARE(desktopValue(autostart, "Exec"), '"' + bin() + "\" --hideMainWindow");

    // Same HOME and runtime folder as the first run, so this run finds the running instance, says
    // so, and exits with 0.
    ProgramRun second(home.path(), wrapper + QStringList { bin() });
    QVERIFY(second.finished());
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.output().contains("quit for exist one."), qPrintable(second.output()));
    // The first instance reacts to the second start by showing its main window and stays running.
    QVERIFY2(first.waitFor("show main window on request."), qPrintable(first.output()));
    QVERIFY(first.running());
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestInstallTree)
#include "tst_installtree.moc"
