// SPDX-License-Identifier: MIT
// Prints the log into PDF files and reads the layout back with poppler's tools, so the checks
// see what lands on paper rather than what the printing code meant to draw.
#include "app/Application.h"
#include "shell/look/ClassicFont.h"
#include "shell/printing/LogPrinting.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>

using zumetra::LogPrinting;

using zumetra::testing::whenModal;

namespace {

// The layout's own numbers: the gap under a line and the tab grid.
constexpr qreal lineGapRatio = 0.1;
constexpr int tabColumns = 8;

// One word as pdftotext places it. The page is a zero-based index into PdfLayout::pages.
struct Word {
    int page;
    QRectF box; // points, from the top left of the sheet
    QString text;
};

// The words of the whole document stand in one list, in the order pdftotext writes them, so
// front() and back() are the first and the last word of the print.
struct PdfLayout {
    QList<QSizeF> pages;
    QList<Word> words;
};

struct PdfFont {
    QString name;
    bool embedded;
};

// Returns only what the program writes to standard output. Its exit code and error output are not
// looked at, so a tool that fails shows up in the callers as missing pages, words or fonts.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // -1 waits without a time limit, in place of QProcess's default of 30 seconds.
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Walks the XHTML that pdftotext -bbox writes and keeps its page and word elements, whose
// coordinates are already in points. Output that cannot be parsed ends the loop, with whatever was
// collected until then.
PdfLayout layoutOf(const QString& pdf) {
    PdfLayout layout;
    QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const auto number = [&a](const char* name) { return a.value(name).toDouble(); };
        // A page element opens before its words, so the last page appended is the one a word
        // belongs to: with two pages read, the index is 1. The braced list is evaluated left to
        // right, so the box is taken before readElementText() moves the reader on to the word's
        // end tag.
        if (xml.name() == QLatin1String("page"))
            layout.pages.append(QSizeF(number("width"), number("height")));
        else if (xml.name() == QLatin1String("word"))
            layout.words.append({int(layout.pages.size()) - 1,
                                 QRectF(QPointF(number("xMin"), number("yMin")),
                                        QPointF(number("xMax"), number("yMax"))),
                                 xml.readElementText()});
    }
    return layout;
}

// The non-blank lines of each page as pdftotext lays them out.
QList<QStringList> pagesOf(const QString& pdf) {
    // Each page ends in a form feed, so two pages split into three pieces: "one\ftwo\f" gives
    // "one", "two" and an empty rest. Empty output gives just the empty rest, and so no pages at
    // all.
    QStringList chunks =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"}).split('\f');
    chunks.removeLast(); // after the last page's form feed
    QList<QStringList> pages;
    // Trimming takes away the indent that -layout adds for the margin. A page without text still
    // gets its own, empty, list, so blank pages are counted.
    for (const QString& chunk : chunks) {
        QStringList lines;
        for (const QString& line : chunk.split('\n'))
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        pages.append(lines);
    }
    return pages;
}

