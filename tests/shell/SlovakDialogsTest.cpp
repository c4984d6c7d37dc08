// SPDX-License-Identifier: MIT
// Qt's own dialogs as the program shows them, with the program's translations: every text on
// them, shown or a click away, is Slovak.
#include "shell/Application.h"
#include "shell/LogPrinting.h"
#include "shell/ResultsLog.h"
#include "support/ShellTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <functional>
#include <memory>

using namespace zumetra;

using zumetra::testing::whenModal;

namespace {

// Words of Qt's English dialogs, as they would slip through a gap in a catalogue. Names of
// paper formats (Letter, Legal, Executive ...) and of fonts are proper names and stay.
const QSet<QString> englishWords{
    "advanced",  "all",         "apply",        "back",         "banner",    "billing",
    "binding",   "bottom",      "cancel",       "classified",   "close",     "collate",
    "color",     "colour",      "confidential", "conflicts",    "control",   "copies",
    "create",    "custom",      "day",          "delete",       "detail",    "directory",
    "double",    "drive",       "duplex",       "edge",         "effects",   "end",
    "envelope",  "even",        "file",         "files",        "first",     "fix",
    "folder",    "font",        "forward",      "from",         "grayscale", "greyscale",
    "height",    "hidden",      "hold",         "immediately",  "inches",    "information",
    "job",       "landscape",   "last",         "layout",       "left",      "list",
    "long",      "look",        "margins",      "millimeters",  "name",      "new",
    "night",     "none",        "odd",          "off",          "open",      "options",
    "order",     "orientation", "page",         "pages",        "paper",     "parent",
    "per",       "please",      "points",       "portrait",     "postcard",  "print",
    "printer",   "priority",    "properties",   "range",        "recent",    "rename",
    "reverse",   "right",       "sample",       "save",         "scheduled", "secret",
    "selection", "set",         "sheet",        "shift",        "short",     "show",
    "side",      "sided",       "size",         "source",       "specific",  "specify",
    "start",     "strikeout",   "style",        "system",       "the",       "time",
    "to",        "top",         "type",         "unclassified", "underline", "units",
    "view",      "weekend",     "width",        "writing",
};

// Each string is searched by whole words; Qt's access-key marks are not part of a word.
QStringList englishWordsIn(const QString& text) {
    // Returns the hits as they are written in the text, repeats included; noEnglishWord() asks
    // just whether the list is empty and reports the whole text instead.
    QStringList found;
    // The marks must go before the split: "Pr&int" would otherwise fall apart into "Pr" and "int",
    // and neither is in the list.
    const QString plain = QString(text).remove(QLatin1Char('&'));
    // Any run of characters other than letters separates words, digits and punctuation included,
    // so "Print..." gives "Print" while accented Slovak letters stay inside their words.
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}]+"));
    for (const QString& word : plain.split(separator, Qt::SkipEmptyParts)) {
        if (englishWords.contains(word.toLower()))
            found << word;
    }
    return found;
}

// Every text the user can meet on `dialog` and its controls, hidden parts included.
QStringList textsOf(QWidget* dialog, const QList<const QWidget*>& dataViews) {
    QStringList texts{dialog->windowTitle()};
    // findChildren() searches the whole tree without regard to visibility, which brings in pages
    // and panels not yet opened. It leaves out the dialog itself, hence the prepend.
    QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    widgets.prepend(dialog);
    for (QWidget* widget : widgets) {
        texts << widget->toolTip();
        for (const QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
        // The first cast that fits decides which text is read. QHeaderView derives from
        // QAbstractItemView, so it has to be tried before the general view branch, or its column
        // headings would never be read.
        if (const auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (const auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (const auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        } else if (const auto* header = qobject_cast<QHeaderView*>(widget)) {
            if (header->model() != nullptr) {
                for (int i = 0; i < header->count(); ++i)
                    texts << header->model()->headerData(i, header->orientation()).toString();
            }
        } else if (const auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            // Font names and file names are the user's data, not the dialog's words.
            if (view->model() != nullptr && !dataViews.contains(view)) {
                // Reads the first column of the rows directly under the view's root; deeper levels
                // of a tree are not visited.
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    texts << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
        }
    }
    // Widgets without a tooltip or caption add empty strings. They are dropped so that the size
    // check in noEnglishWord() counts real texts.
    texts.removeAll(QString());
    return texts;
}

} // namespace

// noEnglishWord() runs once for each row of its data function, opens that dialog through the
// program's own classes or Qt's, and searches the collected texts for English words.
// catalogueOnlyFillsGaps() opens no dialog: it compares the program's translation source with Qt's
// Slovak catalogue.
class SlovakDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noEnglishWord_data();
    void noEnglishWord();
    void catalogueOnlyFillsGaps();

private:
    // Lives as long as the test object, so the working folder set in initTestCase() exists during
    // every test; the folder is deleted with the object.
    QTemporaryDir dir_;
};

void SlovakDialogsTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // The file dialogs open on the working folder: an empty one shows no file names.
    QVERIFY(QDir::setCurrent(dir_.path()));
}

// The names are matched by string comparison in noEnglishWord(). "open file" has no comparison of
// its own and is what the last else branch does, so a new row needs a branch there too.
void SlovakDialogsTest::noEnglishWord_data() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("print") << "print";
    QTest::newRow("print properties") << "print properties";
    QTest::newRow("print setup") << "print setup";
    QTest::newRow("page setup") << "page setup";
    QTest::newRow("font") << "font";
    QTest::newRow("save file") << "save file";
    QTest::newRow("open file") << "open file";
}

