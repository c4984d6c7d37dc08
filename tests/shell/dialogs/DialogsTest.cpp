// SPDX-License-Identifier: MIT
// The three information windows as a user meets them: shown without modality, hidden by their
// buttons, keys and close requests with their state kept, links handed to the desktop, and their
// texts and layout intact in the application's own font.
#include "app/Application.h"
#include "core/Version.h"
#include "shell/ProductSettings.h"
#include "shell/a11y/Hints.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/DialogTexts.h"
#include "shell/dialogs/TextDialog.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QUrl>

using namespace zumetra;

// Stands in for the desktop's mail program and browser.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    // In order of arrival. init() empties the list before each test, so a test can compare it
    // whole with the links it has opened.
    QList<QUrl> urls;

public slots:
    // QDesktopServices finds this slot by the name "open" that init() passes as a string, so a
    // renamed slot would still compile but would no longer receive the links.
    void open(const QUrl& url) { urls.append(url); }
};

// How closing() hides a window: Key sends a key to the named child, Button clicks the named child,
// and CloseRequest calls close() on the window and uses neither child nor key.
enum class CloseBy { Key, Button, CloseRequest };
Q_DECLARE_METATYPE(CloseBy)

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frame_data();
    void frame();
    void showingTwiceKeepsOneAbout();
    void allThreeOpenTogether();
    void closing_data();
    void closing();
    void helpKeepsScrollPosition();
    void centredOnScreenWhenFirstShown();
    void focusStartsOnCloseButton_data();
    void focusStartsOnCloseButton();
    void linkOpensUrl_data();
    void linkOpensUrl();
    void linksByKeys_data();
    void linksByKeys();
    void aboutTextsReachScreenReader();
    void helpTextHolds_data();
    void helpTextHolds();
    void licenceTextHolds();
    void textsAgreeWithLicenceFile();
    void memoShowsText_data();
    void memoShowsText();
    void oneLetterWordsStayWithNext_data();
    void oneLetterWordsStayWithNext();
    void nothingClipped_data();
    void nothingClipped();
    void aboutLabelsFollowAFontChange_data();
    void aboutLabelsFollowAFontChange();

private:
    // Returns null when no living dialog has the name; the dialog stays owned by the test.
    InfoDialog* dialogNamed(const QString& name) const;

    // Guarded, so a dialog that wrongly destroys itself is seen rather than freed twice.
    QPointer<AboutDialog> about_;
    QPointer<TextDialog> help_;
    QPointer<TextDialog> licence_;
    UrlCatcher catcher_;
};

namespace {

// QDesktopServices picks a handler by scheme, so each scheme needs its own entry; a link with a
// scheme not listed here would go to the real desktop.
const QStringList linkSchemes = {QStringLiteral("mailto"), QStringLiteral("http"),
                                 QStringLiteral("https")};

// Searches every top-level widget of the application, not just the dialogs held by the test, so a
// second window made by another showDialog() would be counted too.
QList<QWidget*> visibleTopLevels(const QString& name) {
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible()) {
            found.append(widget);
        }
    }
    return found;
}

// QFontInfo names the font really matched, while QFont::family() would only repeat the one asked
// for. With Tahoma absent and another face substituted, this returns false.
bool usesClassicFont() {
    return QFontInfo(QApplication::font()).family() == QLatin1String("Tahoma");
}

} // namespace

// QTest calls this before each test function and again before each data row, so every row starts
// with three new dialogs that have never been shown and with no URLs caught.
void DialogsTest::init() {
    // The dialogs have no parent, so nothing else deletes them; cleanup() has to.
    about_ = new AboutDialog;
    help_ = new TextDialog(helpWindow);
    licence_ = new TextDialog(licenceWindow);
    catcher_.urls.clear();
    for (const QString& scheme : linkSchemes) {
        QDesktopServices::setUrlHandler(scheme, &catcher_, "open");
    }
}

