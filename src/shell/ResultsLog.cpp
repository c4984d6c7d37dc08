// SPDX-License-Identifier: MIT
#include "ResultsLog.h"

#include "ErrorReport.h"
#include "LogCodec.h"

#include <QAction>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zumetra {
namespace {

static_assert(LogCapacity >= qint64{64} * 1024 * 1024);

const QString kTextFilter = QStringLiteral("Textové súbory (*.txt)");

// One character of `text` at `i`, advancing past it; a lone surrogate gives 0, which no file
// can carry.
char32_t NextCharacter(const QString& text, qsizetype& i) {
    const QChar c = text.at(i++);
    if (c.isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i++));
    return c.isSurrogate() ? 0 : c.unicode();
}

// The document's own line ends are kept; a save writes them as CR LF.
bool IsKept(char32_t c) {
    return IsLogCharacter(c) || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

QString KeepLogCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        if (IsKept(NextCharacter(text, i)))
            kept.append(QStringView(text).mid(start, i - start));
        else
            kept.append(QLatin1Char('?'));
    }
    return kept;
}

QString FullName(const QString& fileName) {
    return QFileInfo(fileName).absoluteFilePath();
}

// The question box is centred on the screen, which needs its final size: a message box only
// fixes that when it is shown.
class ScreenCentredBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (const QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
    }
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

namespace {
// The system's own text for an error number, not Qt's translation of it.
QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

TLogFileRead ReadLogFile(const QString& fileName, qint64 capacity) {
    const auto cannotOpen = [&](const QString& why) {
        return TLogFileRead{
            {}, QStringLiteral("Cannot open file \"%1\". %2").arg(FullName(fileName), why)};
    };
    const TLogFileRead tooLarge{{}, QStringLiteral("Text exceeds memo capacity")};
    const QByteArray path = QFile::encodeName(fileName);

    // Only a regular file has an end: a FIFO or a device would block or never stop.
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return cannotOpen(SystemErrorText(errno));
    if (S_ISDIR(status.st_mode))
        return cannotOpen(SystemErrorText(EISDIR));
    if (!S_ISREG(status.st_mode))
        return cannotOpen(QStringLiteral("Not a regular file"));
    // Non-blocking and checked again, in case the name was replaced by a FIFO meanwhile.
    const FileDescriptor fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0)
        return cannotOpen(SystemErrorText(errno));
    if (::fstat(fd.get(), &status) != 0)
        return cannotOpen(SystemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        return cannotOpen(QStringLiteral("Not a regular file"));

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::clamp<qint64>(status.st_size, 0, capacity)));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return cannotOpen(SystemErrorText(errno));
        if (n == 0)
            break;
        // Checked while reading, so a file that grows without end cannot exhaust memory.
        if (static_cast<qint64>(bytes.size()) + n > capacity)
            return tooLarge;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    // Lone LFs and CRs grow into CR LF, so the text is checked again.
    QString text = QString::fromStdString(DecodeLogFile(bytes));
    if (text.size() > capacity)
        return tooLarge;
    return {std::move(text), {}};
}

QString WriteLogFile(const QString& fileName, const QByteArray& bytes) {
    const auto cannotCreate = [&](const QString& why) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(FullName(fileName), why);
    };
    // Opening the file itself for writing (without emptying it) gives the system's reason
    // when it cannot be written: a missing folder, a folder, a read-only or immutable file.
    const QByteArray path = QFile::encodeName(fileName);
    const bool existed = ::access(path.constData(), F_OK) == 0;
    const int probe =
        ::open(path.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (probe < 0)
        return cannotCreate(SystemErrorText(errno));
    ::close(probe);
    const auto failed = [&](const QString& why) {
        if (!existed)
            ::unlink(path.constData());
        return cannotCreate(why);
    };

    // A temporary file renamed over the old one on success: a failed save leaves it intact.
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(errno != 0 ? SystemErrorText(errno) : file.errorString());
    // A full disk may take part of a write without an error, and commit() would then put a cut
    // file in place. Writing the rest again brings out the system's reason.
    for (qint64 written = 0; written < bytes.size();) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString why = errno != 0 ? SystemErrorText(errno) : file.errorString();
            file.cancelWriting();
            return failed(why);
        }
        written += n;
    }
    errno = 0;
    if (!file.commit())
        return failed(errno != 0 ? SystemErrorText(errno) : file.errorString());
    return {};
}

