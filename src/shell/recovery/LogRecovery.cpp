// SPDX-License-Identifier: MIT
#include "shell/recovery/LogRecovery.h"

#include "core/LineEnds.h"
#include "shell/Utf16.h"
#include "shell/dialogs/UserMessages.h"
#include "shell/log/LogFile.h"
#include "shell/log/ResultsLog.h"
#include "shell/recovery/RecoveryFile.h"

#include <QDateTime>
#include <QDir>
#include <utility>
#include <vector>

namespace zumetra {
namespace {

QString recoveryQuestion(const LogSnapshot& snapshot) {
    const QString name = snapshot.fileName.isEmpty() ? QStringLiteral("bez názvu")
                                                     : QDir::toNativeSeparators(snapshot.fileName);
    const QString changed = QDateTime::fromMSecsSinceEpoch(snapshot.changedAtMs)
                                .toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    const qsizetype lines = snapshot.text.isEmpty()
                                ? 0
                                : static_cast<qsizetype>(countLineEnds(utf16(snapshot.text))) +
                                      (snapshot.text.endsWith('\n') ? 0 : 1);
    return QStringLiteral("Dokument %1 nebol uložený, keď program naposledy skončil (zmenený %2, "
                          "riadkov: %3). Obnoviť neuložené výsledky?")
        .arg(name, changed, QString::number(lines));
}

// Edits are appended until they outweigh the text (or are this many records), and the copy is
// written whole again: so reading a copy back never costs much more than reading its text.
constexpr qint64 minWholeWeight = 256 * 1024;
constexpr int maxRecords = 256;

// The text of `fileName` if it is still as it was at `stamp`.
std::optional<QString> unchangedFileText(const QString& fileName, const FileStamp& stamp) {
    const Result<LogFileContents, QString> read = readLogFile(fileName);
    if (!read || read.value().stamp != stamp)
        return std::nullopt;
    return read.value().text;
}

} // namespace

// The copy's file as the worker last wrote it, reached through the held folder only. It is
// opened for each append only, so that anyone may read it between two (on Windows a file open
// for writing cannot be read).
struct LogRecovery::Journal {
    explicit Journal(const RecoveryFolder& recoveryFolder) : folder(recoveryFolder) {}

    const RecoveryFolder& folder;
    qint64 wholeBytes = 0;
    qint64 editBytes = 0;
    int records = 0;
    // Whether a copy is on the disk, written whole at least once.
    bool onDisk = false;
    // Whether it is as the last write left it, so a record appended follows the one before.
    bool appendable = false;

    void remove(const QString& name) {
        folder.remove(name);
        onDisk = false;
        appendable = false;
    }

    Result<void, QString> writeWhole(const QString& name, const QByteArray& bytes,
                                     qint64 wholeSize) {
        appendable = false;
        if (const Result<void, QString> written = folder.write(name, bytes); !written)
            return written;
        onDisk = true;
        appendable = true;
        wholeBytes = wholeSize;
        editBytes = static_cast<qint64>(bytes.size()) - wholeSize;
        records = 0;
        return {};
    }

    // A failure leaves the journal unusable: what was appended may be torn, and the next
    // record would follow it unread. An empty reason: there was no journal to append to.
    Result<void, QString> append(const QString& name, const QByteArray& record) {
        if (!appendable)
            return Failure{QString()};
        appendable = false;
        if (const Result<void, QString> appended =
                folder.append(name, record, wholeBytes + editBytes);
            !appended)
            return appended;
        appendable = true;
        editBytes += record.size();
        if (++records < maxRecords && editBytes < std::max(wholeBytes, minWholeWeight))
            return {};
        return compact(name);
    }

    Result<void, QString> compact(const QString& name) {
        appendable = false;
        const Result<LogSnapshot, QString> read = folder.read(name);
        if (!read)
            return Failure{read.error()};
        const QByteArray whole = encodeRecovery(read.value());
        return writeWhole(name, whole, whole.size());
    }
};

LogRecovery::LogRecovery(ResultsLog* log, UserMessages* messages, const QString& folder,
                         std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), log_(log), messages_(messages), folder_(folder),
      worker_(std::make_unique<QObject>()), journal_(std::make_unique<Journal>(folder_)) {
    timer_.setSingleShot(true);
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &LogRecovery::writeCopy);
    connect(log_, &ResultsLog::stateChanged, this, &LogRecovery::logChanged);
    connect(log_, &ResultsLog::textChanged, this, [this](int position, int removed, int added) {
        changes_.change(position, removed, added);
    });
    connect(log_, &ResultsLog::aboutToSave, this, &LogRecovery::markSaving);
    worker_->moveToThread(&thread_);
    thread_.start();
}

LogRecovery::~LogRecovery() {
    stopWorker();
}