// Reads the table pdffonts prints, one row for each font in the PDF.
QList<PdfFont> fontsOf(const QString& pdf) {
    QList<PdfFont> fonts;
    QStringList rows = run(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts);
    // The first two rows are the column titles and the dashes under them.
    for (const QString& row : rows.mid(2)) {
        const QStringList cells = row.split(' ', Qt::SkipEmptyParts);
        // A subset's name carries a six-letter tag and "+" before the face's name.
        QString name = cells.front();
        // "ABCDEF+DejaVuSerif" has its "+" at index 6, and removing seven characters leaves
        // "DejaVuSerif". The size check keeps the index in range for short names.
        if (name.size() > 7 && name[6] == '+')
            name.remove(0, 7);
        // Counted from the end because a font's type may itself hold a blank, as "CID TrueType"
        // does. The last five cells are emb, sub, uni and the two numbers of the object ID, so the
        // fifth from the end tells whether the font is embedded.
        fonts.append({name, cells[cells.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}

// The darkest pixel of the first page: the full colour of the ink, unblended with the paper.
QColor darkestInk(const QString& pdf, const QString& prefix) {
    // With -singlefile the picture is named prefix.png, without a page number, which is the name
    // loaded below.
    run(QStringLiteral("pdftoppm"),
        {"-r", "150", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, prefix});
    const QImage image(prefix + ".png");
    // Starting from white means that a blank page, or a picture that did not load and so has no
    // pixels, gives white, which fails a check for black or red ink.
    QColor darkest = Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest.rgb()))
                darkest = image.pixelColor(x, y);
    return darkest;
}

// A printer for an A4 PDF. The tests keep it after printing, because its page rectangle and
// resolution are what they compare the PDF with.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// A point is 1/72 inch and the resolution is in pixels per inch: at 1200 dpi, 600 pixels are 36
// points.
qreal toPoints(qreal pixels, const QPrinter& printer) {
    return pixels * 72.0 / printer.resolution();
}

// The results log's font as the main window starts with it in the program.
QFont startLogFont() {
    // Has to come before the window is built, so that the window starts with this font. The
    // setting belongs to the application and stays in force after this function returns.
    QApplication::setFont(zumetra::classicFont());
    const zumetra::MainWindow window;
    return window.logEditor()->font();
}

// A log with its printing, as the main window holds them.
struct PrintWindow {
    // Declared first, since the initialisers below take its address. It owns the log, which is
    // deleted with it.
    QWidget window;
    zumetra::testing::FakeUserMessages messages;
    QPlainTextEdit* log = new QPlainTextEdit(&window);
    // Errors go to the fake messages above, where a test can read them instead of facing a message
    // box.
    LogPrinting* printing = new LogPrinting(log, &messages, &window);

    PrintWindow(const QString& text, const QFont& font) {
        log->setFont(font);
        log->setPlainText(text);
    }
};

} // namespace

// Qt Test runs initTestCase() first and then the other slots in the order declared, each once for
// every row of the slot of the same name ending in _data. Most tests fill a PrintWindow, print it
// into a PDF in the shared folder and compare what poppler reads back with the text, the font
// metrics and the printer's page rectangle.
class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void twoLinesAtTopLeft_data();
    void twoLinesAtTopLeft();
    void startLogFontIsEmbedded();
    void longLineContinues_data();
    void longLineContinues();
    void pagesBreakTwoLinesAboveBottom_data();
    void pagesBreakTwoLinesAboveBottom();
    void tabsLandOnEightColumnGrid_data();
    void tabsLandOnEightColumnGrid();
    void emptyLogPrintsEmptyJob_data();
    void emptyLogPrintsEmptyJob();
    void fontDialogOkKeepsLogFont_data();
    void fontDialogOkKeepsLogFont();
    void fontDialogSetsFontAndColour_data();
    void fontDialogSetsFontAndColour();
    void printDialog_data();
    void printDialog();
    void pageSetupHoldsForLaterPrints_data();
    void pageSetupHoldsForLaterPrints();
    void failuresReachErrorReport_data();
    void failuresReachErrorReport();

private:
    // Most callers pass the row's tag, so tags serve as file names: they must not hold a slash,
    // and two rows with the same tag would write to the same file.
    QString pdfPath(const QString& name) const { return dir_.filePath(name + ".pdf"); }

    // The folder is removed with its PDFs when the test object is destroyed.
    QTemporaryDir dir_;
};

