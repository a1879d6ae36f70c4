// Compiled, not run: a format whose conversions do not fit its arguments must not build.
// CASE 0 is well formed and must build; every other case must fail.
#include "core/TextFormat.h"

std::wstring Probe() {
    using gridwell::Format;
#if CASE == 0
    return Format(L"%d %02d %.2f %.3f %%", 1, 2, 3.0f, 4.0);
#elif CASE == 1
    return Format(L"%d", 1.5f);  // a real number for an integer
#elif CASE == 2
    return Format(L"%d %d", 1);  // an argument missing
#elif CASE == 3
    return Format(L"%d", 1, 2);  // an argument too many
#elif CASE == 4
    return Format(L"%5d", 1);  // a conversion the texts never use
#elif CASE == 5
    return Format(L"%.2f", 1u);  // neither int nor real
#endif
}
