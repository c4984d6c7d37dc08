// SPDX-License-Identifier: MIT
#pragma once

#include "core/Version.h"

#include <QString>

namespace zumetra {

// The application title: main window caption and caption of every error report.
inline QString applicationTitle() {
    return QStringLiteral(" Zumetra ") + QLatin1String(zumetra::version);
}

} // namespace zumetra
