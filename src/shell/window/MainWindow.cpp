// SPDX-License-Identifier: MIT
#include "shell/window/MainWindow.h"

#include "quantities/Quantities.h"
#include "shell/AppInfo.h"
#include "shell/a11y/ComboBoxAccessible.h"
#include "shell/a11y/FocusAfterDialogs.h"
#include "shell/a11y/Hints.h"
#include "shell/a11y/LineEditAccessible.h"
#include "shell/a11y/LookAlikeFocusSpeech.h"
#include "shell/a11y/MenuEntryAccessible.h"
#include "shell/a11y/ScreenReader.h"
#include "shell/a11y/StatusHints.h"
#include "shell/converter/ConverterView.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/TextDialog.h"
#include "shell/dialogs/UserMessages.h"
#include "shell/log/LogEditor.h"
#include "shell/log/ResultsLog.h"
#include "shell/look/GlyphIcon.h"
#include "shell/platform/TerminationSignals.h"
#include "shell/printing/LogPrinting.h"
#include "shell/recovery/LogRecovery.h"
#include "shell/recovery/RecoveryFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <span>

namespace zumetra {
namespace {

constexpr int clientWidth = 727;
constexpr int workspaceHeight = 345;
constexpr int statusBarHeight = 19;

QAction* createEntry(QObject* parent, const QString& name, const QString& caption,
                     const QString& hint, const QKeySequence& shortcut = {}) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setStatusTip(longHint(hint));
    action->setShortcut(shortcut);
    return action;
}

QAction* createKey(QWidget* window, const QKeySequence& shortcut) {
    auto* action = new QAction(window);
    action->setShortcut(shortcut);
    window->addAction(action);
    return action;
}

// Made when first asked for: the first paint need not wait for windows that may never open.
void showInfoDialog(InfoDialog*& dialog, const std::function<InfoDialog*()>& make) {
    if (dialog == nullptr)
        dialog = make();
    dialog->showDialog();
}

} // namespace

