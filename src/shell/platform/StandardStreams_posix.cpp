// SPDX-License-Identifier: MIT
#include "shell/platform/StandardStreams.h"

#include <QString>
#include <cstdio>

namespace zumetra {

// Passes the UTF-8 bytes to stdio, up to a first null character, and adds no newline.
void writeToStandardStream(StandardStream stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream == StandardStream::Output ? stdout : stderr);
}

} // namespace zumetra