// A skip or a failure here keeps all the other tests from running, so a system without poppler
// reports them skipped rather than failed.
void PrintingTest::initTestCase() {
    for (const char* tool : {"pdftotext", "pdffonts", "pdftoppm"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 (poppler-utils) is missing").arg(tool)));
    QVERIFY(dir_.isValid());
    // addApplicationFont() returns -1 on failure. Without this face Qt would quietly substitute
    // another for "MS Sans Serif", and the rows that name it would test the wrong font.
    QVERIFY(QFontDatabase::addApplicationFont("/usr/share/wine/fonts/ms_sans_serif.ttf") >= 0);
}

void PrintingTest::twoLinesAtTopLeft_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("pdfFont"); // empty: any embedded outline face

    QTest::newRow("serif 10 pt") << QFont("DejaVu Serif", 10) << "DejaVuSerif";
    QTest::newRow("bold sans 9 pt") << QFont("DejaVu Sans", 9, QFont::Bold) << "DejaVuSans-Bold";
    QTest::newRow("bitmap-only MS Sans Serif 8 pt") << QFont("MS Sans Serif", 8) << "";
    QFont pixels("MS Sans Serif");
    // A font sized in pixels has no point size: pointSizeF() returns -1, and the test works out
    // the size from the pixels instead.
    pixels.setPixelSize(11);
    QTest::newRow("MS Sans Serif -11 px") << pixels << "";
}

// Checks the text, the embedded font, the place of both lines and the distance between them, all
// from the finished PDF.
void PrintingTest::twoLinesAtTopLeft() {
    QFETCH(QFont, font);
    QFETCH(QString, pdfFont);
    const QStringList lines = {
        QString::fromUtf8("10 kilometer štvorcový = 3.861022 míľa štvorcová"),
        QString::fromUtf8("5 stopa = 1.524 meter")};
    PrintWindow w(lines.join('\n') + '\n', font);
    const QString pdf = pdfPath(QTest::currentDataTag());
    auto printer = pdfPrinter(pdf);
    QVERIFY(w.printing->printTo(*printer));

    QCOMPARE(pagesOf(pdf), QList<QStringList>{lines});
    const QList<PdfFont> fonts = fontsOf(pdf);
    // A single font also means that no accented letter was taken from a fallback face.
    QCOMPARE(fonts.size(), 1);
    QVERIFY(fonts[0].embedded);
    if (!pdfFont.isEmpty())
        QCOMPARE(fonts[0].name, pdfFont);

    const PdfLayout layout = layoutOf(pdf);
    // The rectangle is measured from the corner of the sheet, margins included, and so are
    // pdftotext's boxes. That lets the two be compared directly.
    const QRectF area = printer->pageRect(QPrinter::Point);
    const Word first = layout.words.front();
    // The second line starts with the word "5". The first line holds no such word, as whole words
    // are compared and not digits.
    const auto second = std::find_if(layout.words.begin(), layout.words.end(),
                                     [](const Word& w) { return w.text == "5"; });
    QVERIFY(second != layout.words.end());
    QVERIFY(std::abs(first.box.left() - area.left()) < 0.1);
    QVERIFY(std::abs(first.box.top() - area.top()) < 0.1);
    QVERIFY(std::abs(second->box.left() - area.left()) < 0.1);
    // The face's size survives the trip to paper: a text box of 1.0 to 1.4 em.
    const qreal points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    const qreal height = first.box.height();
    // For the 10 point row the box must be higher than 10 and lower than 14 points. For 11 pixels
    // the size is 11 * 0.75 = 8.25 points, at 96 pixels to the inch.
    QVERIFY2(height > points && height < 1.4 * points, qPrintable(QString::number(height)));
    // From the top of one line to the top of the next is the text's height plus a tenth of it: 12
    // points of height give a pitch of 13.2.
    const qreal pitch = second->box.top() - first.box.top();
    QVERIFY2(std::abs(pitch - height * (1 + lineGapRatio)) < 0.05,
             qPrintable(QString::number(pitch)));
}

// The paper shows the face the log shows, not a substitute.
void PrintingTest::startLogFontIsEmbedded() {
    const QStringList lines = {QString::fromUtf8("1 kilogram na meter kubický = 0.001 gram na "
                                                 "centimeter kubický"),
                               QString::fromUtf8("Vypočítať: 10 mm = 1 cm")};
    PrintWindow w(lines.join('\n'), startLogFont());
    const QString pdf = pdfPath(QTest::currentTestFunction());
    auto printer = pdfPrinter(pdf);
    QVERIFY(w.printing->printTo(*printer));

    QCOMPARE(pagesOf(pdf), QList<QStringList>{lines});
    const QList<PdfFont> fonts = fontsOf(pdf);
    QCOMPARE(fonts.size(), 1);
    // The PDF and the screen name the same face differently: WineTahoma in the PDF, Tahoma as the
    // family QFontInfo resolves for the log. Both names are pinned, so a substitute on either side
    // fails.
    QCOMPARE(fonts[0].name, QString("WineTahoma"));
    QVERIFY(fonts[0].embedded);
    QCOMPARE(QFontInfo(w.log->font()).family(), QString("Tahoma"));
}

// None of the long lines holds a blank, so there is no word boundary to break at and the break
// must fall between two characters.
void PrintingTest::longLineContinues_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("line");

    QTest::newRow("fixed pitch digits")
        << QFont("DejaVu Sans Mono", 10) << QString("0123456789").repeated(30);
    QTest::newRow("proportional Slovak letters")
        << QFont("DejaVu Serif", 11) << QString::fromUtf8("ŽltučkýkôňúpelďábelskéÓdy").repeated(12);
    QTest::newRow("wider than three lines, after a short one")
        << QFont("DejaVu Sans", 14) << QString::fromUtf8("míľaštvorcová").repeated(25);
}

