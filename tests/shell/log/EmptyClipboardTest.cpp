// SPDX-License-Identifier: MIT
// Pasting into the log and the input edits when the clipboard or selection has no owner, as
// after a fresh login. Runs on a real X server (xvfb-run): offscreen has no such clipboard.
#include "app/Application.h"
#include "shell/window/MainWindow.h"
#include "support/ShellTestSupport.h"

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

// Pastes into the log editor and the txtVstupD line edit by key, menu, middle click and drop,
// first with an empty clipboard and selection, then with text in both. All rows share one main
// window, created in initTestCase, and one fake message object that collects errors. Each test
// picks a widget and a way, lets paste() send the matching events, and reads the result back
// through textOf(). The rows without text depend on nothing having been put on the clipboard
// before them.
enum class PasteTarget { Log, Input };
enum class PasteWay { CtrlV, ShiftInsert, ContextMenu, MiddleClick, Drop };

// The editors' own "Paste" entry; the line edit's has no object name, only its shortcut.
QAction* findPasteEntry(const QMenu* menu) {
    // Qt shows a shortcut in an entry's text after a tab, as in "&Paste\tCtrl+V", so the native
    // form of the key sequence is matched at the end of the text.
    const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste") ||
            action->text().endsWith(u'\t' + shortcut))
            return action;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(PasteTarget)
Q_DECLARE_METATYPE(PasteWay)

class EmptyClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this first and skips the other tests if it fails, so they can rely on an exposed
    // window and a clipboard that began empty.
    void initTestCase();
    void pasteFromNothingDoesNothing_data();
    void pasteFromNothingDoesNothing();
    // Has to stay behind the empty rows: QTest runs slots in the order of declaration, and setText
    // makes this program the owner of the clipboard and the selection.
    void pasteWithTextStillWorks_data();
    void pasteWithTextStillWorks();

private:
    QWidget* target(PasteTarget which) const;
    QString textOf(PasteTarget which) const;
    void paste(PasteTarget which, PasteWay way);

    // Declared before window_, which was given its address, so that it is destroyed after the
    // window.
    FakeUserMessages messages_;
    QScopedPointer<zumetra::MainWindow> window_;
};

void EmptyClipboardTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    window_.reset(new zumetra::MainWindow(nullptr, &messages_));
    window_->startUp();
    QVERIFY(QTest::qWaitForWindowExposed(window_.data()));
    const QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->supportsSelection());
    // No program owns them yet: that is the case that crashed.
    QVERIFY(clipboard->mimeData(QClipboard::Clipboard)->formats().isEmpty());
    QVERIFY(clipboard->mimeData(QClipboard::Selection)->formats().isEmpty());
}

QWidget* EmptyClipboardTest::target(PasteTarget which) const {
    if (which == PasteTarget::Log)
        return window_->logEditor();
    return window_->findChild<QLineEdit*>(QStringLiteral("txtVstupD"));
}

QString EmptyClipboardTest::textOf(PasteTarget which) const {
    if (which == PasteTarget::Log)
        return window_->logEditor()->toPlainText();
    return window_->findChild<QLineEdit*>(QStringLiteral("txtVstupD"))->text();
}

