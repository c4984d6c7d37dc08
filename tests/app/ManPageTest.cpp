// SPDX-License-Identifier: MIT
// What zumetra(1) states about the program against what the program does: the limits of a log
// file, the face it draws in and its exit statuses.
#include "app/Application.h"
#include "app/CommandLine.h"
#include "shell/log/LogFile.h"
#include "shell/look/ClassicFont.h"
#include "shell/recovery/RecoveryFolder.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zumetra;

namespace {

QString manPage() {
    QFile file(QStringLiteral(ZUMETRA_MAN_PAGE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text of one section, from its heading to the next.
QString section(const QString& page, const QString& heading) {
    const qsizetype start = page.indexOf(QStringLiteral(".SH ") + heading + QLatin1Char('\n'));
    if (start < 0)
        return {};
    return page.mid(start, page.indexOf(QStringLiteral("\n.SH "), start + 1) - start);
}

// "262,144": the man page groups thousands as English text does.
QString grouped(qint64 number) {
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

} // namespace

class ManPageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(!manPage().isEmpty(), ZUMETRA_MAN_PAGE); }

    void statesTheLogLimits() {
        QCOMPARE(logCapacity.bytes % (1024 * 1024), 0);
        const QString expected =
            QStringLiteral("a file of more than %1 MiB, with more than %2 lines, with a line "
                           "longer than %3 characters or with a zero byte is refused")
                .arg(logCapacity.bytes / (1024 * 1024))
                .arg(grouped(logCapacity.lines), grouped(logCapacity.lineLength));
        QVERIFY2(manPage().simplified().contains(expected), qPrintable(expected));

        // Refused, not read up to the zero byte.
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("zero.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write("1  meter\0 = 1 meter\r\n", 21), qint64{21});
        file.close();
        QVERIFY(!readLogFile(file.fileName()).ok());
    }

    // The file the FILES section names holds the face every window is drawn in.
    void namesTheFaceTheProgramLoads() {
        const QRegularExpression fontFile(QStringLiteral("^\\.I (/\\S+\\.ttf)$"),
                                          QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = fontFile.match(manPage());
        QVERIFY(match.hasMatch());
        const QString path = match.captured(1);
        QVERIFY2(QFile::exists(path), qPrintable(path + " (fonts-wine)"));
        const int id = QFontDatabase::addApplicationFont(path);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(classicFont().family()));
    }

    // What the program keeps between runs is where FILES says: the recovery copies under the
    // XDG state folder, and Qt's file dialog in Qt's own settings file.
    void namesWhereItStores() {
        const QString files = section(manPage(), QStringLiteral("FILES"));
        QVERIFY(!manPage().contains(QStringLiteral("keeps nothing")));

        const QByteArray state = qgetenv("XDG_STATE_HOME");
        qputenv("XDG_STATE_HOME", "/state");
        QCOMPARE(recoveryFolderPath(), QStringLiteral("/state/zumetra"));
        qunsetenv("XDG_STATE_HOME");
        QCOMPARE(recoveryFolderPath(),
                 QDir::home().filePath(QStringLiteral(".local/state/zumetra")));
        qputenv("XDG_STATE_HOME", state);
        QVERIFY(files.contains(
            QStringLiteral(".IR $XDG_STATE_HOME/zumetra/ \" (\" ~/.local/state/zumetra/ )\n")));

        const QSettings dialogSettings(QSettings::UserScope, QStringLiteral("QtProject"));
        QCOMPARE(dialogSettings.fileName(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/QtProject.conf"));
        QVERIFY(files.contains(QStringLiteral(
            ".IR $XDG_CONFIG_HOME/QtProject.conf \" (\" ~/.config/QtProject.conf )\n")));
    }

    // Exactly the statuses the command line gives, and 0 when the main window closes.
    void listsTheExitStatuses() {
        const QString page = manPage();
        const qsizetype start = page.indexOf(QStringLiteral(".SH \"EXIT STATUS\""));
        QVERIFY(start >= 0);
        const QString section =
            page.mid(start, page.indexOf(QStringLiteral("\n.SH "), start) - start);
        QSet<int> stated;
        const QRegularExpression status(QStringLiteral("^\\.TP\\n\\.B (\\d+)$"),
                                        QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& match : status.globalMatch(section))
            stated << match.captured(1).toInt();

        QSet<int> given{0};
        const QList<QStringList> commandLines{{"--help"},    {"--version"}, {"--no-such-option"},
                                              {"-platform"}, {"a", "b"},    {"LOG.txt"}};
        for (QStringList arguments : commandLines) {
            arguments.prepend(QStringLiteral("zumetra"));
            given << parseStartOptions(arguments).exitStatus.value_or(0);
        }
        QCOMPARE(stated, given);
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    ManPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ManPageTest.moc"
