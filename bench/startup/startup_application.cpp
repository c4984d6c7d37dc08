// SPDX-License-Identifier: MIT
// The floor again, with the program's own application object (style, font, translations) in
// place of a plain one: what is left between this and the program is its windows.
#include "StartupProbe.h"
#include "app/Application.h"

#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    reportWhenPainted(window);
    window.show();
    return zumetra::Application::exec();
}
