// SPDX-License-Identifier: MIT
// One converter window's client area, built from a quantity table: it forwards every check of a
// unit button, however it came (mouse, keyboard, accessibility action, code), to its
// ConverterState and renders the model's state back; it decides no rule itself.
#pragma once

#include "core/ConverterState.h"

#include <QString>
#include <QWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zumetra {

class UserMessages;

class ConverterView : public QWidget {
    Q_OBJECT

public:
    // Whether the controls are made with the view or when buildControls() is called.
    enum class Controls { Now, Later };

    // `messages` reports the view's failures and must outlive it.
    ConverterView(const QuantityTable& table, UserMessages& messages, QWidget* parent = nullptr,
                  Controls controls = Controls::Now);

    const ConverterState& model() const { return model_; }
    // The creation handler: narrows the targets to the designed from-unit.
    void placeInWorkspace();
    // Makes the controls, once, showing the model's state: a window behind others, which
    // nobody sees yet, may have them made after the program's first paint.
    void buildControls();
    bool hasControls() const { return input_ != nullptr; }
    // Back into the window at the control that last had the focus there, or its first stop.
    void takeFocus();

signals:
    // A conversion was computed: its line for the results log, without a line end.
    void lineComputed(const QString& line);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    static QWidget* tabStop(const std::vector<QRadioButton*>& group);
    QRadioButton* addRadio(QGroupBox* group, const UnitEntry& unit, int top, int width, int digit);
    void selectFromChecked(std::size_t index);
    void selectTargetChecked(std::size_t index);
    void computeClicked();
    // Ctrl+Shift+C: the shown result to the clipboard, told to a screen reader.
    void copyResult();
    void showState();

    ConverterState model_;
    UserMessages& messages_;
    std::vector<QRadioButton*> fromButtons_;
    std::vector<QRadioButton*> targetButtons_;
    QLabel* fromLabel_ = nullptr;
    QLabel* targetLabel_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QLineEdit* input_ = nullptr;
    QPushButton* computeButton_ = nullptr;
    bool showingState_ = false;
};

} // namespace zumetra
