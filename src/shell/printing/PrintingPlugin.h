// SPDX-License-Identifier: MIT
// The printing module itself: the program's one printer, its dialogs and the text device, over
// Qt's print support. Built as a plugin of its own (zumetra-printing); its errors are returned,
// never shown, so that the program reports them as it reports all others.
#pragma once

#include "shell/printing/PrintingModule.h"

#include <QObject>
#include <memory>

namespace zumetra {

class PrintingPlugin final : public QObject, public PrintingModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZUMETRA_PRINTING_MODULE_IID)
    Q_INTERFACES(zumetra::PrintingModule)

public:
    PrintingPlugin();
    ~PrintingPlugin() override;

    QPrinter& printer() override;
    void setUpPrinter(QWidget* parent) override;
    bool confirmPrint(QWidget* parent) override;
    Result<void, QString> printLines(QPrinter& printer, const QFont& font, const QColor& color,
                                     const QStringList& lines) override;

private:
    std::unique_ptr<QPrinter> printer_;
};

} // namespace zumetra
