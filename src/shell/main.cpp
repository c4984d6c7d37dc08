// SPDX-License-Identifier: MIT
#include "Application.h"
#include "Quantities.h"
#include "Zumetra.h"

int main(int argc, char** argv) {
    zumetra::TZumetraApplication app(argc, argv);
    zumetra::TfrmZumetra mainWindow;
    mainWindow.show();
    for (const zumetra::TQuantityTable* table : zumetra::AllQuantities())
        mainWindow.AddConverter(*table);
    mainWindow.CreateDialogs();
    return zumetra::TZumetraApplication::exec();
}
