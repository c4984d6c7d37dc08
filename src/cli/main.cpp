// SPDX-License-Identifier: MIT
#include "cli/CliConversion.h"
#include "cli/Completion.h"
#include "cli/QuotedWord.h"
#include "cli/WindowsArguments.h"
#include "cli/WindowsConsole.h"
#include "core/Version.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Standard input or output failed: the answers are cut, so no other outcome stands.
constexpr int ioFailure = 3;

// A real request is under a hundred bytes; the cap keeps memory bounded whatever arrives.
constexpr std::size_t maxLineLength = 65536;

void writeText(std::string_view text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void reportIoError(const char* what, int error) {
    std::fprintf(stderr, "zumetra-cli: %s error: %s\n", what, std::strerror(error));
}

// Standard output, remembering its first failure; after one the rest is not attempted, so that
// a closed pipe or a full disk ends the run at once.
class Output {
public:
    bool write(std::string_view text) {
        errno = 0;
        if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            error_ = errno != 0 ? errno : EIO;
        return error_ == 0;
    }

    // The exit code, once whatever is still buffered has reached its file.
    int close(int code) {
        errno = 0;
        if (std::fclose(stdout) != 0 && error_ == 0)
            error_ = errno != 0 ? errno : EIO;
        if (error_ == 0)
            return code;
        reportIoError("write", error_);
        return ioFailure;
    }

private:
    int error_ = 0;
};

int runBatch(Output& output) {
    std::string line;
    bool overlong = false;
    char buffer[1 << 16];
    const auto answer = [&]() {
        std::string_view text(line);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        const bool written = overlong || text.size() > maxLineLength
                                 ? output.write("!syntax\n")
                                 : output.write(zumetra::answerBatchLine(text) + '\n');
        line.clear();
        overlong = false;
        return written;
    };
    for (;;) {
        errno = 0;
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, stdin);
        const int readError = std::ferror(stdin) == 0 ? 0 : errno != 0 ? errno : EIO;
        for (std::string_view chunk(buffer, count); !chunk.empty();) {
            const std::size_t end = chunk.find('\n');
            const std::string_view piece = chunk.substr(0, end);
            // One byte beyond the cap leaves room for the CR of a CR LF line end.
            if (!overlong && line.size() + piece.size() <= maxLineLength + 1) {
                line += piece;
            } else {
                overlong = true;
                line.clear();
            }
            if (end == std::string_view::npos)
                break;
            if (!answer())
                return ioFailure;
            chunk.remove_prefix(end + 1);
        }
        if (readError != 0) {
            reportIoError("read", readError);
            return ioFailure;
        }
        if (count < sizeof buffer)
            break;
    }
    if ((!line.empty() || overlong) && !answer())
        return ioFailure;
    return 0;
}

// A usage error: what is wrong and where to read more, as the tools beside this one say it.
int usageError(const std::string& what) {
    writeText("zumetra-cli: " + what + "\nTry 'zumetra-cli --help' for more information.\n",
              stderr);
    return 2;
}

// The operands of `names` from the first one not given on.
int missingOperands(std::span<const char* const> names, int given) {
    std::string what = "missing";
    for (const char* name : names.subspan(static_cast<std::size_t>(given)))
        what += std::string(" ") + name;
    return usageError(what);
}

int extraOperand(const char* operand) {
    return usageError("extra operand " + zumetra::quotedWord(operand, '\''));
}

int pairError(const zumetra::CliProblem& problem) {
    writeText("zumetra-cli: " + problem.text + "\n", stderr);
    return 2;
}

int runList(Output& output, int argc, char** argv) {
    if (argc == 2) {
        output.write(zumetra::listQuantities());
        return 0;
    }
    if (argc > 4)
        return extraOperand(argv[4]);
    const auto lines =
        argc == 3 ? zumetra::listUnits(argv[2]) : zumetra::listTargets(argv[2], argv[3]);
    if (!lines.ok())
        return pairError(lines.error());
    output.write(lines.value());
    return 0;
}

int runFactor(Output& output, int argc, char** argv) {
    static constexpr const char* operands[] = {"QUANTITY", "FROM", "TO"};
    if (argc < 3)
        return missingOperands(operands, argc);
    if (argc > 3)
        return extraOperand(argv[3]);
    const auto factor = zumetra::pairFactorText(argv[0], argv[1], argv[2]);
    if (!factor.ok())
        return pairError(factor.error());
    output.write(factor.value() + '\n');
    return 0;
}

