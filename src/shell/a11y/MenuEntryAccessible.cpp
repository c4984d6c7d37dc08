// SPDX-License-Identifier: MIT
#include "shell/a11y/MenuEntryAccessible.h"

#include "shell/platform/AccessibilityEvents.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace zumetra {
namespace {

// Describes a menu entry to assistive technology, reading its name, state, place on the screen and
// key bindings from the live action and menu at each request. install() registers the factory, and
// Qt calls it when an interface is queried; by returning null the factory leaves an object to Qt's
// other factories. The menu and the action are held by guarded pointers, so an interface that
// outlives either turns invalid and answers with empty values. nameMenu() is a path of its own: it
// titles a menu and, each time the menu opens, announces that title about the active entry.
QAccessibleInterface* menuEntryFactory(const QString& className, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    // Qt asks with each class name up the object's inheritance chain, so an action of a subclass
    // arrives here under "QAction" too. An entry that opens a submenu is declined.
    if (className != QLatin1String("QAction") || action == nullptr || action->menu() != nullptr)
        return nullptr;
    // An action may also belong to a toolbar or a window; the first menu found is the one whose
    // geometry and visibility the entry reports.
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder))
            return new MenuEntryAccessible(menu, action);
    }
    return nullptr;
}

// The letter after the single "&" of a caption, or none.
QString accessLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toLower();
        // Steps over the second "&" of a pair: otherwise "A&&b" would yield "b", though its "&&"
        // only stands for a literal ampersand.
        ++i;
    }
    return {};
}

// "&Open" becomes "Open"; "A&&B", which has no access letter, becomes "A&B".
QString withoutAccessLetter(QString caption) {
    const QString letter = accessLetter(caption);
    if (!letter.isEmpty())
        caption.remove(caption.indexOf(QLatin1Char('&')), 1);
    return caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// "<Control><Shift>f6" as GTK writes accelerators, which screen readers read.
QString desktopAccelerator(const QKeySequence& shortcut) {
    if (shortcut.isEmpty())
        return {};
    // Of a shortcut with several chords only the first is given.
    const QKeyCombination combination = shortcut[0];
    QString text;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        text += QStringLiteral("<Control>");
    if (modifiers & Qt::ShiftModifier)
        text += QStringLiteral("<Shift>");
    if (modifiers & Qt::AltModifier)
        text += QStringLiteral("<Alt>");
    if (modifiers & Qt::MetaModifier)
        text += QStringLiteral("<Super>");
    const QString key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    // Only a key name of one character is lowercased: Ctrl+O gives "<Control>o", Ctrl+Shift+F6
    // gives "<Control><Shift>F6".
    return text + (key.size() == 1 ? key.toLower() : key);
}

} // namespace

MenuEntryAccessible::MenuEntryAccessible(QMenu* menu, QAction* action)
    : menu_(menu), action_(action) {}

void MenuEntryAccessible::install() {
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(menuEntryFactory);
}

// Meant for one call per menu: each call adds a connection, so a second would have the name
// announced twice. The title is read here once, and a later change of it does not reach the window
// title.
void MenuEntryAccessible::nameMenu(QMenu* menu) {
    menu->setWindowTitle(withoutAccessLetter(menu->title()));
    // With the menu as context of both the connection and the timer, neither lambda runs after the
    // menu is gone, which keeps the captured pointer valid.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // The menu makes its first entry active only after it has shown; the name is news
        // about that entry, which then has the screen reader's focus.
        QTimer::singleShot(0, menu, [menu] {
            if (!QAccessible::isActive() || menu->activeAction() == nullptr)
                return;
            if (QAccessibleInterface* entry =
                    QAccessible::queryAccessibleInterface(menu->activeAction()))
                announceAbout(entry, menu->windowTitle());
        });
    });
}

// Missing parts stay as empty strings, so that the position in the list tells which part is which.
QStringList MenuEntryAccessible::keyBindings(const QAction* action) {
    return {accessLetter(action->text()), QString(), desktopAccelerator(action->shortcut())};
}

bool MenuEntryAccessible::isValid() const {
    return menu_ != nullptr && action_ != nullptr;
}

QObject* MenuEntryAccessible::object() const {
    return action_;
}

QWindow* MenuEntryAccessible::window() const {
    return menu_ == nullptr ? nullptr : menu_->windowHandle();
}

QAccessibleInterface* MenuEntryAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(menu_);
}

// An entry is a leaf, and the child methods agree on that; actions with a submenu never get this
// class from the factory.
QAccessibleInterface* MenuEntryAccessible::child(int) const {
    return nullptr;
}

int MenuEntryAccessible::childCount() const {
    return 0;
}

int MenuEntryAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* MenuEntryAccessible::childAt(int, int) const {
    return nullptr;
}

QString MenuEntryAccessible::text(QAccessible::Text t) const {
    if (!isValid())
        return {};
    switch (t) {
    case QAccessible::Name:
        return withoutAccessLetter(action_->text());
    case QAccessible::Description:
        return action_->statusTip().trimmed();
    // The shortcut as the platform writes it for users, unlike the notation in keyBindings().
    case QAccessible::Accelerator:
        return action_->shortcut().toString(QKeySequence::NativeText);
    default:
        return {};
    }
}

void MenuEntryAccessible::setText(QAccessible::Text, const QString&) {}

QRect MenuEntryAccessible::rect() const {
    if (!isValid())
        return {};
    // The menu gives the geometry in its own coordinates, while accessibility clients expect those
    // of the screen.
    const QRect entry = menu_->actionGeometry(action_);
    return QRect(menu_->mapToGlobal(entry.topLeft()), entry.size());
}

QAccessible::Role MenuEntryAccessible::role() const {
    return action_ != nullptr && action_->isSeparator() ? QAccessible::Separator
                                                        : QAccessible::MenuItem;
}

QAccessible::State MenuEntryAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    state.disabled = !action_->isEnabled();
    // An entry of a closed menu counts as invisible even if the action itself is visible.
    state.invisible = !action_->isVisible() || !menu_->isVisible();
    state.offscreen = state.invisible;
    state.focusable = !action_->isSeparator();
    // The entry is no widget and cannot hold the keyboard focus; the menu's active entry stands
    // for it.
    if (menu_->activeAction() == action_) {
        state.focused = true;
        state.hotTracked = true;
    }
    return state;
}

void* MenuEntryAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: with two base classes, the caller needs the address of the action
    // interface part, not that of the whole object.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList MenuEntryAccessible::actionNames() const {
    if (!isValid() || action_->isSeparator() || !action_->isEnabled())
        return {};
    return {pressAction()};
}

void MenuEntryAccessible::doAction(const QString& actionName) {
    // The entry may have been disabled since actionNames() was read; without this test the menu
    // would still close.
    if (actionName != pressAction() || !isValid() || !action_->isEnabled())
        return;
    // As a click on the entry: the menu closes, then the entry runs.
    QAction* action = action_;
    menu_->hide();
    action->trigger();
}

QStringList MenuEntryAccessible::keyBindingsForAction(const QString& actionName) const {
    // Unlike actionNames(), this answers for a disabled entry as well.
    if (actionName != pressAction() || !isValid())
        return {};
    return keyBindings(action_);
}

} // namespace zumetra
