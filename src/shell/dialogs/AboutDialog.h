// SPDX-License-Identifier: MIT
#pragma once

#include "shell/dialogs/InfoDialog.h"

class QFrame;
class QLabel;
class QPushButton;
class QUrl;

namespace zumetra {

class LinkLabel;

// The About box: product name, status, author, place and year, and two links that hand the
// author's mail and web addresses to the desktop; OK, Enter and Esc hide it.
class AboutDialog : public InfoDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);

signals:
    // The desktop could not open a link: `message` says which.
    void linkFailed(const QString& message);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* addLabel(const char* name, const QString& text, int left, int top);
    LinkLabel* addLink(const char* name, const QString& text, int left, int top);
    void fitLabels();
    void keepLinksReadable();
    void openMailLink();
    void openWebLink();
    void openLink(const QUrl& url, const QString& shown);

    QFrame* panel_;
    LinkLabel* mailLink_;
    LinkLabel* webLink_;
    QPushButton* okButton_;
    bool labelsFitted_ = false;
};

} // namespace zumetra