zumetra::Result<zumetra::CliConversion, zumetra::CliProblem> convertOperands(int argc,
                                                                             char** argv) {
    if (argc == 4)
        return zumetra::convert(argv[0], argv[1], argv[2], argv[3]);
    return zumetra::convert(argv[0], argv[1], argv[2]);
}

int notANumber(const char* value) {
    writeText("zumetra-cli: not a number: " + zumetra::quotedWord(value) + "\n" +
                  std::string(zumetra::numberRule) + '\n',
              stderr);
    return 1;
}

int overflow() {
    writeText("Floating point overflow.\n", stderr);
    return 1;
}

// What a conversion of `value` that failed reports, and its exit code.
int conversionError(const zumetra::CliProblem& problem, const char* value) {
    switch (problem.kind) {
    case zumetra::CliProblem::Kind::Syntax:
        return notANumber(value);
    case zumetra::CliProblem::Kind::Overflow:
        return overflow();
    case zumetra::CliProblem::Kind::Pair:
        break;
    }
    return pairError(problem);
}

// Every target's line that computes; a target whose result overflows is named on standard
// error and makes the exit code 1, as one conversion's overflow does.
int runAll(Output& output, int argc, char** argv) {
    static constexpr const char* operands[] = {"FROM", "VALUE"};
    if (argc < 2)
        return missingOperands(operands, argc);
    if (argc > 3)
        return extraOperand(argv[3]);
    if (argc == 2 && zumetra::lacksValueOfAll(argv[0]))
        return usageError("missing VALUE");
    const auto lines = argc == 3 ? zumetra::convertToAll(argv[0], argv[1], argv[2])
                                 : zumetra::convertToAll(argv[0], argv[1]);
    if (!lines.ok())
        return conversionError(lines.error(), argv[argc - 1]);
    int code = 0;
    for (const zumetra::TargetLine& line : lines.value()) {
        if (line.logLine) {
            output.write(*line.logLine + '\n');
        } else {
            writeText("zumetra-cli: " + std::string(line.target) + ": Floating point overflow.\n",
                      stderr);
            code = 1;
        }
    }
    return code;
}

int runSingle(Output& output, bool logLine, int argc, char** argv) {
    static constexpr const char* operands[] = {"QUANTITY", "FROM", "TO", "VALUE"};
    if (argc < 3)
        return missingOperands(operands, argc);
    if (argc > 4)
        return extraOperand(argv[4]);
    if (argc == 3 && zumetra::lacksValue(argv[0], argv[1]))
        return usageError("missing VALUE");
    const auto conversion = convertOperands(argc, argv);
    if (conversion.ok()) {
        output.write((logLine ? conversion.value().logLine : conversion.value().result) + '\n');
        return 0;
    }
    return conversionError(conversion.error(), argv[argc - 1]);
}

// The words bash's completion hands over, the last one being completed: one candidate a line.
int runCompletion(Output& output, int argc, char** argv) {
    const std::vector<std::string_view> words(argv, argv + argc);
    for (const std::string& candidate : zumetra::completions(words))
        output.write(candidate + '\n');
    return 0;
}

int run(Output& output, int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        output.write(zumetra::usageText());
        return 0;
    }
    if (first == "--version") {
        output.write(std::string("zumetra-cli ") + zumetra::version + '\n');
        return 0;
    }
    if (first == "--batch")
        return argc == 2 ? runBatch(output) : extraOperand(argv[2]);
    if (first == "--list")
        return runList(output, argc, argv);
    if (first == "--factor")
        return runFactor(output, argc - 2, argv + 2);
    if (first == "--log")
        return runSingle(output, true, argc - 2, argv + 2);
    if (first == "--all")
        return runAll(output, argc - 2, argv + 2);
    if (first == "--complete")
        return runCompletion(output, argc - 2, argv + 2);
    if (first == "--")
        return runSingle(output, false, argc - 2, argv + 2);
    // No quantity starts with a dash; a value may, but never comes first.
    if (first.size() > 1 && first.front() == '-')
        return usageError("unrecognized option " + zumetra::quotedWord(first, '\''));
    return runSingle(output, false, argc - 1, argv + 1);
}

} // namespace

int main(int argc, char** argv) {
    zumetra::takeUtf8Arguments(argc, argv);
    zumetra::prepareWindowsConsole();
    Output output;
    const int code = run(output, argc, argv);
    return output.close(code);
}
