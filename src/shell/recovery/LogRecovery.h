// SPDX-License-Identifier: MIT
// The recovery copy of the results log, so that a kill loses at most the last two seconds:
// written on a worker thread at most every two seconds while the log is modified, removed when
// nothing is at stake, and offered back at the next start. A copy costs what changed: the first
// one of a log opened from a file is that file's text, read on the worker; every later one
// appends the edits since to the copy, until the edits outweigh the text and the worker writes
// it whole again.
#pragma once

#include "shell/platform/FileSystem.h"
#include "shell/recovery/ChangedRanges.h"
#include "shell/recovery/RecoveryFolder.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

namespace zumetra {

class ResultsLog;
class UserMessages;
struct LogSnapshot;
struct RecoveryRecord;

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
    // first, until the user takes one back (this instance then keeps it) or stops asking. A
    // copy of a save that was done is removed unasked.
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
    // What the copy written next builds on.
    enum class Base {
        // Nothing: it holds the whole text.
        None,
        // The log's file as it was read or saved: it is that file's text and the edits since.
        File,
        // The copy on the disk, once the writes asked for are done: it adds the edits since.
        Copy
    };
    struct Journal;

    void logChanged();
    bool atStake() const;
    bool claimCopy();
    void writeCopy();
    // Brings the copy to the text about to be saved, marked so, before the file changes: a
    // kill after the save then leaves nothing older than the file to offer.
    void markSaving(const QString& fileName);
    RecoveryRecord changesSinceCopy(const QString& fileName, bool beingSaved);
    // Whether the edits heard of since the copy add up to the text as it is.
    bool changesAddUp();
    void removeCopy();
    void finishWrite(const QString& error, bool wholeNeeded);
    void reportFailure(const QString& error);
    bool restore(const LogSnapshot& snapshot);
    void stopWorker();

    ResultsLog* log_;
    UserMessages* messages_;
    RecoveryFolder folder_;
    QTimer timer_;
    QThread thread_;
    std::unique_ptr<QObject> worker_;
    // The copy's file as the worker holds it; only the worker touches it.
    std::unique_ptr<Journal> journal_;
    HeldRecoveryFile own_;
    ChangedRanges changes_;
    Base base_ = Base::None;
    // The length of the text the base holds.
    qsizetype baseLength_ = 0;
    // The log's file and its stamp when the base is that file.
    QString baseFileName_;
    FileStamp baseStamp_;
    qint64 lastChangeMs_ = 0;
    bool discarded_ = false;
    bool writing_ = false;
    bool writeAgain_ = false;
    bool failing_ = false;
};

} // namespace zumetra
