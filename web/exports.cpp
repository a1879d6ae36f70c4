// The page's way into the session: one exported function per input, each of which leaves
// the operations for the page in the output queue. The module is a reactor: the page
// calls _initialize once, then these.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "web/session/WebSession.h"

namespace {

using gridwell::web::BoardKey;
using gridwell::web::ColourDialogGeometry;
using gridwell::web::SaveKind;
using gridwell::web::OutputQueue;
using gridwell::web::WebColourDialog;
using gridwell::web::WebSession;

OutputQueue queue;
WebSession session(queue);
std::vector<char> input;  // text handed in by the page, UTF-8

// Runs one input: the queue then holds exactly what the page must do for it.
template <class Action>
void Handle(Action action) {
    queue.Clear();
    action();
    session.Flush();
}

template <class Action>
void InDialog(Action action) {
    Handle([&] {
        if (WebColourDialog* dialog = session.ColourDialog()) action(*dialog);
    });
}

std::string_view Input(int length) {
    const std::size_t held = input.empty() ? 0 : input.size() - 1;
    return {input.data(), std::min(static_cast<std::size_t>(length < 0 ? 0 : length), held)};
}

bool IsChannel(int channel) { return channel >= 0 && channel < gridwell::kChannelCount; }

gridwell::PixelRect Rect(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}

// The page's pointer event as the core's flags: `buttons` is the DOM's (1 primary,
// 2 secondary, 4 auxiliary, 8 back, 16 forward), whose bits the flags share.
gridwell::PointerKeys Keys(int buttons, int shift, int control) {
    using gridwell::PointerKeys;
    unsigned held = static_cast<unsigned>(buttons) &
                    (PointerKeys::Left | PointerKeys::Right | PointerKeys::Middle |
                     PointerKeys::Back | PointerKeys::Forward);
    if (shift) held |= PointerKeys::Shift;
    if (control) held |= PointerKeys::Control;
    return PointerKeys(held);
}

}  // namespace

#define GRIDWELL_EXPORT(name) extern "C" __attribute__((export_name(#name)))

