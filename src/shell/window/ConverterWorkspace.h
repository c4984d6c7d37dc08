// SPDX-License-Identifier: MIT
// The workspace of the converter windows: one for each quantity, placed at 0, 36, never
// closed. The windows behind the one in front get their controls right after the first paint,
// and every way into a window first makes sure they have them.
#pragma once

#include "shell/converter/ConverterView.h"

#include <QMdiArea>
#include <vector>

class QMdiSubWindow;

namespace zumetra {

struct QuantityTable;
class UserMessages;

class ConverterWorkspace : public QMdiArea {
    Q_OBJECT

public:
    // `messages` must outlive the workspace.
    ConverterWorkspace(UserMessages& messages, QWidget* parent);

    // Makes every converter window in its fixed order, the last (length) in front.
    void createConverters();
    // A picture button or "Okno" entry: back to 0, 36, shown, in front and active.
    void bringToFront(ConverterView* view);
    void bringQuantityToFront(const QuantityTable* table);
    // Ctrl+F6 and Ctrl+Shift+F6.
    void activateNext();
    void activatePrevious();
    // F6's way back from the log: the converter window in front, where its focus was.
    void focusActive();

signals:
    // A converter window computed a line for the results log.
    void lineComputed(const QString& line);
    // Every converter window has its controls.
    void controlsReady();

private:
    struct Converter {
        ConverterView* view;
        QMdiSubWindow* window;
    };

    ConverterView* addConverter(const QuantityTable& table, ConverterView::Controls controls);
    // The one guard: gives every converter window its controls, once.
    void ensureControls();
    void restoreFocusChain();

    UserMessages& messages_;
    std::vector<Converter> converters_;
    bool controlsMade_ = false;
};

} // namespace zumetra
