/*
 * Pumps a thread's messages and runs idle work between bursts. Run offers each message to the
 * filters, and translates and dispatches it only when none consumes it. When the queue is empty
 * the idle handlers get one pass, and another follows only after a message that IsIdleMessage
 * accepts. Both lists hold plain pointers that are not deleted here, so a registered object must
 * be removed before it is destroyed.
 */
#include "win32/framework/MessageLoop.h"

#include <algorithm>

namespace gridwell {

namespace {

template <class T>
BOOL AddOnce(std::vector<T*>& list, T* item) {
    if (item == nullptr || std::find(list.begin(), list.end(), item) != list.end()) return FALSE;
    list.push_back(item);
    return TRUE;
}

template <class T>
BOOL Remove(std::vector<T*>& list, T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return FALSE;
    list.erase(found);
    return TRUE;
}

}  // namespace

BOOL CMessageLoop::AddMessageFilter(CMessageFilter* filter) { return AddOnce(filters, filter); }
BOOL CMessageLoop::RemoveMessageFilter(CMessageFilter* filter) { return Remove(filters, filter); }
BOOL CMessageLoop::AddIdleHandler(CIdleHandler* handler) { return AddOnce(idleHandlers, handler); }
BOOL CMessageLoop::RemoveIdleHandler(CIdleHandler* handler) { return Remove(idleHandlers, handler); }

int CMessageLoop::Run() {
    bool idleProcessing = true;
    int idleCount = 0;
    MSG msg{};
    for (;;) {
        // PM_NOREMOVE leaves the message queued for GetMessageW below; OnIdle returns FALSE, so
        // this ends after one pass.
        while (idleProcessing && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idleProcessing = false;
        }
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) continue;
        if (got == 0) break;
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Tested even when a filter consumed the message, so that counts as activity too.
        if (IsIdleMessage(msg)) {
            idleProcessing = true;
            idleCount = 0;
        }
    }
    return static_cast<int>(msg.wParam);
}

BOOL CMessageLoop::PreTranslateMessage(MSG* msg) {
    // A filter may remove filters while it runs (a window closing on this message),
    // so the index is checked against the current size on every turn.
    for (std::size_t i = filters.size(); i-- > 0;) {
        // With three filters, if the one at index 2 removes two, index 1 is skipped and index 0
        // still runs.
        if (i < filters.size() && filters[i]->PreTranslateMessage(msg)) return TRUE;
    }
    return FALSE;
}

BOOL CMessageLoop::OnIdle(int /*idleCount*/) {
    for (std::size_t i = 0; i < idleHandlers.size(); ++i) idleHandlers[i]->OnIdle();
    return FALSE;
}

bool CMessageLoop::IsIdleMessage(const MSG& msg) {
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_PAINT:
    case 0x0118:
        return false;
    default:
        return true;
    }
}

}  // namespace gridwell