TLogDialogs::Answer TQtLogDialogs::AskSaveChanges(const QString& question) {
    ScreenCentredBox box(QMessageBox::Question, QStringLiteral("Uložiť"), question,
                         QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("&Ano"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Zrušiť"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Also what closing the box by its caption bar chooses.
    box.setEscapeButton(cancel);
    box.exec();
    // exec() returns no meaningful code for buttons added with a role.
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    return Answer::Cancel;
}

QString TQtLogDialogs::ChooseSaveFile(const QString& proposed) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kTextFilter);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString TQtLogDialogs::ChooseOpenFile() {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The user may name a file that does not exist; reading it reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kTextFilter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void TQtLogDialogs::ReportError(const QString& message) {
    ShowErrorReport(parent_, message);
}

TResultsLog::TResultsLog(QPlainTextEdit* memo, const TLogActions& actions, TLogDialogs* dialogs,
                         QObject* parent)
    : QObject(parent), memo_(memo), actions_(actions), dialogs_(dialogs) {
    const QTextDocument* document = memo_->document();
    connect(document, &QTextDocument::contentsChange, this, &TResultsLog::NoteContentsChange);
    connect(document, &QTextDocument::contentsChanged, this, &TResultsLog::ContentsChanged);
    connect(actions_.Open1, &QAction::triggered, this, &TResultsLog::Open1Click);
    connect(actions_.Save1, &QAction::triggered, this, &TResultsLog::Save1Click);
    connect(actions_.SaveAs1, &QAction::triggered, this, &TResultsLog::SaveAs1Click);
    memo_->installEventFilter(this);
    UpdateActions();
}

QString TResultsLog::LogText() const {
    // Raw, because toPlainText() would turn no-break spaces into blanks.
    // One pass: QString::replace with a longer text is far from linear on a 20 MB log.
    const QString raw = memo_->document()->toRawText();
    QString text;
    text.reserve(raw.size() + raw.size() / 8);
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += QLatin1String("\r\n");
        else
            text += c;
    }
    return text;
}

// The file's bytes straight from the document, in one pass: a detour through UTF-8 would
// triple the time a large log takes to save.
QByteArray TResultsLog::LogBytes() const {
    const QString raw = memo_->document()->toRawText();
    QByteArray bytes;
    bytes.reserve(raw.size() + raw.size() / 8);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            bytes += "\r\n";
        } else if (c.isHighSurrogate() && i + 1 < raw.size() && raw.at(i + 1).isLowSurrogate()) {
            bytes += '?';
            ++i;
        } else {
            bytes += EncodeLogCharacter(c.unicode());
        }
    }
    return bytes;
}

void TResultsLog::AppendLogLine(const QString& line) {
    const QTextCursor user = memo_->textCursor();
    const int anchor = user.anchor();
    const int position = user.position();
    QScrollBar* horizontal = memo_->horizontalScrollBar();
    QScrollBar* vertical = memo_->verticalScrollBar();
    const int horizontalValue = horizontal->value();
    const int verticalValue = vertical->value();

    QTextCursor end(memo_->document());
    end.movePosition(QTextCursor::End);
    // An undo step of its own, never merged with the user's typing before it.
    end.beginEditBlock();
    end.insertText(KeepLogCharacters(line));
    end.endEditBlock();

    // A cursor standing at the very end travels with the inserted text; put it back.
    const QTextCursor moved = memo_->textCursor();
    if (moved.anchor() != anchor || moved.position() != position) {
        QTextCursor restored = moved;
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        memo_->setTextCursor(restored);
    }
    horizontal->setValue(horizontalValue);
    vertical->setValue(verticalValue);
}

bool TResultsLog::FormCloseQuery() {
    return !logModified_ || AskSaveChanges();
}

void TResultsLog::Open1Click() {
    if (logModified_ && !AskSaveChanges())
        return;
    const QString fileName = dialogs_->ChooseOpenFile();
    if (!fileName.isEmpty())
        OpenLogFile(fileName);
}

