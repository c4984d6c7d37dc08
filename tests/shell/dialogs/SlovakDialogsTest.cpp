// SPDX-License-Identifier: MIT
// Qt's own dialogs as the program shows them, with the program's translations: every text on
// them, shown or a click away, is Slovak.
#include "app/Application.h"
#include "shell/log/ResultsLog.h"
#include "shell/printing/LogPrinting.h"
#include "support/ShellTestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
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
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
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

using zumetra::testing::readBytes;
using zumetra::testing::whenModal;
using zumetra::testing::writeBytes;

namespace {

// Words of Qt's English dialogs, as they would slip through a gap in a catalogue. Names of
// paper formats (Letter, Legal, Executive ...) and of fonts are proper names and stay; so does
// the key name "ESC". "No" is a Slovak word too: the buttons of a question are compared whole.
const QSet<QString> englishWords{
    "abort",       "advanced",    "all",         "already",    "apply",        "back",
    "banner",      "billing",     "binding",     "bottom",     "cancel",       "classified",
    "close",       "collate",     "color",       "colour",     "confidential", "conflicts",
    "control",     "copies",      "create",      "cursor",     "custom",       "day",
    "defaults",    "definition",  "delete",      "detail",     "directory",    "discard",
    "double",      "drive",       "duplex",      "edge",       "effects",      "end",
    "envelope",    "even",        "exists",      "file",       "files",        "first",
    "fix",         "folder",      "font",        "forward",    "from",         "grayscale",
    "greyscale",   "height",      "help",        "hidden",     "hold",         "ignore",
    "immediately", "inches",      "information", "invalid",    "job",          "landscape",
    "last",        "layout",      "left",        "list",       "long",         "look",
    "margins",     "millimeters", "name",        "new",        "night",        "none",
    "odd",         "off",         "open",        "options",    "order",        "orientation",
    "overwrite",   "page",        "pages",       "paper",      "parent",       "per",
    "pick",        "please",      "points",      "portrait",   "postcard",     "press",
    "print",       "printer",     "priority",    "properties", "range",        "recent",
    "rename",      "reset",       "restore",     "retry",      "reverse",      "right",
    "sample",      "save",        "saving",      "scheduled",  "screen",       "secret",
    "selection",   "set",         "settings",    "sheet",      "shift",        "short",
    "show",        "side",        "sided",       "size",       "source",       "specific",
    "specify",     "start",       "strikeout",   "style",      "system",       "the",
    "time",        "to",          "top",         "type",       "unclassified", "underline",
    "units",       "view",        "want",        "weekend",    "width",        "without",
    "writing",     "yes",
};

// Each string is searched by whole words; Qt's access-key marks are not part of a word.
QStringList englishWordsIn(const QString& text) {
    QStringList found;
    // Removed before splitting, or a mark inside a word would cut it in two: "Án&o" would become
    // "Án" and "o".
    const QString plain = QString(text).remove(QLatin1Char('&'));
    // Whatever is not a letter of some script separates words, so accented letters stay inside
    // them and digits and punctuation fall away. Static, so the pattern is compiled once.
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}]+"));
    for (const QString& word : plain.split(separator, Qt::SkipEmptyParts)) {
        // Whole words in lower case are compared, so "Papier" is not taken for "paper". The word
        // is returned as it was written.
        if (englishWords.contains(word.toLower()))
            found << word;
    }
    return found;
}

