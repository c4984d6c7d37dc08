// SPDX-License-Identifier: MIT
// A request from outside to end the program reaches the event loop as a Qt signal: on POSIX
// SIGTERM, SIGHUP and SIGINT (logout, a closed terminal, Ctrl+C), whose handler only writes the
// number to a socket that a notifier watches; on Windows a console's Ctrl+C, Ctrl+Break and
// close. The end of a desktop session is Qt's commitDataRequest on both.
#pragma once

#include <QObject>

namespace zumetra {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // One at a time; the handlers stay until it is destroyed.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Ends the process by `signal` as if no handler had caught it, so the parent sees why.
    [[noreturn]] static void endBy(int signal);

signals:
    void caught(int signal);
};

} // namespace zumetra
