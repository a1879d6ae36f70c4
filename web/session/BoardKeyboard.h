#pragma once
#include "ui/MainWindowLogic.h"
#include "web/session/Vocabulary.h"

namespace gridwell::web {

// The board by keyboard: a pointer of its own that the arrows move a cell at a time (`far`:
// five), and a key that presses the left button there and releases it the next time (for a
// polygon's vertex or a fill's seed, a click there). Its moves and presses reach the logic
// as the mouse's would.
class BoardKeyboard {
public:
    // Where the keyboard pointer starts on a board the mouse has not been over: cell (12, 12).
    static constexpr BoardPoint kStart{260, 240};

    explicit BoardKeyboard(MainWindowLogic& logic) : logic(logic) {}

    // Taking the focus puts the pointer at `at`, where the mouse last was on the board.
    void Focused(BoardPoint at);
    enum class Outcome { Moved, Pressed, Released, Cancelled, Step };
    // Step: Press while a figure runs, which the caller takes as the next step (or a guess
    // at Pointer()).
    Outcome KeyPressed(BoardKey key, bool far);
    BoardPoint Pointer() const { return pointer; }

private:
    void Move();
    int X(BoardPoint p) const { return logic.boardRect().left + p.x; }
    int Y(BoardPoint p) const { return logic.boardRect().top + p.y; }

    MainWindowLogic& logic;
    BoardPoint pointer = kStart;
    bool picking = false;
    BoardPoint pickStart;
};

}  // namespace gridwell::web
