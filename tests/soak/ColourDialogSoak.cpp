// Random events through the colour dialog's logic. The controls are fakes that behave as
// the real ones do: a slider keeps its position within its range and is silent, a field
// reports its new text at once. After every event the model's two colour forms, the
// sliders and the fields are checked against the rules of the colour model.
#include "tests/soak/ColourDialogSoak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "colour/ColorSelModel.h"
#include "colour/ColourModel.h"
#include "tests/support/FakeColourControls.h"
#include "drawers/GeneralDrawer.h"
#include "tests/soak/EventLoop.h"
#include "tests/soak/Random.h"
#include "tests/soak/Texts.h"
#include "tests/soak/Verdict.h"

namespace gridwell::soak {
namespace {

// The dialog's layout at 96 dots per inch, in client pixels: the square's and the bar's
// insides, the palette area (a little larger than its cells, as some dialog-unit sizes
// make it) and the "Before:" swatch with its frame.
constexpr PixelRect kSquare{6, 9, 234, 237};
constexpr PixelRect kBar{248, 9, 265, 237};
constexpr PixelRect kPalette{275, 26, 435, 81};
constexpr PixelRect kBeforeSwatch{482, 42, 523, 62};
constexpr PixelRect kClient{0, 0, 557, 279};

const char* const kChannelNames[kChannelCount] = {"R", "G", "B", "H", "S", "V"};

bool IsRgb(int channel) { return channel <= ChannelB; }
unsigned Component(COLORREF colour, int channel) { return colour >> (8 * channel) & 0xFFu; }

// The colour model's whole-number views and their way back.
int Degrees(float hue) { return static_cast<int>(std::floor(hue)); }
int Percent(float share) {
    return static_cast<int>(std::floor(static_cast<float>(static_cast<double>(share) * 100.0)));
}
float FromPercentage(int percent) { return static_cast<float>(percent / 100.0); }

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One open dialog: its controls and its model.
struct Dialog {
    explicit Dialog(COLORREF opening) {
        controls.model = &model;
        model.SetCurrentColor(opening);
        model.barRect = kBar;  // made at initialisation, before the controls are filled
        model.Initialize(kPalette);
    }
    FakeColourControls controls;
    ColorSelModel model{controls};
};

struct Event {
    enum Kind { Open, Paint, Slide, Notify, Type, Press, Move, Release };
    Kind kind = Paint;
    int channel = 0;
    int position = 0;   // Slide
    std::wstring text;  // Type
    std::uint32_t lParam = 0;
    unsigned keys = 0;    // Move
    COLORREF colour = 0;  // Open
};

std::wstring RandomText(Random& random, int channel) {
    const int limit = kFieldLimit[channel];
    const int roll = random.Below(100);
    if (roll < 35) return std::to_wstring(random.Between(0, limit));
    if (roll < 40)
        return std::to_wstring(random.Percent(50) ? 53 : 59);  // percentages below their view
    if (roll < 47) return L"00" + std::to_wstring(random.Between(0, limit));
    if (roll < 57) return std::to_wstring(random.Between(limit + 1, 99999));
    if (roll < 64) {
        std::wstring digits;
        for (int i = random.Between(10, 25); i > 0; --i)
            digits += static_cast<wchar_t>(L'0' + random.Below(10));
        return digits;
    }
    if (roll < 72) return L"";
    if (roll < 80)
        return std::wstring(1 + random.Below(4), static_cast<wchar_t>(L'a' + random.Below(26)));
    if (roll < 86) return std::to_wstring(random.Between(0, 300)) + L"ab";
    if (roll < 90) return L"x" + std::to_wstring(random.Between(0, 300));
    if (roll < 95) return L"  " + std::to_wstring(random.Between(0, limit));
    return L"-" + std::to_wstring(
                      random.Between(0, 400));  // pasted: the field takes digits only when typed
}

std::uint32_t RandomDialogPointer(Random& random) {
    const PixelRect barZone{kSquare.right + 1, kBar.top, kBar.right, kBar.bottom};
    const PixelRect areas[] = {kSquare, barZone, kPalette, kBeforeSwatch, kClient};
    const PixelRect& a = areas[random.Below(5)];
    return RandomPointer(random, a.left, a.top, a.right, a.bottom);
}

Event RandomEvent(Random& random) {
    Event e;
    const int roll = random.Below(100);
    if (roll < 2) {
        e.kind = Event::Open;
        e.colour = random.Percent(20) ? 0 : random.Bits32() & 0xFFFFFF;
    } else if (roll < 5) {
        e.kind = Event::Paint;
    } else if (roll < 30) {
        e.kind = Event::Slide;
        e.channel = random.Below(kChannelCount);
        e.position = random.Percent(90) ? random.Between(0, kTrackbarMax[e.channel])
                                        : random.Between(-20, kTrackbarMax[e.channel] + 20);
    } else if (roll < 35) {
        e.kind = Event::Notify;
        e.channel = random.Below(kChannelCount);
    } else if (roll < 60) {
        e.kind = Event::Type;
        e.channel = random.Below(kChannelCount);
        e.text = RandomText(random, e.channel);
    } else if (roll < 72) {
        e.kind = Event::Press;
        e.lParam = RandomDialogPointer(random);
    } else if (roll < 92) {
        e.kind = Event::Move;
        const int keys = random.Below(100);
        e.keys = keys < 75   ? unsigned{PointerKeys::Left}
                 : keys < 85 ? 0
                             : static_cast<unsigned>(random.Below(0x80));
        e.lParam = RandomDialogPointer(random);
    } else {
        e.kind = Event::Release;
    }
    return e;
}

std::string Describe(const Event& e) {
    std::ostringstream out;
    switch (e.kind) {
    case Event::Open: out << "open with colour 0x" << std::hex << e.colour; break;
    case Event::Paint: out << "paint"; break;
    case Event::Slide: out << "slide " << kChannelNames[e.channel] << " to " << e.position; break;
    case Event::Notify: out << "notification of slider " << kChannelNames[e.channel]; break;
    case Event::Type:
        out << "type \"" << Printable(e.text) << "\" into field " << kChannelNames[e.channel];
        break;
    case Event::Press:
    case Event::Move:
        out << (e.kind == Event::Press ? "left press"
                                       : "pointer move keys=" + std::to_string(e.keys))
            << " lParam=0x" << std::hex << e.lParam << std::dec << " (x=" << PointerXOf(e.lParam)
            << ", y=" << PointerYOf(e.lParam) << ")";
        break;
    case Event::Release: out << "left release"; break;
    }
    return out.str();
}

// Which form of the working colour was set last; the other is derived from it.
enum class Form { Rgb, Hsv };

struct ColourState {
    COLORREF rgb;
    float h, s, v;
    bool operator==(const ColourState& o) const {
        return rgb == o.rgb && SameBits(h, o.h) && SameBits(s, o.s) && SameBits(v, o.v);
    }
};

ColourState StateOf(const ColorSelModel& m) {
    return {m.currentColor, m.hue, m.saturation, m.value};
}

struct Stats {
    long long events = 0, opens = 0, changes = 0, typedLeft = 0, hueField360 = 0,
              percentFieldAbove = 0, squareDrags = 0, barDrags = 0, palettePicks = 0, restores = 0;
};

class ColourDialogSoak {
public:
    ColourDialogSoak() { Reopen(kDefaultDrawerColour); }

