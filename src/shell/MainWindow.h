// SPDX-License-Identifier: MIT
// The main window. Flow: quantity table -> ConverterState (model) -> ConverterView (one per
// quantity, in the workspace) -> appendLogLine -> the results log Memo1 on the right.
#pragma once

#include "shell/LogEditor.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QToolButton;

namespace zumetra {

struct QuantityTable;
class ConverterView;
class LogDialogs;
class LogPrinting;
class ResultsLog;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `logDialogs` answers the log's questions; the real dialogs when null. Not owned.
    explicit MainWindow(QWidget* parent = nullptr, LogDialogs* logDialogs = nullptr);
    ~MainWindow() override;

    // Creates the converter window of `table`, placed at 0, 36 of the workspace and shown.
    ConverterView* addConverter(const QuantityTable& table);
    // The picture button / "Okno" entry: back to 0, 36, shown, in front and active.
    void bringConverterToFront(ConverterView* view);
    // The hidden About, help and licence dialogs, created after the converter windows.
    void createDialogs();
    // Start-up in its fixed order: this window shown, the converter windows (length last, so
    // it is in front), then the hidden dialogs.
    void startUp();

    QPlainTextEdit* log() const { return memo_; }
    ResultsLog* resultsLog() const { return log_; }
    QMdiArea* workspace() const { return workspace_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Converter {
        ConverterView* view;
        QMdiSubWindow* window;
    };
    // What brings one quantity's converter window to the front.
    struct QuantityControls {
        const QuantityTable* table;
        QToolButton* button;
        QAction* entry;
    };

    void installHintHandler();
    void createMenus();
    const Converter* findConverter(const ConverterView* view) const;

    QMdiArea* workspace_ = nullptr;
    LogEditor* memo_ = nullptr;
    LogPrinting* printing_ = nullptr;
    std::unique_ptr<LogDialogs> ownLogDialogs_;
    LogDialogs* logDialogs_ = nullptr;
    ResultsLog* log_ = nullptr;
    QAction* helpEntry_ = nullptr;
    QAction* aboutEntry_ = nullptr;
    QAction* licenceEntry_ = nullptr;
    std::vector<Converter> converters_;
    std::vector<QuantityControls> quantityControls_; // in button order
};

} // namespace zumetra
