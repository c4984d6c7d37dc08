// SPDX-License-Identifier: MIT
#include "shell/printing/LoadPrintingModule.h"

#include "shell/printing/PrintingModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace zumetra {

Result<PrintingModule*, QString> loadPrintingModule() {
    // A plugin's instance lives until the program ends; only the first call loads.
    static QPluginLoader loader;
    if (loader.fileName().isEmpty())
        loader.setFileName(QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral(ZUMETRA_PRINTING_MODULE_PATH)));
    auto* module = qobject_cast<PrintingModule*>(loader.instance());
    if (module == nullptr)
        return Failure(loader.errorString());
    return module;
}

} // namespace zumetra
