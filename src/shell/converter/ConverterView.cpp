// SPDX-License-Identifier: MIT
#include "shell/converter/ConverterView.h"

#include "core/FactorText.h"
#include "shell/a11y/Hints.h"
#include "shell/a11y/ScreenReader.h"
#include "shell/dialogs/UserMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <algorithm>
#include <array>
#include <limits>

namespace zumetra {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The unit a result is in: the target label, or the last unit of a direction the label names
// ("liter -> kilogram" in the fuels window).
QString resultUnit(const QString& targetLabel) {
    const QString arrow = QStringLiteral("-> ");
    const qsizetype at = targetLabel.lastIndexOf(arrow);
    return at < 0 ? targetLabel : targetLabel.mid(at + arrow.size());
}

// A classic radio button answers a click anywhere on its control, not only on its caption.
// Its group is one Tab stop, entered at the checked button; the arrow keys walk the group in
// keyboard order, skipping disabled buttons and clicking the one they reach.
class UnitRadioButton final : public QRadioButton {
public:
    UnitRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
        // Qt leaves the tab stop on the group's last focused button, which may since have been
        // unchecked or disabled by a from-unit's choice of targets.
        connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked)
                makeTabStop();
        });
    }

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    // Qt moves by position on screen, and not at all by Left and Right in a column.
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left &&
            key != Qt::Key_Right) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
        QRadioButton* next = nextInGroup(forward);
        if (next == nullptr)
            return;
        if (isChecked())
            next->click();
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }

private:
    void makeTabStop() {
        for (QRadioButton* button :
             parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
            button->setFocusPolicy(button == this
                                       ? Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus)
                                       : Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus));
        }
    }

    // The view chains each group's buttons consecutively in its tab order.
    QRadioButton* nextInGroup(bool forward) const {
        QWidget* widget = forward ? nextInFocusChain() : previousInFocusChain();
        while (auto* button = qobject_cast<QRadioButton*>(widget)) {
            if (button == this || button->parentWidget() != parentWidget())
                break;
            if (button->isEnabled() && !button->isHidden())
                return button;
            widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
        }
        return nullptr;
    }
};

// A selectable plain-text label of Qt 6.4 ignores the context-menu request (as tried here):
// this one offers the copy and select-all entries of Qt's text menus, in Qt's translated words.
// Copy takes the selection, or without one the whole result.
class ResultLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* copy = menu->addAction(
            QCoreApplication::translate("QWidgetTextControl", "&Copy"), this, [this] {
                const QString chosen = hasSelectedText() ? selectedText() : text().trimmed();
                QGuiApplication::clipboard()->setText(chosen);
            });
        copy->setEnabled(!text().isEmpty());
        menu->addSeparator();
        menu->addAction(QCoreApplication::translate("QWidgetTextControl", "Select All"), this,
                        [this] { setSelection(0, static_cast<int>(text().size())); });
        menu->popup(event->globalPos());
    }
};

} // namespace

ConverterView::ConverterView(const QuantityTable& table, UserMessages& messages, QWidget* parent,
                             Controls controls)
    : QWidget(parent), model_(table), messages_(messages) {
    setObjectName(QStringLiteral("frm") + text(table.windowName));
    setWindowTitle(text(table.caption));
    setFixedSize(430, 280);
    if (controls == Controls::Now)
        buildControls();
}