GRIDWELL_EXPORT(gw_queue) const std::uint32_t* gw_queue() { return queue.Words().data(); }
GRIDWELL_EXPORT(gw_queue_words) int gw_queue_words() {
    return static_cast<int>(queue.Words().size());
}
// Room for a text of `length` bytes, which the page writes there before its call.
GRIDWELL_EXPORT(gw_input) char* gw_input(int length) {
    input.assign(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
    return input.data();
}

GRIDWELL_EXPORT(gw_start) void gw_start(int boardLeft, int boardTop) {
    Handle([&] { session.Start(boardLeft, boardTop); });
}
GRIDWELL_EXPORT(gw_pointer_move)
void gw_pointer_move(int buttons, int shift, int control, int x, int y, int onBoard) {
    Handle([&] { session.PointerMoved(Keys(buttons, shift, control), x, y, onBoard != 0); });
}
GRIDWELL_EXPORT(gw_left_down) void gw_left_down(int x, int y, int onBoard) {
    Handle([&] { session.LeftButtonPressed(x, y, onBoard != 0); });
}
GRIDWELL_EXPORT(gw_left_up) void gw_left_up(int x, int y, int onBoard) {
    Handle([&] { session.LeftButtonReleased(x, y, onBoard != 0); });
}
GRIDWELL_EXPORT(gw_right_down) void gw_right_down(int onBoard) {
    Handle([&] { session.RightButtonPressed(onBoard != 0); });
}
// Enter and Escape on the page: the polygon being picked closes, or is dropped.
GRIDWELL_EXPORT(gw_finish_pick) void gw_finish_pick() { Handle([&] { session.FinishPick(); }); }
GRIDWELL_EXPORT(gw_cancel_pick) void gw_cancel_pick() { Handle([&] { session.CancelPick(); }); }
// The labels' text as the page draws it: its height and ascent in board pixels; gw_input
// holds the advance of each of the label characters, in hundredths of a board pixel, in
// their order, separated by spaces.
GRIDWELL_EXPORT(gw_label_font) void gw_label_font(int height, int ascent, int length) {
    Handle([&] {
        gridwell::LabelMetrics metrics{height, ascent, {}};
        std::string_view text = Input(length);
        for (int& advance : metrics.advances) {
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
            int value = 0;
            while (!text.empty() && text.front() >= '0' && text.front() <= '9' && value < 100000) {
                value = value * 10 + (text.front() - '0');
                text.remove_prefix(1);
            }
            advance = value;
        }
        session.SetLabelMetrics(metrics);
    });
}
GRIDWELL_EXPORT(gw_pointer_left) void gw_pointer_left() {
    Handle([&] { session.PointerLeft(); });
}
GRIDWELL_EXPORT(gw_next_step) void gw_next_step() { Handle([&] { session.NextStep(); }); }
GRIDWELL_EXPORT(gw_previous_step) void gw_previous_step() {
    Handle([&] { session.PreviousStep(); });
}
GRIDWELL_EXPORT(gw_fast_forward) void gw_fast_forward() { Handle([&] { session.FastForward(); }); }
GRIDWELL_EXPORT(gw_clear) void gw_clear() { Handle([&] { session.Clear(); }); }
GRIDWELL_EXPORT(gw_go_to_step) void gw_go_to_step(int step) {
    Handle([&] { session.GoToStep(step); });
}
// `line` is the line's index in the whole Parameters list, its first one 0.
GRIDWELL_EXPORT(gw_go_to_line) void gw_go_to_line(int line) {
    Handle([&] { session.GoToLine(line); });
}
GRIDWELL_EXPORT(gw_select_algorithm) void gw_select_algorithm(int index) {
    Handle([&] { session.SelectAlgorithm(index); });
}
// The address is the text in gw_input; returns whether it was one.
GRIDWELL_EXPORT(gw_open_address) int gw_open_address(int length) {
    bool opened = false;
    Handle([&] { opened = session.OpenAddress(Input(length)); });
    return opened;
}
// The page's own address without its fragment is the text in gw_input.
GRIDWELL_EXPORT(gw_page_address) void gw_page_address(int length) {
    Handle([&] { session.SetPageAddress(Input(length)); });
}

// The board by keyboard; `key` is a BoardKey, `far` whether Shift was held.
GRIDWELL_EXPORT(gw_board_focus) void gw_board_focus() { Handle([&] { session.BoardFocused(); }); }
GRIDWELL_EXPORT(gw_board_blur) void gw_board_blur() { Handle([&] { session.BoardLeft(); }); }
GRIDWELL_EXPORT(gw_board_key) void gw_board_key(int key, int far) {
    Handle([&] {
        if (gridwell::web::IsBoardKey(key)) session.BoardKeyPressed(static_cast<BoardKey>(key), far != 0);
    });
}

GRIDWELL_EXPORT(gw_play) void gw_play() { Handle([&] { session.Play(); }); }
GRIDWELL_EXPORT(gw_play_tick) void gw_play_tick() { Handle([&] { session.PlayTick(); }); }
// Steps a second, in tenths.
GRIDWELL_EXPORT(gw_speed) void gw_speed(int tenths) { Handle([&] { session.SetSpeed(tenths); }); }
// The typed figure's fields are the text in gw_input, one per line: from x, from y, to x,
// to y, the vertices.
GRIDWELL_EXPORT(gw_draw_typed) void gw_draw_typed(int length) {
    Handle([&] {
        gridwell::web::TypedFields fields;
        std::string_view text = Input(length);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::size_t end = std::min(text.find('\n'), text.size());
            fields[i] = std::string(text.substr(0, end));
            text.remove_prefix(std::min(end + 1, text.size()));
        }
        session.DrawTyped(fields);
    });
}
GRIDWELL_EXPORT(gw_show_steps) void gw_show_steps(int shown) {
    Handle([&] { session.ShowSteps(shown != 0); });
}
// `kind` is a SaveKind.
GRIDWELL_EXPORT(gw_save) void gw_save(int kind) {
    Handle([&] {
        if (gridwell::web::IsSaveKind(kind)) session.Save(static_cast<SaveKind>(kind));
    });
}
// The row of the algorithm to compare with, -1 for none.
GRIDWELL_EXPORT(gw_compare) void gw_compare(int algorithm) {
    Handle([&] { session.CompareWith(algorithm); });
}
GRIDWELL_EXPORT(gw_predict) void gw_predict(int on) { Handle([&] { session.Predict(on != 0); }); }
// Plot it yourself; `seed` is the worksheet's, a 32-bit number the page chose.
GRIDWELL_EXPORT(gw_exercise) void gw_exercise(int on, int seed) {
    Handle([&] { session.ExerciseMode(on != 0, static_cast<std::uint32_t>(seed)); });
}
GRIDWELL_EXPORT(gw_check) void gw_check() { Handle([&] { session.CheckExercise(); }); }
GRIDWELL_EXPORT(gw_new_figure) void gw_new_figure() {
    Handle([&] { session.NextExerciseFigure(); });
}
GRIDWELL_EXPORT(gw_exercise_clear) void gw_exercise_clear() {
    Handle([&] { session.ClearExercises(); });
}

