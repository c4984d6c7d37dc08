// SPDX-License-Identifier: MIT
#pragma once

class QImage;
class QString;

namespace zumetra {

// The PNG picture at `path`. Told nothing, Qt's image reader first loads every image format
// plugin to ask whether one reads the file better than Qt itself: a tenth of start-up.
QImage readPng(const QString& path);

} // namespace zumetra