// Runs after every row, also after one that failed half way. The handlers are global to the
// process and are taken away here, so none outlives the row that set it.
void DialogsTest::cleanup() {
    for (const QString& scheme : linkSchemes) {
        QDesktopServices::unsetUrlHandler(scheme);
    }
    // A dialog already destroyed has turned its guarded pointer null, and deleting null does
    // nothing.
    delete about_.data();
    delete help_.data();
    delete licence_.data();
}

// The list is built afresh from the guarded pointers at each call, so a destroyed dialog is passed
// over as null. closing() relies on this to tell a hidden dialog from a destroyed one.
InfoDialog* DialogsTest::dialogNamed(const QString& name) const {
    const QList<InfoDialog*> dialogs = {about_.data(), help_.data(), licence_.data()};
    for (InfoDialog* dialog : dialogs) {
        if (dialog != nullptr && dialog->objectName() == name) {
            return dialog;
        }
    }
    return nullptr;
}

// Each caption begins with a blank, which frame() compares along with the words. The sizes are
// those of the client area, without the frame of the window manager.
void DialogsTest::frame_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("clientSize");

    QTest::newRow("about") << "frmAbout"
                           << " O programe ..." << QSize(298, 238);
    QTest::newRow("help") << "frmPomoc"
                          << " Pomoc užívateľovi" << QSize(385, 348);
    QTest::newRow("licence") << "frmLicencia"
                             << " Licencia programu" << QSize(355, 183);
}