    void Step(const Event& e) {
        ColorSelModel* m = &dialog->model;
        const ColourState before = StateOf(*m);
        std::optional<Form> form;  // the form the event sets, if it sets one
        const int x = PointerXOf(e.lParam), y = PointerYOf(e.lParam);
        switch (e.kind) {
        case Event::Open:
            Reopen(e.colour);  // a new dialog, its colour set in RGB
            form = Form::Rgb;
            ++stats.opens;
            break;
        case Event::Paint:
            // The first paint gives the square its place.
            if (m->squareRect.Width() == 0) m->squareRect = kSquare;
            break;
        case Event::Slide:
            dialog->controls.Slide(e.channel, e.position);
            form = IsRgb(e.channel) ? Form::Rgb : Form::Hsv;
            break;
        case Event::Notify:
            m->SliderMoved(e.channel);
            form = IsRgb(e.channel) ? Form::Rgb : Form::Hsv;
            break;
        case Event::Type:
            dialog->controls.Type(e.channel, e.text);
            form = IsRgb(e.channel) ? Form::Rgb : Form::Hsv;
            break;
        case Event::Press: form = Press(x, y); break;
        case Event::Move:
            if (e.keys == PointerKeys::Left && dragMode != DragNone) form = Form::Hsv;
            m->PointerMoved(PointerKeys(e.keys), x, y);
            if (form) CheckTracking(x, y);
            break;
        case Event::Release:
            m->LeftButtonReleased();
            dragMode = DragNone;
            break;
        }
        const bool changed = !(StateOf(dialog->model) == before);
        verdict.Require(!changed || form.has_value(),
                        "only the colour's controls and the pointer change the colour");
        if (changed) {
            lastSet = *form;
            ++stats.changes;
        }
        Check(form, changed);
        ++stats.events;
    }

