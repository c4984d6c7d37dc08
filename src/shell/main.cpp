// SPDX-License-Identifier: MIT
#include "Application.h"
#include "CommandLine.h"
#include "Zumetra.h"

// Reads the command line before the Application is built, so a run that only prints an answer ends
// without one; otherwise the window starts up before the start file is opened.
int main(int argc, char** argv) {
    const zumetra::StartOptions options = zumetra::readCommandLine(argc, argv);
    if (options.exitStatus)
        return zumetra::printAnswer(options);
    zumetra::Application app(argc, argv);
    zumetra::MainWindow mainWindow;
    mainWindow.startUp();
    zumetra::openStartFile(mainWindow, options);
    return zumetra::Application::exec();
}
