// SPDX-License-Identifier: MIT
#include "shell/dialogs/LinkLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zumetra {
namespace {

// Makes a text label act as a link and shows it to assistive tools as one. The mouse, the keyboard
// and a screen reader's press action all end in the same activated() signal, so a receiver needs
// one connection. The accessible interface holds no state of its own and reads the label's text
// when asked.
class LinkAccessible final : public QAccessibleWidget {
public:
    explicit LinkAccessible(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<const LinkLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction())
            emit static_cast<LinkLabel*>(widget())->activated();
    }
};

QAccessibleInterface* linkFactory(const QString& className, QObject* object) {
    // The class name comes from the meta-object, so it carries the namespace. Qt also tries base
    // class names, so a subclass of the label gets this interface too.
    if (className == QLatin1String("zumetra::LinkLabel") && object->isWidgetType())
        return new LinkAccessible(static_cast<LinkLabel*>(object));
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // A function-local static runs its initializer once, so a second label does not install the
    // factory again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(linkFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Text that looks like markup is shown as typed.
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Taken here, so Enter opens the link rather than pressing the dialog's default button.
        event->accept();
        emit activated();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press that ends outside the link is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    // The label is painted first, so the frame lies over it.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

} // namespace zumetra
