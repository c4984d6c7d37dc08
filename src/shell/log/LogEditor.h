// SPDX-License-Identifier: MIT
// The results log's editor: a plain text edit that takes nothing it cannot hold, nothing from a
// clipboard or selection without text, and of what the user types, pastes or drops only what a
// log file can carry: the one place that filters what enters the log.
#pragma once

#include "shell/log/LogFile.h"

#include <QPlainTextEdit>
#include <QStringView>

class QTextCursor;
class QTextDocument;

namespace zumetra {

// `text` with each character a log file cannot carry as "?": everything that enters the log,
// typed, pasted, dropped or computed, goes through here.
QString logCharacters(const QString& text);

// Whether `document` stays within `limits` when `text` replaces what `cursor` selects (or is
// inserted at it); `text` may end its lines in any way.
bool fitsAfterInsert(const QTextDocument& document, const QTextCursor& cursor, QStringView text,
                     const LogLimits& limits = logCapacity);

class LogEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit LogEditor(QWidget* parent = nullptr);

signals:
    // Typing, pasting or dropping was refused: the text would not fit the log.
    void capacityExceeded();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Qt's words end at a point and a sign; a number is selected whole.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void keepUnshaped();
};

} // namespace zumetra
