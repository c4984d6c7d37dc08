// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include "app/Application.h"
#include "quantities/Quantities.h"
#include "shell/platform/StandardStreams.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTranslator>
#include <vector>

namespace zumetra {
namespace {

// Qt has no Slovak texts for the parser; these are all it shows.
class ParserTexts final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        static constexpr struct {
            const char* english;
            const char* slovak;
        } texts[] = {
            {"Usage: %1", "Použitie: %1"},
            {"[options]", "[voľby]"},
            {"Options:", "Voľby:"},
            {"Arguments:", "Argumenty:"},
            {"Unknown option '%1'.", "Neznáma voľba „%1“."},
            {"Unknown options: %1.", "Neznáme voľby: %1."},
            {"Missing value after '%1'.", "Za „%1“ chýba hodnota."},
            {"Unexpected value after '%1'.", "Za „%1“ nesmie byť hodnota."},
        };
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return {};
        for (const auto& text : texts) {
            if (qstrcmp(sourceText, text.english) == 0)
                return QString::fromUtf8(text.slovak);
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

// Options the application object takes out of the arguments itself (QGuiApplication,
// QApplication, the xcb platform); the parser sees them first and must let them pass.
void addQtOptions(QCommandLineParser& parser) {
    static constexpr struct {
        const char* name;
        bool takesValue;
    } qtOptions[] = {
        {"platform", true},
        {"platformpluginpath", true},
        {"platformtheme", true},
        {"plugin", true},
        {"qwindowgeometry", true},
        {"geometry", true},
        {"qwindowtitle", true},
        {"title", true},
        {"qwindowicon", true},
        {"icon", true},
        {"session", true},
        {"display", true},
        {"name", true},
        {"style", true},
        {"stylesheet", true},
        {"qmljsdebugger", true},
        {"reverse", false},
        {"testability", false},
        {"sync", false},
        {"widgetcount", false},
        {"nograb", false},
        {"dograb", false},
    };
    for (const auto& qtOption : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name), QString(),
                                  qtOption.takesValue ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

StartOptions answer(int exitStatus, const QString& text) {
    StartOptions options;
    options.exitStatus = exitStatus;
    options.answer = text;
    return options;
}

StartOptions usageError(const QString& error) {
    return answer(2, QStringLiteral("%1: %2\nPomoc: %1 --help\n")
                         .arg(QCoreApplication::applicationName(), error));
}

// What the program converts, every quantity named as the tables name it in a sentence, in
// lines that fit a terminal.
QString programDescription() {
    const QString sentence =
        QStringLiteral("Prepočty fyzikálnych mier: presný prevodník jednotiek %1.")
            .arg(QString::fromStdString(
                quantitiesInASentence(&QuantityTable::genitive, " a ", "palív a kvapalín")));
    QString text;
    qsizetype lineLength = 0;
    for (const QString& word : sentence.split(QLatin1Char(' '))) {
        if (lineLength > 0 && lineLength + 1 + word.size() > 79) {
            text += QLatin1Char('\n');
            lineLength = 0;
        } else if (lineLength > 0) {
            text += QLatin1Char(' ');
            ++lineLength;
        }
        text += word;
        lineLength += word.size();
    }
    return text +
           QStringLiteral("\nDoterajšie výsledky možno uložiť do súboru s výsledkami výpočtov.");
}

QString unrepresentableNameError(const QString& fileName) {
    return QStringLiteral("Cannot open file \"%1\". Názov súboru sa nedá zapísať v kódovaní znakov "
                          "systému")
        .arg(QDir::toNativeSeparators(fileName));
}

StartOptions parse(const QStringList& arguments, const QStringList& undecodable) {
    QCommandLineParser parser;
    // Single-dash words are Qt's options (-platform, -style), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(programDescription());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Vypíše túto pomoc a skončí."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Vypíše verziu programu a skončí."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("SÚBOR"),
                                 QStringLiteral("Súbor s výsledkami, ktorý sa otvorí po spustení."),
                                 QStringLiteral("[SÚBOR]"));
    addQtOptions(parser);

    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help))
        return answer(0, parser.helpText());
    if (parser.isSet(version)) {
        return answer(0, QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                       QCoreApplication::applicationVersion()));
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("Možno zadať najviac jeden SÚBOR."));
    StartOptions options;
    if (!files.isEmpty()) {
        options.logFile = QDir::current().absoluteFilePath(files.first());
        if (undecodable.contains(files.first()))
            options.logFileError = unrepresentableNameError(options.logFile);
    }
    return options;
}

} // namespace

StartOptions parseStartOptions(const QStringList& arguments, const QStringList& undecodable) {
    ParserTexts texts;
    QCoreApplication::installTranslator(&texts);
    StartOptions options = parse(arguments, undecodable);
    QCoreApplication::removeTranslator(&texts);
    return options;
}

// Where the application takes its arguments from the bytes of argv, it decodes them as file
// names are; where it takes them from the system as text (Windows), argv's bytes are that text
// encoded again and decode back to it.
QStringList undecodableArguments(int argc, const char* const* argv) {
    QStringList undecodable;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString decoded = QFile::decodeName(bytes);
        if (QFile::encodeName(decoded) != bytes)
            undecodable << decoded;
    }
    return undecodable;
}

StartOptions readCommandLine(int argc, char** argv) {
    // The core application may take arguments out of the list it is given; the application
    // object made after it needs them all.
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    int count = argc;
    const QCoreApplication core(count, copy.data());
    setProductIdentity();
    return parseStartOptions(QCoreApplication::arguments(), undecodableArguments(argc, argv));
}

int printAnswer(const StartOptions& options) {
    const int status = options.exitStatus.value_or(0);
    // UTF-8 as zumetra-cli writes it, also where the local code page could not hold "č".
    writeToStandardStream(status == 0 ? StandardStream::Output : StandardStream::Error,
                          options.answer);
    return status;
}

} // namespace zumetra
