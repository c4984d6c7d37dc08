// SPDX-License-Identifier: MIT
// Where the log's open and save dialogs start: in the folder of the log's file; for a log
// without one, never in a folder the user cannot write (on Windows the program's own, where a
// Start-menu entry starts it).
#include "shell/platform/FileDialogFolder.h"

#include "shell/dialogs/UserMessages.h"
#include "support/ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QOperatingSystemVersion>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zumetra;
using zumetra::testing::whenModal;

namespace {

bool onWindows() {
    return QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
}

QString documents() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The folder a dialog of `messages` starts in, cancelled at once.
template <typename Show> QString startFolderOf(Show show) {
    QString folder;
    auto watch = whenModal<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    QWidget window;
    QtUserMessages messages(&window);
    show(messages);
    return folder;
}

} // namespace

class FileDialogFolderTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir::setCurrent(folder_.path()));
    }
    void cleanup() { QDir::setCurrent(QCoreApplication::applicationDirPath()); }

    // The working folder is where the user started the program; on Windows it is where the
    // Start-menu entry says, the program's own folder.
    void unnamedLog() {
        const QString expected = onWindows() ? documents() : QDir::currentPath();
        QCOMPARE(startFolderOf([](QtUserMessages& m) { m.chooseSaveFile({}); }), expected);
        QCOMPARE(startFolderOf([](QtUserMessages& m) { m.chooseOpenFile({}); }), expected);
    }

    void namedLog() {
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("výsledky")));
        const QString file = folder_.filePath(QStringLiteral("výsledky/log.txt"));
        const QString expected = QDir(folder_.filePath(QStringLiteral("výsledky"))).absolutePath();
        QCOMPARE(fileDialogFolder(file), expected);
        QCOMPARE(startFolderOf([&](QtUserMessages& m) { m.chooseOpenFile(file); }), expected);
        QCOMPARE(startFolderOf([&](QtUserMessages& m) { m.chooseSaveFile(file); }), expected);
    }

    // Linux: a working folder the user cannot write, as a read-only mount or another user's.
    void unwritableWorkingFolder() {
        if (onWindows())
            QSKIP("on Windows the working folder is never taken");
        const QString locked = folder_.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(locked));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QVERIFY(QDir::setCurrent(locked));
        if (QFileInfo(locked).isWritable()) {
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
            QSKIP("this user writes every folder (root)");
        }
        const QString expected = QFileInfo(documents()).isDir() ? documents() : QDir::homePath();
        QCOMPARE(fileDialogFolder({}), expected);
        QVERIFY(QDir::setCurrent(folder_.path()));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(FileDialogFolderTest)
#include "FileDialogFolderTest.moc"
