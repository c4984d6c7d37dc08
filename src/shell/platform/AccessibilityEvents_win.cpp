// SPDX-License-Identifier: MIT
// The Windows side of the screen reader's events: a UI Automation notification, which Narrator,
// NVDA and JAWS speak, raised on the provider Windows keeps for the control's window. Qt 6.4
// has no call for it. Windows has it since 10 (1709); wine's uiautomationcore lacks it, and the
// program then goes on without.
#include "shell/platform/AccessibilityEvents.h"

#include <QAccessibleInterface>
#include <QString>
#include <QWindow>
#include <memory>
#include <string>
#include <windows.h>

namespace zumetra {
namespace {

// NotificationKind_ActionCompleted, NotificationProcessing_ImportantMostRecent: the result of
// what the user did, a newer one replacing one not yet spoken.
constexpr int actionCompleted = 2;
constexpr int importantMostRecent = 1;

using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);

struct Uia {
    HostProviderFromHwnd hostProvider = nullptr;
    RaiseNotificationEvent raiseNotification = nullptr;
};

// Looked up once; uiautomationcore.dll stays loaded, as Qt's own UI Automation keeps it.
const Uia& uia() {
    static const Uia functions = [] {
        Uia found;
        HMODULE library = ::LoadLibraryW(L"uiautomationcore.dll");
        if (library == nullptr)
            return found;
        found.hostProvider = reinterpret_cast<HostProviderFromHwnd>(
            reinterpret_cast<void*>(::GetProcAddress(library, "UiaHostProviderFromHwnd")));
        found.raiseNotification = reinterpret_cast<RaiseNotificationEvent>(
            reinterpret_cast<void*>(::GetProcAddress(library, "UiaRaiseNotificationEvent")));
        return found;
    }();
    return functions;
}

struct BstrDeleter {
    void operator()(wchar_t* text) const { ::SysFreeString(text); }
};
using Bstr = std::unique_ptr<wchar_t, BstrDeleter>;

Bstr bstr(const QString& text) {
    const std::wstring characters = text.toStdWString();
    return Bstr(::SysAllocStringLen(characters.data(), static_cast<UINT>(characters.size())));
}

} // namespace

void announceAbout(QAccessibleInterface* focused, const QString& text) {
    const Uia& functions = uia();
    if (focused == nullptr || functions.hostProvider == nullptr ||
        functions.raiseNotification == nullptr)
        return;
    const QWindow* window = focused->window();
    if (window == nullptr)
        return;
    IUnknown* provider = nullptr;
    if (FAILED(functions.hostProvider(reinterpret_cast<HWND>(window->winId()), &provider)) ||
        provider == nullptr)
        return;
    const Bstr displayed = bstr(text);
    const Bstr activity = bstr(QStringLiteral("zumetra-announcement"));
    functions.raiseNotification(provider, actionCompleted, importantMostRecent, displayed.get(),
                                activity.get());
    provider->Release();
}

} // namespace zumetra