void SlovakDialogsTest::noEnglishWord() {
    QFETCH(QString, dialog);
    QWidget window;
    auto* log = new QPlainTextEdit(QStringLiteral("1  meter = 100 centimeter\n"), &window);
    QtUserMessages messages(&window);
    auto* printing = new LogPrinting(log, &messages, &window);
    QStringList texts;
    // Set by the callbacks, to tell a dialog that was never met from one that had no texts.
    bool seen = false;
    const auto collect = [&texts, &seen](QWidget* shown, const QList<const QWidget*>& data = {}) {
        texts = textsOf(shown, data);
        seen = true;
    };

    // Each branch sets the watcher before the call that opens the dialog, because the callback
    // must read and reject the dialog while that call is still running. Declared after the
    // variables the callbacks refer to, the timer is destroyed before them.
    std::unique_ptr<QTimer> watch;
    if (dialog == "print") {
        watch = whenModal<QPrintDialog>([&](QPrintDialog* shown) {
            collect(shown);
            shown->reject();
        });
        printing->print();
    } else if (dialog == "print properties" || dialog == "page setup") {
        // The printer's properties are the page setup inside the print dialog.
        watch = whenModal<QDialog>([&](QDialog* shown) {
            collect(shown);
            shown->reject();
        });
        if (dialog == "page setup") {
            QPageSetupDialog setup(&printing->printer(), &window);
            setup.exec();
        } else {
            // Two dialogs are nested here: this watcher handles the print dialog and, from inside
            // it, opens the properties, which `watch` reads and closes. If the button is missing
            // or disabled, nothing is collected and the check of `seen` fails.
            auto outer = whenModal<QPrintDialog>([&](QPrintDialog* shown) {
                auto* properties = shown->findChild<QAbstractButton*>(QStringLiteral("properties"));
                if (properties != nullptr && properties->isEnabled()) {
                    // Started before the click, since click() runs the connected slots before it
                    // returns; starting afterwards would be too late for a dialog they run
                    // modally.
                    watch->start();
                    properties->click();
                }
                shown->reject();
            });
            // A QPrintDialog is a QDialog as well, so this watcher could take the outer dialog for
            // the properties. It rests until the button is about to be clicked.
            watch->stop();
            printing->print();
        }
    } else if (dialog == "print setup") {
        watch = whenModal<QDialog>([&](QDialog* shown) {
            collect(shown);
            shown->reject();
        });
        printing->setUpPrinter();
    } else if (dialog == "font") {
        watch = whenModal<QFontDialog>([&](QFontDialog* shown) {
            // All item views of the font dialog count as data, so their rows are skipped; labels,
            // buttons, group titles and combo box entries are still read.
            QList<const QWidget*> data;
            for (const QAbstractItemView* view : shown->findChildren<QAbstractItemView*>())
                data << view;
            collect(shown, data);
            shown->reject();
        });
        printing->chooseFont();
    } else {
        watch = whenModal<QFileDialog>([&](QFileDialog* shown) {
            collect(shown);
            shown->reject();
        });
        if (dialog == "save file")
            messages.chooseSaveFile(QStringLiteral("vysledky.txt"));
        else
            messages.chooseOpenFile();
    }

    QVERIFY(seen);
    // Guards against a pass on a dialog that yielded next to nothing: at least six texts, repeats
    // counted, must have been found.
    QVERIFY(texts.size() > 5);
    // Gathers all offending texts first, so that one failure lists them together rather than
    // stopping at the first.
    QStringList english;
    for (const QString& text : texts) {
        if (!englishWordsIn(text).isEmpty())
            english << text;
    }
    english.removeDuplicates();
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
}

// Every text of our catalogue is shown as we translate it, and Qt's catalogue lacks each one,
// so ours never hides a translation of Qt's.
void SlovakDialogsTest::catalogueOnlyFillsGaps() {
    // Not installed in the application, so it answers from Qt's catalogue alone, whereas
    // QCoreApplication::translate() below asks the installed translators.
    QTranslator qt;
    QVERIFY(qt.load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QFile ts(QStringLiteral(ZUMETRA_SLOVAK_TS));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    // The context is named once and holds for the messages that follow, so it is kept from one
    // message to the next.
    QByteArray context;
    QByteArray source;
    QByteArray comment;
    int messages = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("message")) {
            // A comment is optional in a message. Without clearing, one message's comment would be
            // used to look up the next.
            source.clear();
            comment.clear();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("comment")) {
            comment = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            // No comment is passed as a null pointer, otherwise as the bytes of `comment`, which
            // stay valid until the next message changes it.
            const char* disambiguation = comment.isEmpty() ? nullptr : comment.constData();
            QVERIFY2(qt.translate(context, source, disambiguation).isEmpty(),
                     context + " / " + source);
            // translate() returns the source text when no translator knows it, so an entry that is
            // not loaded shows up here as a mismatch.
            QCOMPARE(QCoreApplication::translate(context, source, disambiguation), translation);
            ++messages;
        }
    }
    // atEnd() is also true after a parse error, so a broken file ends the loop quietly and has to
    // be caught here.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // A file without any translation would otherwise pass with nothing compared.
    QVERIFY(messages > 0);
}

// The program's Application is created first, as widgets and translate() depend on it. qExec()
// returns the number of failures, which makes the exit code nonzero when a test fails.
int main(int argc, char** argv) {
    Application app(argc, argv);
    SlovakDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SlovakDialogsTest.moc"
