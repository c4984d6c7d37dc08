// SPDX-License-Identifier: MIT
// The recovery copy of the results log, so that a kill loses at most the last two seconds:
// written on a worker thread at most every two seconds while the log is modified, removed when
// nothing is at stake, and offered back at the next start.
#pragma once

#include "shell/recovery/RecoveryFolder.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <memory>

namespace zumetra {

class ResultsLog;
class UserMessages;
struct LogSnapshot;

class LogRecovery : public QObject {
    Q_OBJECT

public:
    // `log` and `messages` must outlive this object; copies live in `folder`, one written at
    // most every `interval` and no later than `interval` after a change.
    LogRecovery(ResultsLog* log, UserMessages* messages, const QString& folder,
                std::chrono::milliseconds interval = std::chrono::seconds(2),
                QObject* parent = nullptr);
    // Waits for a write under way; the copy stays unless it was discarded.
    ~LogRecovery() override;

    // At start, before the log changes: asks about each copy whose owner is gone, newest
    // first, until the user takes one back (this instance then keeps it) or stops asking.
    void offerOrphans();
    // Nothing is at stake any more (a normal end, or the user chose to drop the changes).
    void discard();
    // Writes the copy now when it is at stake and returns once it is on the disk; the worker
    // is stopped, so this is the last thing this object does.
    void writeNow();

signals:
    // A copy could not be written; said once until a write succeeds again.
    void failed(const QString& message);

private:
    void logChanged();
    bool atStake() const;
    void writeCopy();
    void removeCopy();
    void finishWrite(const QString& error);
    void reportFailure(const QString& error);
    bool restore(const LogSnapshot& snapshot);
    void stopWorker();

    ResultsLog* log_;
    UserMessages* messages_;
    RecoveryFolder folder_;
    QTimer timer_;
    QThread thread_;
    std::unique_ptr<QObject> worker_;
    HeldRecoveryFile own_;
    qint64 lastChangeMs_ = 0;
    bool discarded_ = false;
    bool writing_ = false;
    bool writeAgain_ = false;
    bool failing_ = false;
};

} // namespace zumetra
