// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <functional>

namespace zumetra {

// An icon that is made by `make` only when something first needs it (to draw it, measure it or
// ask whether it is empty); until then it costs nothing.
QIcon deferredIcon(std::function<QIcon()> make);

} // namespace zumetra
