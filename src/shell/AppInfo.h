// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace zumetra {

// The application title: main window caption and caption of every error report.
inline QString ApplicationTitle() {
    return QStringLiteral(" Zumetra 1.0.2");
}

} // namespace zumetra
