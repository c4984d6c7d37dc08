// SPDX-License-Identifier: MIT
#include "shell/MainWindow.h"

#include "quantities/Quantities.h"
#include "shell/AboutDialog.h"
#include "shell/AppInfo.h"
#include "shell/ConverterView.h"
#include "shell/GlyphIcon.h"
#include "shell/Hints.h"
#include "shell/LogEditor.h"
#include "shell/LogPrinting.h"
#include "shell/ResultsLog.h"
#include "shell/StatusHints.h"
#include "shell/TextDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QToolButton>
#include <span>
#include <string>

namespace zumetra {
namespace {

// Builds the fixed-size main window and ties its parts together. The constructor makes the
// workspace, the picture buttons, the log editor and the menus; startUp() then adds a converter
// window for each quantity table, creates the dialogs and shows the result. Buttons and menu
// entries meet in quantityControls_, which addConverter() uses to find the controls for a new
// window. Result lines travel by signal from a converter view to the results log, and closing the
// window is left to that log to allow or refuse.
constexpr int clientWidth = 727;
constexpr int workspaceHeight = 345;
constexpr int statusBarHeight = 19;

// A converter window lives as long as the program: nothing may close it.
class ConverterSubWindow final : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    // Ignoring the event keeps the sub-window and its view alive, which matters because
    // converters_ and the button connections hold plain pointers to them.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Makes a menu entry owned by its menu. The status tip takes the long part of the hint, or all of
// it when there is no bar; without a shortcut argument the key sequence is empty and the entry has
// none.
QAction* addEntry(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                  const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setStatusTip(longHint(hint));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

MainWindow::MainWindow(QWidget* parent, LogDialogs* logDialogs)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmZumetra"));
    // Dialogs passed in stay the caller's and must outlive their use here; only the ones made in
    // this branch are owned by the window.
    if (logDialogs == nullptr) {
        ownLogDialogs_ = std::make_unique<QtLogDialogs>(this);
        logDialogs = ownLogDialogs_.get();
    }
    logDialogs_ = logDialogs;
    setWindowTitle(applicationTitle());
    setWindowIcon(glyphIcon(QStringLiteral("zumetra")));

    auto* client = new QWidget(this);
    client->setFixedSize(clientWidth, workspaceHeight);
    setCentralWidget(client);

    workspace_ = new QMdiArea(client);
    workspace_->setObjectName(QStringLiteral("workspace"));
    // The workspace covers the whole client area, also beneath the buttons and the log. Those are
    // created later as its siblings and so stack above it; made earlier, they would be hidden
    // behind it.
    workspace_->setGeometry(0, 0, clientWidth, workspaceHeight);

    const std::span<const QuantityTable* const> buttonOrder = quantitiesInButtonOrder();
    for (std::size_t i = 0; i < buttonOrder.size(); ++i) {
        const QuantityTable& table = *buttonOrder[i];
        const QString hint = QString::fromUtf8(table.hint);
        auto* button = new QToolButton(client);
        button->setObjectName(QStringLiteral("bbtn") + QString::fromUtf8(table.suffix));
        // Buttons stand side by side without gaps: the first starts at 2, the second at 38. A
        // twelfth would end at 2 + 36 * 12 = 434, still left of the log at 445; a thirteenth would
        // run into it.
        button->setGeometry(2 + 36 * static_cast<int>(i), 2, 36, 36);
        button->setIcon(glyphIcon(QString::fromUtf8(table.glyph)));
        button->setIconSize(QSize(30, 30));
        setHintWithToolTip(button, hint);
        button->setAccessibleName(shortHint(hint).trimmed());
        // The menu entry stays null until createMenus() fills it in. The table is kept by address,
        // and addConverter() later compares that address.
        quantityControls_.push_back({&table, button, nullptr});
    }

    auto* heading = new QLabel(QStringLiteral("Doterajšie výsledky:"), client);
    heading->setObjectName(QStringLiteral("StaticText1"));
    heading->setGeometry(448, 16, 98, 17);

    memo_ = new LogEditor(client);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setGeometry(445, 40, 273, 297);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A classic memo is a stop in the tab order, not a place to type tabs.
    memo_->setTabChangesFocus(true);
    // Set without a tooltip, unlike the buttons' hints.
    setHint(memo_, QStringLiteral(" Doterajšie výsledky výpočtov"));
    // In whole points, unlike the captions' 11 pixels: the font dialog and the printer work in
    // points, and the dialog would give back an 11-pixel font as a different size.
    QFont logFont = memo_->font();
    logFont.setPointSize(8);
    memo_->setFont(logFont);
    printing_ = new LogPrinting(memo_, this);
    memo_->setAccessibleName(heading->text());

    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setFixedHeight(statusBarHeight);

    // Has to follow the buttons, the editor and the printing object, since the menus are built
    // from quantityControls_, memo_ and printing_.
    createMenus();
    installHintHandler();

    // Not resizable: the client area is fixed, so the frame is as large as it needs.
    setFixedSize(sizeHint());
    // Puts the window's middle on the middle of the free screen area. With 1920 pixels free from 0
    // and a window 727 wide, the left edge is 959 - 363 = 596. Without a screen the position is
    // left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Defined here rather than in the header, where LogDialogs is only forward-declared and the
// unique_ptr could not delete it.
MainWindow::~MainWindow() = default;

// From now on the status bar explains whatever the mouse is over.
void MainWindow::installHintHandler() {
    // Installed on the application object, the filter sees events for widgets in the dialogs and
    // sub-windows too, not just this window's own.
    qApp->installEventFilter(new StatusHints(statusBar()));
}

// Also creates the results log, because that needs the File menu's actions. Call it once, before
// any addConverter(), which connects to both the log and the "Okno" entries.
void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = bar->addMenu(QStringLiteral("&Súbor"));
    file->setObjectName(QStringLiteral("mnuSubor"));
    QAction* open = addEntry(file, "Open1", QStringLiteral("&Otvoriť ..."),
                             QStringLiteral(" Otvoriť súbor s výsledkami výpočtov"),
                             QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction* save = addEntry(file, "Save1", QStringLiteral("&Uložiť výsledky"),
                             QStringLiteral(" Uložiť výsledky výpočtov do súboru"),
                             QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* saveAs =
        addEntry(file, "SaveAs1", QStringLiteral("Uložiť a&ko ..."),
                 QStringLiteral(" Uložiť výsledky výpočtov do súboru pod iným názvom"),
                 QKeySequence(Qt::CTRL | Qt::Key_K));
    file->addSeparator()->setObjectName(QStringLiteral("N2"));
    QAction* font = addEntry(file, "Font1", QStringLiteral("Nastaviť &písmo ..."),
                             QStringLiteral(" Nastaviť font písma vo výsledkoch výpočtov"));
    QAction* printSetup = addEntry(file, "PrintSetup1", QStringLiteral("&Nastaviť tlač ..."),
                                   QStringLiteral(" Nastaviť tlač výsledkov výpočtov"));
    QAction* print =
        addEntry(file, "Print1", QStringLiteral("&Tlač výsledkov"),
                 QStringLiteral(" Tlač výsledkov výpočtov"), QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator()->setObjectName(QStringLiteral("N3"));
    QAction* quit =
        addEntry(file, "mnuKoniec", QStringLiteral("&Koniec"), QStringLiteral(" Ukončiť program"),
                 QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Quitting goes through close(), so closeEvent() can still ask about unsaved changes.
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // The actions are matched by position, so their order matters. The log keeps save, save as,
    // printer setup and print disabled until its text first changes; the font entry is not handed
    // over and stays enabled.
    log_ = new ResultsLog(memo_, {open, save, saveAs, printSetup, print}, logDialogs_, this);
    connect(font, &QAction::triggered, printing_, &LogPrinting::chooseFont);
    connect(printSetup, &QAction::triggered, printing_, &LogPrinting::setUpPrinter);
    connect(print, &QAction::triggered, printing_, &LogPrinting::print);

    QMenu* windows = bar->addMenu(QStringLiteral("&Okno"));
    windows->setObjectName(QStringLiteral("mnuOkno"));
    // Taken by reference, because the loop stores each new entry in the record that already holds
    // the quantity's button.
    for (QuantityControls& controls : quantityControls_) {
        const std::string name = "mnu" + std::string(controls.table->windowName);
        controls.entry =
            addEntry(windows, name.c_str(), QString::fromUtf8(controls.table->menuCaption),
                     QString::fromUtf8(controls.table->hint));
    }

    QMenu* help = bar->addMenu(QStringLiteral("&Pomoc"));
    help->setObjectName(QStringLiteral("mnuPomoc"));
    // This entry and the two below do nothing until createDialogs() connects them.
    helpEntry_ = addEntry(help, "mnuPomoc2", QStringLiteral("&Pomoc"),
                          QStringLiteral(" Otvoriť okno s pomocou uživateľovi"));
    aboutEntry_ = addEntry(help, "mnuOPrograme", QStringLiteral("&O programe ..."),
                           QStringLiteral(" Stručné informácie o tomto programe"));
    licenceEntry_ = addEntry(help, "mnuLicencia", QStringLiteral("&Licencia"),
                             QStringLiteral(" Licencia k používaniu programu"));

    // The workspace's own keys for cycling its windows, which QMdiArea leaves out on Linux.
    auto* next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
    connect(next, &QAction::triggered, workspace_, &QMdiArea::activateNextSubWindow);
    auto* previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6));
    connect(previous, &QAction::triggered, workspace_, &QMdiArea::activatePreviousSubWindow);
    // F10 opens the menu bar as on the classic desktop; Alt with an access letter works anyway.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    connect(menuKey, &QAction::triggered, bar,
            [bar, file] { bar->setActiveAction(file->menuAction()); });
    // These actions are in no menu, and a shortcut works only when its action belongs to a widget,
    // so the window carries them.
    addActions({next, previous, menuKey});
}

// Needs the constructor finished, for the log and the controls. The table must be the very object
// listed in quantitiesInButtonOrder(), as a copy would match no button or entry.
ConverterView* MainWindow::addConverter(const QuantityTable& table) {
    auto* view = new ConverterView(table);
    // The caption comes last: a sub-window measures its caption again in each of the dozens of
    // layout steps it takes while joining the workspace, a tenth of start-up. It copies the
    // caption of its view, so the view gets its own back only at the end as well.
    const QString caption = view->windowTitle();
    view->setWindowTitle({});
    // With only the title hint set, the title bar carries no minimise, maximise or close button.
    auto* window = new ConverterSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                       Qt::WindowTitleHint);
    window->setSystemMenu(nullptr);
    window->setWidget(view);
    window->setObjectName(QStringLiteral("T") + view->objectName());
    window->move(0, 36);
    // The workspace takes ownership of the window, which in turn owns the view since setWidget().
    workspace_->addSubWindow(window);
    window->setFixedSize(window->sizeHint());
    connect(view, &ConverterView::appendLogLine, log_, &ResultsLog::appendLogLine);
    for (const QuantityControls& controls : quantityControls_) {
        if (controls.table != &table)
            continue;
        // The view is captured by pointer; it stays valid because its sub-window refuses to close.
        const auto bringToFront = [this, view] { bringConverterToFront(view); };
        connect(controls.button, &QToolButton::clicked, this, bringToFront);
        connect(controls.entry, &QAction::triggered, this, bringToFront);
    }
    converters_.push_back({view, window});
    view->placeInWorkspace();
    window->show();
    view->setWindowTitle(caption);
    return view;
}

// Meant to run once: a second call would add another window for every quantity and connect the
// same buttons to both.
void MainWindow::startUp() {
    // All windows start at the same spot and later ones stack above earlier ones, so the last
    // table's window ends up in front.
    for (const QuantityTable* table : allQuantities())
        addConverter(*table);
    // Joining the workspace put the converter windows' controls right after the log in the
    // focus chain; Tab from the log goes on to the picture buttons.
    QWidget* previous = memo_;
    // Each step links one control to the next, giving log, first button, second button and so on
    // in button order.
    for (const QuantityControls& controls : quantityControls_) {
        QWidget::setTabOrder(previous, controls.button);
        previous = controls.button;
    }
    createDialogs();
    // Shown last, when the converter windows and dialogs already exist.
    show();
}

// The dialogs are children of this window and are made once; each menu entry shows the same
// instance again.
void MainWindow::createDialogs() {
    auto* about = new AboutDialog(this);
    auto* help = new TextDialog(helpWindow, this);
    auto* licence = new TextDialog(licenceWindow, this);
    connect(aboutEntry_, &QAction::triggered, about, &InfoDialog::showDialog);
    connect(helpEntry_, &QAction::triggered, help, &InfoDialog::showDialog);
    connect(licenceEntry_, &QAction::triggered, licence, &InfoDialog::showDialog);
}

// Returns null for a view that addConverter() did not create. The pointer leads into converters_,
// so do not keep it across another addConverter(), which may move the elements.
const MainWindow::Converter* MainWindow::findConverter(const ConverterView* view) const {
    for (const Converter& converter : converters_) {
        if (converter.view == view)
            return &converter;
    }
    return nullptr;
}

void MainWindow::bringConverterToFront(ConverterView* view) {
    const Converter* converter = findConverter(view);
    if (converter == nullptr)
        return;
    // A window the user has dragged away returns to its starting place.
    converter->window->move(0, 36);
    converter->window->show();
    converter->window->raise();
    // Raising changes only the stacking; this call makes the window the active one.
    workspace_->setActiveSubWindow(converter->window);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The log agrees at once when nothing is unsaved; otherwise it asks. Cancel, a dismissed file
    // dialog or a failed save all return false, and the window stays open with the log intact.
    if (log_->mayClose())
        event->accept();
    else
        event->ignore();
}

} // namespace zumetra