void DialogsTest::frame() {
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QSize, clientSize);

    InfoDialog* window = dialogNamed(dialog);
    QVERIFY(window != nullptr);
    // Building the dialog must not show it; only showDialog() does.
    QVERIFY(!window->isVisible());
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), clientSize);
    // Equal minimum and maximum fix the size: the About box can be neither smaller nor larger than
    // 298 by 238.
    QCOMPARE(window->minimumSize(), clientSize);
    QCOMPARE(window->maximumSize(), clientSize);

    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    window->showDialog();
    QVERIFY(window->isVisible());
    // isModal() speaks for this window alone; the next check asks the whole application, so a
    // modal helper window would be noticed as well.
    QVERIFY(!window->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void DialogsTest::showingTwiceKeepsOneAbout() {
    about_->showDialog();
    about_->showDialog();
    QCOMPARE(visibleTopLevels(QStringLiteral("frmAbout")).size(), 1);

    // The click is handled before mouseClick() returns, so the next line can already expect the
    // box to be hidden.
    QTest::mouseClick(about_->findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
    QVERIFY(visibleTopLevels(QStringLiteral("frmAbout")).isEmpty());

    // Showing after a hide must bring back a single window, not add one to a hidden predecessor.
    about_->showDialog();
    QCOMPARE(visibleTopLevels(QStringLiteral("frmAbout")).size(), 1);
}

// Each later window is shown while the earlier ones stand open; the checks come after the last
// showing, so a window that hides another one is caught.
void DialogsTest::allThreeOpenTogether() {
    help_->showDialog();
    about_->showDialog();
    licence_->showDialog();

    QVERIFY(help_->isVisible());
    QVERIFY(about_->isVisible());
    QVERIFY(licence_->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

// The child is the widget that receives the key or the click. Caption bar rows leave it empty
// because the request goes to the window itself, and rows without a key carry 0.
void DialogsTest::closing_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("child");
    QTest::addColumn<CloseBy>("how");
    QTest::addColumn<int>("key");

    QTest::newRow("about: Esc") << "frmAbout"
                                << "OKButton" << CloseBy::Key << int(Qt::Key_Escape);
    // Qt gives the main Enter key and the one on the keypad separate codes, Key_Return and
    // Key_Enter, so each needs its own row.
    QTest::newRow("about: Enter") << "frmAbout"
                                  << "OKButton" << CloseBy::Key << int(Qt::Key_Return);
    QTest::newRow("about: keypad Enter") << "frmAbout"
                                         << "OKButton" << CloseBy::Key << int(Qt::Key_Enter);
    QTest::newRow("about: OK") << "frmAbout"
                               << "OKButton" << CloseBy::Button << 0;
    QTest::newRow("about: caption bar") << "frmAbout"
                                        << "" << CloseBy::CloseRequest << 0;
    QTest::newRow("help: Esc on the button") << "frmPomoc"
                                             << "btnOK" << CloseBy::Key << int(Qt::Key_Escape);
    // The text field gets the key first here, so the window closes only if the key still takes
    // effect from inside the text.
    QTest::newRow("help: Esc in the text") << "frmPomoc"
                                           << "Memo1" << CloseBy::Key << int(Qt::Key_Escape);
    QTest::newRow("help: Zavrieť") << "frmPomoc"
                                   << "btnOK" << CloseBy::Button << 0;
    QTest::newRow("help: caption bar") << "frmPomoc"
                                       << "" << CloseBy::CloseRequest << 0;
    QTest::newRow("licence: Esc on the button")
        << "frmLicencia"
        << "btnZavriet" << CloseBy::Key << int(Qt::Key_Escape);
    QTest::newRow("licence: Esc in the text") << "frmLicencia"
                                              << "Memo1" << CloseBy::Key << int(Qt::Key_Escape);
    QTest::newRow("licence: Zavrieť") << "frmLicencia"
                                      << "btnZavriet" << CloseBy::Button << 0;
    QTest::newRow("licence: caption bar") << "frmLicencia"
                                          << "" << CloseBy::CloseRequest << 0;
}

// Every row goes the same way: show, hide by the chosen means, check that the dialog still exists,
// show again.
void DialogsTest::closing() {
    QFETCH(QString, dialog);
    QFETCH(QString, child);
    QFETCH(CloseBy, how);
    QFETCH(int, key);

    InfoDialog* window = dialogNamed(dialog);
    window->showDialog();
    QVERIFY(window->isVisible());

    switch (how) {
    case CloseBy::Key: {
        // Looked up as a plain QWidget, since the child may be a button or the text field.
        QWidget* target = window->findChild<QWidget*>(child);
        QVERIFY(target != nullptr);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        break;
    }
    case CloseBy::Button: {
        auto* button = window->findChild<QPushButton*>(child);
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    case CloseBy::CloseRequest:
        // close() returns true only when the window accepted the request, so a dialog that refuses
        // to close fails at this line.
        QVERIFY(window->close());
        break;
    }

    QVERIFY(!window->isVisible());
    // A deletion asked for by deleteLater() or WA_DeleteOnClose waits for the event loop. Sending
    // it now makes it happen before the next check, which would otherwise find a dialog that is
    // merely doomed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(dialogNamed(dialog) != nullptr, "closing destroyed the dialog");
    // The window pointer may be used again only because the check above found the dialog alive.
    window->showDialog();
    QVERIFY(window->isVisible());
}

void DialogsTest::helpKeepsScrollPosition() {
    help_->showDialog();
    QScrollBar* bar =
        help_->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->verticalScrollBar();
    // setValue() cuts a value down to the maximum, so with a shorter range the 5 would never be
    // set and the last comparison would say nothing about keeping it. QPlainTextEdit scrolls by
    // lines, so 5 means five lines down.
    QVERIFY(bar->maximum() > 5);
    bar->setValue(5);

    // The key goes to the window itself, not to a child as in closing().
    QTest::keyClick(help_.data(), Qt::Key_Escape);
    QVERIFY(!help_->isVisible());
    help_->showDialog();
    QCOMPARE(bar->value(), 5);
}

void DialogsTest::centredOnScreenWhenFirstShown() {
    // Off centre of the screen, so centring over the parent would be noticed.
    QWidget owner;
    // The owner's centre is (69, 49). On a screen with 800 by 600 available the centre is (399,
    // 299), so a dialog centred over the owner would be some 580 pixels away by the measure used
    // below.
    owner.setGeometry(10, 10, 120, 80);
    owner.show();
    // Declared after its parent and so destroyed before it; in the other order the owner would try
    // to delete an object that lives on the stack.
    TextDialog licence(licenceWindow, &owner);

    licence.showDialog();
    // A few pixels of slack: the frame is not known before the first showing.
    const QPoint offset =
        licence.geometry().center() - licence.screen()->availableGeometry().center();
    // manhattanLength() adds the two distances: an offset of (3, -4) counts 7 and passes, (5, -4)
    // counts 9 and fails.
    QVERIFY2(offset.manhattanLength() <= 8,
             qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));

    // Where the user left it, not centred again.
    licence.move(licence.pos() + QPoint(40, 30));
    // Read back after the move instead of computed, so the comparison holds even if the window
    // system placed the window slightly differently.
    const QPoint left = licence.pos();
    licence.close();
    licence.showDialog();
    QCOMPARE(licence.pos(), left);
}

void DialogsTest::focusStartsOnCloseButton_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");

    QTest::newRow("help") << "frmPomoc"
                          << "btnOK";
    QTest::newRow("licence") << "frmLicencia"
                             << "btnZavriet";
}

void DialogsTest::focusStartsOnCloseButton() {
    QFETCH(QString, dialog);
    QFETCH(QString, button);

    InfoDialog* window = dialogNamed(dialog);
    window->showDialog();
    auto* close = window->findChild<QPushButton*>(button);
    QCOMPARE(close->text(), QStringLiteral("Zavrieť"));
    // The window's own focusWidget() is asked, not the application's, so the answer does not
    // depend on the window having become active.
    QCOMPARE(window->focusWidget(), close);
    // The text follows the button in the focus chain, so a single Tab takes the user from Zavrieť
    // into the text.
    QCOMPARE(close->nextInFocusChain(), window->findChild<QWidget*>(QStringLiteral("Memo1")));
}

// The label shows the bare address and the expected URL adds the scheme. The hint is the tool tip
// plus a closing bar: " Pošlite mi e-mail |" belongs to " Pošlite mi e-mail ", blanks included.
void DialogsTest::linkOpensUrl_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QUrl>("expected");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("toolTip");

    const QString email = QString::fromUtf8(product::email);
    const QString web = QString::fromUtf8(product::web);
    QTest::newRow("mail") << "Label3" << email << QUrl(QStringLiteral("mailto:") + email)
                          << " Pošlite mi e-mail |"
                          << " Pošlite mi e-mail ";
    QTest::newRow("web") << "Label6" << web << QUrl(QStringLiteral("http://") + web)
                         << " Navštívte moju domovskú stránku |"
                         << " Navštívte moju domovskú stránku ";
}

void DialogsTest::linkOpensUrl() {
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QUrl, expected);
    QFETCH(QString, hint);
    QFETCH(QString, toolTip);

    about_->showDialog();
    auto* link = about_->findChild<QLabel*>(label);
    QVERIFY(link != nullptr);
    QCOMPARE(link->text(), shown);
    QCOMPARE(hintOf(link), hint);
    // Nothing follows the bar in these hints, so the long part is empty.
    QCOMPARE(longHint(hintOf(link)), QString());
    QCOMPARE(link->toolTip(), toolTip);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link->font().underline());
    // Asks for the colour of the role the label really draws its text with, whichever role that
    // is.
    QCOMPARE(link->palette().color(link->foregroundRole()), QColor(Qt::blue));

    QTest::mouseClick(link, Qt::LeftButton);
    // Comparing the whole list proves that one click opened one URL and no other.
    QCOMPARE(catcher_.urls, QList<QUrl>{expected});
    QVERIFY(about_->isVisible());

    // A press that ends outside the link is not a click.
    QTest::mousePress(link, Qt::LeftButton);
    // The release lies 5 pixels beyond the right edge but still within the label's height, so only
    // the horizontal distance can turn the click down.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 5, 2));
    // Still the single URL of the first click.
    QCOMPARE(catcher_.urls.size(), 1);
}

