// SPDX-License-Identifier: MIT
// Font, printer setup and printing of the results log, and the program's one printer. Wire the
// main window's actions to the slots: Font1 -> chooseFont, printSetupAction -> setUpPrinter,
// Print1 -> print. Errors go to the standard error report; the log's text is never changed.
#pragma once

#include <QObject>
#include <memory>

class QColor;
class QFont;
class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace zumetra {

class LogPrinting : public QObject {
    Q_OBJECT

public:
    // `parent` owns this object and parents its dialogs and error reports.
    LogPrinting(QPlainTextEdit* log, QWidget* parent);
    ~LogPrinting() override;

    // The printer the setup and print dialogs work on; every print uses its settings.
    QPrinter& printer();
    // Shows the whole log in `font` and `color`; its text and modified state stay as they are.
    void applyFont(const QFont& font, const QColor& color);
    // Prints the log's lines in its font and colour on `printer` with no dialog.
    bool printTo(QPrinter& printer);

public slots:
    void chooseFont();
    void setUpPrinter();
    void print();

private:
    QFont logFont() const;
    QColor logColor() const;

    QPlainTextEdit* log_;
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace zumetra
