// SPDX-License-Identifier: MIT
// Pasting into the log and the input edits when the clipboard or selection has no owner, as
// after a fresh login. Runs on a real X server (xvfb-run): offscreen has no such clipboard.
#include "ShellTestSupport.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScopedPointer>
#include <QTest>

using namespace zumetra::testing;

namespace {

// Pastes into the log and into one input edit of a running main window, by keyboard, context menu,
// middle click and drop, and compares the text afterwards. All rows share one window and one
// message recorder, set up in initTestCase. Qt Test runs the slots in the order they are declared,
// and that order matters: the tests with an empty clipboard must come first, because the later
// ones put text on the clipboard and make this process its owner.
enum class Target { Log, Input };
enum class Way { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };

// The editors' own "Paste" entry; the line edit's has no object name, only its shortcut.
QAction* findPasteEntry(const QMenu* menu) {
    // Menu texts carry the shortcut after a tab in its native spelling, so the search text is
    // built the same way. An entry matching neither the name nor the shortcut leaves the result
    // null, which paste checks.
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste") ||
            action->text().endsWith(u'\t' + shortcut))
            return action;
    }
    return nullptr;
}

} // namespace

// Lets the enums travel through the test table's columns and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Way)

class EmptyClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pasteFromNothingDoesNothing_data();
    void pasteFromNothingDoesNothing();
    void pasteWithTextStillWorks_data();
    void pasteWithTextStillWorks();

private:
    QWidget* target(Target which) const;
    QString textOf(Target which) const;
    void paste(Target which, Way way);

    // Declared before window_, which holds its address: members are destroyed in reverse order, so
    // the window goes first.
    FakeUserMessages messages_;
    QScopedPointer<zumetra::MainWindow> window_;
};

void EmptyClipboardTest::initTestCase() {
    // A failure in this slot keeps the test functions from running, so a wrong platform is
    // reported here instead of as misleading paste results.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    window_.reset(new zumetra::MainWindow(nullptr, &messages_));
    window_->startUp();
    // Mouse and focus events need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window_.data()));
    const QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->supportsSelection());
    // No program owns them yet: that is the case that crashed.
    QVERIFY(clipboard->mimeData(QClipboard::Clipboard)->formats().isEmpty());
    // The selection is checked separately because X11 keeps it apart from the clipboard, and the
    // middle click pastes from it.
    QVERIFY(clipboard->mimeData(QClipboard::Selection)->formats().isEmpty());
}

// Gives the widget that takes focus and keys; textOf reads the text of the same one.
QWidget* EmptyClipboardTest::target(Target which) const {
    if (which == Target::Log)
        return window_->log();
    return window_->findChild<QLineEdit*>(QStringLiteral("txtVstupD"));
}

QString EmptyClipboardTest::textOf(Target which) const {
    if (which == Target::Log)
        return window_->log()->toPlainText();
    return window_->findChild<QLineEdit*>(QStringLiteral("txtVstupD"))->text();
}

// A QVERIFY failing in here returns only from this helper; the calling test goes on to its own
// comparisons.
void EmptyClipboardTest::paste(Target which, Way way) {
    QWidget* widget = target(which);
    // The log is a scroll area, whose mouse and drag events arrive at its viewport; the line edit
    // receives them itself.
    QWidget* surface = which == Target::Log ? window_->log()->viewport() : widget;
    widget->setFocus();
    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::ContextMenu: {
        // Qt hands the new menu to the caller, so the scoped pointer deletes it on leaving the
        // case. The menu is never shown; its entry is triggered directly.
        QScopedPointer<QMenu> menu(
            which == Target::Log ? window_->log()->createStandardContextMenu()
                                 : qobject_cast<QLineEdit*>(widget)->createStandardContextMenu());
        QAction* pasteEntry = findPasteEntry(menu.data());
        QVERIFY(pasteEntry != nullptr);
        pasteEntry->trigger();
        break;
    }
    case Way::MiddleClick:
        QTest::mouseClick(surface, Qt::MiddleButton, {}, QPoint(10, 5));
        break;
    case Way::Drop: {
        // The drop offers whatever the clipboard holds: no formats in the first test, "12.5" in
        // the second.
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        const QPoint at(10, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, offered, Qt::LeftButton, {});
        // Enter, move and drop go out in the order a real drag produces. sendEvent returns only
        // after delivery, so events on the stack are fine.
        QCoreApplication::sendEvent(surface, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, offered, Qt::LeftButton, {});
        QCoreApplication::sendEvent(surface, &move);
        QDropEvent drop(at, Qt::CopyAction, offered, Qt::LeftButton, {});
        QCoreApplication::sendEvent(surface, &drop);
        break;
    }
    }
    // Handles whatever the paste left queued before the caller reads the text.
    QCoreApplication::processEvents();
}

void EmptyClipboardTest::pasteFromNothingDoesNothing_data() {
    QTest::addColumn<Target>("which");
    QTest::addColumn<Way>("way");
    const std::pair<const char*, Way> ways[] = {{"Ctrl+V", Way::CtrlV},
                                                {"Shift+Insert", Way::ShiftInsert},
                                                {"context menu", Way::ContextMenu},
                                                {"middle click", Way::MiddleClick},
                                                {"drop", Way::Drop}};
    // Five ways into two targets make ten rows.
    for (const auto& [name, way] : ways) {
        QTest::addRow("log, %s", name) << Target::Log << way;
        QTest::addRow("input, %s", name) << Target::Input << way;
    }
}

void EmptyClipboardTest::pasteFromNothingDoesNothing() {
    QFETCH(Target, which);
    QFETCH(Way, way);
    // Comparing with the text before the paste, rather than with an empty string, allows for text
    // already in the log.
    const QString before = textOf(which);
    paste(which, way);
    QCOMPARE(textOf(which), before);
    // The window is shared, so this flag must still be unset after the rows that ran before.
    QVERIFY(!window_->resultsLog()->logModified());
    QVERIFY(messages_.errors.isEmpty());
}

// Takes each way once, three times into the log and twice into the input, instead of all ten
// combinations.
void EmptyClipboardTest::pasteWithTextStillWorks_data() {
    QTest::addColumn<Target>("which");
    QTest::addColumn<Way>("way");
    QTest::newRow("log, Ctrl+V") << Target::Log << Way::CtrlV;
    QTest::newRow("log, middle click") << Target::Log << Way::MiddleClick;
    QTest::newRow("log, drop") << Target::Log << Way::Drop;
    QTest::newRow("input, Shift+Insert") << Target::Input << Way::ShiftInsert;
    QTest::newRow("input, context menu") << Target::Input << Way::ContextMenu;
}

void EmptyClipboardTest::pasteWithTextStillWorks() {
    QFETCH(Target, which);
    QFETCH(Way, way);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("12.5"), QClipboard::Clipboard);
    // The middle click reads the selection and the other ways the clipboard, so both get the same
    // text.
    clipboard->setText(QStringLiteral("12.5"), QClipboard::Selection);
    // Emptied first, so the final text must be exactly "12.5" and not an addition to the previous
    // row's.
    if (which == Target::Log)
        window_->log()->clear();
    else
        qobject_cast<QLineEdit*>(target(which))->clear();
    paste(which, way);
    QCOMPARE(textOf(which), QStringLiteral("12.5"));
}

int main(int argc, char** argv) {
    // Built before the test object and so destroyed after it, which keeps the application alive
    // while window_ is torn down.
    zumetra::Application app(argc, argv);
    EmptyClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EmptyClipboardTest.moc"