void DialogsTest::linksByKeys_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Space") << Qt::Key_Space;
}

// The box opens on OK; Tab reaches the two links, a screen reader knows them as links, and the
// key opens the link under the focus without closing the box.
void DialogsTest::linksByKeys() {
    QFETCH(Qt::Key, key);
    about_->showDialog();
    // QApplication::focusWidget() is null until a window of the program is active, so without this
    // wait the comparison of the focus could fail and the key presses below would have no target.
    QVERIFY(QTest::qWaitForWindowActive(about_));
    auto* ok = about_->findChild<QPushButton*>(QStringLiteral("OKButton"));
    QCOMPARE(QApplication::focusWidget(), ok);
    const QString email = QString::fromUtf8(product::email);
    const QString web = QString::fromUtf8(product::web);
    // In Tab order: the loop presses Tab once for each entry and expects the focus on exactly that
    // label.
    const QList<std::pair<QString, QUrl>> links{
        {QStringLiteral("Label3"), QUrl(QStringLiteral("mailto:") + email)},
        {QStringLiteral("Label6"), QUrl(QStringLiteral("http://") + web)}};
    QList<QUrl> opened;
    for (const auto& [name, url] : links) {
        // Sent to whatever holds the focus now: OK in the first round, Label3 in the second.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* link = QApplication::focusWidget();
        QCOMPARE(link->objectName(), name);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
        QCOMPARE(accessible->role(), QAccessible::Link);
        // The cast rests on the object name compared above. The name a screen reader speaks is to
        // be the visible text.
        QCOMPARE(accessible->text(QAccessible::Name), static_cast<QLabel*>(link)->text());
        QTest::keyClick(link, key);
        // Grows along with the catcher's list: the mail address after the first round, mail and
        // web after the second. A key that opened nothing, or opened twice, breaks the comparison.
        opened << url;
        QCOMPARE(catcher_.urls, opened);
        QVERIFY(about_->isVisible());
    }
    // From the last link Tab comes round to OK, so the box has no further stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);
    // On OK the same key closes the box, while on a link it left the box open.
    QTest::keyClick(ok, Qt::Key_Return);
    QVERIFY(!about_->isVisible());
}

