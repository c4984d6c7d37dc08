// SPDX-License-Identifier: MIT
#include "CliConversion.h"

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
not offered, is !pair whatever the value.

--list prints SUFFIX<TAB>NAME per quantity; --list QUANTITY prints
KEY<TAB>LABEL<TAB>TARGETS per unit, the default target marked with "*".

Exit codes: 0 done; 1 "Opakujte vstup !!!" (not a number) or
"Floating point overflow." on standard error; 2 unknown quantity or unit, a
pair that is not offered, or a usage error. Text is UTF-8.
)";

void Write(std::string_view text, std::FILE* stream) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int RunBatch() {
    std::string pending;
    std::string answers;
    char buffer[1 << 16];
    const auto answer = [&answers](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        answers += zumetra::AnswerBatchLine(line);
        answers += '\n';
    };
    for (;;) {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, stdin);
        if (count == 0)
            break;
        pending.append(buffer, count);
        std::size_t begin = 0;
        for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos;
             begin = end + 1)
            answer(std::string_view(pending).substr(begin, end - begin));
        pending.erase(0, begin);
        Write(answers, stdout);
        answers.clear();
    }
    if (!pending.empty())
        answer(pending);
    Write(answers, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int RunList(int argc, char** argv) {
    if (argc == 2) {
        Write(zumetra::ListQuantities(), stdout);
        return 0;
    }
    std::string out;
    if (argc != 3 || !zumetra::ListUnits(argv[2], out)) {
        std::fprintf(stderr, "zumetra-cli: unknown quantity; see --list\n");
        return 2;
    }
    Write(out, stdout);
    return 0;
}

int RunSingle(bool logLine, int argc, char** argv) {
    if (argc != 4) {
        Write(usage, stderr);
        return 2;
    }
    const zumetra::CliConversion conversion = zumetra::Convert(argv[0], argv[1], argv[2], argv[3]);
    switch (conversion.outcome) {
    case zumetra::CliOutcome::Ok:
        Write(logLine ? conversion.logLine : conversion.result, stdout);
        Write("\n", stdout);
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

} // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        Write(usage, stdout);
        return 0;
    }
    if (first == "--batch" && argc == 2)
        return RunBatch();
    if (first == "--list")
        return RunList(argc, argv);
    if (first == "--log")
        return RunSingle(true, argc - 2, argv + 2);
    if (first == "--")
        return RunSingle(false, argc - 2, argv + 2);
    return RunSingle(false, argc - 1, argv + 1);
}
