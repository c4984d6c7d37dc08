// SPDX-License-Identifier: MIT
// What the printing module offers the program. Qt's print support is loaded with the module, on
// the first print or printer setup, so that start-up does without it; nothing but this header
// of the module is known to the rest of the program, which needs no print support to build.
#pragma once

#include "core/Result.h"

#include <QString>
#include <QtContainerFwd>
#include <QtPlugin>

class QColor;
class QFont;
class QPrinter;
class QWidget;

namespace zumetra {

class PrintingModule {
public:
    virtual ~PrintingModule() = default;

    // The printer the setup and print dialogs work on; every print uses its settings.
    virtual QPrinter& printer() = 0;
    // "Nastaviť tlač ...": changes printer() or nothing.
    virtual void setUpPrinter(QWidget* parent) = 0;
    // The print dialog over printer(); true when the user asked to print.
    virtual bool confirmPrint(QWidget* parent) = 0;
    // The text device's layout of TextPrinter.h, as one print job.
    virtual Result<void, QString> printLines(QPrinter& printer, const QFont& font,
                                             const QColor& color, const QStringList& lines) = 0;
};

} // namespace zumetra

#define ZUMETRA_PRINTING_MODULE_IID "sk.zumetra.PrintingModule/1"
Q_DECLARE_INTERFACE(zumetra::PrintingModule, ZUMETRA_PRINTING_MODULE_IID)
