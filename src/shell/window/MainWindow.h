// SPDX-License-Identifier: MIT
// The main window. Flow: quantity table -> ConverterState (model) -> ConverterView (one per
// quantity, in the workspace) -> lineComputed -> appendLogLine -> the results log Memo1 on the
// right.
#pragma once

#include "shell/log/LogEditor.h"
#include "shell/window/ConverterWorkspace.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;
class QSessionManager;
class QToolButton;

namespace zumetra {

struct QuantityTable;
class InfoDialog;
class LogPrinting;
class LogRecovery;
class ResultsLog;
class UserMessages;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `messages` tells and asks the user everything for this window, its converter windows,
    // its log and printing; the real boxes when null. Not owned.
    explicit MainWindow(QWidget* parent = nullptr, UserMessages* messages = nullptr);
    ~MainWindow() override;

    // Start-up in its fixed order: the converter windows (length last, so it is in front),
    // then this window shown; the controls of the windows behind follow its first paint.
    void startUp();
    // Opens the log file named at start as the open entry does after its dialog, once the
    // event loop runs, so that an error report appears over the shown window.
    void openStartFile(const QString& fileName);
    // An error found before the windows were made, reported over the shown window.
    void reportAtStart(const QString& message);
    // A termination signal: the log's recovery copy is written and the program ends by it,
    // without a question.
    void endBySignal(int signal);

    QPlainTextEdit* logEditor() const { return memo_; }
    ResultsLog* resultsLog() const { return log_; }
    LogRecovery* recovery() const { return recovery_; }
    ConverterWorkspace* workspace() const { return workspace_; }

signals:
    // Every converter window has its controls.
    void startUpFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // What brings one quantity's converter window to the front.
    struct QuantityControls {
        const QuantityTable* table;
        QToolButton* button;
        QAction* entry;
    };

    void installHintHandler();
    void commitData(QSessionManager& manager);
    void createActions();
    void updateMenus();
    void createMenus();
    InfoDialog* makeAboutDialog();

    ConverterWorkspace* workspace_ = nullptr;
    LogEditor* memo_ = nullptr;
    LogPrinting* printing_ = nullptr;
    std::unique_ptr<UserMessages> ownMessages_;
    UserMessages* messages_ = nullptr;
    ResultsLog* log_ = nullptr;
    LogRecovery* recovery_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* fontAction_ = nullptr;
    QAction* printSetupAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QAction* licenceAction_ = nullptr;
    // Made when their entries are first chosen.
    InfoDialog* aboutDialog_ = nullptr;
    InfoDialog* helpDialog_ = nullptr;
    InfoDialog* licenceDialog_ = nullptr;
    std::vector<QuantityControls> quantityControls_; // in button order
};

} // namespace zumetra
