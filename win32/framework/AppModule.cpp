/*
 * Keeps one message loop pointer per thread, keyed by thread id, and takes the mutex for each use
 * of the map.
 */
#include "win32/framework/AppModule.h"

namespace gridwell {

CAppModule appModule;

void CAppModule::Init(HINSTANCE moduleInstance) { instance = moduleInstance; }

void CAppModule::Term() {
    std::lock_guard<std::mutex> guard(lock);
    // Drops the pointers only; the loops themselves are not deleted.
    loops.clear();
    instance = nullptr;
}

BOOL CAppModule::AddMessageLoop(CMessageLoop* loop) {
    std::lock_guard<std::mutex> guard(lock);
    // An existing entry stays: a thread's second loop is refused.
    return loops.emplace(::GetCurrentThreadId(), loop).second ? TRUE : FALSE;
}

BOOL CAppModule::RemoveMessageLoop() {
    std::lock_guard<std::mutex> guard(lock);
    return loops.erase(::GetCurrentThreadId()) != 0 ? TRUE : FALSE;
}

CMessageLoop* CAppModule::GetMessageLoop(DWORD threadId) const {
    std::lock_guard<std::mutex> guard(lock);
    auto found = loops.find(threadId);
    return found == loops.end() ? nullptr : found->second;
}

}  // namespace gridwell