void PrintingTest::longLineContinues() {
    QFETCH(QFont, font);
    QFETCH(QString, line);
    // The short lines before and after show that the pieces stay between their neighbours and that
    // the text after a long line starts on a line of its own.
    PrintWindow w("kratky\n" + line + "\nkoniec", font);
    const QString pdf = pdfPath(QTest::currentDataTag());
    auto printer = pdfPrinter(pdf);
    QVERIFY(w.printing->printTo(*printer));

    const QList<QStringList> pages = pagesOf(pdf);
    QCOMPARE(pages.size(), 1);
    QStringList printed = pages[0];
    QCOMPARE(printed.takeFirst(), QString("kratky"));
    QCOMPARE(printed.takeLast(), QString("koniec"));
    QVERIFY(printed.size() >= 2);
    // Joined with nothing in between, the pieces must give the line back: no character lost or
    // doubled at a break, and no hyphen added.
    QCOMPARE(printed.join(QString()), line);
    // Each piece is as long as the printable width allows: one more character would not fit.
    const QFontMetricsF metrics(font, printer.get());
    // In device pixels, the same unit as the metrics, which were made for this printer and not for
    // the screen.
    const qreal width = printer->pageRect(QPrinter::DevicePixel).width();
    // Index in the line of the first character after the current piece. If the first piece has 80
    // characters, line[80] opens the second, and adding it to the first must exceed the width.
    qsizetype at = 0;
    // The last piece is left out: it is only the remainder, and no character follows it to try.
    for (qsizetype i = 0; i + 1 < printed.size(); ++i) {
        at += printed[i].size();
        QVERIFY2(metrics.horizontalAdvance(printed[i]) <= width, qPrintable(printed[i]));
        QVERIFY2(metrics.horizontalAdvance(printed[i] + line[at]) > width, qPrintable(printed[i]));
    }
}

void PrintingTest::pagesBreakTwoLinesAboveBottom_data() {
    QTest::addColumn<int>("emptyEvery"); // every n-th line is empty; 0: none
    QTest::addColumn<int>("fullPages");
    QTest::addColumn<int>("linesAfter");

    // With no lines after the two full pages, as in the second row, the log ends on the very line
    // that fills page two.
    QTest::newRow("three pages of results") << 0 << 2 << 30;
    QTest::newRow("ends exactly at a page break: no blank page") << 0 << 2 << 0;
    QTest::newRow("empty lines are only as high as the font") << 3 << 2 << 5;
}

// Builds the log and the expected pages together: lines are added and measured by the rule until
// the wanted number of pages is full, then linesAfter more. The same text is then printed and
// compared page by page.
void PrintingTest::pagesBreakTwoLinesAboveBottom() {
    QFETCH(int, emptyEvery);
    QFETCH(int, fullPages);
    QFETCH(int, linesAfter);
    const QFont font("DejaVu Sans", 10);
    const QString pdf = pdfPath(QTest::currentDataTag());
    auto printer = pdfPrinter(pdf);

    // The rule itself: a line is its text's height plus the gap, an empty one the font's
    // height; a line end leaving less than two such lines above the bottom starts a page.
    const QFontMetricsF metrics(font, printer.get());
    const qreal bottom = printer->pageRect(QPrinter::DevicePixel).height();
    QStringList lines;
    // Starts with one empty page, so that last() is valid for the first line.
    QList<QStringList> expected(1);
    qreal y = 0;
    // The number of pages already full, which is also the zero-based index of the page being
    // filled.
    int page = 0;
    int after = 0;
    // The lines after the full pages must fit on one page: `after` only grows while page equals
    // fullPages, so a further page break would keep the loop from ending.
    for (int i = 1; page < fullPages || after < linesAfter; ++i) {
        if (page == fullPages)
            ++after;
        const bool empty = emptyEvery > 0 && i % emptyEvery == 0;
        lines.append(empty ? QString() : QStringLiteral("Riadok %1").arg(i));
        // Empty lines go into the log but not into the expectation, because pagesOf() drops blank
        // lines. They still count through the height they take up.
        if (!empty)
            expected.last().append(lines.last());
        const qreal height = empty ? metrics.height() : metrics.height() * (1 + lineGapRatio);
        y += height;
        // With a font height of 100 a text line takes 110. On a page 1000 high, seven lines leave
        // 230, which is enough for two more; the eighth leaves 120, less than 220, so the ninth
        // starts a new page. After an empty line the limit is 200, twice that line's own height.
        if (bottom - y < 2 * height) {
            y = 0;
            ++page;
            // When the log ends exactly at the last break, no further page is expected.
            if (page < fullPages || linesAfter > 0)
                expected.append(QStringList());
        }
    }
    // Joined without a final line end, which would add one more empty line after the last break
    // and change the case tested.
    PrintWindow w(lines.join('\n'), font);
    QVERIFY(w.printing->printTo(*printer));

    const QList<QStringList> pages = pagesOf(pdf);
    QCOMPARE(pages.size(), fullPages + (linesAfter > 0 ? 1 : 0));
    QCOMPARE(pages, expected);
}

