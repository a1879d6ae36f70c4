/*
 * Turns keys on the board into the pointer moves and left-button events that the board logic takes
 * from a mouse. The arrows change the stored pointer and Move reports it; Press and Cancel send
 * button events there or at the pick's start. The picking flag means that the keyboard holds the
 * button down, so each key press first checks it against the logic's state.
 */
#include "web/session/BoardKeyboard.h"

#include <algorithm>

namespace gridwell::web {

void BoardKeyboard::Focused(BoardPoint at) {
    pointer = at;
    picking = false;
    Move();
}

void BoardKeyboard::Move() {
    // During a pick the move carries the Left flag, so the logic sees a drag.
    const PointerKeys keys = picking ? PointerKeys(PointerKeys::Left) : PointerKeys();
    logic.PointerMoved(keys, X(pointer), Y(pointer));
}

BoardKeyboard::Outcome BoardKeyboard::KeyPressed(BoardKey key, bool far) {
    // A pick the keyboard began may have been ended by the mouse since.
    if (logic.state() != BoardState::Picking) picking = false;
    const int distance = (far ? 5 : 1) * static_cast<int>(logic.mapping().cellWidth);
    const auto move = [&](int dx, int dy) {
        const int last = kBoardPixels - 1;
        // Clamping keeps the pointer on the board: from x 10, a move of -20 stops at 0.
        pointer = {std::clamp(pointer.x + dx, 0, last), std::clamp(pointer.y + dy, 0, last)};
        Move();
        return Outcome::Moved;
    };
    switch (key) {
    case BoardKey::Left: return move(-distance, 0);
    case BoardKey::Right: return move(distance, 0);
    case BoardKey::Up: return move(0, -distance);
    case BoardKey::Down: return move(0, distance);
    case BoardKey::Press:
        // Tested before the shape, so while a figure runs the key sends no button event.
        if (logic.state() == BoardState::Running) return Outcome::Step;
        if (logic.shapeKind() == ShapeKind::Polygon || logic.shapeKind() == ShapeKind::Seed) {
            // A polygon's vertex, or a fill's seed, is a click.
            logic.LeftButtonPressed(X(pointer), Y(pointer));
            logic.LeftButtonReleased(X(pointer), Y(pointer));
            return Outcome::Pressed;
        }
        picking = !picking;
        if (picking) {
            // Kept for Cancel, since the arrows may move the pointer before the release.
            pickStart = pointer;
            logic.LeftButtonPressed(X(pointer), Y(pointer));
            return Outcome::Pressed;
        }
        logic.LeftButtonReleased(X(pointer), Y(pointer));
        return Outcome::Released;
    case BoardKey::Cancel:
        // Released where it began, the pick makes no figure; a polygon is dropped.
        if (picking) logic.LeftButtonReleased(X(pickStart), Y(pickStart));
        logic.CancelPick();
        picking = false;
        return Outcome::Cancelled;
    }
    return Outcome::Moved;
}

}  // namespace gridwell::web
