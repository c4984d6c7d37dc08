// SPDX-License-Identifier: MIT
// Draws a picture into raw pixel files when the program is built, at the sizes start-up shows
// it at, so that start-up neither loads the SVG library nor decodes an image to show them:
//   zumetra-glyph-rasters PICTURE.svg OUT_DIR SIZE...
// writes OUT_DIR/<picture>-<size>.rgba for each SIZE: SIZE x SIZE pixels, row by row, each as
// premultiplied R, G, B, A bytes (the same on every processor). The drawing is Qt's SVG image
// reader's, as the program's own for any other size.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PICTURE.svg OUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString picture = QString::fromLocal8Bit(argv[1]);
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        bool isNumber = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "%s: not a size: %s\n", argv[0], argv[i]);
            return 2;
        }
        QImageReader reader(picture, "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        const QString out = QStringLiteral("%1/%2-%3.rgba")
                                .arg(outDir, QFileInfo(picture).completeBaseName())
                                .arg(size);
        QSaveFile file(out);
        // One row after another, without the padding a scan line may carry.
        const auto rowBytes = static_cast<qint64>(size) * 4;
        bool written = !image.isNull() && file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int y = 0; written && y < size; ++y)
            written = file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) ==
                      rowBytes;
        if (!written || !file.commit()) {
            std::fprintf(stderr, "%s: cannot draw %s at %d pixels into %s\n", argv[0], argv[1],
                         size, qPrintable(out));
            return 1;
        }
    }
    return 0;
}