    Verdict verdict;
    Stats stats;

private:
    void Reopen(COLORREF colour) {
        dialog = std::make_unique<Dialog>(colour);
        opening = colour;
        lastSet = Form::Rgb;
        dragMode = DragNone;
    }

    // The press's hit tests in their order: square, bar zone, "Before:", palette.
    std::optional<Form> Press(int x, int y) {
        ColorSelModel& m = dialog->model;
        const PixelRect square = m.squareRect;
        const PixelRect barZone{square.right + 1, kBar.top, kBar.right, kBar.bottom};
        m.LeftButtonPressed(x, y, kBeforeSwatch);
        if (square.Contains(x, y) || barZone.Contains(x, y)) {
            dragMode = square.Contains(x, y) ? DragSquare : DragBar;
            CheckTracking(x, y);
            return Form::Hsv;
        }
        if (kBeforeSwatch.Contains(x, y)) {
            verdict.Require(m.currentColor == opening,
                            "a press on \"Before:\" restores the opening colour");
            ++stats.restores;
            return Form::Rgb;
        }
        const int column = (x - kPalette.left) / kPalettePitch,
                  row = (y - kPalette.top) / kPalettePitch;
        if (kPalette.Contains(x, y) && column < kPaletteColumns && row < kPaletteRows) {
            verdict.Require(m.currentColor == PaletteColor(column, row),
                            "a press on the palette picks its cell", [&] {
                                return "column " + std::to_string(column) + ", row " +
                                       std::to_string(row);
                            });
            ++stats.palettePicks;
            return Form::Rgb;
        }
        // Beyond the palette's last row or column there is no colour; the rules leave open
        // what a press there picks, so any colour set there counts as set in RGB.
        return kPalette.Contains(x, y) ? std::optional<Form>(Form::Rgb) : std::nullopt;
    }

    // A press or drag on the square sets S and V from the pointer, on the bar the hue,
    // the position held to the area's edges.
    void CheckTracking(int x, int y) {
        const ColorSelModel& m = dialog->model;
        if (dragMode == DragSquare) {
            const int w = m.squareRect.Width(), h = m.squareRect.Height();
            const int dx = std::clamp(x - m.squareRect.left, 0, w - 1);
            const int dy = std::clamp(y - m.squareRect.top, 0, h - 1);
            verdict.Require(
                SameBits(m.saturation, static_cast<float>(static_cast<double>(dx) / w)) &&
                    SameBits(m.value, static_cast<float>(1.0 - static_cast<double>(dy) / h)),
                "the square sets saturation and value from the pointer");
            ++stats.squareDrags;
        } else {
            const int hb = kBar.Height();
            const int dy = std::clamp(y - kBar.top, 0, hb - 1);
            verdict.Require(SameBits(m.hue, static_cast<float>((360 - dy * 360 / hb) % 360)),
                            "the bar sets the hue from the pointer",
                            [&] { return std::to_string(m.hue); });
            ++stats.barDrags;
        }
    }

    int View(int channel) const {
        const ColorSelModel& m = dialog->model;
        switch (channel) {
        case ChannelH: return Degrees(m.hue);
        case ChannelS: return Percent(m.saturation);
        case ChannelV: return Percent(m.value);
        default: return static_cast<int>(Component(m.currentColor, channel));
        }
    }

    // Whether the model holds exactly the number `n` for the channel, as a field stores it.
    bool Holds(int channel, int n) const {
        const ColorSelModel& m = dialog->model;
        switch (channel) {
        case ChannelH: return SameBits(m.hue, static_cast<float>(n));
        case ChannelS: return SameBits(m.saturation, FromPercentage(n));
        case ChannelV: return SameBits(m.value, FromPercentage(n));
        default: return Component(m.currentColor, channel) == (static_cast<unsigned>(n) & 0xFFu);
        }
    }

