// SPDX-License-Identifier: MIT
// The POSIX side of TerminationSignals.
#include "shell/platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace zumetra {
namespace {

constexpr std::array handledSignals{SIGTERM, SIGHUP, SIGINT};
// [0] is written by the handler, [1] read by the event loop.
int signalSocket[2] = {-1, -1};

// Async-signal-safe: one write to a non-blocking socket, errno kept.
extern "C" void onSignal(int signal) {
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalSocket[0], &number, 1);
    errno = savedErrno;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSocket) != 0)
        qFatal("cannot create the signal socket");
    auto* notifier = new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (::read(signalSocket[1], &number, 1) == 1)
            emit caught(number);
    });
    for (const int signal : handledSignals)
        setHandler(signal, onSignal);
}

TerminationSignals::~TerminationSignals() {
    for (const int signal : handledSignals)
        setHandler(signal, SIG_DFL);
    ::close(signalSocket[0]);
    ::close(signalSocket[1]);
    signalSocket[0] = signalSocket[1] = -1;
}

void TerminationSignals::endBy(int signal) {
    setHandler(signal, SIG_DFL);
    ::raise(signal);
    // A signal that is blocked or ignored does not end the process.
    std::_Exit(128 + signal);
}

} // namespace zumetra