// Every text the user can meet on `dialog` and its controls, hidden parts included.
QStringList textsOf(QWidget* dialog, const QList<const QWidget*>& dataViews) {
    QStringList texts{dialog->windowTitle()};
    // Searches all levels and takes hidden widgets too, so pages behind other tabs are included.
    QList<QWidget*> widgets = dialog->findChildren<QWidget*>();
    // findChildren() leaves out the dialog itself, whose tool tip and actions count as well.
    widgets.prepend(dialog);
    for (QWidget* widget : widgets) {
        texts << widget->toolTip();
        for (const QAction* action : widget->actions())
            texts << action->text() << action->toolTip();
        if (const auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (const auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* group = qobject_cast<QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (const auto* combo = qobject_cast<QComboBox*>(widget)) {
            // All entries, not only the current one, since the others are a click away.
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (const auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        } else if (const auto* header = qobject_cast<QHeaderView*>(widget)) {
            // A header is an item view too, so this branch must come before the one for item
            // views, which would read cells where the section titles are wanted.
            if (header->model() != nullptr) {
                for (int i = 0; i < header->count(); ++i)
                    texts << header->model()->headerData(i, header->orientation()).toString();
            }
        } else if (const auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            // Font names and file names are the user's data, not the dialog's words.
            if (view->model() != nullptr && !dataViews.contains(view)) {
                // Reads the first column of the rows directly below the view's root; further
                // columns and nested rows are not visited.
                for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                    texts << view->model()->index(row, 0, view->rootIndex()).data().toString();
            }
        }
    }
    // Only texts with content stay, so the number of texts checked in noEnglishWord() means
    // something.
    texts.removeAll(QString());
    return texts;
}

// The text must match exactly, access-key mark included, as in "&Farba...".
QPushButton* buttonWithText(const QWidget* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    // Ends the whole test program: callers use the result at once, without testing for null.
    // qFatal() does not return, so no value is needed here.
    qFatal("no button %s", qPrintable(text));
}

// One message of the catalogue. The first three members are the key of a translation and stay as
// bytes, because translate() takes them as C strings.
struct CatalogueEntry {
    QByteArray context;
    QByteArray source;
    QByteArray comment;
    QString translation;
};

// Reads the program's translation source as XML in one pass. An unreadable or malformed file ends
// the program, so callers never work with half a catalogue.
QList<CatalogueEntry> readCatalogue() {
    QFile ts(QStringLiteral(ZUMETRA_SLOVAK_TS));
    if (!ts.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", ZUMETRA_SLOVAK_TS);
    QXmlStreamReader xml(&ts);
    QList<CatalogueEntry> entries;
    // One object is filled again for each message. The context is read once and stays for all the
    // messages that follow it.
    CatalogueEntry entry;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            entry.context = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("message")) {
            // Cleared for each message, or one without a comment would inherit the comment of the
            // message before it.
            entry.source.clear();
            entry.comment.clear();
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("comment")) {
            entry.comment = xml.readElementText().toUtf8();
        } else if (xml.name() == QLatin1String("translation")) {
            // The translation completes the entry, so source and comment have to come before it in
            // the file.
            entry.translation = xml.readElementText();
            entries << entry;
        }
    }
    // Reading also stops at an error. Elements nested in a translation, as plural forms are, count
    // as one, because readElementText() accepts only text.
    if (xml.hasError())
        qFatal("%s", qPrintable(xml.errorString()));
    return entries;
}

} // namespace

// Most tests here open real modal dialogs, which block the caller. Each one therefore sets a
// watcher before opening, and the watcher reads the dialog and closes it so that the blocked call
// can return.
class SlovakDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noEnglishWord_data();
    void noEnglishWord();
    void existingFileQuestion();
    void printerMessages_data();
    void printerMessages();
    void catalogueOnlyFillsGaps();
    void catalogueHoldsOnlyQtsTexts();

private:
    // Serves as the working folder during the tests and is removed along with the test object.
    QTemporaryDir dir_;
};

void SlovakDialogsTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // The file dialogs open on the working folder: an empty one shows no file names.
    QVERIFY(QDir::setCurrent(dir_.path()));
}

// The names are compared in noEnglishWord(), where each picks the way its dialog is opened. The
// last branch takes any name not matched before, so a new row needs a branch of its own.
void SlovakDialogsTest::noEnglishWord_data() {
    QTest::addColumn<QString>("dialog");
    QTest::newRow("print") << "print";
    QTest::newRow("print properties") << "print properties";
    QTest::newRow("print setup") << "print setup";
    QTest::newRow("page setup") << "page setup";
    QTest::newRow("font") << "font";
    QTest::newRow("colour") << "colour";
    QTest::newRow("save file") << "save file";
    QTest::newRow("open file") << "open file";
}