// After the work already queued: a removal at a normal end must still happen.
void LogRecovery::stopWorker() {
    QMetaObject::invokeMethod(
        worker_.get(), [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    thread_.wait();
}

bool LogRecovery::atStake() const {
    return log_->logModified() && !discarded_;
}

// Not restarted by each change: while typing goes on, a copy is written every interval.
void LogRecovery::logChanged() {
    if (!log_->logModified()) {
        removeCopy();
        // The text is the file's now, until it changes.
        if (!log_->logFileName().isEmpty() && log_->fileStamp()) {
            base_ = Base::File;
            baseFileName_ = log_->logFileName();
            baseStamp_ = *log_->fileStamp();
            baseLength_ = log_->rawTextLength();
        }
        return;
    }
    discarded_ = false;
    lastChangeMs_ = QDateTime::currentMSecsSinceEpoch();
    if (!timer_.isActive())
        timer_.start();
}

bool LogRecovery::claimCopy() {
    if (own_.lock)
        return true;
    Result<HeldRecoveryFile, QString> claimed = folder_.claimNew();
    if (!claimed) {
        finishWrite(claimed.error(), false);
        return false;
    }
    own_ = std::move(claimed).value();
    return true;
}

bool LogRecovery::changesAddUp() {
    const qsizetype length = log_->rawTextLength();
    changes_.clampTo(length);
    return baseLength_ + changes_.growth() == length;
}

// Only the changed parts of the text are taken here, however long the log.
RecoveryRecord LogRecovery::changesSinceCopy(const QString& fileName, bool beingSaved) {
    RecoveryRecord record;
    for (const ChangedRanges::Range& range : changes_.ranges())
        record.edits.push_back(
            {range.position, range.replaced,
             log_->rawText(static_cast<int>(range.position), static_cast<int>(range.length))});
    record.length = log_->rawTextLength();
    record.fileName = fileName;
    record.stamp = log_->fileStamp();
    record.changedAtMs = lastChangeMs_;
    record.beingSaved = beingSaved;
    return record;
}

void LogRecovery::writeCopy() {
    if (!atStake())
        return;
    // One write at a time, so a slow disk holds at most one more copy of the changes.
    if (writing_) {
        writeAgain_ = true;
        return;
    }
    if (!claimCopy())
        return;
    if (base_ != Base::None && !changesAddUp())
        base_ = Base::None;
    const auto done = [this](const Result<void, QString>& written, bool wholeNeeded = false) {
        const QString error = written ? QString() : written.error();
        QMetaObject::invokeMethod(this,
                                  [this, error, wholeNeeded] { finishWrite(error, wholeNeeded); });
    };
    const QString copy = own_.name;
    switch (base_) {
    case Base::Copy:
        QMetaObject::invokeMethod(
            worker_.get(),
            [this, copy, done,
             record = encodeRecoveryRecord(changesSinceCopy(log_->logFileName(), false))] {
                const Result<void, QString> appended = journal_->append(copy, record);
                // An unusable journal is said in an empty reason: the whole text is due.
                done(appended, !appended && appended.error().isEmpty());
            },
            Qt::QueuedConnection);
        break;
    case Base::File:
        QMetaObject::invokeMethod(
            worker_.get(),
            [this, copy, done, fileName = baseFileName_, stamp = baseStamp_,
             record = changesSinceCopy(log_->logFileName(), false)] {
                const std::optional<QString> text = unchangedFileText(fileName, stamp);
                if (!text) {
                    done({}, true);
                    return;
                }
                QByteArray bytes = encodeRecovery({*text, fileName, stamp, 0});
                const qint64 whole = bytes.size();
                bytes.append(encodeRecoveryRecord(record));
                done(journal_->writeWhole(copy, bytes, whole));
            },
            Qt::QueuedConnection);
        break;
    case Base::None:
        // The raw text alone is taken here; the rest of the work is the worker's.
        QMetaObject::invokeMethod(
            worker_.get(),
            [this, copy, done,
             snapshot = LogSnapshot{log_->rawText(), log_->logFileName(), log_->fileStamp(),
                                    lastChangeMs_}] {
                const QByteArray whole = encodeRecovery(snapshot);
                done(journal_->writeWhole(copy, whole, whole.size()));
            },
            Qt::QueuedConnection);
        break;
    }
    writing_ = true;
    base_ = Base::Copy;
    baseLength_ = log_->rawTextLength();
    changes_.clear();
}

void LogRecovery::markSaving(const QString& fileName) {
    if (!own_.lock || discarded_)
        return;
    const QString copy = own_.name;
    const QByteArray record = base_ == Base::Copy && changesAddUp()
                                  ? encodeRecoveryRecord(changesSinceCopy(fileName, true))
                                  : QByteArray();
    // After the writes asked for: the copy they leave is what a kill during the save leaves.
    enum class Mark { NoCopy, Appended, WholeNeeded };
    Mark mark = Mark::WholeNeeded;
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, copy, record] {
            if (!journal_->onDisk)
                return Mark::NoCopy;
            return !record.isEmpty() && journal_->append(copy, record) ? Mark::Appended
                                                                       : Mark::WholeNeeded;
        },
        Qt::BlockingQueuedConnection, &mark);
    if (mark == Mark::NoCopy)
        return;
    bool marked = mark == Mark::Appended;
    if (!marked) {
        LogSnapshot snapshot{log_->rawText(), fileName, log_->fileStamp(), lastChangeMs_, true};
        QMetaObject::invokeMethod(
            worker_.get(),
            [this, copy, snapshot] {
                const QByteArray whole = encodeRecovery(snapshot);
                if (journal_->writeWhole(copy, whole, whole.size()))
                    return true;
                // Rather no copy than one older than the file about to be written.
                journal_->remove(copy);
                return false;
            },
            Qt::BlockingQueuedConnection, &marked);
    }
    base_ = marked ? Base::Copy : Base::None;
    baseLength_ = log_->rawTextLength();
    changes_.clear();
}

