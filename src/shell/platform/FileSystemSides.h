// SPDX-License-Identifier: MIT
// What the two sides of the file interface share and nobody else calls.
#pragma once

namespace zumetra {

// Runs the hook setBeforeTakingName gave, if any.
void runBeforeTakingName();

} // namespace zumetra
