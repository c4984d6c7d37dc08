// SPDX-License-Identifier: MIT
// Renders the main window, with one converter window in front, into a PNG: the README's
// screenshot and a quick way to look at every window after a layout change.
//   zumetra-screenshot OUT.png [SUFFIX [INPUT]]
// With INPUT, that value is computed once in the front window first.
#include "app/Application.h"
#include "quantities/Quantities.h"
#include "shell/converter/ConverterView.h"
#include "shell/window/MainWindow.h"

#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr,
                     "usage: zumetra-screenshot OUT.png [SUFFIX [INPUT]]\n"
                     "  OUT.png  the PNG file to write\n"
                     "  SUFFIX   the window to bring to the front: D, P, O ... (zumetra-cli "
                     "--list)\n"
                     "  INPUT    a value to compute once in that window first\n");
        return 2;
    }
    zumetra::Application app(argc, argv);
    zumetra::MainWindow window;
    window.startUp();
    const zumetra::QuantityTable* table = argc > 2 ? zumetra::findQuantity(argv[2]) : nullptr;
    auto* front = table == nullptr
                      ? nullptr
                      : window.findChild<zumetra::ConverterView*>(
                            QStringLiteral("frm") +
                            QString::fromUtf8(table->windowName.data(), table->windowName.size()));
    if (front != nullptr) {
        window.workspace()->bringToFront(front);
        if (argc > 3) {
            const QString suffix = QString::fromLocal8Bit(argv[2]);
            front->findChild<QLineEdit*>(QStringLiteral("txtVstup") + suffix)
                ->setText(QString::fromLocal8Bit(argv[3]));
            front->findChild<QPushButton*>(QStringLiteral("btVypocet") + suffix)->click();
        }
    }
    QTimer::singleShot(300, &window, [&] {
        // exit(), not quit(): quit() closes the windows first, and the main window would ask
        // whether to save the computed line.
        QCoreApplication::exit(window.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1);
    });
    return app.exec();
}
