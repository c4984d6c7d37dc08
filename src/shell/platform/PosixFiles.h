// SPDX-License-Identifier: MIT
// What the POSIX sides of the file layer share: the system's own words for an error and a
// write that takes all it is given.
#pragma once

#include "core/Result.h"
#include "shell/platform/FileSystem.h"

#include <QString>
#include <string_view>

namespace zumetra {

// The system's own text for an error number, not Qt's translation of it.
QString systemErrorText(int error);
FileError errorOf(int error);
// All of `bytes`, or the system's reason: a full disk may take part of a write without an
// error, and writing the rest brings the reason out.
Result<void, FileError> writeAll(int fd, std::string_view bytes);

} // namespace zumetra
