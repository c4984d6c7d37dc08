// SPDX-License-Identifier: MIT
// SIGTERM, SIGHUP and SIGINT (logout, a closed terminal, Ctrl+C) reach the event loop as a
// Qt signal: the handler only writes the number to a socket that a notifier watches.
#pragma once

#include <QObject>

class QSocketNotifier;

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

private:
    void readSignal();

    QSocketNotifier* notifier_;
};

} // namespace zumetra
