// SPDX-License-Identifier: MIT
#include "app/Application.h"
#include "app/CommandLine.h"
#include "shell/platform/TerminationSignals.h"
#include "shell/window/MainWindow.h"

// Reads the arguments before any window exists: an answer (help, version, usage error) is printed
// and ends the run; otherwise the main window starts up and then gets the start file.
int main(int argc, char** argv) {
    const zumetra::StartOptions options = zumetra::readCommandLine(argc, argv);
    if (options.exitStatus)
        return zumetra::printAnswer(options);
    zumetra::Application app(argc, argv);
    zumetra::MainWindow mainWindow;
    const zumetra::TerminationSignals termination;
    QObject::connect(&termination, &zumetra::TerminationSignals::caught, &mainWindow,
                     &zumetra::MainWindow::endBySignal);
    mainWindow.startUp();
    // Asked first because logFile is set as well when its name cannot be represented.
    if (!options.logFileError.isEmpty())
        mainWindow.reportAtStart(options.logFileError);
    else if (!options.logFile.isEmpty())
        mainWindow.openStartFile(options.logFile);
    return zumetra::Application::exec();
}
