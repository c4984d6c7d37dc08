// SPDX-License-Identifier: MIT
// Draws the icon into the PNG files of the hicolor theme when the package is built:
//   zumetra-icon-png PICTURE.svg SIZE OUT.png
// The drawing is Qt's SVG image reader's, as the program's own.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool isNumber = false;
    const int size = QString::fromLatin1(argv[2]).toInt(&isNumber);
    if (!isNumber || size <= 0) {
        std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[2]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "svg");
    reader.setScaledSize(QSize(size, size));
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    QImageWriter writer(&file, "png");
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || !writer.write(image) ||
        !file.commit()) {
        std::fprintf(stderr, "%s: cannot draw %s at %d pixels into %s\n", argv[0], argv[1], size,
                     argv[3]);
        return 1;
    }
    return 0;
}