// Every text of the box is in its accessible description, which a screen reader reads when the
// box opens.
void DialogsTest::aboutTextsReachScreenReader() {
    // Read without showing the box, so the description has to be complete as soon as the dialog is
    // built.
    const QString description =
        QAccessible::queryAccessibleInterface(about_)->text(QAccessible::Description);
    for (const QLabel* label : about_->findChildren<QLabel*>())
        QVERIFY2(description.contains(label->text()), qPrintable(label->text()));
    // Checked apart from the loop, which would pass without a word if the box had no labels.
    QVERIFY(description.contains(QStringLiteral("ZUMETRA ") + QLatin1String(zumetra::version)));
}

// Lines are compared whole, with their five leading blanks.
void DialogsTest::helpTextHolds_data() {
    QTest::addColumn<QString>("line");

    QTest::newRow("greeting") << "     Vážení priatelia,";
    QTest::newRow("appearance") << "     VZHĽAD PROGRAMU";
    QTest::newRow("controls") << "     OVLÁDANIE PROGRAMU";
    // The space after the one-letter word is a non-breaking one; a plain space here would not be
    // found in the text.
    QTest::newRow("way of working") << QStringLiteral("     POSTUP PRÁCE S\u00A0PROGRAMOM");
    QTest::newRow("warning") << "     UPOZORNENIE !!!";
    QTest::newRow("decimal point") << "     Oddelovač desatinných miest je desatinná bodka !";
    QTest::newRow("six decimals") << "     Všetky výsledky sú zaokrúhlené na 6 desatinných miest !";
}

