// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace zumetra {

// A label that is a link: a Tab stop that shows a focus frame while it has the focus, opened by
// a left click on it, Enter or Space, and known to a screen reader as a link it can press.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace zumetra
