#pragma once
#include <windows.h>

#include <cstdint>
#include <utility>

// Scoped holders for GDI objects and device-context state, so that every object made is
// released, and every selection undone, on every path out of a drawing routine.
namespace gridwell::gdi {

// Objects (pens, brushes, fonts, bitmaps, regions and DCs) made through the owning holders
// below and not yet released, process-wide. Leak checks compare it before and after:
// GetGuiResources cannot be relied on (Wine always answers 0).
long LiveObjects();

namespace detail {
void CountMade();
void CountReleased();
}  // namespace detail

// Owns a pen, brush, font, bitmap or region and deletes it with DeleteObject.
template <class Handle>
class Object {
public:
    Object() = default;
    explicit Object(Handle made) : handle(made) {
        if (handle) detail::CountMade();
    }
    Object(Object&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Object& operator=(Object&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    ~Object() { Reset(); }

    Handle get() const { return handle; }
    void Reset() {
        if (!handle) return;
        DeleteObject(handle);
        detail::CountReleased();
        handle = nullptr;
    }

private:
    Handle handle = nullptr;
};

using Pen = Object<HPEN>;
using Brush = Object<HBRUSH>;
using Font = Object<HFONT>;
using Bitmap = Object<HBITMAP>;
using Region = Object<HRGN>;

// A memory DC compatible with `reference` (the screen when null), deleted with DeleteDC.
class MemoryDC {
public:
    explicit MemoryDC(HDC reference) : dc(CreateCompatibleDC(reference)) {
        if (dc) detail::CountMade();
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    ~MemoryDC() {
        if (!dc) return;
        DeleteDC(dc);
        detail::CountReleased();
    }

    HDC get() const { return dc; }

private:
    HDC dc;
};

// The DC of a window's client area, handed back with ReleaseDC.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window(window), dc(GetDC(window)) {
        if (dc) detail::CountMade();
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    ~WindowDC() {
        if (!dc) return;
        ReleaseDC(window, dc);
        detail::CountReleased();
    }

    HDC get() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// BeginPaint and EndPaint around the handling of one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) : window(window), dc(BeginPaint(window, &paint)) {}
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC() { EndPaint(window, &paint); }

    HDC get() const { return dc; }

private:
    HWND window;
    PAINTSTRUCT paint{};
    HDC dc;
};

// Selects an object into a DC and selects the one it replaced back on scope exit.
// The selected object must outlive the holder.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc(dc), previous(SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() {
        if (previous) SelectObject(dc, previous);
    }

private:
    HDC dc;
    HGDIOBJ previous;
};

// Clips drawing on a DC to a region (the DC keeps its own copy) until scope exit, which
// leaves the DC unclipped, as a DC fresh from GetDC is.
class ClipRegion {
public:
    ClipRegion(HDC dc, HRGN region) : dc(dc) { SelectClipRgn(dc, region); }
    ClipRegion(const ClipRegion&) = delete;
    ClipRegion& operator=(const ClipRegion&) = delete;
    ~ClipRegion() { SelectClipRgn(dc, nullptr); }

private:
    HDC dc;
};

// Sets a DC's background mode and restores the previous one on scope exit.
class BackgroundMode {
public:
    BackgroundMode(HDC dc, int mode) : dc(dc), previous(SetBkMode(dc, mode)) {}
    BackgroundMode(const BackgroundMode&) = delete;
    BackgroundMode& operator=(const BackgroundMode&) = delete;
    ~BackgroundMode() {
        if (previous) SetBkMode(dc, previous);
    }

private:
    HDC dc;
    int previous;
};

// A bitmap selected into a memory DC of its own (compatible with `reference`, the screen
// when null). On destruction the DC's first bitmap goes back in, then the DC and the
// bitmap are deleted.
class BitmapDC {
public:
    BitmapDC(HDC reference, HBITMAP made)
        : bitmap(made), dc(reference), keep(dc.get(), bitmap.get()) {}

    HDC get() const { return dc.get(); }

private:
    Bitmap bitmap;
    MemoryDC dc;
    Selection keep;
};

// A 32-bit device-independent section, rows stored bottom-up, in a memory DC, with its
// pixel memory written directly: one 0x00RRGGBB value per pixel. Pixels() is null when the
// section could not be made.
class DibSurface {
public:
    DibSurface(HDC reference, int width, int height)
        : surface(reference, MakeSection(width, height, pixels)) {}

    HDC get() const { return surface.get(); }
    std::uint32_t* Pixels() const { return pixels; }

private:
    static HBITMAP MakeSection(int width, int height, std::uint32_t*& pixels);

    std::uint32_t* pixels = nullptr;  // declared first: MakeSection sets it
    BitmapDC surface;
};

}  // namespace gridwell::gdi
