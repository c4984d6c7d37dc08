// SPDX-License-Identifier: MIT
// answerBatchLine on arbitrary bytes (malformed UTF-8, huge lines): every answer is one line
// in the documented shape, and it agrees with what the value text is.
#include "FuzzCheck.h"
#include "cli/CliConversion.h"
#include "core/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using zumetra::fuzz::require;

// The fourth field: everything after the third TAB, or nothing if there are fewer.
bool valueField(std::string_view line, std::string_view& value) {
    for (int tab = 0; tab < 3; ++tab) {
        const std::size_t at = line.find('\t');
        if (at == std::string_view::npos)
            return false;
        line.remove_prefix(at + 1);
    }
    value = line;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string answer = zumetra::answerBatchLine(line);

    require(!answer.empty(), "an answer for every line", line);
    require(answer.find('\n') == std::string::npos, "one answer line per line", answer);

    std::string_view value;
    const bool hasValue = valueField(line, value);
    if (answer.front() == '!') {
        require(answer == "!syntax" || answer == "!overflow" || answer == "!pair",
                "a refusal is one of the three", answer);
        require(hasValue || answer == "!pair", "fewer than four fields is a pair refusal", line);
        // The pair is judged before the value, so the value only decides between the other two.
        if (answer != "!pair") {
            const auto parsed = zumetra::parseNumber(value);
            const bool syntax = !parsed.ok() && parsed.error() == zumetra::ParseError::Syntax;
            require(answer == "!syntax" ? syntax : !syntax,
                    "!syntax exactly when the value is not a number", line);
        }
        return 0;
    }

    const std::size_t tab = answer.find('\t');
    require(tab != std::string::npos, "a result and its log line", answer);
    require(hasValue && zumetra::parseNumber(value).ok(), "a result needs a number", line);
    const std::string_view result = std::string_view(answer).substr(0, tab);
    const std::string_view logLine = std::string_view(answer).substr(tab + 1);
    require(logLine.substr(0, value.size() + 2) == std::string(value) + "  ",
            "the log line starts with the value as typed", answer);
    require(logLine.find(" = " + std::string(result) + " ", value.size()) != std::string::npos,
            "the log line carries the result", answer);
    return 0;
}
