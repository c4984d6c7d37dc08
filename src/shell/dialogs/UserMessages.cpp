// SPDX-License-Identifier: MIT
#include "shell/dialogs/UserMessages.h"

#include "shell/AppInfo.h"
#include "shell/platform/FileDialogFolder.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <algorithm>

namespace zumetra {
namespace {

const QString textFilter = QStringLiteral("Textové súbory (*.txt)");

// Every box of the program. It is as wide as its caption with the title bar's buttons, as Qt
// makes a box only on Windows: elsewhere a short text left the caption cut ("Ch… dát"). And a
// screen reader is told that the focus is in it once it is active: the window manager may
// activate it after Qt has moved the focus, and Orca then hears only the button's name.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // The width the caption needs in a title bar: its text in the desktop's title face, bold as
    // title bars have it, and room for the window's icon and three buttons, each about a line
    // high.
    static int captionWidth(const QString& caption) {
        QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        title.setBold(true);
        const QFontMetrics metrics(title);
        return metrics.horizontalAdvance(caption) + 4 * (metrics.height() + 8);
    }

protected:
    // The box fixes its size again when shown and when its layout changes.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        widenToCaption();
    }
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            widenToCaption();
        return handled;
    }
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            QTimer::singleShot(0, this, [this] { tellFocus(); });
    }

private:
    void widenToCaption() {
        const int needed = captionWidth(windowTitle());
        if (width() < needed)
            setFixedWidth(needed);
    }
    void tellFocus() {
        QWidget* focus = focusWidget();
        if (!QAccessible::isActive() || focus == nullptr || !isActiveWindow())
            return;
        QAccessibleEvent moved(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&moved);
    }
};

// The question box is centred on the screen, which needs its final size: a message box only
// fixes that when it is shown.
class ScreenCentredBox : public MessageBox {
public:
    using MessageBox::MessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        MessageBox::showEvent(event);
        if (const QScreen* where = screen())
            move(where->availableGeometry().center() - rect().center());
    }
};

// A question that may stay unanswered: Esc and closing the box answer neither button, where a
// message box without an escape button would stay open.
class UnansweredBox : public ScreenCentredBox {
public:
    using ScreenCentredBox::ScreenCentredBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Cancel))
            reject();
        else
            ScreenCentredBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

// Buttons left to right as given, on every desktop: a message box would order them by role,
// reversed on GNOME. Buttons of one role keep the order they were added in.
QList<QPushButton*> addButtonsInOrder(QMessageBox& box, const QStringList& captions) {
    QList<QPushButton*> buttons;
    for (const QString& caption : captions)
        buttons << box.addButton(caption, QMessageBox::ActionRole);
    return buttons;
}

// Runs the box and tells which of its "Ano", "Nie" buttons was clicked, if any; exec() returns
// no meaningful code for buttons added with a role.
UserMessages::Answer answerOf(QMessageBox& box, const QList<QPushButton*>& buttons) {
    box.exec();
    if (box.clickedButton() == buttons[0])
        return UserMessages::Answer::Yes;
    if (box.clickedButton() == buttons[1])
        return UserMessages::Answer::No;
    return UserMessages::Answer::Cancel;
}

QString errorReportText(const QString& message) {
    if (!message.isEmpty() && message.back().isLetterOrNumber())
        return message + QLatin1Char('.');
    return message;
}

} // namespace

QtUserMessages::QtUserMessages(QWidget* parent) : parent_(parent) {}

QtUserMessages::~QtUserMessages() = default;

void QtUserMessages::reportError(const QString& message) {
    MessageBox box(QMessageBox::Critical, applicationTitle(), errorReportText(message),
                   QMessageBox::Ok, parent_);
    box.exec();
}

void QtUserMessages::reportInputError() {
    MessageBox box(QMessageBox::Critical, QStringLiteral(" Chyba vstupných dát"),
                   QStringLiteral("Opakujte vstup !!!"), QMessageBox::Ok, parent_);
    box.exec();
}

UserMessages::Answer QtUserMessages::askSaveChanges(const QString& question) {
    ScreenCentredBox box(QMessageBox::Question, QStringLiteral("Uložiť"), question,
                         QMessageBox::NoButton, parent_);
    const QList<QPushButton*> buttons = addButtonsInOrder(
        box, {QStringLiteral("&Ano"), QStringLiteral("&Nie"), QStringLiteral("Zrušiť")});
    box.setDefaultButton(buttons[0]);
    // Also what closing the box by its caption bar chooses.
    box.setEscapeButton(buttons[2]);
    return answerOf(box, buttons);
}

bool QtUserMessages::askOverwrite(const QString& question) {
    ScreenCentredBox box(QMessageBox::Question, QStringLiteral("Uložiť"), question,
                         QMessageBox::NoButton, parent_);
    const QList<QPushButton*> buttons =
        addButtonsInOrder(box, {QStringLiteral("&Ano"), QStringLiteral("&Nie")});
    // Another program's lines or another file are at stake: Enter and Esc keep the file.
    box.setDefaultButton(buttons[1]);
    box.setEscapeButton(buttons[1]);
    box.exec();
    return box.clickedButton() == buttons[0];
}

UserMessages::Answer QtUserMessages::askRecover(const QString& question) {
    UnansweredBox box(QMessageBox::Question, QStringLiteral("Obnoviť"), question,
                      QMessageBox::NoButton, parent_);
    const QList<QPushButton*> buttons =
        addButtonsInOrder(box, {QStringLiteral("&Ano"), QStringLiteral("&Nie")});
    box.setDefaultButton(buttons[0]);
    // Unanswered, the copy stays for the next start: only "Nie" drops it.
    return answerOf(box, buttons);
}

QString QtUserMessages::chooseSaveFile(const QString& proposed) {
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(textFilter);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The log asks before replacing a file, in Slovak, and never about its own file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(fileDialogFolder(proposed));
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString QtUserMessages::chooseOpenFile(const QString& logFileName) {
    QFileDialog dialog(parent_, QString(), fileDialogFolder(logFileName));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The user may name a file that does not exist; reading it reports the error.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(textFilter);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

bool QtUserMessages::progress(qint64 done, qint64 total) {
    if (!progress_) {
        progress_ = std::make_unique<QProgressDialog>(QStringLiteral("Načítava sa súbor…"),
                                                      QStringLiteral("Zrušiť"), 0, 1000, parent_);
        progress_->setWindowTitle(applicationTitle());
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setMinimumDuration(500);
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        progress_->setValue(0);
    }
    const bool cancelled = progress_->wasCanceled();
    if (!cancelled && done < total) {
        progress_->setValue(static_cast<int>(done * 1000 / std::max<qint64>(total, 1)));
        if (!progress_->wasCanceled())
            return true;
    }
    progress_.reset();
    return !cancelled && done >= total;
}

} // namespace zumetra
