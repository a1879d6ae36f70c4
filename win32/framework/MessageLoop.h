#pragma once
#include <windows.h>

#include <vector>

namespace gridwell {

// Sees every message of the loop before it is dispatched; TRUE consumes it.
class CMessageFilter {
public:
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;

protected:
    ~CMessageFilter() = default;
};

// Called when the queue runs empty after a burst of input.
class CIdleHandler {
public:
    virtual BOOL OnIdle() = 0;

protected:
    ~CIdleHandler() = default;
};

// The message loop of one thread, with its filters and idle handlers.
class CMessageLoop {
public:
    BOOL AddMessageFilter(CMessageFilter* filter);
    BOOL RemoveMessageFilter(CMessageFilter* filter);
    BOOL AddIdleHandler(CIdleHandler* handler);
    BOOL RemoveIdleHandler(CIdleHandler* handler);

    // Runs until WM_QUIT and returns its wParam.
    int Run();

    // Offers the message to the filters, the last registered first.
    BOOL PreTranslateMessage(MSG* msg);
    // Calls every idle handler in registration order; always FALSE, so one idle
    // pass follows each burst of messages.
    BOOL OnIdle(int idleCount);

    // Pointer moves, paints and the caret-blink message 0x0118 arrive constantly
    // and do not count as activity that calls for another idle pass.
    static bool IsIdleMessage(const MSG& msg);

private:
    std::vector<CMessageFilter*> filters;
    std::vector<CIdleHandler*> idleHandlers;
};

}  // namespace gridwell
