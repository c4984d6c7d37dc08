// SPDX-License-Identifier: MIT
#include "shell/window/ConverterWorkspace.h"

#include "quantities/Quantities.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <algorithm>
#include <functional>
#include <utility>

namespace zumetra {
namespace {

// A converter window lives as long as the program: nothing may close it.
class ConverterSubWindow final : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Calls `then` once, right after `watched` is first painted (the paint done and shown).
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> then)
        : QObject(watched), then_(std::move(then)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    then_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

} // namespace

ConverterWorkspace::ConverterWorkspace(UserMessages& messages, QWidget* parent)
    : QMdiArea(parent), messages_(messages) {
    setObjectName(QStringLiteral("workspace"));
}

void ConverterWorkspace::createConverters() {
    // The windows behind the one in front are not seen at first: their controls, two thirds of
    // what start-up makes, are made right after the first paint. Their windows are all made
    // now, so the workspace activates, stacks and orders them as ever.
    const QuantityTable* front = allQuantities().back();
    for (const QuantityTable* table : allQuantities())
        addConverter(*table, table == front ? ConverterView::Controls::Now
                                            : ConverterView::Controls::Later);
    new AfterFirstPaint(converters_.back().window, [this] { ensureControls(); });
}

ConverterView* ConverterWorkspace::addConverter(const QuantityTable& table,
                                                ConverterView::Controls controls) {
    auto* view = new ConverterView(table, messages_, nullptr, controls);
    // The caption comes last: a sub-window measures its caption again in each of the dozens of
    // layout steps it takes while joining the workspace, a tenth of start-up. It copies the
    // caption of its view, so the view gets its own back only at the end as well.
    const QString caption = view->windowTitle();
    view->setWindowTitle({});
    auto* window = new ConverterSubWindow(nullptr, Qt::SubWindow | Qt::CustomizeWindowHint |
                                                       Qt::WindowTitleHint);
    window->setSystemMenu(nullptr);
    window->setWidget(view);
    window->setObjectName(QStringLiteral("T") + view->objectName());
    window->move(0, 36);
    addSubWindow(window);
    window->setFixedSize(window->sizeHint());
    connect(view, &ConverterView::lineComputed, this, &ConverterWorkspace::lineComputed);
    converters_.push_back({view, window});
    view->placeInWorkspace();
    window->show();
    view->setWindowTitle(caption);
    return view;
}

void ConverterWorkspace::ensureControls() {
    if (controlsMade_)
        return;
    controlsMade_ = true;
    for (const Converter& converter : converters_)
        converter.view->buildControls();
    restoreFocusChain();
    emit controlsReady();
}

// Controls made after their windows joined the workspace come last in the focus chain. The
// workspace gives an activated window's focus to the first control after the window in that
// chain, and Shift+Tab from the log reaches its end: so each window is followed by its own
// controls again, in the order the windows were made, as when all are made at once.
void ConverterWorkspace::restoreFocusChain() {
    QWidget* previous = nullptr;
    for (const Converter& converter : converters_) {
        std::vector<QWidget*> controls;
        for (QWidget* widget = converter.view->nextInFocusChain(); widget != converter.view;
             widget = widget->nextInFocusChain()) {
            if (widget->focusPolicy() != Qt::NoFocus && converter.view->isAncestorOf(widget))
                controls.push_back(widget);
        }
        if (previous != nullptr)
            QWidget::setTabOrder(previous, converter.window);
        previous = converter.window;
        for (QWidget* control : controls) {
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

void ConverterWorkspace::bringQuantityToFront(const QuantityTable* table) {
    for (const Converter& converter : converters_) {
        if (&converter.view->model().table() == table)
            bringToFront(converter.view);
    }
}

void ConverterWorkspace::bringToFront(ConverterView* view) {
    const auto converter = std::find_if(converters_.begin(), converters_.end(),
                                        [view](const Converter& c) { return c.view == view; });
    if (converter == converters_.end())
        return;
    ensureControls();
    converter->window->move(0, 36);
    converter->window->show();
    converter->window->raise();
    setActiveSubWindow(converter->window);
    // Activating the window in front moves no focus: chosen from the log, the focus would stay
    // there.
    converter->view->takeFocus();
}

void ConverterWorkspace::activateNext() {
    ensureControls();
    activateNextSubWindow();
}

void ConverterWorkspace::activatePrevious() {
    ensureControls();
    activatePreviousSubWindow();
}

void ConverterWorkspace::focusActive() {
    ensureControls();
    QMdiSubWindow* window = currentSubWindow();
    if (window == nullptr) {
        const QList<QMdiSubWindow*> stacked = subWindowList(QMdiArea::StackingOrder);
        if (stacked.isEmpty())
            return;
        window = stacked.last();
    }
    setActiveSubWindow(window);
    if (auto* view = qobject_cast<ConverterView*>(window->widget()))
        view->takeFocus();
}

} // namespace zumetra
