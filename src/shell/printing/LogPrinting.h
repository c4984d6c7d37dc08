// SPDX-License-Identifier: MIT
// Font, printer setup and printing of the results log. Printing goes through the printing
// module, loaded on the first print or printer setup; errors, a module that cannot be loaded
// among them, go to the error report. The log's text is never changed.
#pragma once

#include "core/Result.h"

#include <QObject>
#include <QString>

class QColor;
class QFont;
class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace zumetra {

class PrintingModule;
class UserMessages;

class LogPrinting : public QObject {
    Q_OBJECT

public:
    // `parent` owns this object and parents its dialogs; `messages` reports its errors and
    // must outlive it.
    LogPrinting(QPlainTextEdit* log, UserMessages* messages, QWidget* parent);

    // The printer the setup and print dialogs work on; every print uses its settings. Null when
    // the printing module cannot be loaded, which has been reported.
    QPrinter* printer();
    // Prints the log's lines in its font and colour on `printer` with no dialog; a failure is
    // reported as well.
    Result<void, QString> printTo(QPrinter& printer);

public slots:
    void chooseFont();
    void setUpPrinter();
    void print();

private:
    // Loads the printing module on first use; a failure is reported as well.
    Result<PrintingModule*, QString> module();
    // Shows the whole log in `font` and `color`; its text and modified state stay as they are.
    void applyFont(const QFont& font, const QColor& color);
    QFont logFont() const;
    QColor logColor() const;

    QPlainTextEdit* log_;
    UserMessages* messages_;
    QWidget* parent_;
};

} // namespace zumetra
