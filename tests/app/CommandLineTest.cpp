// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "app/Application.h"
#include "core/Version.h"
#include "quantities/Quantities.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <unistd.h>

using namespace zumetra;
using namespace zumetra::testing;

// Checks command-line handling from the argument list to the log shown in a window. The
// table-driven tests compare the results of parseStartOptions and undecodableArguments with
// expected values, and the help text is checked against the quantity tables. Two tests go on to
// build a MainWindow with fake messages, call startUp, then hand over the parsed file name or
// error and wait for the event loop to act on it. Each slot ending in _data feeds rows to the slot
// of the same name, and QFETCH there must repeat the column names and types exactly.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus"); // -1: the windows start
        QTest::addColumn<QString>("logFile");
        QTest::addColumn<QStringList>("answerHas");
        QTest::addColumn<QStringList>("answerLacks");

        const QStringList none;
        const QString version = QStringLiteral("zumetra %1\n").arg(zumetra::version);
        // Fragments and not the whole text, so the wording between them can change without
        // breaking the rows that use them.
        const QStringList help{QStringLiteral("Použitie: "),
                               QStringLiteral("[voľby] [SÚBOR]"),
                               QStringLiteral("-h, --help"),
                               QStringLiteral("-v, --version"),
                               QStringLiteral("Voľby:"),
                               QStringLiteral("Argumenty:"),
                               QStringLiteral("Súbor s výsledkami, ktorý sa otvorí po spustení.")};
        // Must not appear in the help answer: names of Qt's own options, and the English heading
        // in a text that is otherwise Slovak.
        const QStringList qtOptions{QStringLiteral("platform"), QStringLiteral("style"),
                                    QStringLiteral("Usage")};
        // Follows the error sentence in each row with status 2. Since the match covers both
        // together, nothing may come between sentence and hint.
        const QString usage = QStringLiteral("\nPomoc: zumetra --help\n");

        QTest::newRow("nothing") << none << -1 << QString() << none << none;
        QTest::newRow("file") << QStringList{"LOG.txt"} << -1 << "LOG.txt" << none << none;
        QTest::newRow("absolute file")
            << QStringList{"/nowhere/LOG.txt"} << -1 << "/nowhere/LOG.txt" << none << none;
        // After "--" a leading dash no longer marks an option, so "-x.txt" counts as the file.
        QTest::newRow("dash file after --")
            << QStringList{"--", "-x.txt"} << -1 << "-x.txt" << none << none;
        // Three shapes of Qt option: value in the next argument, value after "=", and no value. If
        // "offscreen" were not taken as the value of -platform, it would count as a second file
        // beside LOG.txt and give status 2.
        QTest::newRow("Qt options pass")
            << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "LOG.txt"} << -1
            << "LOG.txt" << none << none;
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QString() << help << qtOptions;
        // The help request wins over the file: status 0, and the log file stays empty although one
        // was named.
        QTest::newRow("-h beside a file")
            << QStringList{"LOG.txt", "-h"} << 0 << QString() << help << qtOptions;
        QTest::newRow("--version")
            << QStringList{"--version"} << 0 << QString() << QStringList{version} << none;
        QTest::newRow("-v") << QStringList{"-v"} << 0 << QString() << QStringList{version} << none;
        QTest::newRow("unknown long option")
            << QStringList{"--open", "LOG.txt"} << 2 << QString()
            << QStringList{"zumetra: Neznáma voľba „open“." + usage} << none;
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << 2 << QString()
            << QStringList{"zumetra: Neznáma voľba „x“." + usage} << none;
        // Both unknown options are reported in one sentence, in the order given and without their
        // dashes.
        QTest::newRow("two unknown options")
            << QStringList{"--open", "-x"} << 2 << QString()
            << QStringList{"zumetra: Neznáme voľby: open, x." + usage} << none;
        QTest::newRow("value after a flag")
            << QStringList{"--version=2"} << 2 << QString()
            << QStringList{"zumetra: Za „--version“ nesmie byť hodnota." + usage} << none;
        QTest::newRow("Qt option without its value")
            << QStringList{"-platform"} << 2 << QString()
            << QStringList{"zumetra: Za „-platform“ chýba hodnota." + usage} << none;
        QTest::newRow("two files")
            << QStringList{"a.txt", "b.txt"} << 2 << QString()
            << QStringList{"zumetra: Možno zadať najviac jeden SÚBOR." + usage} << none;
    }

    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(QString, logFile);
        QFETCH(QStringList, answerHas);
        QFETCH(QStringList, answerLacks);

        // The parser expects the program name first, as in argv; the rows leave it out.
        arguments.prepend(QStringLiteral("zumetra"));
        const StartOptions options = parseStartOptions(arguments);

        // An absent exit status means the windows start. It is mapped to -1 so that it fits the
        // int column.
        QCOMPARE(options.exitStatus.value_or(-1), exitStatus);
        // A relative name is expected to be resolved against the current folder, while
        // "/nowhere/LOG.txt" stays as it is. The empty case is kept apart because absoluteFilePath
        // would turn an empty name into the folder's own path.
        QCOMPARE(options.logFile,
                 logFile.isEmpty() ? QString() : QDir::current().absoluteFilePath(logFile));
        for (const QString& part : answerHas)
            QVERIFY2(options.answer.contains(part), qPrintable(options.answer));
        for (const QString& part : answerLacks)
            QVERIFY2(!options.answer.contains(part), qPrintable(options.answer));
        if (exitStatus == -1)
            QVERIFY(options.answer.isEmpty());
    }

    // The description names what each window converts, the fuels window last, in lines that
    // fit a terminal; the usage line names the program as it was started, whatever its path.
    void helpNamesEveryQuantity() {
        const QString help =
            parseStartOptions({QStringLiteral("zumetra"), QStringLiteral("--help")}).answer;
        for (const QString& line : help.split(QLatin1Char('\n'))) {
            if (!line.startsWith(QStringLiteral("Použitie: ")))
                QVERIFY2(line.size() < 80, qPrintable(line));
        }
        // Joins the wrapped lines with single spaces, so a name of several words is found even
        // where a line break splits it.
        const QString text = help.simplified();
        for (const QuantityTable* table : quantitiesInButtonOrder()) {
            if (table->genitive.empty())
                continue;
            // The length is passed along, so the conversion does not depend on a terminating zero.
            const QString name = QString::fromUtf8(table->genitive.data(), table->genitive.size());
            // The separator after the name shows that it ends an item of the list and is not
            // merely the start of a longer word.
            QVERIFY2(text.contains(name + QLatin1Char(',')) || text.contains(name + " a "),
                     qPrintable(name));
        }
        QVERIFY(text.contains(QStringLiteral(" a palív a kvapalín.")));
    }

    // The file named on the command line is read by the open entry's own path once the main
    // window is up: decoded, line ends made LF, unmodified; a refused one is reported.
    void openFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("logText");
        QTest::addColumn<int>("errors");

        QTest::newRow("opened") << true << QStringLiteral("1  štvorcový = 1\n2\n") << 0;
        QTest::newRow("missing") << false << QString() << 1;
    }

    void openFile() {
        QFETCH(bool, exists);
        QFETCH(QString, logText);
        QFETCH(int, errors);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString name = dir.filePath(QStringLiteral("LOG.txt"));
        // In windows-1250, 0x9a is "š" and 0xfd is "ý". The LF after the first line and the lone
        // CR after the second must both come out as LF, which gives "1  štvorcový = 1\n2\n".
        if (exists)
            QVERIFY(writeBytes(name, "1  \x9atvorcov\xfd = 1\n2\r"));
        const StartOptions options = parseStartOptions({QStringLiteral("zumetra"), name});

        // Declared before the window, which keeps a pointer to it without owning it, so it is
        // destroyed after the window.
        FakeUserMessages messages;
        MainWindow window(nullptr, &messages);
        window.startUp();
        window.openStartFile(options.logFile);
        // Not before the event loop runs, so a report has the shown window to sit on.
        QVERIFY(window.logEditor()->toPlainText().isEmpty());
        QVERIFY(window.isVisible());

        // Runs the event loop until either outcome shows, an error or a log file name. Waiting for
        // only one of them would time out in the other row.
        QTRY_VERIFY(!messages.errors.isEmpty() || !window.resultsLog()->logFileName().isEmpty());
        QCOMPARE(messages.errors.size(), errors);
        QCOMPARE(window.resultsLog()->text(), logText);
        QVERIFY(!window.resultsLog()->logModified());
        if (errors == 0)
            QCOMPARE(window.resultsLog()->logFileName(), name);
        // The name is already known, so the open entry's path must run without its file dialog and
        // without a question.
        QCOMPARE(messages.openDialogs, 0);
        QVERIFY(messages.questions.isEmpty());
    }

    // Names are UTF-8 here: other bytes decode to U+FFFD and do not come back from it.
    void undecodable_data() {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<bool>("undecodable");

        QTest::newRow("ASCII") << QByteArray("LOG.txt") << false;
        QTest::newRow("Slovak letters") << QByteArray("v\xc3\xbdsledky.txt") << false;
        // EF BF BD is valid UTF-8 for U+FFFD. Looking for that character in the decoded text would
        // wrongly flag this name, so the bytes themselves have to decide.
        QTest::newRow("the replacement character itself")
            << QByteArray("bad-\xef\xbf\xbd.txt") << false;
        QTest::newRow("a byte that is no UTF-8") << QByteArray("bad-\xff.txt") << true;
        QTest::newRow("windows-1250 \"ý\"") << QByteArray("v\xfdsledky.txt") << true;
        // C5 starts a two-byte sequence, but the argument ends there.
        QTest::newRow("a cut sequence") << QByteArray("cut-\xc5") << true;
        QTest::newRow("an overlong slash") << QByteArray("x\xc0\xafy") << true;
        // ED A0 80 would be U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("an encoded surrogate") << QByteArray("s\xed\xa0\x80") << true;
    }

    void undecodable() {
        QFETCH(QByteArray, argument);
        QFETCH(bool, undecodable);
        // The first three arguments are plain ASCII, so the result holds the tested argument alone
        // or nothing. The pointer stays valid as long as argument is neither changed nor
        // destroyed.
        const char* const argv[] = {"zumetra", "-platform", "offscreen", argument.constData()};
        QCOMPARE(undecodableArguments(4, argv),
                 undecodable ? QStringList{QFile::decodeName(argument)} : QStringList());
    }

    // The file exists by its bytes; the text its name decodes to names another file, or none,
    // so opening that could only fail with a misleading "No such file or directory".
    void unrepresentableFileNameIsRefused() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Put together as bytes, because a QString cannot carry the 0xff through to the file
        // system.
        const QByteArray name = QFile::encodeName(dir.path()) + "/bad-\xff.txt";
        // The POSIX call takes the raw bytes, where QFile would encode the name from a QString.
        // O_EXCL makes the test fail if the file already exists.
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, "1\r\n", 3), ssize_t{3});
        QCOMPARE(::close(file), 0);
        const char* const argv[] = {"zumetra", name.constData()};
        const QStringList arguments{QStringLiteral("zumetra"), QFile::decodeName(name)};
        // The decoded arguments no longer show which bytes were lost, so the list worked out from
        // the raw argv goes in beside them.
        const StartOptions options = parseStartOptions(arguments, undecodableArguments(2, argv));

        FakeUserMessages messages;
        MainWindow window(nullptr, &messages);
        window.startUp();
        QVERIFY(!options.logFileError.isEmpty());
        window.reportAtStart(options.logFileError);
        QTRY_COMPARE(messages.errors.size(), 1);
        // The report shows U+FFFD in the place of the 0xff byte.
        QCOMPARE(messages.errors.first(),
                 QStringLiteral("Cannot open file \"%1/bad-\uFFFD.txt\". Názov súboru sa nedá "
                                "zapísať v kódovaní znakov systému")
                     .arg(dir.path()));
        // The refused file leaves the log untouched: no text, no file name and no modified mark.
        QVERIFY(window.resultsLog()->text().isEmpty());
        QVERIFY(window.resultsLog()->logFileName().isEmpty());
        QVERIFY(!window.resultsLog()->logModified());
    }
};

int main(int argc, char** argv) {
    // Widgets need an application object, so it is made before the tests run and outlives them.
    Application app(argc, argv);
    CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "CommandLineTest.moc"
