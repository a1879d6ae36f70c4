#pragma once
#include <windows.h>

#include <map>
#include <mutex>

namespace gridwell {

class CMessageLoop;

// The application module: the instance handle that templates and icons are loaded
// from, and the message loop of each thread.
class CAppModule {
public:
    void Init(HINSTANCE instance);
    void Term();

    HINSTANCE GetModuleInstance() const { return instance; }

    // Registers the loop of the calling thread; FALSE if that thread has one already.
    BOOL AddMessageLoop(CMessageLoop* loop);
    // Unregisters the loop of the calling thread; FALSE if it has none.
    BOOL RemoveMessageLoop();
    // The loop of the given thread, or null.
    CMessageLoop* GetMessageLoop(DWORD threadId = ::GetCurrentThreadId()) const;

private:
    HINSTANCE instance = nullptr;
    mutable std::mutex lock;
    std::map<DWORD, CMessageLoop*> loops;
};

// The process's one module, made before the entry point runs.
extern CAppModule appModule;

}  // namespace gridwell
