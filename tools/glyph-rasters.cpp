// SPDX-License-Identifier: MIT
// Draws a picture into PNG files when the program is built, at the sizes start-up shows it at,
// so that start-up reads a few small images instead of loading the SVG library to draw them:
//   zumetra-glyph-rasters PICTURE.svg OUT_DIR SIZE...
// writes OUT_DIR/<picture>-<size>.png for each SIZE, in pixels. The drawing is Qt's SVG image
// reader's, as the program's own for any other size.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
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
        const QImage image = reader.read();
        const QString out = QStringLiteral("%1/%2-%3.png")
                                .arg(outDir, QFileInfo(picture).completeBaseName())
                                .arg(size);
        if (image.isNull() || !image.save(out, "png")) {
            std::fprintf(stderr, "%s: cannot draw %s at %d pixels into %s\n", argv[0], argv[1],
                         size, qPrintable(out));
            return 1;
        }
    }
    return 0;
}
