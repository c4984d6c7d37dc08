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
        Result<HeldRecoveryFile, QString> claimed = folder_.claimNew();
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
        [this, name = own_.name, snapshot = std::move(snapshot)]() mutable {
            snapshot.text = withLf(std::move(snapshot.text));
            const Result<void, QString> written = folder_.write(name, encodeRecovery(snapshot));
            const QString error = written ? QString() : written.error();
            QMetaObject::invokeMethod(this, [this, error] { finishWrite(error); });
        },
        Qt::QueuedConnection);
}

void LogRecovery::finishWrite(const QString& error) {
    writing_ = false;
    if (error.isEmpty())
        failing_ = false;
    else
        reportFailure(error);
    if (std::exchange(writeAgain_, false))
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
    if (!own_.lock)
        return;
    QMetaObject::invokeMethod(
        worker_.get(), [this, name = own_.name] { folder_.remove(name); }, Qt::QueuedConnection);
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
        switch (messages_->askRecover(recoveryQuestion(read.value()))) {
        case UserMessages::Answer::Yes:
            if (restore(read.value()))
                own_ = std::move(orphan);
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
    return true;
}

} // namespace zumetra