void DialogsTest::helpTextHolds() {
    QFETCH(QString, line);

    const QStringList lines = helpText().split(QLatin1Char('\n'));
    // The count includes empty lines, and a line feed at the end of the text would add one more. A
    // line added to or taken from the help text has to be followed here.
    QCOMPARE(lines.size(), 42);
    QVERIFY2(lines.contains(line), qPrintable(line));
}

void DialogsTest::licenceTextHolds() {
    const QStringList lines = licenceText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 9);
    // Just one empty string: a second gap, or a line feed at the end, would add another.
    QCOMPARE(lines.count(QString()), 1);

    // Two paragraphs, each opened by five blanks, the empty line between them.
    const qsizetype gap = lines.indexOf(QString());
    QVERIFY(gap > 0 && gap < lines.size() - 1);
    // Exactly five blanks: with six, the sixth stands where a non-blank is required and the line
    // does not match.
    const QRegularExpression opening(QStringLiteral("^ {5}\\S"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool opensParagraph = i == 0 || i == gap + 1;
        QVERIFY2(lines[i].contains(opening) == opensParagraph, qPrintable(lines[i]));
    }
}

// The About box's status and the Slovak licence text say what the LICENSE file of the sources
// says: its licence ("MIT License") and its year.
void DialogsTest::textsAgreeWithLicenceFile() {
    // The macro has to expand to a string literal, which QStringLiteral needs.
    QFile file(QStringLiteral(ZUMETRA_LICENSE_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList licence = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QRegularExpression name(QStringLiteral("^(\\S+) License$"));
    // value() gives an empty string for a line that is not there, so a file that is too short
    // fails at the match instead of reading past the list.
    const QRegularExpressionMatch named = name.match(licence.value(0));
    QVERIFY2(named.hasMatch(), qPrintable(licence.value(0)));
    const QRegularExpression year(QStringLiteral("^Copyright \\(c\\) (\\d{4}) "));
    const QRegularExpressionMatch dated = year.match(licence.value(2));
    QVERIFY2(dated.hasMatch(), qPrintable(licence.value(2)));

    const auto* status = about_->findChild<QLabel*>(QStringLiteral("lblStatus"));
    // "MIT License" yields "MIT", so the label has to read "Štatút: slobodný softvér (MIT)".
    QCOMPARE(status->text(),
             QString::fromUtf8("Štatút: slobodný softvér (%1)").arg(named.captured(1)));
    QVERIFY(licenceText().startsWith(
        QString::fromUtf8("     Copyright © %1 autori programu Zumetra. ").arg(dated.captured(1))));
}

void DialogsTest::memoShowsText_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("text");

    QTest::newRow("help") << "frmPomoc" << helpText();
    QTest::newRow("licence") << "frmLicencia" << licenceText();
}

void DialogsTest::memoShowsText() {
    QFETCH(QString, dialog);
    QFETCH(QString, text);

    // The raw text, since toPlainText() would turn the non-breaking spaces into plain ones.
    const QString shown = dialogNamed(dialog)
                              ->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
                              ->document()
                              ->toRawText();
    // The document keeps paragraph separators where the source text has line feeds, so the
    // expected text is changed to match. Only the local copy made by QFETCH is altered.
    QCOMPARE(shown, text.replace(QLatin1Char('\n'), QChar::ParagraphSeparator));
}

void DialogsTest::oneLetterWordsStayWithNext_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("help") << helpText();
    QTest::newRow("licence") << licenceText();
}

