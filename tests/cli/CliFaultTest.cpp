// SPDX-License-Identifier: MIT
// The real binary under failing files, pipes and hostile input: every case checks the exit
// status, the text on standard error and the bytes that reached standard output.
#include "cli/CliConversion.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts the program directly, without a shell, with its standard streams on pipes, files or
// devices that fail. A Child describes one run; runChild() forks, startChild() sets up the
// streams, signals and memory limit and executes the program, and one poll loop then sends the
// input from Feed while it collects both outputs into an Outcome. Sending and reading have to go
// on side by side, or the test and the program could each wait for the other on a full pipe. The
// child is waited for only after the pipes are closed.
constexpr std::size_t mebibyte = std::size_t{1} << 20;
// The longest line --batch still converts, without its line end; the rows below check this length
// and one byte more. It has to follow the program's own limit.
constexpr std::size_t lineCap = 65536;

#ifdef ZUMETRA_CAP_ADDRESS_SPACE
constexpr bool canCapAddressSpace = true;
#else
// Without the macro the same cases run with no memory limit: the answers are still checked, but
// not that they come within 64 MiB.
constexpr bool canCapAddressSpace = false;
#endif

// Text sent `times` times in a row, so that hundreds of MiB cost the test no memory.
struct Piece {
    // Must not be empty, as Feed divides by its size; `times` must be at least 1 for the same
    // reason.
    std::string text;
    std::size_t times = 1;
};

struct Child {
    std::vector<std::string> arguments;
    std::vector<Piece> input; // fed through a pipe when there is no stdinPath
    // When set, the child opens this path as its standard input and `input` is not sent.
    std::string stdinPath;
    std::string stdoutPath;        // empty: a pipe that the test reads
    bool readerGoesAway = false;   // the test closes its end of that pipe at once
    bool ignorePipeSignal = false; // as a parent with SIGPIPE ignored passes it on
    bool capAddressSpace = false;  // 64 MiB, far below the input that arrives
};

struct Outcome {
    // Stays -1 when no pipe or process could be made.
    int status = -1; // the exit code, or 128 + the signal that ended the child
    std::string out; // from the pipe, or read back from a regular file
    std::string err;
    bool inputCut = false; // the child went away before it had taken all its input
};

