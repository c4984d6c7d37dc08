// SPDX-License-Identifier: MIT
// A lower floor: the bare window, drawing text in the program's outline face, regular and bold,
// as the program's first paint does. What loading and drawing that face costs is Qt's and the
// face's, not the program's.
#include "StartupProbe.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(ZUMETRA_FACE_FILE));
    QFont face(QFontDatabase::applicationFontFamilies(id).value(0, QStringLiteral("Tahoma")));
    face.setPixelSize(11);
    QApplication::setFont(face);
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* label = new QLabel(QStringLiteral("centimeter štvorcový"));
    QFont bold = face;
    bold.setBold(true);
    auto* boldLabel = new QLabel(QStringLiteral("Vypočítať"));
    boldLabel->setFont(bold);
    window.statusBar()->addWidget(label);
    window.statusBar()->addWidget(boldLabel);
    reportWhenPainted(window);
    window.show();
    return QApplication::exec();
}