void DialogsTest::oneLetterWordsStayWithNext() {
    QFETCH(QString, text);

    // A lone letter before a plain space could be left at the end of a line. "s programom"
    // matches, but the "s" in "pes " does not, because a letter stands before it. The Unicode
    // option makes á and its like count as letters; without it the "s" in "dás " would be taken
    // for a word.
    const QRegularExpression loose(QStringLiteral("(?<!\\w)[avszkoiuAVSZKOIU] "),
                                   QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = loose.match(text);
    // On failure the message shows up to 30 characters from the loose letter on, enough to find
    // the place.
    QVERIFY2(!match.hasMatch(), qPrintable(text.mid(match.capturedStart(), 30)));
    // Makes sure the text does use non-breaking spaces, so the check above cannot pass on a text
    // that has no such words.
    QVERIFY(text.contains(QChar(0x00A0)));
}

void DialogsTest::nothingClipped_data() {
    QTest::addColumn<QString>("dialog");

    QTest::newRow("about") << "frmAbout";
    QTest::newRow("help") << "frmPomoc";
    QTest::newRow("licence") << "frmLicencia";
}

void DialogsTest::nothingClipped() {
    QFETCH(QString, dialog);

    // Sizes of text depend on the font, so with another face the checks below would measure that
    // face and not the layout.
    if (!usesClassicFont()) {
        QSKIP("The layout is designed for the Tahoma of fonts-wine, not installed here");
    }
    InfoDialog* window = dialogNamed(dialog);
    window->showDialog();

    // Direct children only, because geometry() is relative to the parent and can be compared with
    // the window's rectangle just for them.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(window->rect().contains(child->geometry()), qPrintable(child->objectName()));
    }

    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        const QString name = label->objectName();
        QVERIFY2(label->parentWidget()->contentsRect().contains(label->geometry()),
                 qPrintable(name));
        // A wrapped label has its width given, and the height it needs follows from that width;
        // one that does not wrap needs its full size hint both ways.
        if (label->wordWrap()) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name));
        } else {
            QVERIFY2(label->width() >= label->sizeHint().width() &&
                         label->height() >= label->sizeHint().height(),
                     qPrintable(name));
        }
        for (QLabel* other : labels) {
            // Labels may touch, since intersects() needs a shared pixel: one that ends at x = 99
            // and one that starts at x = 100 do not overlap.
            QVERIFY2(other == label || !other->geometry().intersects(label->geometry()),
                     qPrintable(name + QStringLiteral(" overlaps ") + other->objectName()));
        }
    }

    // A window without Memo1 leaves this part out.
    if (auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))) {
        // Every hand-broken line stays one line on screen.
        auto* layout = static_cast<QPlainTextDocumentLayout*>(memo->document()->documentLayout());
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            // Blocks are laid out only when needed, so one not yet shown could report no lines at
            // all.
            layout->ensureBlockLayout(block);
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text()));
        }
        // With its scroll bar switched off, the text gives the user no sign that more follows, so
        // all of it has to fit: a maximum of 0 means there is nothing to scroll.
        if (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
            QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        }
    }
}

void DialogsTest::aboutLabelsFollowAFontChange_data() {
    QTest::addColumn<bool>("shownWhenChanged");

    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

// The font changes either while the box is visible or while it is hidden after a first showing. In
// both cases the labels must have their new size once the box is shown.
void DialogsTest::aboutLabelsFollowAFontChange() {
    QFETCH(bool, shownWhenChanged);

    about_->showDialog();
    if (!shownWhenChanged) {
        about_->hide();
    }
    auto* status = about_->findChild<QLabel*>(QStringLiteral("lblStatus"));
    const int before = status->width();
    // An outline face: the bitmap face of the application has few sizes to grow into.
    QFont larger(QStringLiteral("DejaVu Sans"));
    // Given in pixels, so the size does not vary with the resolution of the screen.
    larger.setPixelSize(18);
    about_->setFont(larger);
    // Brings back the box in the hidden row; in the other row it is already visible.
    about_->showDialog();

    QVERIFY(status->width() > before);
    // Growing is not enough: the label has to fit its text exactly in both directions.
    QCOMPARE(status->size(), status->sizeHint());
}

// The application object of the program itself, so the dialogs get its font and style.
int main(int argc, char** argv) {
    // Widgets need an application object, so it is made before the test and, being declared first,
    // destroyed after it.
    Application app(argc, argv);
    DialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DialogsTest.moc"