void SlovakDialogsTest::noEnglishWord() {
    QFETCH(QString, dialog);
    QWidget window;
    // The window owns the text and the printing object and deletes them when the test returns.
    auto* log = new QPlainTextEdit(QStringLiteral("1  meter = 100 centimeter\n"), &window);
    QtUserMessages messages(&window);
    auto* printing = new LogPrinting(log, &messages, &window);
    QStringList texts;
    // Tells a dialog that never appeared from one without English words; both would leave nothing
    // to complain about.
    bool seen = false;
    const auto collect = [&texts, &seen](QWidget* shown, const QList<const QWidget*>& data = {}) {
        texts = textsOf(shown, data);
        seen = true;
    };

    std::unique_ptr<QTimer> watch;
    // For a dialog opened from within another: the callback of the outer one sets it.
    std::unique_ptr<QTimer> inner;
    if (dialog == "print") {
        watch = whenModal<QPrintDialog>([&](QPrintDialog* shown) {
            collect(shown);
            shown->reject();
        });
        // Blocks until the callback has rejected the dialog.
        printing->print();
    } else if (dialog == "print properties" || dialog == "page setup") {
        // The printer's properties are the page setup inside the print dialog.
        watch = whenModal<QDialog>([&](QDialog* shown) {
            collect(shown);
            shown->reject();
        });
        if (dialog == "page setup") {
            // Opened directly, with the program's own printer, and not through the print dialog.
            QPageSetupDialog setup(printing->printer(), &window);
            setup.exec();
        } else {
            auto outer = whenModal<QPrintDialog>([&](QPrintDialog* shown) {
                auto* properties = shown->findChild<QAbstractButton*>(QStringLiteral("properties"));
                // With the button missing or disabled no dialog opens, seen stays false and the
                // row fails below.
                if (properties != nullptr && properties->isEnabled()) {
                    // Started just before the click, so the next modal dialog it meets is the one
                    // with the properties.
                    watch->start();
                    // Returns only after the properties have been read and rejected; then the
                    // print dialog itself is closed.
                    properties->click();
                }
                shown->reject();
            });
            // A print dialog is a QDialog too, so a running watch could take it for the
            // properties. No event is handled between creating the watch and this line, so it has
            // not fired yet.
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
            // All lists of the font dialog are passed as data, so their entries are skipped, while
            // labels, buttons and boxes are still read.
            QList<const QWidget*> data;
            for (const QAbstractItemView* view : shown->findChildren<QAbstractItemView*>())
                data << view;
            collect(shown, data);
            shown->reject();
        });
        printing->chooseFont();
    } else if (dialog == "colour") {
        // Two dialogs deep: the font dialog is caught first, and its colour button opens the
        // second, which needs a watcher before the click.
        watch = whenModal<QFontDialog>([&](QFontDialog* fonts) {
            inner = whenModal<QColorDialog>([&](QColorDialog* shown) {
                // The pointer's position and how to stop show only while a colour is picked.
                buttonWithText(shown, QColorDialog::tr("&Pick Screen Color"))->click();
                // Read while picking is under way; the Escape that follows ends the picking, and
                // reject() then closes the dialog.
                collect(shown);
                QTest::keyClick(shown, Qt::Key_Escape);
                shown->reject();
            });
            buttonWithText(fonts, QStringLiteral("&Farba..."))->click();
            fonts->reject();
        });
        printing->chooseFont();
        // "ESC" appears only in the text shown while picking, so this proves that the texts were
        // read at the right moment.
        QVERIFY(texts.join(QLatin1Char(' ')).contains(QLatin1String("ESC")));
    } else {
        watch = whenModal<QFileDialog>([&](QFileDialog* shown) {
            collect(shown);
            shown->reject();
        });
        // The suggested name lands in an input field, of which textsOf() reads only the
        // placeholder, so it is not searched for English words.
        if (dialog == "save file")
            messages.chooseSaveFile(QStringLiteral("vysledky.txt"));
        else
            messages.chooseOpenFile({});
    }

    QVERIFY(seen);
    // A dialog read too early or found empty would otherwise pass with nothing to search.
    QVERIFY(texts.size() > 5);
    QStringList english;
    // Whole texts are gathered, not the single words, so that a failure shows where each word
    // stands.
    for (const QString& text : texts) {
        if (!englishWordsIn(text).isEmpty())
            english << text;
    }
    english.removeDuplicates();
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | "))));
}

