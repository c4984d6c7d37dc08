// SPDX-License-Identifier: MIT
#include "Application.h"
#include "Zumetra.h"

int main(int argc, char** argv) {
    zumetra::TZumetraApplication app(argc, argv);
    zumetra::TfrmZumetra mainWindow;
    mainWindow.StartUp();
    return zumetra::TZumetraApplication::exec();
}
