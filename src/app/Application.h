// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

namespace zumetra {

// The program's name and version as Qt reports them, for the application object and for the
// core application that answers --version.
void setProductIdentity();

// The application object: one look for every window, Slovak standard dialogs, and the last
// line of defence that turns an error escaping a handler into the standard error report.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace zumetra
