// SPDX-License-Identifier: MIT
// The program's own start-up, step for step as main() does it.
#include "StartupProbe.h"
#include "app/Application.h"
#include "shell/window/MainWindow.h"

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    zumetra::MainWindow mainWindow;
    reportWhenPainted(mainWindow);
    mainWindow.startUp();
    return zumetra::Application::exec();
}