void LogRecovery::finishWrite(const QString& error, bool wholeNeeded) {
    writing_ = false;
    if (error.isEmpty() && !wholeNeeded)
        failing_ = false;
    else if (!error.isEmpty())
        reportFailure(error);
    // What the failed write held is not on the disk: the next copy is the whole text.
    if (!error.isEmpty() || wholeNeeded)
        base_ = Base::None;
    if (std::exchange(writeAgain_, false) || (wholeNeeded && error.isEmpty()))
        writeCopy();
}

void LogRecovery::reportFailure(const QString& error) {
    if (std::exchange(failing_, true))
        return;
    const QString& folder = folder_.path();
    qCWarning(lcRecovery, "no recovery copy in %s: %s", qPrintable(folder), qPrintable(error));
    emit failed(QStringLiteral("Neuložené výsledky sa nedajú zálohovať do %1: %2")
                    .arg(QDir::toNativeSeparators(folder), error));
}

// In the worker's queue, after any write under way.
void LogRecovery::removeCopy() {
    timer_.stop();
    writeAgain_ = false;
    base_ = Base::None;
    changes_.clear();
    if (!own_.lock)
        return;
    QMetaObject::invokeMethod(
        worker_.get(), [this, name = own_.name] { journal_->remove(name); }, Qt::QueuedConnection);
}

void LogRecovery::discard() {
    discarded_ = true;
    removeCopy();
}

void LogRecovery::writeNow() {
    timer_.stop();
    writeAgain_ = false;
    writing_ = false;
    if (atStake())
        writeCopy();
    stopWorker();
    // The next start need not judge whether this process is gone.
    own_.lock.reset();
}

void LogRecovery::offerOrphans() {
    // Before the orphans are claimed: their locks, held then, would keep their temporary files.
    if (const Result<void, QString> cleaned = folder_.removeOwnerlessLeftovers(); !cleaned) {
        reportFailure(cleaned.error());
        return;
    }
    std::vector<HeldRecoveryFile> orphans = folder_.claimOrphans();
    for (HeldRecoveryFile& orphan : orphans) {
        // A damaged or foreign file is not ours to judge: it stays as it is.
        const Result<LogSnapshot, QString> read = folder_.read(orphan.name);
        if (!read) {
            qCWarning(lcRecovery, "skipped %s: %s", qPrintable(folder_.filePath(orphan.name)),
                      qPrintable(read.error()));
            continue;
        }
        const LogSnapshot& snapshot = read.value();
        if (snapshot.beingSaved) {
            const Result<LogFileContents, QString> file = readLogFile(snapshot.fileName);
            if (file && file.value().text == snapshot.text) {
                qCInfo(lcRecovery, "removing %s, saved to %s",
                       qPrintable(folder_.filePath(orphan.name)), qPrintable(snapshot.fileName));
                folder_.remove(orphan.name);
                continue;
            }
        }
        switch (messages_->askRecover(recoveryQuestion(snapshot))) {
        case UserMessages::Answer::Yes:
            if (restore(snapshot)) {
                own_ = std::move(orphan);
                // Written anew, so that what this instance appends follows what was read.
                const QString copy = own_.name;
                writing_ = true;
                QMetaObject::invokeMethod(
                    worker_.get(),
                    [this, copy] {
                        const Result<void, QString> compacted = journal_->compact(copy);
                        const QString error = compacted ? QString() : compacted.error();
                        QMetaObject::invokeMethod(this,
                                                  [this, error] { finishWrite(error, false); });
                    },
                    Qt::QueuedConnection);
            }
            return;
        case UserMessages::Answer::No:
            folder_.remove(orphan.name);
            break;
        case UserMessages::Answer::Cancel:
            return;
        }
    }
}

// The copy taken back is this instance's copy now, already as the log holds it.
bool LogRecovery::restore(const LogSnapshot& snapshot) {
    if (!log_->restoreLog(snapshot.text, snapshot.fileName, snapshot.stamp))
        return false;
    timer_.stop();
    lastChangeMs_ = snapshot.changedAtMs;
    base_ = Base::Copy;
    baseLength_ = log_->rawTextLength();
    changes_.clear();
    return true;
}

} // namespace zumetra