// Printing to a PDF file that exists asks first; Qt takes the buttons from the platform theme.
void SlovakDialogsTest::existingFileQuestion() {
    // Apart from the working folder, which the file dialogs show.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString pdf = elsewhere.filePath(QStringLiteral("vysledky.pdf"));
    // Known contents, so that overwriting can be noticed at the end.
    QVERIFY(writeBytes(pdf, "ours"));
    QWidget window;
    auto* log = new QPlainTextEdit(QStringLiteral("1  meter = 100 centimeter\n"), &window);
    QtUserMessages messages(&window);
    auto* printing = new LogPrinting(log, &messages, &window);
    // With a file name ending in .pdf, QPrinter writes a PDF file and needs no real printer.
    printing->printer()->setOutputFileName(pdf);

    QStringList texts;
    QStringList buttons;
    QString defaultButton;
    bool stillOpen = false;
    std::unique_ptr<QTimer> question;
    auto watch = whenModal<QPrintDialog>([&](QPrintDialog* shown) {
        // Set before OK is clicked, because the question opens inside that click and blocks it
        // until it is answered.
        question = whenModal<QMessageBox>([&](QMessageBox* box) {
            texts = textsOf(box, {});
            for (const QAbstractButton* button : box->buttons())
                buttons << button->text();
            defaultButton = box->defaultButton()->text();
            // Answering No must leave the file alone and lead back to the print dialog.
            box->button(QMessageBox::No)->click();
        });
        shown->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        // Noted before reject(), which hides the dialog in any case.
        stillOpen = shown->isVisible();
        shown->reject();
    });
    printing->print();

    QVERIFY(texts.contains(pdf + QString::fromUtf8(" už existuje.\nMá sa prepísať?")));
    for (const QString& text : texts)
        QVERIFY2(englishWordsIn(text).isEmpty(), qPrintable(text));
    // The order of the buttons depends on the platform, so they are sorted. The mark "&" sorts
    // before "Á", which puts "&Nie" first.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Nie"), QString::fromUtf8("Án&o")}));
    QCOMPARE(defaultButton, QStringLiteral("&Nie"));
    QVERIFY(stillOpen);
    // The file still holds what was written above, so nothing was printed over it.
    QCOMPARE(readBytes(pdf), QByteArray("ours"));
}

// Qt shows these only for a real printer whose settings clash, which no test machine has.
void SlovakDialogsTest::printerMessages_data() {
    // A translation is found by context and exact source text, so these strings must match Qt's to
    // the last character, line breaks included.
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("source");

    const QByteArray dialog = "QPrintDialog";
    const QByteArray properties = "QPrintPropertiesDialog";
    QTest::newRow("invalid pages title") << dialog << QByteArray("Invalid Pages Definition");
    QTest::newRow("invalid pages")
        << dialog
        << QByteArray("%1 does not follow the correct syntax. Please use ',' to separate ranges "
                      "and pages, '-' to define ranges and make sure ranges do not intersect "
                      "with each other.");
    QTest::newRow("pages per sheet and page set")
        << dialog
        << QByteArray("Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\n"
                      "Please turn one of those options off.");
    QTest::newRow("duplex title") << dialog << QByteArray("Duplex Settings Conflicts");
    QTest::newRow("duplex")
        << dialog << QByteArray("There are conflicts in duplex settings. Do you want to fix them?");
    QTest::newRow("page setup title") << properties << QByteArray("Page Setup Conflicts");
    QTest::newRow("page setup")
        << properties
        << QByteArray("There are conflicts in page setup options. Do you want to fix them?");
    QTest::newRow("advanced title") << properties << QByteArray("Advanced Option Conflicts");
    QTest::newRow("advanced")
        << properties
        << QByteArray("There are conflicts in some advanced options. Do you want to fix them?");
    QTest::newRow("properties label")
        << QByteArray("QPrintPropertiesWidget")
        << QByteArray("There are conflicts in some options. Please fix them.");
}