void PrintingTest::tabsLandOnEightColumnGrid_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column"); // of the text after the last tab, in average widths

    const QFont mono("DejaVu Sans Mono", 10);
    // A tab moves on to the next multiple of eight columns, even from a stop: one character goes
    // to 8, while eight characters already stand at 8 and so go to 16.
    QTest::newRow("one character then a tab") << mono << "a\tb" << 8;
    QTest::newRow("a tab right on a stop goes to the next") << mono << "abcdefgh\tc" << 16;
    QTest::newRow("just past a stop") << mono << "abcdefghi\td" << 16;
    QTest::newRow("two tabs at the start") << mono << "\t\tx" << 16;
    // Here the digits are not one column wide each, so the grid must come from the face's average
    // width and not from counting characters: "12" ends before stop 8 and "345" before stop 16.
    QTest::newRow("proportional face") << QFont("DejaVu Serif", 10) << "12\t345\t6" << 16;
}

void PrintingTest::tabsLandOnEightColumnGrid() {
    QFETCH(QFont, font);
    QFETCH(QString, line);
    QFETCH(int, column);
    PrintWindow w(line, font);
    const QString pdf = pdfPath(QTest::currentDataTag());
    auto printer = pdfPrinter(pdf);
    QVERIFY(w.printing->printTo(*printer));

    const PdfLayout layout = layoutOf(pdf);
    // The column is turned into printer pixels by the average character width, then into points,
    // and counted from the left edge of the printable area.
    const qreal expected =
        printer->pageRect(QPrinter::Point).left() +
        toPoints(column * QFontMetricsF(font, printer.get()).averageCharWidth(), *printer);
    const Word last = layout.words.back();
    // Makes sure the word measured is the one after the last tab.
    QCOMPARE(last.text, line.section('\t', -1));
    QVERIFY2(std::abs(last.box.left() - expected) < 0.05,
             qPrintable(QString("%1 instead of %2").arg(last.box.left()).arg(expected)));
}

void PrintingTest::emptyLogPrintsEmptyJob_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("all text deleted") << "";
    QTest::newRow("only line ends") << "\n\n";
    QTest::newRow("only blanks and a tab") << "   \t \n";
}

// Printing a log without visible text succeeds and gives one blank page, rather than an error or
// no page.
void PrintingTest::emptyLogPrintsEmptyJob() {
    QFETCH(QString, text);
    PrintWindow w(text, QFont("DejaVu Sans", 10));
    const QString pdf = pdfPath(QTest::currentDataTag());
    auto printer = pdfPrinter(pdf);
    QVERIFY(w.printing->printTo(*printer));

    // A list holding one empty list: one page with no lines. An empty outer list would mean that
    // there was no page.
    QCOMPARE(pagesOf(pdf), QList<QStringList>{QStringList()});
    QCOMPARE(layoutOf(pdf).words.size(), 0);
}

void PrintingTest::fontDialogOkKeepsLogFont_data() {
    QTest::addColumn<QFont>("font");

    QTest::newRow("regular") << QFont("DejaVu Sans", 10);
    QTest::newRow("bold") << QFont("DejaVu Serif", 12, QFont::Bold);
    QTest::newRow("italic") << QFont("DejaVu Sans Mono", 9, QFont::Normal, true);
    QTest::newRow("the log's font at start") << startLogFont();
}

