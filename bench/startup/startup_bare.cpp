// SPDX-License-Identifier: MIT
// The floor: an empty main window with a workspace, built the same way.
#include "StartupProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    reportWhenPainted(window);
    window.show();
    return QApplication::exec();
}