void EmptyClipboardTest::paste(PasteTarget which, PasteWay way) {
    QWidget* widget = target(which);
    // A plain text edit is a scroll area whose viewport receives mouse and drag events, while a
    // line edit takes them itself. Key events go to the widget in both cases.
    QWidget* surface = which == PasteTarget::Log ? window_->logEditor()->viewport() : widget;
    widget->setFocus();
    switch (way) {
    case PasteWay::CtrlV:
        QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
        break;
    case PasteWay::ShiftInsert:
        QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case PasteWay::ContextMenu: {
        // createStandardContextMenu leaves the menu to its caller; the scoped pointer deletes it,
        // and its entries with it, once the entry has been triggered.
        QScopedPointer<QMenu> menu(
            which == PasteTarget::Log
                ? window_->logEditor()->createStandardContextMenu()
                : qobject_cast<QLineEdit*>(widget)->createStandardContextMenu());
        QAction* pasteEntry = findPasteEntry(menu.data());
        QVERIFY(pasteEntry != nullptr);
        pasteEntry->trigger();
        break;
    }
    case PasteWay::MiddleClick:
        // On X11 a middle click pastes the selection, not the clipboard, so this way covers the
        // second of the two sources.
        QTest::mouseClick(surface, Qt::MiddleButton, {}, QPoint(10, 5));
        break;
    case PasteWay::Drop: {
        // The clipboard's own data stands in for a dragged object, so with no owner the drop
        // offers no formats. The data still belongs to the clipboard and is not deleted here.
        const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
        const QPoint at(10, 5);
        // A drop is preceded by an enter and a move event, as in a real drag. sendEvent delivers
        // each at once, so the event objects can live on the stack.
        QDragEnterEvent enter(at, Qt::CopyAction, offered, Qt::LeftButton, {});
        QCoreApplication::sendEvent(surface, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, offered, Qt::LeftButton, {});
        QCoreApplication::sendEvent(surface, &move);
        QDropEvent drop(at, Qt::CopyAction, offered, Qt::LeftButton, {});
        QCoreApplication::sendEvent(surface, &drop);
        break;
    }
    }
    // Handles whatever the paste has left in the event queue before the caller reads the text.
    QCoreApplication::processEvents();
}

void EmptyClipboardTest::pasteFromNothingDoesNothing_data() {
    QTest::addColumn<PasteTarget>("which");
    QTest::addColumn<PasteWay>("way");
    const std::pair<const char*, PasteWay> ways[] = {{"Ctrl+V", PasteWay::CtrlV},
                                                     {"Shift+Insert", PasteWay::ShiftInsert},
                                                     {"context menu", PasteWay::ContextMenu},
                                                     {"middle click", PasteWay::MiddleClick},
                                                     {"drop", PasteWay::Drop}};
    // Five ways for two targets give ten rows, named for example "log, Ctrl+V" and "input,
    // Ctrl+V".
    for (const auto& [name, way] : ways) {
        QTest::addRow("log, %s", name) << PasteTarget::Log << way;
        QTest::addRow("input, %s", name) << PasteTarget::Input << way;
    }
}

void EmptyClipboardTest::pasteFromNothingDoesNothing() {
    QFETCH(PasteTarget, which);
    QFETCH(PasteWay, way);
    // The text is compared with its state before the paste, not with an empty string, because the
    // window is shared and nothing clears it between rows.
    const QString before = textOf(which);
    paste(which, way);
    QCOMPARE(textOf(which), before);
    QVERIFY(!window_->resultsLog()->logModified());
    QVERIFY(messages_.errors.isEmpty());
}

void EmptyClipboardTest::pasteWithTextStillWorks_data() {
    QTest::addColumn<PasteTarget>("which");
    QTest::addColumn<PasteWay>("way");
    QTest::newRow("log, Ctrl+V") << PasteTarget::Log << PasteWay::CtrlV;
    QTest::newRow("log, middle click") << PasteTarget::Log << PasteWay::MiddleClick;
    QTest::newRow("log, drop") << PasteTarget::Log << PasteWay::Drop;
    QTest::newRow("input, Shift+Insert") << PasteTarget::Input << PasteWay::ShiftInsert;
    QTest::newRow("input, context menu") << PasteTarget::Input << PasteWay::ContextMenu;
}

void EmptyClipboardTest::pasteWithTextStillWorks() {
    QFETCH(PasteTarget, which);
    QFETCH(PasteWay, way);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("12.5"), QClipboard::Clipboard);
    // Both get the text because a middle click reads the selection, while the keys, the menu and
    // the drop here read the clipboard.
    clipboard->setText(QStringLiteral("12.5"), QClipboard::Selection);
    // Emptied first so that the exact comparison below holds: what an earlier row pasted would
    // otherwise stay in front of or behind the new text.
    if (which == PasteTarget::Log)
        window_->logEditor()->clear();
    else
        qobject_cast<QLineEdit*>(target(which))->clear();
    paste(which, way);
    QCOMPARE(textOf(which), QStringLiteral("12.5"));
}

int main(int argc, char** argv) {
    zumetra::Application app(argc, argv);
    EmptyClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EmptyClipboardTest.moc"
