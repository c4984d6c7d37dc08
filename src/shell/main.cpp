// SPDX-License-Identifier: MIT
#include "Application.h"
#include "CommandLine.h"
#include "Zumetra.h"

int main(int argc, char** argv) {
    const zumetra::StartOptions options = zumetra::ReadCommandLine(argc, argv);
    if (options.exitStatus)
        return zumetra::PrintAnswer(options);
    zumetra::Application app(argc, argv);
    zumetra::MainWindow mainWindow;
    mainWindow.StartUp();
    zumetra::OpenStartFile(mainWindow, options);
    return zumetra::Application::exec();
}
