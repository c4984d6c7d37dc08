// SPDX-License-Identifier: MIT
// The main window. Flow: quantity table -> TConverterWindow (model) -> TConverterView (one per
// quantity, in the workspace) -> AppendLogLine -> the results log Memo1 on the right.
#pragma once

#include "LogEditor.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QToolButton;

namespace zumetra {

struct TQuantityTable;
class TConverterView;
class TLogDialogs;
class TLogPrinting;
class TResultsLog;

class TfrmZumetra : public QMainWindow {
    Q_OBJECT

public:
    // `logDialogs` answers the log's questions; the real dialogs when null. Not owned.
    explicit TfrmZumetra(QWidget* parent = nullptr, TLogDialogs* logDialogs = nullptr);
    ~TfrmZumetra() override;

    // Creates the converter window of `table`, placed at 0, 36 of the workspace and shown.
    TConverterView* AddConverter(const TQuantityTable& table);
    // The picture button / "Okno" entry: back to 0, 36, shown, in front and active.
    void BringConverterToFront(TConverterView* view);
    // The hidden About, help and licence dialogs, created after the converter windows.
    void CreateDialogs();
    // Start-up in its fixed order: this window shown, the converter windows (length last, so
    // it is in front), then the hidden dialogs.
    void StartUp();

    QPlainTextEdit* log() const { return memo_; }
    TResultsLog* resultsLog() const { return log_; }
    QMdiArea* workspace() const { return workspace_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Converter {
        TConverterView* view;
        QMdiSubWindow* window;
    };
    // What brings one quantity's converter window to the front.
    struct QuantityControls {
        const TQuantityTable* table;
        QToolButton* button;
        QAction* entry;
    };

    void InstallHintHandler();
    void CreateMenus();
    const Converter* FindConverter(const TConverterView* view) const;

    QMdiArea* workspace_ = nullptr;
    LogEditor* memo_ = nullptr;
    TLogPrinting* printing_ = nullptr;
    std::unique_ptr<TLogDialogs> ownLogDialogs_;
    TLogDialogs* logDialogs_ = nullptr;
    TResultsLog* log_ = nullptr;
    QAction* helpEntry_ = nullptr;
    QAction* aboutEntry_ = nullptr;
    QAction* licenceEntry_ = nullptr;
    std::vector<Converter> converters_;
    std::vector<QuantityControls> quantityControls_; // in button order
};

} // namespace zumetra
