// SPDX-License-Identifier: MIT
// The Windows side of TerminationSignals: a console's Ctrl+C, Ctrl+Break and close reach a
// handler that Windows runs on a thread of its own; it hands the event to the event loop and,
// for a close, waits there, as Windows ends the process when the handler returns.
#include "shell/platform/TerminationSignals.h"

#include <QMetaObject>
#include <atomic>
#include <windows.h>

namespace zumetra {
namespace {

std::atomic<TerminationSignals*> receiver{nullptr};

BOOL WINAPI onConsoleEvent(DWORD event) {
    TerminationSignals* target = receiver.load();
    if (target == nullptr)
        return FALSE;
    QMetaObject::invokeMethod(
        target, [target, event] { emit target->caught(static_cast<int>(event)); },
        Qt::QueuedConnection);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        return TRUE;
    // The event loop ends the process once the copy is written.
    ::Sleep(INFINITE);
    return TRUE;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    receiver.store(this);
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals() {
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    receiver.store(nullptr);
}

// The exit status of a process that a console's Ctrl+C ended.
void TerminationSignals::endBy(int) {
    ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

} // namespace zumetra
