// SPDX-License-Identifier: MIT
#include "shell/a11y/LineEditAccessible.h"

#include "shell/a11y/TextPieces.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

namespace zumetra {
namespace {

// Presents a line edit to assistive technology as editable text. install() registers the factory,
// which answers for line edits other than a spin box's inner field and returns null for the rest,
// leaving them to Qt's other factories. Methods that hand out text go through readableText(),
// which hides it unless the echo mode is Normal; caret, selection and editing calls are passed to
// the widget itself, which holds all the state.
QAccessibleInterface* lineEditFactory(const QString&, QObject* object) {
    auto* edit = qobject_cast<QLineEdit*>(object);
    // A spin box's field is part of the spin box, which speaks for it (as Qt has it).
    if (edit == nullptr || edit->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    return new LineEditAccessible(edit);
}

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {
    // Objects connected to these signals are reported as controlled by this field.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

void LineEditAccessible::install() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(lineEditFactory);
}

QLineEdit* LineEditAccessible::lineEdit() const {
    return static_cast<QLineEdit*>(widget());
}

// Password and other hidden echo modes give an empty string here, so the methods built on this one
// cannot read out what was typed.
QString LineEditAccessible::readableText() const {
    return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : QString();
}

QString LineEditAccessible::text(QAccessible::Text t) const {
    QString value;
    if (t == QAccessible::Value)
        value = readableText();
    // Reached for names and descriptions, and also for a value that is empty or hidden.
    if (value.isEmpty())
        value = QAccessibleWidget::text(t);
    return value;
}

void LineEditAccessible::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    QString newText = text;
    int position = 0;
    // validate() may rewrite its argument, hence the copy, and the rewritten text is what gets
    // set. Intermediate is refused as well as Invalid: with a QIntValidator of 10 to 99, "5"
    // leaves the field unchanged. Without a validator any text is taken.
    if (const QValidator* validator = lineEdit()->validator();
        validator != nullptr && validator->validate(newText, position) != QValidator::Acceptable)
        return;
    lineEdit()->setText(newText);
}

QAccessible::State LineEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const QLineEdit* edit = lineEdit();
    if (edit->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    // Any echo mode but Normal counts as a password field, the same test by which readableText()
    // hides the text.
    state.passwordEdit = edit->echoMode() != QLineEdit::Normal;
    state.selectable = true;
    state.selected = edit->hasSelectedText();
    state.hasPopup = edit->contextMenuPolicy() != Qt::NoContextMenu &&
                     edit->contextMenuPolicy() != Qt::PreventContextMenu;
    return state;
}

// Each interface is a separate base class, so the pointer must be cast to the one asked for before
// it becomes void*.
void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The field has at most one selection, so adding one replaces the one before.
void LineEditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return attributesOfPlainText(characterCount(), offset, startOffset, endOffset);
}

int LineEditAccessible::cursorPosition() const {
    return lineEdit()->cursorPosition();
}

// Measured from the caret, which knows how far the field has scrolled its text.
QRect LineEditAccessible::characterRect(int offset) const {
    const QString text = readableText();
    // The offset just past the end has no character and gives an empty rectangle, as does any
    // offset of a hidden text.
    if (offset < 0 || offset >= text.size())
        return {};
    const QLineEdit* edit = lineEdit();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(edit->font());
    // With characters 8 pixels wide, the caret at x 40 before character 5, and offset 2, this
    // gives 40 + 16 - 40 = 16. Scrolling moves the caret's x, and so the result with it.
    const int x = caret.x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(edit->cursorPosition()));
    const QRect box(x, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
    return QRect(edit->mapToGlobal(box.topLeft()), box.size());
}

int LineEditAccessible::selectionCount() const {
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

// The point is in screen coordinates and the field expects its own. The answer is a caret
// position, so it can equal the text's length.
int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

// Both outputs are set to 0 first, so the caller gets defined values even when there is no such
// selection.
void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

QString LineEditAccessible::text(int startOffset, int endOffset) const {
    // A start after the end must stop here, since mid() takes length -1 as the whole rest.
    if (startOffset > endOffset)
        return {};
    return readableText().mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return pieceAt(readableText(), offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return pieceBefore(readableText(), offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return pieceAfter(readableText(), offset, boundaryType, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setCursorPosition(int position) {
    lineEdit()->setCursorPosition(position);
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // QLineEdit takes a start and a length: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

// Counts the real text in every echo mode, unlike text(), which gives nothing for a hidden one.
int LineEditAccessible::characterCount() const {
    return static_cast<int>(lineEdit()->text().size());
}

// The field keeps its caret in view, so moving the caret is what scrolls. The start comes last:
// the caret stays there, and the start is shown even when the whole piece does not fit.
void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

// The end is exclusive: offsets 1 and 3 on "12345" leave "145". Setting the text anew also drops
// the selection and the undo history.
void LineEditAccessible::deleteText(int startOffset, int endOffset) {
    lineEdit()->setText(lineEdit()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditAccessible::insertText(int offset, const QString& text) {
    lineEdit()->setText(lineEdit()->text().insert(offset, text));
}

// Offsets refer to the text before the change: 1 and 3 with "9" turn "12345" into "1945".
void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    lineEdit()->setText(lineEdit()->text().replace(startOffset, endOffset - startOffset, text));
}

} // namespace zumetra
