#include "framework/Gdi.h"

namespace gridwell::gdi {
namespace {

// Drawing happens on the user-interface thread only, so a plain counter will do.
long liveObjects = 0;

}  // namespace

long LiveObjects() { return liveObjects; }

namespace detail {
void CountMade() { ++liveObjects; }
void CountReleased() { --liveObjects; }
}  // namespace detail

}  // namespace gridwell::gdi
