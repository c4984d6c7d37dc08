// SPDX-License-Identifier: MIT
// The fixed texts of the help and terms-of-use windows, lines broken by hand with "\n".
#pragma once

#include <QString>

namespace zumetra {

QString helpText();
QString licenceText();

} // namespace zumetra