// Opens the font dialog and accepts it untouched. Both the font asked for (QFont) and the face it
// resolves to (QFontInfo) must stay as they were.
void PrintingTest::fontDialogOkKeepsLogFont() {
    QFETCH(QFont, font);
    PrintWindow w("1 meter = 100 centimeter\n", font);
    // Read back from the log rather than taken from the row, so the comparison is with what the
    // widget really held before the dialog.
    const QFont set = w.log->font();
    const QFontInfo before(set);

    QString shownFamily;
    QString shownSize;
    // Set up before chooseFont() is called, because the dialog has to be answered while that call
    // is still running.
    auto watch = whenModal<QFontDialog>([&](QFontDialog* dialog) {
        // The dialog's edits, top to bottom: face, style, size.
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        shownFamily = edits.value(0)->text();
        shownSize = edits.value(2)->text();
        dialog->accept();
    });
    w.printing->chooseFont();

    // The dialog must show the resolved family and size, the ones the user sees in the log, even
    // where the requested font names something else.
    QCOMPARE(shownFamily, before.family());
    QCOMPARE(shownSize, QString::number(before.pointSize()));
    const QFont kept = w.log->font();
    QCOMPARE(kept.family(), set.family());
    QCOMPARE(kept.pointSizeF(), set.pointSizeF());
    QCOMPARE(kept.pixelSize(), set.pixelSize());
    QCOMPARE(kept.weight(), set.weight());
    QCOMPARE(kept.italic(), set.italic());
    const QFontInfo after(kept);
    QCOMPARE(after.family(), before.family());
    QCOMPARE(after.styleName(), before.styleName());
    QCOMPARE(after.pointSize(), before.pointSize());
    QCOMPARE(after.weight(), before.weight());
    QCOMPARE(after.italic(), before.italic());
}

void PrintingTest::fontDialogSetsFontAndColour_data() {
    QTest::addColumn<bool>("acceptColour");
    QTest::addColumn<bool>("acceptFont");

    QTest::newRow("OK with a colour") << true << true;
    QTest::newRow("colour cancelled, font OK") << false << true;
    QTest::newRow("colour chosen, font cancelled") << true << false;
}

