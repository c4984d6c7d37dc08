// SPDX-License-Identifier: MIT
// A stand-in for Windows' uiautomationcore.dll with the two calls the program makes: it keeps
// what it was asked to announce, and tells the test through calls of its own.
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The provider Windows would give for a window; only counted when released.
class Provider final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override { return --references_; }
    HWND window = nullptr;
    ULONG references_ = 0;
};

struct Notification {
    HWND window;
    std::wstring text;
    int kind;
    int processing;
};

Provider provider;
std::vector<Notification> notifications;

} // namespace

extern "C" {

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window, IUnknown** result) {
    provider.window = window;
    provider.AddRef();
    *result = &provider;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI
    UiaRaiseNotificationEvent(IUnknown* raisedOn, int kind, int processing, BSTR text, BSTR) {
    if (raisedOn != &provider)
        return E_INVALIDARG;
    notifications.push_back({provider.window, text, kind, processing});
    return S_OK;
}

__declspec(dllexport) int fakeNotificationCount() {
    return static_cast<int>(notifications.size());
}

__declspec(dllexport) const wchar_t* fakeNotificationText(int index) {
    return notifications.at(static_cast<std::size_t>(index)).text.c_str();
}

__declspec(dllexport) HWND fakeNotificationWindow(int index) {
    return notifications.at(static_cast<std::size_t>(index)).window;
}

__declspec(dllexport) int fakeNotificationKind(int index) {
    return notifications.at(static_cast<std::size_t>(index)).kind;
}

__declspec(dllexport) ULONG fakeProviderReferences() {
    return provider.references_;
}
}