void SlovakDialogsTest::printerMessages() {
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, source);

    const QString shown = QCoreApplication::translate(context, source);
    // translate() returns the source text when it finds no translation, so equality means a gap.
    QVERIFY(shown != QString::fromUtf8(source));
    QVERIFY2(englishWordsIn(shown).isEmpty(), qPrintable(shown));
    // The place holder must be kept where the source has one, or the value put in later would be
    // lost, and must not appear where it has none.
    QCOMPARE(shown.contains(QLatin1String("%1")), source.contains("%1"));
}

// Every text of our catalogue is shown as we translate it, and Qt's catalogue lacks each one,
// so ours never hides a translation of Qt's.
void SlovakDialogsTest::catalogueOnlyFillsGaps() {
    // Loaded on its own and not installed, so it answers for Qt's catalogue alone.
    QTranslator qt;
    QVERIFY(qt.load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                    QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    const QList<CatalogueEntry> entries = readCatalogue();
    // An empty catalogue would pass the loop without a single check.
    QVERIFY(!entries.isEmpty());
    for (const CatalogueEntry& entry : entries) {
        // A message without a comment is looked up with a null pointer, the way a tr() call
        // without one does it.
        const char* disambiguation = entry.comment.isEmpty() ? nullptr : entry.comment.constData();
        // Unlike QCoreApplication::translate(), a single translator returns an empty result for a
        // text it does not know.
        QVERIFY2(qt.translate(entry.context, entry.source, disambiguation).isEmpty(),
                 entry.context + " / " + entry.source);
        // This goes through the translators installed in the application, so it also shows that
        // our catalogue is loaded and that its entry wins.
        QCOMPARE(QCoreApplication::translate(entry.context, entry.source, disambiguation),
                 entry.translation);
    }
}

// A source text Qt never asks for, misspelt or gone in this Qt, would be translated in vain:
// each context and source must be a string inside Qt's libraries.
void SlovakDialogsTest::catalogueHoldsOnlyQtsTexts() {
    // The raw bytes of the three libraries joined, so one search covers them all.
    QByteArray libraries;
    for (const char* name : {"libQt6Gui.so.6", "libQt6Widgets.so.6", "libQt6PrintSupport.so.6"}) {
        const QByteArray bytes =
            readBytes(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + '/' + QLatin1String(name));
        // A file that is missing or cannot be read in full fails here by name, instead of making
        // every text below look unknown.
        QVERIFY2(bytes.size() > 100000, name);
        libraries += bytes;
    }
    for (const CatalogueEntry& entry : readCatalogue()) {
        // The zero bytes on both sides demand a complete C string: "QPrintDialog" is not satisfied
        // by a longer name that only contains it.
        QVERIFY2(libraries.contains('\0' + entry.context + '\0'), entry.context.constData());
        // Only the end is marked here, so the text may also be the tail of a longer string in the
        // library.
        QVERIFY2(libraries.contains(entry.source + '\0'),
                 (entry.context + " / " + entry.source).constData());
    }
}

int main(int argc, char** argv) {
    // Created before the test runs, since its translations are what the dialogs and translate()
    // calls above depend on.
    Application app(argc, argv);
    SlovakDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SlovakDialogsTest.moc"