// The colour is chosen from a button inside the font dialog, so two dialogs are nested and each
// can be cancelled by itself. A colour takes effect only if both are accepted.
void PrintingTest::fontDialogSetsFontAndColour() {
    QFETCH(bool, acceptColour);
    QFETCH(bool, acceptFont);
    const QFont before("DejaVu Sans", 10);
    const QString text = QString::fromUtf8("10 meter = 32.808399 stopa\n1 míľa = 1.609344 km\n");
    PrintWindow w(text, before);
    // The flag is cleared and the spies are attached after the text is set, so they record only
    // what the dialog does.
    w.log->document()->setModified(false);
    QSignalSpy contentsChanged(w.log->document(), &QTextDocument::contentsChanged);
    QSignalSpy textChanged(w.log, &QPlainTextEdit::textChanged);

    const QColor red(220, 0, 0);
    QFont shown;
    // Set at the very end of the handler. A QVERIFY that fails inside the lambda returns from the
    // lambda alone, and a dialog that never opens runs no handler; the check after chooseFont()
    // catches both.
    bool answered = false;
    auto watch = whenModal<QFontDialog>([&](QFontDialog* dialog) {
        shown = dialog->currentFont();
        QFont chosen("DejaVu Serif", 12);
        chosen.setStyleName("Book"); // as picked in the dialog's style list
        dialog->setCurrentFont(chosen);
        // Must be waiting before the click below, which opens the colour dialog.
        auto colourWatch = whenModal<QColorDialog>([&](QColorDialog* colours) {
            colours->setCurrentColor(red);
            acceptColour ? colours->accept() : colours->reject();
        });
        QPushButton* colourButton = nullptr;
        // The button is found by its label, ampersand included, so a change to that text has to be
        // made here too.
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            if (button->text() == QLatin1String("&Farba..."))
                colourButton = qobject_cast<QPushButton*>(button);
        QVERIFY(colourButton);
        colourButton->click();
        acceptFont ? dialog->accept() : dialog->reject();
        answered = true;
    });
    w.printing->chooseFont();
    QVERIFY(answered);

    // The dialog opened with the log's own font selected.
    QCOMPARE(shown.family(), before.family());
    QCOMPARE(shown.pointSize(), before.pointSize());
    const QString family = acceptFont ? "DejaVu Serif" : "DejaVu Sans";
    QCOMPARE(w.log->font().family(), family);
    QCOMPARE(w.log->font().pointSize(), acceptFont ? 12 : 10);
    QCOMPARE(QFontInfo(w.log->font()).family(), family);
    // Red only in the first row; with either dialog cancelled the text stays black.
    const QColor colour = acceptFont && acceptColour ? red : QColor(Qt::black);
    QCOMPARE(w.log->palette().color(QPalette::Text), colour);
    QCOMPARE(w.log->toPlainText(), text);
    // A new font or colour is not an edit: the document stays unmodified and neither signal is
    // sent.
    QVERIFY(!w.log->document()->isModified());
    QCOMPARE(contentsChanged.count(), 0);
    QCOMPARE(textChanged.count(), 0);

    const QString pdf = pdfPath(QTest::currentDataTag());
    auto printer = pdfPrinter(pdf);
    QVERIFY(w.printing->printTo(*printer));
    // The PDF's font name is the family without its blanks: "DejaVu Serif" becomes "DejaVuSerif".
    QCOMPARE(fontsOf(pdf).front().name, QString(family).remove(' '));
    // The height of a printed word shows that the chosen size reached the paper, and not just the
    // chosen face.
    const qreal height = layoutOf(pdf).words.front().box.height();
    QVERIFY2(std::abs(height - toPoints(QFontMetricsF(w.log->font(), printer.get()).height(),
                                        *printer)) < 0.05,
             qPrintable(QString::number(height)));
    // Ink is compared within 40 steps for red and for green. The chosen red of 220 and the black
    // of 0 lie far enough apart that one cannot pass for the other.
    const QColor ink = darkestInk(pdf, dir_.filePath(QTest::currentDataTag()));
    QVERIFY2(std::abs(ink.red() - colour.red()) < 40 && std::abs(ink.green() - colour.green()) < 40,
             qPrintable(ink.name()));
}

void PrintingTest::printDialog_data() {
    QTest::addColumn<bool>("accept");

    QTest::newRow("OK prints") << true;
    QTest::newRow("Cancel prints nothing") << false;
}

void PrintingTest::printDialog() {
    QFETCH(bool, accept);
    PrintWindow w("1 meter = 100 centimeter\n", QFont("DejaVu Sans", 10));
    const QString pdf = pdfPath(QTest::currentDataTag());
    // Set on the printer that LogPrinting keeps, since print() takes no printer as an argument.
    w.printing->printer()->setOutputFileName(pdf);

    // Starts with the failing value, so that the test cannot pass if the dialog never appears. The
    // empty printerChoice works in the same way.
    bool offeredRange = true;
    QString printerChoice;
    QString printerDescription;
    auto watch = whenModal<QPrintDialog>([&](QPrintDialog* dialog) {
        // A screen reader hears the printer chosen, not only the box's label.
        if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
            printerChoice = printers->currentText();
            printerDescription =
                QAccessible::queryAccessibleInterface(printers)->text(QAccessible::Description);
        }
        offeredRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange) ||
                       dialog->testOption(QAbstractPrintDialog::PrintSelection) ||
                       dialog->testOption(QAbstractPrintDialog::PrintCurrentPage);
        accept ? dialog->accept() : dialog->reject();
    });
    w.printing->print();

    QVERIFY(!offeredRange);
    QVERIFY(!printerChoice.isEmpty());
    QCOMPARE(printerDescription, printerChoice);
    // Cancel must not leave even an empty file behind.
    QCOMPARE(QFile::exists(pdf), accept);
    if (accept)
        QCOMPARE(pagesOf(pdf), QList<QStringList>{{"1 meter = 100 centimeter"}});
    QCOMPARE(w.printing->printer()->outputFileName(), pdf);
}

void PrintingTest::pageSetupHoldsForLaterPrints_data() {
    QTest::addColumn<bool>("acceptProperties");
    QTest::addColumn<bool>("acceptSetup");

    QTest::newRow("landscape chosen") << true << true;
    QTest::newRow("properties cancelled") << false << true;
    QTest::newRow("setup cancelled after landscape") << true << false;
}

