// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

namespace zumetra {

// A menu entry as a screen reader sees it, in place of Qt's own, which hands AT-SPI the entry's
// shortcut where a screen reader reads the key path: Orca then speaks no shortcut at all. Here the
// key binding is AT-SPI's "mnemonic;path;accelerator", so "Ctrl+O" is heard with the entry.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuEntryAccessible(QMenu* menu, QAction* action);

    // Makes every menu entry of the program one of these; once, however often it is called.
    static void install();
    // Gives `menu` its name for a screen reader, its title without the access letter, and has
    // the name heard when the menu opens: opened by its access key, a menu is otherwise heard
    // only by its first entry.
    static void nameMenu(QMenu* menu);
    // AT-SPI's key binding of an entry: its access letter, no path, and its shortcut in the
    // desktop's notation ("o", "", "<Control>o").
    static QStringList keyBindings(const QAction* action);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

} // namespace zumetra
