// SPDX-License-Identifier: MIT
// The printing module, loaded on first use from where it is installed relative to the program
// (beside it on Windows), and kept until the program ends.
#pragma once

#include "core/Result.h"

#include <QString>

namespace zumetra {

class PrintingModule;

// The loader's reason when the module is missing or does not load.
Result<PrintingModule*, QString> loadPrintingModule();

} // namespace zumetra