    void Check(std::optional<Form> form, bool changed) {
        const ColorSelModel& m = dialog->model;
        const FakeColourControls& c = dialog->controls;
        const auto colourText = [&] {
            std::ostringstream out;
            out << "rgb 0x" << std::hex << m.currentColor << std::dec << ", hsv (" << m.hue << ", "
                << m.saturation << ", " << m.value << ")";
            return out.str();
        };
        // The form last set is kept; the other is derived from it.
        const Form kept = changed ? *form : lastSet;
        if (kept == Form::Rgb) {
            const Hsv derived = RgbToHsv(m.currentColor);
            verdict.Require(SameBits(derived.H, m.hue) && SameBits(derived.S, m.saturation) &&
                                SameBits(derived.V, m.value),
                            "both colour forms agree: HSV derived from the RGB just set",
                            colourText);
        } else {
            verdict.Require(HsvToRgb(m.hue, m.saturation, m.value) == m.currentColor,
                            "both colour forms agree: RGB derived from the HSV just set",
                            colourText);
        }
        verdict.Require((m.currentColor >> 24) == 0, "the colour is a colour (bits 24 to 31 clear)",
                        colourText);
        verdict.Require(m.beforeColor == opening, "\"Before:\" keeps the opening colour");
        verdict.Require(m.dragMode == dragMode,
                        "only presses on the square or the bar start a drag, any release ends it");

        for (int ch = 0; ch < kChannelCount; ++ch) {
            const auto where = [&] {
                return std::string(kChannelNames[ch]) + ": slider " +
                       std::to_string(c.positions[ch]) + ", field \"" + Printable(c.texts[ch]) +
                       "\", " + colourText();
            };
            verdict.Require(c.positions[ch] == std::clamp(View(ch), 0, kTrackbarMax[ch]),
                            "every slider shows the colour's whole-number view", where);
            if (c.typed[ch]) {
                CheckTypedField(ch, where);
                continue;
            }
            const std::wstring& text = c.texts[ch];
            const bool number = MatchesFormat(text, L"%d") && text.size() <= 3;
            verdict.Require(number, "every field the dialog wrote shows a number", where);
            if (!number) continue;
            const int n = std::stoi(text);
            if (IsRgb(ch)) {
                verdict.Require(n == View(ch), "every R, G, B field shows its component", where);
            } else if (n != c.positions[ch]) {
                // The field may show a number the slider cannot: the model holds it exactly,
                // and the slider shows its view. A slider moved to 53 % stores 0.53, whose
                // view is 52; a hue of 360 sits on a slider that ends at 359.
                verdict.Require(Holds(ch, n), "every H, S, V field shows its slider's value",
                                where);
                ++(ch == ChannelH ? stats.hueField360 : stats.percentFieldAbove);
            }
        }
    }

    // A field still showing what the user typed: never empty and never above its limit
    // (both are rewritten at once), and a plain number there is what the colour holds.
    template <class Where>
    void CheckTypedField(int ch, const Where& where) {
        ++stats.typedLeft;
        const std::wstring& text = dialog->controls.texts[ch];
        verdict.Require(!text.empty(), "an emptied field shows 0 at once", where);
        const bool plain = !text.empty() && text.size() <= 9 &&
                           std::all_of(text.begin() + (text[0] == L'-' ? 1 : 0), text.end(),
                                       [](wchar_t c) { return c >= L'0' && c <= L'9'; }) &&
                           text != L"-";
        if (!plain) return;
        const int n = std::stoi(text);
        verdict.Require(n <= kFieldLimit[ch], "a typed number above the limit is cut to it", where);
        verdict.Require(View(ch) == n || Holds(ch, n), "a typed number is the colour's", where);
    }

    std::unique_ptr<Dialog> dialog;
    COLORREF opening = 0;
    Form lastSet = Form::Rgb;
    DragMode dragMode = DragNone;
};

}  // namespace

SoakResult SoakColourDialog(std::uint64_t seed, long long count) {
    ColourDialogSoak soak;
    if (auto broken = FirstBrokenInvariant("colour dialog", seed, count, soak, RandomEvent, Describe))
        return {false, *broken};
    const Stats& s = soak.stats;
    std::ostringstream out;
    out << "colour dialog: " << s.events << " events, seed " << seed << ": " << s.opens
        << " openings, " << s.changes << " colour changes, " << s.squareDrags << " square and "
        << s.barDrags << " bar positions, " << s.palettePicks << " palette picks, " << s.restores
        << " restores; after " << s.typedLeft
        << " checks a field still showed the user's text; fields showed what their slider cannot: "
        << s.hueField360 << " times H 360, " << s.percentFieldAbove
        << " times an S or V percentage above its slider's view\n";
    return {true, out.str()};
}

}  // namespace gridwell::soak