void ConverterView::buildControls() {
    if (hasControls())
        return;
    const QuantityTable& table = model_.table();
    const QString suffix = text(table.suffix);
    auto* fromGroup = new QGroupBox(text(table.fromGroupCaption), this);
    fromGroup->setObjectName(QStringLiteral("gb%1%2").arg(suffix, QStringLiteral("1")));
    fromGroup->setGeometry(8, 8, 130, 265);
    auto* toGroup = new QGroupBox(text(table.toGroupCaption), this);
    toGroup->setObjectName(QStringLiteral("gb%1%2").arg(suffix, QStringLiteral("2")));
    toGroup->setGeometry(152, 8, 130, 265);

    const int fromDigit = table.groupDigits ? 1 : 0;
    const int toDigit = table.groupDigits ? 2 : 0;
    for (std::size_t i = 0; i < table.fromUnits.size(); ++i) {
        const UnitEntry& unit = table.fromUnits[i];
        QRadioButton* button = addRadio(fromGroup, unit, unitTop(table, table.fromUnits, i),
                                        unit.fromWidth, fromDigit);
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                selectFromChecked(i);
        });
        fromButtons_.push_back(button);
    }
    for (std::size_t i = 0; i < table.toUnits.size(); ++i) {
        const UnitEntry& unit = table.toUnits[i];
        QRadioButton* button =
            addRadio(toGroup, unit, unitTop(table, table.toUnits, i), unit.toWidth, toDigit);
        connect(button, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                selectTargetChecked(i);
        });
        targetButtons_.push_back(button);
    }

    fromLabel_ = new QLabel(this);
    fromLabel_->setObjectName(QStringLiteral("lbl%1%2").arg(suffix, QStringLiteral("1")));
    fromLabel_->move(296, 16);

    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("txtVstup") + suffix);
    input_->setGeometry(296, 32, 120, 21);
    input_->setMaxLength(std::numeric_limits<int>::max());
    setHint(input_, QStringLiteral(" Tu vložte vstupný údaj"));

    computeButton_ = new QPushButton(QStringLiteral("Vypočítať"), this);
    computeButton_->setObjectName(QStringLiteral("btVypocet") + suffix);
    computeButton_->setGeometry(320, 72, 75, 25);
    computeButton_->setAutoDefault(false);
    QFont bold = computeButton_->font();
    bold.setBold(true);
    computeButton_->setFont(bold);
    setHint(computeButton_, QStringLiteral(" Vykonať výpočet"));
    connect(computeButton_, &QPushButton::clicked, this, &ConverterView::computeClicked);

    targetLabel_ = new QLabel(this);
    targetLabel_->setObjectName(QStringLiteral("lbl%1%2").arg(suffix, QStringLiteral("2")));
    targetLabel_->move(296, 120);

    // The result sits on the caption-text colour, white on a classic desktop: a field's base and
    // text, which keep that look there and stay readable in a dark palette.
    resultLabel_ = new ResultLabel(this);
    resultLabel_->setObjectName(QStringLiteral("lbl") + suffix);
    resultLabel_->setGeometry(296, 136, 120, 17);
    resultLabel_->setAutoFillBackground(true);
    resultLabel_->setBackgroundRole(QPalette::Base);
    resultLabel_->setForegroundRole(QPalette::Text);
    setHint(resultLabel_, QStringLiteral(" Výsledok aktuálneho výpočtu"));
    // The status bar keeps the window's own hint; the shortcut is told to a screen reader.
    resultLabel_->setAccessibleDescription(
        QStringLiteral("Výsledok aktuálneho výpočtu, kopírovať: Ctrl+Shift+C"));
    targetLabel_->setBuddy(resultLabel_);
    // Selectable by the mouse and copied by Ctrl+C or its context menu; a click gives it the
    // focus for that, but Tab does not stop at it.
    resultLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &ConverterView::copyResult);

    // Keyboard order: from group, to group, input, compute; screen order inside the groups.
    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QRadioButton* button : fromButtons_)
        chain(button);
    QRadioButton* last = nullptr;
    for (std::size_t i = 0; i < targetButtons_.size(); ++i) {
        if (table.toUnits[i].key == table.toTabLast)
            last = targetButtons_[i];
        else
            chain(targetButtons_[i]);
    }
    if (last != nullptr)
        chain(last);
    chain(input_);
    chain(computeButton_);

    showState();
    // Made in a view already shown, the controls are shown as they would have been with it.
    if (isVisible()) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->show();
    }
}

QRadioButton* ConverterView::addRadio(QGroupBox* group, const UnitEntry& unit, int top, int width,
                                      int digit) {
    auto* button = new UnitRadioButton(text(unit.caption), group);
    button->setObjectName(QStringLiteral("rb") + text(unit.key) +
                          (digit == 0 ? QString() : QString::number(digit)));
    button->setGeometry(8, top, width, 17);
    // A button without a hint is described by its caption written out ("benzín automobilový"
    // for "benzín automob."), as the others by their hints.
    if (!unit.hint.empty())
        setHint(button, text(unit.hint));
    else
        button->setAccessibleDescription(text(unit.labelText));
    return button;
}

void ConverterView::placeInWorkspace() {
    model_.initTargets();
    if (hasControls())
        showState();
}

