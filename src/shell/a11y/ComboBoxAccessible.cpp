// SPDX-License-Identifier: MIT
#include "shell/a11y/ComboBoxAccessible.h"

#include "shell/a11y/TextPieces.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace zumetra {
namespace {

// Presents a combo box without a typing field to assistive technology as read-only text holding
// the chosen item. install() registers the factory, which Qt asks for an object's interface; a
// null answer leaves the object to Qt's other factories. The text methods read currentText()
// afresh at each call, so offsets refer to the item chosen at that moment, while the caret and
// selection methods give fixed answers or do nothing.
QAccessibleInterface* comboBoxFactory(const QString&, QObject* object) {
    auto* comboBox = qobject_cast<QComboBox*>(object);
    // One that can be typed into is read by its field.
    if (comboBox == nullptr || comboBox->isEditable())
        return nullptr;
    return new ComboBoxAccessible(comboBox);
}

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox* comboBox)
    : QAccessibleWidget(comboBox, QAccessible::ComboBox) {}

void ComboBoxAccessible::install() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(comboBoxFactory);
}

// The constructor accepts nothing but a QComboBox, so the static cast holds.
QComboBox* ComboBoxAccessible::comboBox() const {
    return static_cast<QComboBox*>(widget());
}

// The list it opens, as Qt has it.
int ComboBoxAccessible::childCount() const {
    return 1;
}

// The popup's view is the single child, at index 0; this must stay in step with childCount() and
// indexOfChild().
QAccessibleInterface* ComboBoxAccessible::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
}

// Compares the underlying objects, not the interface pointers; a null or foreign child gives -1.
int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == comboBox()->view() ? 0 : -1;
}

QString ComboBoxAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return comboBox()->currentText();
    return QAccessibleWidget::text(t);
}

// The explicit cast matters: the caller gets a bare void*, and with two base classes the text
// interface need not lie at the object's own address.
void* ComboBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QStringList ComboBoxAccessible::actionNames() const {
    return {showMenuAction(), pressAction()};
}

// Both names open the list, and other names are ignored.
void ComboBoxAccessible::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction())
        comboBox()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

// The chosen item's text, which cannot be edited, selected or moved through.
void ComboBoxAccessible::addSelection(int, int) {}

QString ComboBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    return attributesOfPlainText(characterCount(), offset, startOffset, endOffset);
}

int ComboBoxAccessible::cursorPosition() const {
    return 0;
}

QRect ComboBoxAccessible::characterRect(int) const {
    return {};
}

int ComboBoxAccessible::selectionCount() const {
    return 0;
}

int ComboBoxAccessible::offsetAtPoint(const QPoint&) const {
    return -1;
}

void ComboBoxAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString ComboBoxAccessible::text(int startOffset, int endOffset) const {
    // Without this test, offsets 2 and 1 would ask mid() for length -1, which means the whole
    // rest. The end is exclusive: offsets 1 and 3 of "Laser" give "as".
    if (startOffset > endOffset)
        return {};
    return comboBox()->currentText().mid(startOffset, endOffset - startOffset);
}

QString ComboBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return pieceBefore(comboBox()->currentText(), offset, boundaryType, startOffset, endOffset);
}

QString ComboBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    return pieceAfter(comboBox()->currentText(), offset, boundaryType, startOffset, endOffset);
}

QString ComboBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return pieceAt(comboBox()->currentText(), offset, boundaryType, startOffset, endOffset);
}

void ComboBoxAccessible::removeSelection(int) {}

void ComboBoxAccessible::setCursorPosition(int) {}

void ComboBoxAccessible::setSelection(int, int, int) {}

// Counts UTF-16 units, as mid() does for its offsets, so a character outside the basic plane
// counts as two.
int ComboBoxAccessible::characterCount() const {
    return static_cast<int>(comboBox()->currentText().size());
}

void ComboBoxAccessible::scrollToSubstring(int, int) {}

} // namespace zumetra