GRIDWELL_EXPORT(gw_colour_open)
void gw_colour_open(int squareLeft, int squareTop, int squareRight, int squareBottom, int barLeft,
                    int barTop, int barRight, int barBottom, int paletteLeft, int paletteTop,
                    int paletteRight, int paletteBottom, int beforeLeft, int beforeTop,
                    int beforeRight, int beforeBottom) {
    const ColourDialogGeometry geometry{
        Rect(squareLeft, squareTop, squareRight, squareBottom),
        Rect(barLeft, barTop, barRight, barBottom),
        Rect(paletteLeft, paletteTop, paletteRight, paletteBottom),
        Rect(beforeLeft, beforeTop, beforeRight, beforeBottom)};
    Handle([&] { session.OpenColourDialog(geometry); });
}
GRIDWELL_EXPORT(gw_colour_close) void gw_colour_close(int ok) {
    Handle([&] { session.CloseColourDialog(ok != 0); });
}
GRIDWELL_EXPORT(gw_colour_slider) void gw_colour_slider(int channel, int position) {
    InDialog([&](WebColourDialog& dialog) {
        if (IsChannel(channel)) dialog.SliderMoved(channel, position);
    });
}
// The field's text is in gw_input.
GRIDWELL_EXPORT(gw_colour_field) void gw_colour_field(int channel, int length) {
    InDialog([&](WebColourDialog& dialog) {
        if (IsChannel(channel)) dialog.FieldTyped(channel, Input(length));
    });
}
GRIDWELL_EXPORT(gw_colour_press) void gw_colour_press(int x, int y) {
    InDialog([&](WebColourDialog& dialog) { dialog.LeftButtonPressed(x, y); });
}
GRIDWELL_EXPORT(gw_colour_release) void gw_colour_release() {
    InDialog([&](WebColourDialog& dialog) { dialog.LeftButtonReleased(); });
}
// `key` is a PaletteKey.
GRIDWELL_EXPORT(gw_palette_key) void gw_palette_key(int key) {
    InDialog([&](WebColourDialog& dialog) {
        if (gridwell::web::IsPaletteKey(key))
            dialog.PaletteKeyPressed(static_cast<gridwell::web::PaletteKey>(key));
    });
}
GRIDWELL_EXPORT(gw_palette_cursor) void gw_palette_cursor(int shown) {
    InDialog([&](WebColourDialog& dialog) { dialog.ShowPaletteCursor(shown != 0); });
}
GRIDWELL_EXPORT(gw_colour_move)
void gw_colour_move(int buttons, int shift, int control, int x, int y) {
    InDialog([&](WebColourDialog& dialog) { dialog.PointerMoved(Keys(buttons, shift, control), x, y); });
}
