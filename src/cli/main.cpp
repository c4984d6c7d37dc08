// SPDX-License-Identifier: MIT
#include "CliConversion.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr char usage[] =
    R"(Použitie / usage:
  zumetra-cli QUANTITY FROM TO VALUE        print the result text
  zumetra-cli --log QUANTITY FROM TO VALUE  print the results-log line instead
  zumetra-cli --batch                       convert lines from standard input
  zumetra-cli --list [QUANTITY]             list quantities, or units and targets
  zumetra-cli --help                        this text

QUANTITY is a window suffix: D (dĺžka), P (plocha), O (objem), H (hmotnosť),
R (rýchlosť), T (teplota), TL (tlak), E (energia), V (výkon), RO (rôzne).
FROM and TO are unit keys as "--list QUANTITY" shows them (MM, Palec ...);
for RO, FROM is the medium (PL, BA, NM, Lieh) and TO the direction
(KgL, LKg, TMK, MKT). VALUE is read exactly as typed: blanks first, an
optional sign, digits with a decimal point, an optional exponent.

The result is what the converter window shows after a click on FROM, a click
on TO (unless it is already the checked default) and "Vypočítať".

--batch reads lines QUANTITY<TAB>FROM<TAB>TO<TAB>VALUE (VALUE is the rest of
the line, blanks kept; a CR before the line end is dropped) and answers each
with one line: RESULT<TAB>LOGLINE, or !syntax, !overflow or !pair. A pair
is checked before the value: an unknown quantity or unit, or a pair that is
not offered, is !pair whatever the value. A line longer than 65536 bytes
without its line end is answered !syntax and not kept.

--list prints SUFFIX<TAB>NAME per quantity; --list QUANTITY prints
KEY<TAB>LABEL<TAB>TARGETS per unit, the default target marked with "*".

Exit codes: 0 done; 1 "Opakujte vstup !!!" (not a number) or
"Floating point overflow." on standard error; 2 unknown quantity or unit, a
pair that is not offered, or a usage error; 3 standard input could not be
read or standard output could not be written (said on standard error). Text
is UTF-8.
)";

// Standard input or output failed: the answers are cut, so no other outcome stands.
constexpr int ioFailure = 3;

// A real request is under a hundred bytes; the cap keeps memory bounded whatever arrives.
constexpr std::size_t maxLineLength = 65536;

void Write(std::string_view text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

void ReportIoError(const char* what, int error) {
    std::fprintf(stderr, "zumetra-cli: %s error: %s\n", what, std::strerror(error));
}

// Standard output, remembering its first failure; after one the rest is not attempted, so that
// a closed pipe or a full disk ends the run at once.
class Output {
public:
    bool write(std::string_view text) {
        errno = 0;
        if (m_error == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
            m_error = errno != 0 ? errno : EIO;
        return m_error == 0;
    }

    // The exit code, once whatever is still buffered has reached its file.
    int close(int code) {
        errno = 0;
        if (std::fclose(stdout) != 0 && m_error == 0)
            m_error = errno != 0 ? errno : EIO;
        if (m_error == 0)
            return code;
        ReportIoError("write", m_error);
        return ioFailure;
    }

private:
    int m_error = 0;
};

int RunBatch(Output& output) {
    std::string line;
    bool overlong = false;
    char buffer[1 << 16];
    const auto answer = [&]() {
        std::string_view text(line);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        const bool written = overlong || text.size() > maxLineLength
                                 ? output.write("!syntax\n")
                                 : output.write(zumetra::AnswerBatchLine(text) + '\n');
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
            ReportIoError("read", readError);
            return ioFailure;
        }
        if (count < sizeof buffer)
            break;
    }
    if ((!line.empty() || overlong) && !answer())
        return ioFailure;
    return 0;
}

int RunList(Output& output, int argc, char** argv) {
    if (argc == 2) {
        output.write(zumetra::ListQuantities());
        return 0;
    }
    std::string out;
    if (argc != 3 || !zumetra::ListUnits(argv[2], out)) {
        std::fprintf(stderr, "zumetra-cli: unknown quantity; see --list\n");
        return 2;
    }
    output.write(out);
    return 0;
}

int RunSingle(Output& output, bool logLine, int argc, char** argv) {
    if (argc != 4) {
        Write(usage, stderr);
        return 2;
    }
    const zumetra::CliConversion conversion = zumetra::Convert(argv[0], argv[1], argv[2], argv[3]);
    switch (conversion.outcome) {
    case zumetra::CliOutcome::Ok:
        output.write((logLine ? conversion.logLine : conversion.result) + '\n');
        return 0;
    case zumetra::CliOutcome::Syntax:
        Write("Opakujte vstup !!!\n", stderr);
        return 1;
    case zumetra::CliOutcome::Overflow:
        Write("Floating point overflow.\n", stderr);
        return 1;
    case zumetra::CliOutcome::Pair:
        break;
    }
    Write("zumetra-cli: " + conversion.problem + "\n", stderr);
    return 2;
}

int Run(Output& output, int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        output.write(usage);
        return 0;
    }
    if (first == "--batch" && argc == 2)
        return RunBatch(output);
    if (first == "--list")
        return RunList(output, argc, argv);
    if (first == "--log")
        return RunSingle(output, true, argc - 2, argv + 2);
    if (first == "--")
        return RunSingle(output, false, argc - 2, argv + 2);
    return RunSingle(output, false, argc - 1, argv + 1);
}

} // namespace

int main(int argc, char** argv) {
    Output output;
    const int code = Run(output, argc, argv);
    return output.close(code);
}
