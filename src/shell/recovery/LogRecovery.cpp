// SPDX-License-Identifier: MIT
#include "shell/recovery/LogRecovery.h"

#include "core/LineEnds.h"
#include "shell/Utf16.h"
#include "shell/dialogs/UserMessages.h"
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

} // namespace

LogRecovery::LogRecovery(ResultsLog* log, UserMessages* messages, const QString& folder,
                         std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), log_(log), messages_(messages), folder_(folder),
      worker_(std::make_unique<QObject>()) {
    timer_.setSingleShot(true);
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &LogRecovery::writeCopy);
    connect(log_, &ResultsLog::stateChanged, this, &LogRecovery::logChanged);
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
        return;
    }
    discarded_ = false;
    lastChangeMs_ = QDateTime::currentMSecsSinceEpoch();
    if (!timer_.isActive())
        timer_.start();
}

void LogRecovery::writeCopy() {
    if (!atStake())
        return;
    // One write at a time, so a slow disk holds at most one more copy of the text.
    if (writing_) {
        writeAgain_ = true;
        return;
    }
    if (!own_.lock) {
        if (const Result<void, QString> made = makeRecoveryFolder(folder_); !made) {
            finishWrite(made.error());
            return;
        }
        Result<HeldRecoveryFile, QString> claimed = claimNewRecoveryFile(folder_);
        if (!claimed) {
            finishWrite(claimed.error());
            return;
        }
        own_ = std::move(claimed).value();
    }
    // Only the raw text is taken here; the rest of the work is the worker's, away from typing.
    LogSnapshot snapshot{log_->rawText(), log_->logFileName(), log_->fileStamp(), lastChangeMs_};
    writing_ = true;
    QMetaObject::invokeMethod(
        worker_.get(),
        [this, fileName = own_.fileName, snapshot = std::move(snapshot)]() mutable {
            snapshot.text = withLf(std::move(snapshot.text));
            const Result<void, QString> written =
                writeRecoveryFile(fileName, encodeRecovery(snapshot));
            const QString error = written ? QString() : written.error();
            QMetaObject::invokeMethod(this, [this, error] { finishWrite(error); });
        },
        Qt::QueuedConnection);
}

void LogRecovery::finishWrite(const QString& error) {
    writing_ = false;
    if (error.isEmpty()) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        qCWarning(lcRecovery, "no recovery copy in %s: %s", qPrintable(folder_), qPrintable(error));
        emit failed(QStringLiteral("Neuložené výsledky sa nedajú zálohovať do %1: %2")
                        .arg(QDir::toNativeSeparators(folder_), error));
    }
    if (std::exchange(writeAgain_, false))
        writeCopy();
}

// In the worker's queue, after any write under way.
void LogRecovery::removeCopy() {
    timer_.stop();
    writeAgain_ = false;
    if (!own_.lock)
        return;
    QMetaObject::invokeMethod(
        worker_.get(), [fileName = own_.fileName] { removeRecoveryFile(fileName); },
        Qt::QueuedConnection);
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
    removeOwnerlessLeftovers(folder_);
    std::vector<HeldRecoveryFile> orphans = claimOrphans(folder_);
    for (HeldRecoveryFile& orphan : orphans) {
        // A damaged or foreign file is not ours to judge: it stays as it is.
        const Result<LogSnapshot, QString> read = readRecoveryFile(orphan.fileName);
        if (!read) {
            qCWarning(lcRecovery, "skipped %s: %s", qPrintable(orphan.fileName),
                      qPrintable(read.error()));
            continue;
        }
        switch (messages_->askRecover(recoveryQuestion(read.value()))) {
        case UserMessages::Answer::Yes:
            if (restore(read.value()))
                own_ = std::move(orphan);
            return;
        case UserMessages::Answer::No:
            removeRecoveryFile(orphan.fileName);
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
    return true;
}

} // namespace zumetra
