#pragma once
#include <windows.h>

namespace gridwell {

// The UI-update base of a window. The program's update map is empty, so a
// registered container never has anything to update.
template <class T>
class CUpdateUI {
public:
    BOOL UIAddChildWindowContainer(HWND /*container*/) { return TRUE; }

protected:
    ~CUpdateUI() = default;
};

}  // namespace gridwell