std::string repeat(std::string_view text, std::size_t times) {
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// Hands out the pieces in large runs: each piece becomes a unit of many copies, sent again
// and again.
class Feed {
public:
    // Builds units of up to about 1 MiB, or of one copy if the text is longer. The 13-byte request
    // sent 1290555 times gives a unit of 80659 copies: 1290555 / 80659 = 16 full runs, and the 11
    // copies left over become a run of their own.
    explicit Feed(const std::vector<Piece>& pieces) {
        for (const Piece& piece : pieces) {
            const std::size_t perUnit = std::max<std::size_t>(1, mebibyte / piece.text.size());
            const std::size_t copies = std::min(perUnit, piece.times);
            const std::string unit = repeat(piece.text, copies);
            runs_.push_back({unit, piece.times / copies});
            if (piece.times % copies != 0)
                runs_.push_back({unit.substr(0, piece.times % copies * piece.text.size()), 1});
        }
    }

    // An empty view means that all input is sent. consume() moves on as soon as a unit is used up,
    // so the view is never empty before that.
    std::string_view pending() const {
        if (run_ == runs_.size())
            return {};
        return std::string_view(runs_[run_].unit).substr(offset_);
    }

    // `count` must not exceed the size of pending(), because the offset restarts at 0 and does not
    // carry a surplus into the next run.
    void consume(std::size_t count) {
        offset_ += count;
        if (offset_ < runs_[run_].unit.size())
            return;
        offset_ = 0;
        if (--runs_[run_].count == 0)
            ++run_;
    }

private:
    struct Run {
        std::string unit;
        std::size_t count;
    };
    std::vector<Run> runs_;
    std::size_t run_ = 0;
    std::size_t offset_ = 0;
};

// The test itself must survive writing to a child that has gone away.
class PipeSignalIgnored {
public:
    // With the signal ignored, a write to a gone child fails with EPIPE, which runChild() turns
    // into inputCut, instead of ending the test program.
    PipeSignalIgnored() {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
    PipeSignalIgnored(const PipeSignalIgnored&) = delete;
    PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

private:
    struct sigaction previous_ = {};
};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Keeps runChild() from reading back a device: /dev/full delivers zero bytes without end.
bool isRegularFile(const std::string& path) {
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void startChild(const Child& child, char* const* argv, int in, int out, int err) {
    const int source = child.stdinPath.empty() ? in : open(child.stdinPath.c_str(), O_RDONLY);
    const int target = child.stdoutPath.empty()
                           ? out
                           : open(child.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit() leaves out the exit handlers and buffered output that the child copied from the
    // test.
    if (source < 0 || target < 0 || dup2(source, 0) < 0 || dup2(target, 1) < 0 || dup2(err, 2) < 0)
        _exit(126);
    // An ignored signal stays ignored across exec, and the parent ignores SIGPIPE at this point,
    // so the default has to be restored explicitly.
    struct sigaction pipeSignal = {};
    pipeSignal.sa_handler = child.ignorePipeSignal ? SIG_IGN : SIG_DFL;
    sigaction(SIGPIPE, &pipeSignal, nullptr);
    if (child.capAddressSpace) {
        // Set before exec so that it holds for the whole life of the program, which then cannot
        // keep a 100 or 200 MiB line in memory.
        const rlimit cap = {64 * mebibyte, 64 * mebibyte};
        setrlimit(RLIMIT_AS, &cap);
    }
    // Returns only on failure, which then shows as status 127.
    execv(argv[0], argv);
    _exit(127);
}

Outcome runChild(const Child& child) {
    std::vector<std::string> words = {ZUMETRA_CLI};
    words.insert(words.end(), child.arguments.begin(), child.arguments.end());
    // Holds pointers into `words`, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const PipeSignalIgnored guard;
    int in[2], out[2], err[2];
    // Close-on-exec matters for in[1]: if the program kept that end of its own input open, it
    // would never see the input end. The copies made by dup2() do not carry the flag.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {};
    }
    const pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return {};
    }
    if (pid == 0)
        startChild(child, argv.data(), in[0], out[1], err[1]);
    // The parent must drop the child's ends. While it held out[1] or err[1], reading would never
    // reach the end, and while it held in[0], a write to a gone child would not fail.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (child.readerGoesAway) {
        close(out[0]);
        out[0] = -1;
    }
    if (!child.stdinPath.empty()) {
        close(in[1]);
        in[1] = -1;
    } else {
        // POLLOUT promises room for some bytes, not for a whole unit. A blocking write could wait
        // for a child that is itself waiting for its output to be read.
        fcntl(in[1], F_SETFL, O_NONBLOCK);
    }

    Outcome outcome;
    Feed feed(child.input);
    std::string* const texts[] = {nullptr, &outcome.out, &outcome.err};
    int fds[] = {in[1], out[0], err[0]};
    while (fds[0] >= 0 || fds[1] >= 0 || fds[2] >= 0) {
        // poll() skips negative descriptors and leaves their revents at 0, so a closed stream
        // drops out. After EINTR revents are still 0 and the loop goes round again.
        pollfd polled[3] = {{fds[0], POLLOUT, 0}, {fds[1], POLLIN, 0}, {fds[2], POLLIN, 0}};
        if (poll(polled, 3, -1) < 0 && errno != EINTR) {
            ADD_FAILURE() << "poll: " << std::strerror(errno);
            break;
        }
        if (polled[0].revents != 0) {
            const std::string_view pending = feed.pending();
            // With no input at all nothing is written, and the pipe is closed below so that the
            // child sees the end at once.
            const ssize_t written =
                pending.empty() ? 0 : write(fds[0], pending.data(), pending.size());
            if (written > 0)
                feed.consume(static_cast<std::size_t>(written));
            // Only EPIPE means that the child has gone. A full pipe gives EAGAIN, and the same
            // bytes are tried again later.
            outcome.inputCut = written < 0 && errno == EPIPE;
            if (feed.pending().empty() || outcome.inputCut) {
                close(fds[0]);
                fds[0] = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            if (polled[i].revents == 0)
                continue;
            char buffer[65536];
            const ssize_t count = read(fds[i], buffer, sizeof buffer);
            if (count > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                close(fds[i]);
                fds[i] = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Follows the shell's convention: an end by SIGPIPE, signal 13, gives 141.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (!child.stdoutPath.empty() && isRegularFile(child.stdoutPath))
        outcome.out = readFile(child.stdoutPath);
    return outcome;
}

std::string writeError(int error) {
    return std::string("zumetra-cli: write error: ") + std::strerror(error) + "\n";
}

const std::string request = "D\tMM\tPalec\t1\n";
const std::string answer = "0.03937\t1  milimeter = 0.03937 palec\n";
const std::string requestHead = "D\tMM\tPalec\t";

// A line of exactly `length` bytes before its line end, whose value is 1 after leading blanks.
std::string paddedRequest(std::size_t length) {
    // For 65536 bytes this is the 11-byte head, 65524 blanks and the "1". `length` must be at
    // least 12, or the unsigned subtraction wraps round.
    return requestHead + std::string(length - requestHead.size() - 1, ' ') + "1";
}
// The blanks come back only in the log line, which repeats the value as typed; the bare result has
// none.
std::string paddedAnswer(std::size_t length) {
    return "0.03937\t" + std::string(length - requestHead.size() - 1, ' ') +
           "1  milimeter = 0.03937 palec\n";
}

struct FaultCase {
    const char* name;
    Child child;
    int status;
    std::string err;
    std::string out;
    bool inputCut = false;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CliFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(CliFaults, ExitStatusMessageAndOutput) {
    const FaultCase& c = GetParam();
    Child child = c.child;
    // A case may ask for the limit, but it applies only in a build that allows it.
    child.capAddressSpace = child.capAddressSpace && canCapAddressSpace;
    const Outcome outcome = runChild(child);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.out.size(), c.out.size());
    // EXPECT_EQ on the texts would print them whole, and some are tens of KiB long, so size and
    // equality are checked apart.
    EXPECT_TRUE(outcome.out == c.out) << "the output differs";
    EXPECT_EQ(outcome.inputCut, c.inputCut);
}

Child fullDisk(std::vector<std::string> arguments, std::vector<Piece> input = {}) {
    Child child;
    child.arguments = std::move(arguments);
    child.input = std::move(input);
    // Opening this device succeeds, but each write to it fails with ENOSPC.
    child.stdoutPath = "/dev/full";
    return child;
}

Child batch(std::vector<Piece> input) {
    Child child;
    child.arguments = {"--batch"};
    child.input = std::move(input);
    child.capAddressSpace = true;
    return child;
}

Child batchFrom(std::string path) {
    Child child;
    child.arguments = {"--batch"};
    child.stdinPath = std::move(path);
    return child;
}

Child batchToGoneReader(bool ignorePipeSignal) {
    // 16 MiB is far more than a pipe holds, so the child must meet the closed output while input
    // is still waiting, which makes inputCut true.
    Child child = batch({{request, 16 * mebibyte / request.size()}});
    child.readerGoesAway = true;
    child.ignorePipeSignal = ignorePipeSignal;
    return child;
}

// A failed read or write exits with 3, while a bad value keeps its 1 even on a full disk, as it
// has no result to write. Overlong lines cost one !syntax each and must not disturb the request
// after them, whether they end in a line feed or with the input. A carriage return before the line
// feed does not count towards the cap. A gone reader ends the program by SIGPIPE, or gives a write
// error if that signal is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliFaults,
    testing::Values(
        FaultCase{"SingleToFullDisk", fullDisk({"D", "MM", "Palec", "1"}), 3, writeError(ENOSPC),
                  ""},
        FaultCase{"LogToFullDisk", fullDisk({"--log", "D", "MM", "Palec", "1"}), 3,
                  writeError(ENOSPC), ""},
        FaultCase{"ListToFullDisk", fullDisk({"--list"}), 3, writeError(ENOSPC), ""},
        FaultCase{"ListUnitsToFullDisk", fullDisk({"--list", "TL"}), 3, writeError(ENOSPC), ""},
        FaultCase{"HelpToFullDisk", fullDisk({"--help"}), 3, writeError(ENOSPC), ""},
        FaultCase{"BatchToFullDisk", fullDisk({"--batch"}, {{request, 3}}), 3, writeError(ENOSPC),
                  ""},
        FaultCase{"SyntaxFailureWritesNothing", fullDisk({"D", "MM", "Palec", "1,5"}), 1,
                  "zumetra-cli: not a number: \"1,5\"\n" + std::string(zumetra::numberRule) + "\n",
                  ""},
        FaultCase{"BatchFromDirectory", batchFrom("/"), 3,
                  std::string("zumetra-cli: read error: ") + std::strerror(EISDIR) + "\n", ""},
        FaultCase{"ZerosWithoutLineEnd",
                  batch({{std::string(1, '\0'), 200 * mebibyte}, {"\n", 1}, {request, 1}}), 0, "",
                  "!syntax\n" + answer},
        FaultCase{"HugeLineOfDigits",
                  batch({{requestHead, 1}, {"1", 100 * mebibyte}, {"\n", 1}, {request, 1}}), 0, "",
                  "!syntax\n" + answer},
        FaultCase{"LongLinesInARow",
                  batch({{paddedRequest(lineCap + 1) + "\n", 200}, {request, 1}}), 0, "",
                  repeat("!syntax\n", 200) + answer},
        FaultCase{"LineAtTheCap", batch({{paddedRequest(lineCap) + "\n", 1}}), 0, "",
                  paddedAnswer(lineCap)},
        FaultCase{"LineAtTheCapWithCr", batch({{paddedRequest(lineCap) + "\r\n", 1}}), 0, "",
                  paddedAnswer(lineCap)},
        FaultCase{"LineOverTheCap", batch({{paddedRequest(lineCap + 1) + "\n", 1}, {request, 1}}),
                  0, "", "!syntax\n" + answer},
        FaultCase{"LongLastLineWithoutLineEnd", batch({{request, 1}, {"0", lineCap + 2}}), 0, "",
                  answer + "!syntax\n"},
        FaultCase{"GoneReaderWithPipeSignalIgnored", batchToGoneReader(true), 3, writeError(EPIPE),
                  "", true},
        FaultCase{"GoneReaderWithPipeSignal", batchToGoneReader(false), 128 + SIGPIPE, "", "",
                  true}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A small file system that fills up part of the way through the answers.
TEST(CliFaultsOnDisk, BatchStopsWhereTheDiskIsFull) {
    char directory[] = "/tmp/zumetra-full-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    if (mount("zumetra", directory, "tmpfs", 0, "size=64k") != 0) {
        // Saved first, because rmdir() may overwrite errno before the message is made.
        const int error = errno;
        rmdir(directory);
        GTEST_SKIP() << "cannot mount a small tmpfs: " << std::strerror(error);
    }
    // The answers take 4000 * 37 = 148000 bytes, more than the 64 KiB disk holds. The requests
    // take only 52000, which fit a Linux pipe of the usual 64 KiB, so the input is not cut when
    // the program stops.
    constexpr std::size_t lines = 4000;
    Child child;
    child.arguments = {"--batch"};
    child.input = {{request, lines}};
    child.stdoutPath = std::string(directory) + "/answers";
    // runChild() reads the answers back before it returns, which has to happen before umount()
    // discards the file system.
    const Outcome outcome = runChild(child);
    umount(directory);
    rmdir(directory);

    // The checks come after the cleanup, so a failing ASSERT leaves no mount or directory behind.
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.err, writeError(ENOSPC));
    const std::string all = repeat(answer, lines);
    ASSERT_GT(outcome.out.size(), 0u);
    ASSERT_LT(outcome.out.size(), all.size());
    // Where the disk fills up is not fixed and may be in the middle of a line, so the file only
    // has to be a true beginning of the answers.
    EXPECT_TRUE(all.starts_with(outcome.out)) << "the file holds other bytes than the answers";
    EXPECT_FALSE(outcome.inputCut);
}

} // namespace
