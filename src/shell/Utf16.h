// SPDX-License-Identifier: MIT
// A Qt text's units as the core's functions take them, without a copy.
#pragma once

#include <QStringView>
#include <cstddef>
#include <string_view>

namespace zumetra {

inline std::u16string_view utf16(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

} // namespace zumetra