// Showing the state checks buttons itself; those checks follow the model and must not feed back.
void ConverterView::selectFromChecked(std::size_t index) {
    if (showingState_)
        return;
    model_.selectFrom(index);
    showState();
}

void ConverterView::selectTargetChecked(std::size_t index) {
    if (showingState_)
        return;
    model_.selectTarget(index);
    showState();
}

void ConverterView::computeClicked() {
    const QString input = input_->text();
    const Result<std::string, ComputeError> logLine = model_.compute(input.toStdString());
    if (!logLine.ok() && logLine.error() == ComputeError::Syntax) {
        messages_.reportInputError();
        input_->setFocus(Qt::OtherFocusReason);
        input_->selectAll();
        return;
    }
    if (!logLine.ok()) {
        messages_.reportError(QStringLiteral("Floating point overflow"));
        return;
    }
    showState();
    const QuantityTable& table = model_.table();
    const PairFactor* pair = findPair(table, table.fromUnits[model_.checkedFrom()].key,
                                      table.toUnits[model_.checkedTarget()].key);
    resultLabel_->setToolTip(pair != nullptr ? QString::fromStdString(factorText(*pair))
                                             : QString());
    emit lineComputed(QString::fromStdString(logLine.value()));
    announce(resultLabel_->text() + QLatin1Char(' ') + resultUnit(targetLabel_->text()));
}

// The number alone, without the blank that stands for the plus sign of an exponent form.
void ConverterView::copyResult() {
    const QString result = resultLabel_->text().trimmed();
    if (result.isEmpty()) {
        announce(QStringLiteral("Zatiaľ nie je výsledok"));
        return;
    }
    QGuiApplication::clipboard()->setText(result);
    announce(QStringLiteral("Skopírované ") + result);
}

// Tab and Shift+Tab go round the window's four stops and never leave it for the window frame
// or another window; F6 is the way to the log.
bool ConverterView::focusNextPrevChild(bool next) {
    const std::array<QWidget*, 4> stops{tabStop(fromButtons_), tabStop(targetButtons_), input_,
                                        computeButton_};
    QWidget* focus = QApplication::focusWidget();
    // A click on the result gave it the focus: it sits between the compute button and the
    // from group.
    if (focus == resultLabel_)
        focus = next ? computeButton_ : stops.front();
    const auto current = std::find(stops.begin(), stops.end(), focus);
    if (current == stops.end())
        return QWidget::focusNextPrevChild(next);
    const std::size_t index = static_cast<std::size_t>(current - stops.begin());
    const std::size_t target =
        next ? (index + 1) % stops.size() : (index + stops.size() - 1) % stops.size();
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ConverterView::takeFocus() {
    buildControls();
    QWidget* last = focusWidget();
    (last != nullptr ? last : tabStop(fromButtons_))->setFocus(Qt::ShortcutFocusReason);
}

// A group's stop is the button that holds its tab focus: the checked one.
QWidget* ConverterView::tabStop(const std::vector<QRadioButton*>& group) {
    for (QRadioButton* button : group) {
        if (button->focusPolicy() & Qt::TabFocus)
            return button;
    }
    return group.front();
}

void ConverterView::showState() {
    const QScopedValueRollback guard(showingState_, true);
    for (std::size_t i = 0; i < fromButtons_.size(); ++i) {
        if (i == model_.checkedFrom())
            fromButtons_[i]->setChecked(true);
    }
    for (std::size_t i = 0; i < targetButtons_.size(); ++i) {
        targetButtons_[i]->setEnabled(model_.targetEnabled(i));
        if (i == model_.checkedTarget())
            targetButtons_[i]->setChecked(true);
    }
    fromLabel_->setText(QString::fromStdString(model_.fromLabel()));
    fromLabel_->adjustSize();
    // Beside the input the from label names it; a screen reader hears it named by what the
    // number is typed in, the label's text except in the fuels window, whose label names the
    // medium alone. There the label is no buddy, as a screen reader reads a field's label first.
    input_->setAccessibleName(text(model_.inputName()));
    fromLabel_->setBuddy(model_.inputName() == model_.fromLabel() ? input_ : nullptr);
    targetLabel_->setText(QString::fromStdString(model_.targetLabel()));
    targetLabel_->adjustSize();
    resultLabel_->setText(QString::fromStdString(model_.resultText()));
}

} // namespace zumetra
