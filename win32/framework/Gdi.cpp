#include "win32/framework/Gdi.h"

namespace gridwell::gdi {
namespace {

// Drawing happens on the user-interface thread only, so a plain counter will do.
long liveObjects = 0;

}  // namespace

long LiveObjects() { return liveObjects; }

HBITMAP DibSurface::MakeSection(int width, int height, std::uint32_t*& pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = section ? static_cast<std::uint32_t*>(bits) : nullptr;
    return section;
}

namespace detail {
void CountMade() { ++liveObjects; }
void CountReleased() { --liveObjects; }
}  // namespace detail

}  // namespace gridwell::gdi
