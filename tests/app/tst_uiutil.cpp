// The file-open dialog for QML: the first dialog starts on the desktop, a
// later one where the user left off; cancel gives an empty list.
#include "uiutil.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <QPointer>

#include <functional>
#include <memory>

namespace {
// Runs `step` on the file dialog as soon as it is open (it runs modally).
// When the step accepted a file but the dialog is still open (its folder
// model was still loading), the step runs again until the dialog closes.
void onDialog(std::function<void(QFileDialog*)> step)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    auto seen = std::make_shared<QPointer<QFileDialog>>();
    auto started = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step, seen, started] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (*started && (!*seen || dialog != *seen || !dialog->isVisible())) {
            poll->stop(); // this dialog is gone; a later one is not ours
            poll->deleteLater();
            return;
        }
        if (!dialog || !dialog->isVisible())
            return;
        *started = true;
        *seen = dialog;
        step(dialog);
    });
    poll->start();
}
// What the user types into the file-name field (selectFile() leaves a
// focused field alone).
void typeFileName(QFileDialog* dialog, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(text);
}

QString canonical(const QString& path)
{
    return QDir(path).canonicalPath();
}
} // namespace

class TestUiUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstDialogStartsOnDesktopAndCancelGivesNothing();
    void laterDialogStartsWhereUserLeft();
    void chosenFileComesBackAsUrl();
    void severalFilesInDialogOrder();

private:
    QTemporaryDir m_dir;
    UiUtil m_util;
    QString m_desktop;
};

void TestUiUtil::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QVERIFY(QDir().mkpath(m_desktop)); // a fresh HOME has none
    for (const char* name : { "a.ttf", "b.otf", "c.txt", "字体.ttc" }) {
        QFile file(m_dir.filePath(QString::fromUtf8(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
}

void TestUiUtil::firstDialogStartsOnDesktopAndCancelGivesNothing()
{
    QString startDir;
    QString title;
    QStringList filters;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool customIcons = true;
    onDialog([&](QFileDialog* dialog) {
        startDir = dialog->directory().absolutePath();
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        mode = dialog->fileMode();
        customIcons = !dialog->testOption(QFileDialog::DontUseCustomDirectoryIcons);
        // The user walks to another folder, then cancels.
        dialog->setDirectory(m_dir.path());
        dialog->reject();
    });
    QTest::ignoreMessage(QtInfoMsg, "file dialog cancel choose file.");
    const QStringList result = m_util.openFileDialog(
        false, QStringLiteral("选择字体文件"), { QStringLiteral("字体文件 (*.ttf *.otf *.ttc)") });
    QVERIFY(result.isEmpty());
    QCOMPARE(canonical(startDir), canonical(m_desktop));
    QCOMPARE(title, QStringLiteral("选择字体文件"));
    QCOMPARE(filters, QStringList { QStringLiteral("字体文件 (*.ttf *.otf *.ttc)") });
    QCOMPARE(mode, QFileDialog::ExistingFile);
    QVERIFY(!customIcons);
}

void TestUiUtil::laterDialogStartsWhereUserLeft()
{
    QString startDir;
    onDialog([&](QFileDialog* dialog) {
        startDir = dialog->directory().absolutePath();
        dialog->reject();
    });
    QTest::ignoreMessage(QtInfoMsg, "file dialog cancel choose file.");
    QVERIFY(m_util.openFileDialog(false, QString(), {}).isEmpty());
    QVERIFY2(canonical(startDir) != canonical(m_desktop), qPrintable(startDir));
    QCOMPARE(canonical(startDir), canonical(m_dir.path()));
}

void TestUiUtil::chosenFileComesBackAsUrl()
{
    QString title;
    onDialog([&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        dialog->setDirectory(m_dir.path());
        typeFileName(dialog, QStringLiteral("字体.ttc"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QStringList result = m_util.openFileDialog(false, QString(), {});
    QCOMPARE(result.size(), 1);
    QVERIFY2(result.first().startsWith(QLatin1String("file:///")), qPrintable(result.first()));
    QCOMPARE(QUrl(result.first()).toLocalFile(), QDir(m_dir.path()).filePath(QStringLiteral("字体.ttc")));
    QVERIFY(!title.isEmpty()); // an empty title leaves the dialog's own
}

void TestUiUtil::severalFilesInDialogOrder()
{
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    onDialog([&](QFileDialog* dialog) {
        mode = dialog->fileMode();
        dialog->setDirectory(m_dir.path());
        typeFileName(dialog, QStringLiteral("\"a.ttf\" \"b.otf\""));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QStringList result = m_util.openFileDialog(true, QString(), {});
    QCOMPARE(mode, QFileDialog::ExistingFiles);
    QCOMPARE(result.size(), 2);
    QCOMPARE(QUrl(result.at(0)).fileName(), QStringLiteral("a.ttf"));
    QCOMPARE(QUrl(result.at(1)).fileName(), QStringLiteral("b.otf"));
}

QTEST_MAIN(TestUiUtil)
#include "tst_uiutil.moc"
