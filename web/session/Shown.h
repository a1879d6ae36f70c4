#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace gridwell::web {

// What the page shows of one value: Changed(now) says, once, that the page must be sent
// a value it does not show yet.
template <class T>
class Shown {
public:
    Shown() = default;  // the page shows nothing of it yet
    explicit Shown(T initial) : shown(std::move(initial)) {}  // what the page starts with

    bool Changed(const T& now) {
        if (shown && *shown == now) return false;
        shown = now;
        return true;
    }
    // The value goes again with the next Changed, even when the same.
    void Forget() { shown.reset(); }

private:
    std::optional<T> shown;
};

// What the page shows of a long list that grows and shrinks at its end: its entries from
// `first` on, `count` of them. A browser takes a tenth of a second to add a line to a list
// of fifty thousand, seconds to lay out a table of a hundred thousand rows, and some
// milliseconds for every hundred lines it lays out anew, so the page shows only the last
// hundred to two hundred entries, where the newest is, and moves them on a hundred at a
// time: a jump to the end of a long figure costs a few steps' time.
class ShownWindow {
public:
    static constexpr std::size_t kMost = 200;
    static constexpr std::size_t kFewest = 100;

    struct Change {
        std::size_t first;  // the first entry shown from now on
        std::size_t kept;   // of those the page shows, the ones that stay
        std::size_t added;  // new entries to send after them
        bool moved;         // the page must drop entries (or start again at a new first)
    };

    // The list lost entries from its end, down to `size` entries.
    void Shrunk(std::size_t size) { lowest = std::min(lowest, size); }
    // The list was emptied: nothing the page shows stays.
    void Emptied() { lowest = 0; }

    // What the page must do to show a list of `size` entries.
    Change Update(std::size_t size) {
        lowest = std::min(lowest, size);
        std::size_t from = first;
        if (size <= from || size > from + kMost) from = size <= kMost ? 0 : size - kFewest;
        const std::size_t kept =
            from == first ? std::min(count, std::max(lowest, first) - first) : 0;
        const Change change{from, kept, size - from - kept, kept < count || from != first};
        first = from;
        count = size - from;
        lowest = size;
        return change;
    }

private:
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t lowest = 0;  // the list's smallest size since the last Update
};

}  // namespace gridwell::web