MainWindow::MainWindow(QWidget* parent, UserMessages* messages)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmZumetra"));
    // Before any control exists: a screen reader keeps the first accessible it is given.
    LineEditAccessible::install();
    ComboBoxAccessible::install();
    if (messages == nullptr) {
        ownMessages_ = std::make_unique<QtUserMessages>(this);
        messages = ownMessages_.get();
    }
    messages_ = messages;
    setWindowTitle(applicationTitle());
    setWindowIcon(glyphIcon(QStringLiteral("zumetra")));

    auto* client = new QWidget(this);
    client->setFixedSize(clientWidth, workspaceHeight);
    setCentralWidget(client);

    workspace_ = new ConverterWorkspace(*messages_, client);
    workspace_->setGeometry(0, 0, clientWidth, workspaceHeight);
    connect(workspace_, &ConverterWorkspace::controlsReady, this, &MainWindow::startUpFinished);

    const std::span<const QuantityTable* const> buttonOrder = quantitiesInButtonOrder();
    for (std::size_t i = 0; i < buttonOrder.size(); ++i) {
        const QuantityTable& table = *buttonOrder[i];
        const QString hint = QString::fromUtf8(table.hint);
        auto* button = new QToolButton(client);
        button->setObjectName(QStringLiteral("bbtn") + QString::fromUtf8(table.suffix));
        button->setGeometry(2 + 36 * static_cast<int>(i), 2, 36, 36);
        button->setIcon(buttonGlyphIcon(QString::fromUtf8(table.glyph)));
        button->setIconSize(QSize(30, 30));
        setHintWithToolTip(button, hint);
        button->setAccessibleName(shortHint(hint).trimmed());
        connect(button, &QToolButton::clicked, this,
                [this, &table] { workspace_->bringQuantityToFront(&table); });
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
    setHint(memo_, QStringLiteral(" Doterajšie výsledky výpočtov"));
    // In whole points, unlike the captions' 11 pixels: the font dialog and the printer work in
    // points, and the dialog would give back an 11-pixel font as a different size.
    QFont logFont = memo_->font();
    logFont.setPointSize(8);
    memo_->setFont(logFont);
    printing_ = new LogPrinting(memo_, messages_, this);
    // The heading names the log, without its colon.
    memo_->setAccessibleName(heading->text().chopped(1));

    QStatusBar* status = statusBar();
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setFixedHeight(statusBarHeight);

    createActions();
    log_ = new ResultsLog(memo_, messages_, this);
    connect(log_, &ResultsLog::stateChanged, this, &MainWindow::updateMenus);
    // The screen stays as it was after a save or an open: a screen reader user is told.
    connect(log_, &ResultsLog::saved, this, [this](const QString& fileName) {
        announceInWindow(this, QStringLiteral("Uložené: ") + QFileInfo(fileName).fileName());
    });
    connect(log_, &ResultsLog::opened, this, [this](const QString& fileName) {
        announceInWindow(this, QStringLiteral("Otvorené: ") + QFileInfo(fileName).fileName());
    });
    connect(workspace_, &ConverterWorkspace::lineComputed, log_, &ResultsLog::appendLogLine);
    updateMenus();
    recovery_ =
        new LogRecovery(log_, messages_, recoveryFolderPath(), std::chrono::seconds(2), this);
    connect(recovery_, &LogRecovery::failed, status,
            [status](const QString& message) { status->showMessage(message); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
    createMenus();
    installHintHandler();
    new FocusAfterDialogs(this);
    new LookAlikeFocusSpeech(this);

    // Not resizable: the client area is fixed, so the frame is as large as it needs.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() = default;

void MainWindow::openStartFile(const QString& fileName) {
    QTimer::singleShot(0, this, [this, fileName] { log_->openStartFile(fileName); });
}

void MainWindow::reportAtStart(const QString& message) {
    QTimer::singleShot(0, this, [this, message] { messages_->reportError(message); });
}

// From now on the status bar explains whatever the mouse is over.
void MainWindow::installHintHandler() {
    qApp->installEventFilter(new StatusHints(statusBar()));
}

// The one place that decides which entries are enabled: saving and printing need a log that
// has changed.
void MainWindow::updateMenus() {
    const bool changed = log_->everChanged();
    for (QAction* action : {saveAction_, saveAsAction_, printSetupAction_, printAction_})
        action->setEnabled(changed);
}

// Every entry and key of the window, made and connected in one place; the log and the
// information dialogs they act on come later.
void MainWindow::createActions() {
    openAction_ = createEntry(this, QStringLiteral("Open1"), QStringLiteral("&Otvoriť ..."),
                              QStringLiteral(" Otvoriť súbor s výsledkami výpočtov"),
                              QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(openAction_, &QAction::triggered, this, [this] { log_->open(); });
    saveAction_ = createEntry(this, QStringLiteral("Save1"), QStringLiteral("&Uložiť výsledky"),
                              QStringLiteral(" Uložiť výsledky výpočtov do súboru"),
                              QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveAction_, &QAction::triggered, this, [this] { log_->save(); });
    saveAsAction_ =
        createEntry(this, QStringLiteral("SaveAs1"), QStringLiteral("Uložiť a&ko ..."),
                    QStringLiteral(" Uložiť výsledky výpočtov do súboru pod iným názvom"),
                    QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(saveAsAction_, &QAction::triggered, this, [this] { log_->saveAs(); });
    fontAction_ = createEntry(this, QStringLiteral("Font1"), QStringLiteral("Nastaviť &písmo ..."),
                              QStringLiteral(" Nastaviť font písma vo výsledkoch výpočtov"));
    connect(fontAction_, &QAction::triggered, printing_, &LogPrinting::chooseFont);
    printSetupAction_ =
        createEntry(this, QStringLiteral("PrintSetup1"), QStringLiteral("&Nastaviť tlač ..."),
                    QStringLiteral(" Nastaviť tlač výsledkov výpočtov"));
    connect(printSetupAction_, &QAction::triggered, printing_, &LogPrinting::setUpPrinter);
    printAction_ =
        createEntry(this, QStringLiteral("Print1"), QStringLiteral("&Tlač výsledkov"),
                    QStringLiteral(" Tlač výsledkov výpočtov"), QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(printAction_, &QAction::triggered, printing_, &LogPrinting::print);
    quitAction_ =
        createEntry(this, QStringLiteral("mnuKoniec"), QStringLiteral("&Koniec"),
                    QStringLiteral(" Ukončiť program"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitAction_, &QAction::triggered, this, &QWidget::close);

    for (QuantityControls& controls : quantityControls_) {
        const QuantityTable* table = controls.table;
        controls.entry =
            createEntry(this, QStringLiteral("mnu") + QString::fromUtf8(table->windowName),
                        QString::fromUtf8(table->menuCaption), QString::fromUtf8(table->hint));
        connect(controls.entry, &QAction::triggered, this,
                [this, table] { workspace_->bringQuantityToFront(table); });
    }

    // F1 as in every desktop program; the entry shows it.
    helpAction_ = createEntry(this, QStringLiteral("mnuPomoc2"), QStringLiteral("&Pomoc"),
                              QStringLiteral(" Otvoriť okno s pomocou uživateľovi"),
                              QKeySequence(Qt::Key_F1));
    connect(helpAction_, &QAction::triggered, this, [this] {
        showInfoDialog(helpDialog_, [this] { return new TextDialog(helpWindow, this); });
    });
    aboutAction_ =
        createEntry(this, QStringLiteral("mnuOPrograme"), QStringLiteral("&O programe ..."),
                    QStringLiteral(" Stručné informácie o tomto programe"));
    connect(aboutAction_, &QAction::triggered, this,
            [this] { showInfoDialog(aboutDialog_, [this] { return makeAboutDialog(); }); });
    licenceAction_ = createEntry(this, QStringLiteral("mnuLicencia"), QStringLiteral("&Licencia"),
                                 QStringLiteral(" Licencia k používaniu programu"));
    connect(licenceAction_, &QAction::triggered, this, [this] {
        showInfoDialog(licenceDialog_, [this] { return new TextDialog(licenceWindow, this); });
    });

    // The workspace's own keys for cycling its windows, which QMdiArea leaves out on Linux.
    connect(createKey(this, QKeySequence(Qt::CTRL | Qt::Key_F6)), &QAction::triggered, workspace_,
            &ConverterWorkspace::activateNext);
    connect(createKey(this, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)), &QAction::triggered,
            workspace_, &ConverterWorkspace::activatePrevious);
    // F6 and Shift+F6 move between the panes, the active converter window and the log, as in
    // other desktop programs; Ctrl+F6 stays the workspace's own.
    connect(createKey(this, QKeySequence(Qt::Key_F6)), &QAction::triggered, this, [this] {
        if (memo_->hasFocus())
            workspace_->focusActive();
        else
            memo_->setFocus(Qt::ShortcutFocusReason);
    });
    connect(createKey(this, QKeySequence(Qt::SHIFT | Qt::Key_F6)), &QAction::triggered, this,
            [this] {
                if (workspace_->isAncestorOf(QApplication::focusWidget()))
                    memo_->setFocus(Qt::ShortcutFocusReason);
                else
                    workspace_->focusActive();
            });
    // F10 opens the menu bar as on the classic desktop; Alt with an access letter works anyway.
    connect(createKey(this, QKeySequence(Qt::Key_F10)), &QAction::triggered, this,
            [this] { menuBar()->setActiveAction(fileMenu_->menuAction()); });
}

// Tab past the last picture button goes into the window in front: next in the chain is the
// first converter window made, which Tab would bring to the front unasked.
bool MainWindow::focusNextPrevChild(bool next) {
    if (next && !quantityControls_.empty() &&
        QApplication::focusWidget() == quantityControls_.back().button) {
        workspace_->focusActive();
        return true;
    }
    return QMainWindow::focusNextPrevChild(next);
}

// A link the desktop cannot open is told where the hints are, and to a screen reader.
InfoDialog* MainWindow::makeAboutDialog() {
    auto* about = new AboutDialog(this);
    connect(about, &AboutDialog::linkFailed, this, [this](const QString& message) {
        statusBar()->showMessage(message);
        announce(message);
    });
    return about;
}

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    MenuEntryAccessible::install();
    fileMenu_ = bar->addMenu(QStringLiteral("&Súbor"));
    fileMenu_->setObjectName(QStringLiteral("mnuSubor"));
    fileMenu_->addActions({openAction_, saveAction_, saveAsAction_});
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
    fileMenu_->addActions({fontAction_, printSetupAction_, printAction_});
    fileMenu_->addSeparator()->setObjectName(QStringLiteral("N3"));
    fileMenu_->addAction(quitAction_);

    QMenu* windows = bar->addMenu(QStringLiteral("&Okno"));
    windows->setObjectName(QStringLiteral("mnuOkno"));
    for (const QuantityControls& controls : quantityControls_)
        windows->addAction(controls.entry);

    QMenu* help = bar->addMenu(QStringLiteral("&Pomoc"));
    help->setObjectName(QStringLiteral("mnuPomoc"));
    help->addActions({helpAction_, aboutAction_, licenceAction_});

    for (QMenu* menu : {fileMenu_, windows, help}) {
        MenuEntryAccessible::nameMenu(menu);
        // Escape from a menu leaves the bar holding the focus, unseen and unheard, until a second
        // Escape: out of the last menu, the focus goes back where it was at once. Moving to the
        // next menu has opened that one by then.
        connect(menu, &QMenu::aboutToHide, this, [this] {
            QTimer::singleShot(0, this, [this] {
                if (!menuBar()->hasFocus() || QApplication::activePopupWidget() != nullptr)
                    return;
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(menuBar(), &escape);
            });
        });
    }
}

void MainWindow::startUp() {
    workspace_->createConverters();
    // Joining the workspace put the converter windows' controls right after the log in the
    // focus chain; Tab from the log goes on to the picture buttons.
    QWidget* previous = memo_;
    for (const QuantityControls& controls : quantityControls_) {
        QWidget::setTabOrder(previous, controls.button);
        previous = controls.button;
    }
    show();
    // Before anything else may touch the log, a file named on the command line included.
    recovery_->offerOrphans();
}

void MainWindow::endBySignal(int signal) {
    recovery_->writeNow();
    TerminationSignals::endBy(signal);
}

// A logout asks what closing asks; without a dialog allowed, the recovery copy stays.
void MainWindow::commitData(QSessionManager& manager) {
    if (!manager.allowsInteraction())
        return;
    const bool mayEnd = log_->mayClose();
    manager.release();
    if (!mayEnd) {
        manager.cancel();
        return;
    }
    recovery_->discard();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (log_->mayClose()) {
        recovery_->discard();
        event->accept();
    } else
        event->ignore();
}

} // namespace zumetra
