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
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .absoluteFilePath(QStringLiteral(ZUMETRA_PRINTING_MODULE_PATH));
    if (loader.fileName().isEmpty())
        loader.setFileName(path);
    auto* module = qobject_cast<PrintingModule*>(loader.instance());
    if (module != nullptr)
        return module;
    // Qt names the file only when it was found.
    if (loader.fileName().isEmpty())
        return Failure(QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                       loader.errorString());
    return Failure(loader.errorString());
}

} // namespace zumetra