void TResultsLog::OpenLogFile(const QString& fileName) {
    logFileName_ = fileName;
    const TLogFileRead read = ReadLogFile(fileName);
    if (!read.error.isEmpty()) {
        dialogs_->ReportError(read.error);
        return;
    }
    if (read.text != LogText()) {
        // A new document: its undo history does not reach back into the old text.
        memo_->setPlainText(
            QString(read.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        Memo1Change();
    }
    logModified_ = false;
}

void TResultsLog::Save1Click() {
    if (logModified_)
        SaveLog();
}

void TResultsLog::SaveAs1Click() {
    SaveLogAs();
}

bool TResultsLog::AskSaveChanges() {
    const QString question = QStringLiteral("Aktuálny dokument ") + logFileName_ +
                             QStringLiteral(" bol zmenený. Chcete uložiť tieto zmeny?");
    switch (dialogs_->AskSaveChanges(question)) {
    case TLogDialogs::Answer::Yes:
        return SaveLog();
    case TLogDialogs::Answer::No:
        return true;
    case TLogDialogs::Answer::Cancel:
        break;
    }
    return false;
}

bool TResultsLog::SaveLog() {
    if (logFileName_.isEmpty())
        return SaveLogAs();
    return WriteLog(logFileName_);
}

bool TResultsLog::SaveLogAs() {
    const QString fileName = dialogs_->ChooseSaveFile(logFileName_);
    if (fileName.isEmpty())
        return false;
    logFileName_ = fileName;
    return WriteLog(fileName);
}

bool TResultsLog::WriteLog(const QString& fileName) {
    const QString error = WriteLogFile(fileName, LogBytes());
    if (!error.isEmpty()) {
        dialogs_->ReportError(error);
        return false;
    }
    logModified_ = false;
    return true;
}

void TResultsLog::Memo1Change() {
    logModified_ = true;
    everChanged_ = true;
    UpdateActions();
}

// The one place that decides whether the entries that need a changed log are enabled.
void TResultsLog::UpdateActions() {
    for (QAction* action :
         {actions_.Save1, actions_.SaveAs1, actions_.PrintSetup1, actions_.Print1})
        action->setEnabled(everChanged_);
}

// What a file cannot carry becomes "?" as it enters the log, so a save writes what the user
// sees. QPlainTextEdit offers no hook before an insertion (insertFromMimeData needs a
// subclass, and the window owns a plain one), so typed keys are rewritten on their way in,
// and anything else (paste, drop, input methods) is mended right after the edit, joined to the
// edit's own undo step, so one undo takes back both.
bool TResultsLog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString kept = KeepLogCharacters(key->text());
        if (kept != key->text()) {
            // A single typed character is no edit block, so it could not be joined later.
            QKeyEvent replacement(QEvent::KeyPress, key->key(), key->modifiers(),
                                  key->nativeScanCode(), key->nativeVirtualKey(),
                                  key->nativeModifiers(), kept, key->isAutoRepeat(),
                                  static_cast<quint16>(key->count()));
            QCoreApplication::sendEvent(memo_, &replacement);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TResultsLog::NoteContentsChange(int position, int removed, int added) {
    if (removed == 0 && added == 0)
        return;
    const int to = position + added;
    pendingFrom_ = pendingFrom_ < 0 ? position : std::min(pendingFrom_, position);
    pendingTo_ = std::max(pendingTo_, to);
}

// Runs after the document has finished the edit, where changing it again is safe.
void TResultsLog::ContentsChanged() {
    if (cleaning_ || pendingFrom_ < 0)
        return;
    const int from = pendingFrom_;
    const int to = pendingTo_;
    ReplaceForeignCharacters(from, to);
    pendingFrom_ = -1;
    pendingTo_ = -1;
    Memo1Change();
}

void TResultsLog::ReplaceForeignCharacters(int from, int to) {
    QTextDocument* document = memo_->document();
    to = std::min(to, document->characterCount() - 1);
    if (from >= to)
        return;
    QTextCursor range(document);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    const QString text = range.selectedText();
    QList<std::pair<int, int>> foreign; // position, length
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        if (!IsKept(NextCharacter(text, i)))
            foreign.append({from + static_cast<int>(start), static_cast<int>(i - start)});
    }
    if (foreign.isEmpty())
        return;

    const QScopedValueRollback guard(cleaning_, true);
    QTextCursor cursor(document);
    cursor.joinPreviousEditBlock();
    for (auto it = foreign.crbegin(); it != foreign.crend(); ++it) {
        cursor.setPosition(it->first);
        cursor.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
        cursor.insertText(QStringLiteral("?"));
    }
    cursor.endEditBlock();
}

} // namespace zumetra
