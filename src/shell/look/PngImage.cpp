// SPDX-License-Identifier: MIT
#include "shell/look/PngImage.h"

#include <QImage>
#include <QImageReader>
#include <QString>

namespace zumetra {

// Reads the file with Qt's PNG handler alone; a failed read gives a null image.
QImage readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace zumetra