// Print setup chooses the printer and, through its properties, paper and orientation; it
// prints nothing, and only its OK keeps what was chosen.
void PrintingTest::pageSetupHoldsForLaterPrints() {
    QFETCH(bool, acceptProperties);
    QFETCH(bool, acceptSetup);
    PrintWindow w("1 meter = 100 centimeter\n", QFont("DejaVu Sans", 10));
    // A known start in portrait, so that a landscape sheet later can only come from the dialogs.
    w.printing->printer()->setPageSize(QPageSize(QPageSize::A4));
    w.printing->printer()->setPageOrientation(QPageLayout::Portrait);
    const QString setupPdf = pdfPath(QStringLiteral("%1 setup").arg(QTest::currentDataTag()));
    w.printing->printer()->setOutputFileName(setupPdf);

    QStringList offered;
    // Answers the dialog that the properties button opens. It is set up first because that dialog
    // appears while the handler of the setup dialog below is still running.
    auto properties = whenModal<QPageSetupDialog>([&](QPageSetupDialog* dialog) {
        dialog->findChild<QRadioButton*>("landscape")->click();
        acceptProperties ? dialog->accept() : dialog->reject();
    });
    // The dialog's class is the printing module's own: known here by its name.
    auto setup = whenModal<QDialog>(
        [&](QDialog* dialog) {
            const auto* printers = dialog->findChild<QComboBox*>("cbPrinter");
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
            // Returns once the properties dialog has been answered; only then is the setup itself
            // accepted or rejected.
            dialog->findChild<QPushButton*>("btVlastnosti")->click();
            acceptSetup ? dialog->accept() : dialog->reject();
        },
        [](QDialog* dialog) { return dialog->inherits("zumetra::PrinterSetupDialog"); });
    w.printing->setUpPrinter();

    // The system's printers in their own order, with the PDF file as the last entry.
    QCOMPARE(offered, QPrinterInfo::availablePrinterNames() << QString::fromUtf8("Súbor PDF"));
    QVERIFY(!QFile::exists(setupPdf));
    QCOMPARE(w.printing->printer()->outputFormat(), QPrinter::PdfFormat);
    // Printing twice shows that the choice lasts beyond the first print. Each round writes a file
    // of its own, so the second cannot be judged by the first one's sheet.
    for (int i = 0; i < 2; ++i) {
        const QString pdf = pdfPath(QStringLiteral("%1 %2").arg(QTest::currentDataTag()).arg(i));
        w.printing->printer()->setOutputFileName(pdf);
        auto print = whenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->accept(); });
        w.printing->print();
        const QSizeF sheet = layoutOf(pdf).pages.front();
        // A4 is about 595 by 842 points upright and 842 by 595 in landscape. The sheet may be
        // wider than high only if both dialogs were accepted.
        QCOMPARE(sheet.width() > sheet.height(), acceptProperties && acceptSetup);
    }
}

void PrintingTest::failuresReachErrorReport_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");

    QTest::newRow("no printer and no file")
        << "" << QString::fromUtf8("Nie je zvolená tlačiareň ani súbor, do ktorého sa má tlačiť");
    // The end of this message is the system's own text for the error, after the program's Slovak
    // sentence.
    QTest::newRow("missing folder")
        << "/nonexistent-zumetra/log.pdf"
        << QString::fromUtf8("Do súboru „/nonexistent-zumetra/log.pdf“ "
                             "sa nedá tlačiť: No such file or directory");
    QTest::newRow("a folder, as the dialog proposes without a name")
        << "/tmp" << QString::fromUtf8("Do súboru „/tmp“ sa nedá tlačiť: Is a directory");
}

// A failed print is told twice over: to the caller in the result and to the user as a single
// message with the same text. The log itself stays as it was.
void PrintingTest::failuresReachErrorReport() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    const QString text = "1 meter = 100 centimeter\n";
    PrintWindow w(text, QFont("DejaVu Sans", 10));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);

    const zumetra::Result<void, QString> printed = w.printing->printTo(printer);
    QVERIFY(!printed);
    QCOMPARE(printed.error(), message);
    QCOMPARE(w.messages.errors, QStringList{message});
    QCOMPARE(w.log->toPlainText(), text);
}

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
