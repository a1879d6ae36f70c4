/*
 * Writes a figure and its settings as a URL fragment and reads such a fragment back. FormatAddress
 * appends the keys in one fixed order; AddressReader splits the fragment into pairs and takes them
 * in that order, so a change to the order or to a key must be made on both sides. The reader stops
 * at the first problem and keeps its text, which ParseAddress drops and AddressProblem reports.
 * The parts are views into the caller's fragment, so that text must outlive the reader.
 */
#include "web/session/FigureAddress.h"

#include <climits>
#include <vector>

#include "board/BoardGrid.h"
#include "core/TextFormat.h"
#include "drawers/Algorithms.h"
#include "drawers/ScanlineFill.h"
#include "trace/Numbers.h"
#include "trace/Trace.h"
#include "web/session/Teaching.h"

namespace gridwell::web {
namespace {

constexpr int kLargestPixel = kBoardPixels - 1;

// The keys of an address, in the order they are written.
constexpr const char* kKeyOrder =
    "alg, then from and to, cells or seed, step, colour, compare, predict, steps, embed";

// Indexes the table directly, so the row must be a valid one; the reader calls it only after
// Algorithm has accepted the name.
bool IsFill(int algorithm) { return kAlgorithms[algorithm].shape == ShapeKind::Seed; }

std::string CellsText(const std::vector<CellPoint>& points) {
    std::string out;
    for (const CellPoint& p : points)
        out += (out.empty() ? "" : ",") + trace::FixedReal(p.x) + "," + trace::FixedReal(p.y);
    return out;
}

std::string Hex(COLORREF colour) {
    // Red, green, blue, two digits each, the order in which Colour reads them back.
    return HexDigits(RedOf(colour), 2) + HexDigits(GreenOf(colour), 2) + HexDigits(BlueOf(colour), 2);
}

// A figure's points after its name: its seed, its cells or its pixels.
std::string PointsText(const FigureAddress& a) {
    // The order of the tests matters: a fill has a seed whatever else is set, a polygon's vertices
    // come before a typed pair, and pixels are what is left. The reader's Points must accept each
    // form written here.
    if (IsFill(a.algorithm)) return "&seed=" + CellsText({a.first});
    if (!a.vertices.empty()) return "&cells=" + CellsText(a.vertices);
    if (a.typed) return "&cells=" + CellsText({a.first, a.second});
    return "&from=" + std::to_string(a.from.x) + "," + std::to_string(a.from.y) + "&to=" +
           std::to_string(a.to.x) + "," + std::to_string(a.to.y);
}

// One key=value of the address, as views into the fragment.
struct Pair {
    std::string_view key;
    std::string_view value;
};

// Digits without a leading zero (but "0" itself), held at INT_MAX.
bool Whole(std::string_view text, int& value) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Held at every digit, so the product can't overflow on a long text: 99999999999 is read
        // as 2147483647. A number too large for an int is therefore accepted here, and a caller
        // with a smaller limit must test it, as Point does.
        number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
    }
    value = static_cast<int>(number);
    return true;
}

// Gives one part more than there are separators, and keeps empty ones: "1,,2" is three parts and
// an empty text is one empty part. That lets the callers refuse a doubled or trailing separator
// instead of passing over it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

bool Point(std::string_view text, BoardPoint& point) {
    const std::vector<std::string_view> xy = Split(text, ',');
    // Exactly two numbers, each on the board. On failure `point` may already hold the new x, so
    // the caller must drop it.
    return xy.size() == 2 && Whole(xy[0], point.x) && point.x <= kLargestPixel &&
           Whole(xy[1], point.y) && point.y <= kLargestPixel;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Colour(std::string_view text, COLORREF& colour) {
    if (text.size() != 6) return false;
    unsigned rgb = 0;
    for (char c : text) {
        if (HexDigit(c) < 0) return false;
        rgb = rgb << 4 | static_cast<unsigned>(HexDigit(c));
    }
    // "ee9c30" becomes red ee, green 9c and blue 30.
    colour = MakeColour(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
    return true;
}

std::string AlgorithmNames() {
    std::string names;
    for (const Algorithm& algorithm : kAlgorithms)
        names += (names.empty() ? "" : ", ") + std::string(algorithm.name);
    return names;
}

// Reads the address key by key in their order, or says why the fragment is no address.
class AddressReader {
public:
    // Cuts the fragment into pairs without judging the keys. A part without '=' is refused and
    // ends the cutting, and since the problem is then set, Read can't succeed. A value may itself
    // hold '=', as only the first one divides.
    explicit AddressReader(std::string_view fragment) {
        if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
        for (std::string_view part : Split(fragment, '&')) {
            const std::size_t equals = part.find('=');
            if (equals == std::string_view::npos) {
                Refuse("\"" + Quoted(std::string(part)) + "\" is no key=value");
                return;
            }
            pairs.push_back({part.substr(0, equals), part.substr(equals + 1)});
        }
    }

    // Walks the pairs once from front to back, so a reader serves for a single Read. Every refusal
    // on the way ends it with nothing, and a figure is returned only when no pair is left over.
    std::optional<FigureAddress> Read() {
        FigureAddress a;
        // Looked for in the whole address, as Points would take one form and leave the other to a
        // less clear refusal.
        if (Has("cells") && Has("from")) return Refuse("it gives both cells and from");
        // Take puts the pair's value where Algorithm and Points look for it, so each must run
        // straight after its own key is taken, and Points needs the algorithm to know which keys
        // to expect.
        if (!Take("alg", true) || !Algorithm(a.algorithm, "alg") || !Points(a)) return std::nullopt;
        // A fill after the figure: the figure's colour, if any, then then=.
        if (Has("then")) {
            if (!TakeColour(a) || !Take("then", true)) return std::nullopt;
            if (IsFill(a.algorithm)) return Refuse("then= follows a figure, not a fill");
            FigureAddress fill;
            if (!Algorithm(fill.algorithm, "then")) return std::nullopt;
            if (!IsFill(fill.algorithm)) return Refuse("then must name a fill, flood-fill-4 or flood-fill-8");
            if (!Points(fill)) return std::nullopt;
            // The fill starts with the figure's colour; a colour after the step, read below,
            // replaces it. This mirrors FormatAddress, which leaves out a fill's colour equal to
            // the figure's.
            fill.colour = a.colour;
            fill.over = {a};
            // From here on the fill is the figure being read, so the step and the settings that
            // follow belong to it, and the figure under it is kept in `over`.
            a = fill;
        }
        if (!Take("step", true)) return std::nullopt;
        if (!Whole(value, a.step)) return Refuse("step must be a whole number, 0 or more");
        if (!TakeColour(a)) return std::nullopt;
        if (Take("compare", false) && !Algorithm(a.compare, "compare")) return std::nullopt;
        if (Take("predict", false) && !Switch(a.predict, "predict")) return std::nullopt;
        if (Take("steps", false) && !Switch(a.steps, "steps")) return std::nullopt;
        if (Take("embed", false) && !Switch(a.embed, "embed")) return std::nullopt;
        if (!problem.empty()) return std::nullopt;
        // A pair is left when its key is unknown or its turn has passed. In
        // "step=3&predict=1&compare=..." the look for compare finds predict and moves on, so
        // compare remains and is called out of place.
        if (next < pairs.size()) {
            const std::string key(pairs[next].key);
            const bool known = key == "alg" || key == "from" || key == "to" || key == "cells" ||
                               key == "seed" || key == "then" || key == "step" ||
                               key == "colour" || key == "compare" || key == "predict" ||
                               key == "steps" || key == "embed";
            return Refuse((known ? "the key " + key + " is out of place or repeated"
                                 : "there is no key \"" + Quoted(key) + "\"") +
                          "; the keys are " + kKeyOrder);
        }
        return a;
    }

    const std::string& Problem() const { return problem; }

private:
    // Finds the key at any position, taken or not.
    bool Has(std::string_view key) const {
        for (const Pair& pair : pairs)
            if (pair.key == key) return true;
        return false;
    }
    // Takes the next pair if it has `key`; a missing key that must be there is refused.
    bool Take(std::string_view key, bool required) {
        // After a refusal nothing more is taken. So false means either that an optional key is
        // absent or that reading has failed, and a caller that must tell them apart looks at
        // `problem`.
        if (!problem.empty()) return false;
        if (next < pairs.size() && pairs[next].key == key) {
            // The next Take overwrites this value, so it must be used before then.
            value = pairs[next++].value;
            return true;
        }
        if (required)
            Refuse((Has(key) ? "the key " + std::string(key) + " is out of place"
                             : "it has no " + std::string(key) + "=") +
                   "; the keys are " + kKeyOrder);
        return false;
    }
    bool Algorithm(int& algorithm, const char* key) {
        // A negative row means that no algorithm has the name; it is stored all the same, so the
        // caller must stop on false.
        algorithm = AlgorithmNamed(value);
        if (algorithm >= 0) return true;
        Refuse(std::string(key) + " names no algorithm: \"" + Quoted(std::string(value)) +
               "\"; choose " + AlgorithmNames());
        return false;
    }
    bool Switch(bool& on, const char* key) {
        // Only "1" is accepted; "0" is refused, because a setting that is off is left out of the
        // address.
        on = value == "1";
        if (!on) Refuse(std::string(key) + " must be 1, or left out");
        return on;
    }
    // The figure's points as its algorithm takes them: a fill's seed, a polygon's vertices,
    // two points as cells or pixels.
    bool Points(FigureAddress& a) {
        // Whichever branch runs leaves the problem set when it returns false. The typed flag
        // records that the points came as decimals, so FormatAddress writes them as cells again
        // and not as pixels.
        const ShapeKind shape = kAlgorithms[a.algorithm].shape;
        if (shape == ShapeKind::Seed) {
            if (!Take("seed", true)) return false;
            a.typed = true;
            if (!Cells(a, 1, 1, "seed must be two decimals, x,y")) return false;
            // A seed is a single point, so the second is set to match the first.
            a.second = a.first;
            return true;
        }
        if (shape == ShapeKind::Polygon) {
            if (!Take("cells", true)) return false;
            a.typed = true;
            if (!Cells(a, ScanlineFill::kFewestVertices, ScanlineFill::kMostVertices,
                       "cells must be 3 to 32 vertices, x1,y1,x2,y2,x3,y3,..."))
                return false;
            a.vertices = cellsRead;
            return true;
        }
        if (Take("cells", false)) {
            a.typed = true;
            return Cells(a, 2, 2, "cells must be four decimals, x1,y1,x2,y2");
        }
        if (!Take("from", true)) return false;
        if (!Point(value, a.from)) return Refuse("from must be two whole numbers 0 to 499, as x,y"), false;
        if (!Take("to", true)) return false;
        if (!Point(value, a.to)) return Refuse("to must be two whole numbers 0 to 499, as x,y"), false;
        return true;
    }
    // From `fewest` to `most` points of decimals x,y joined by ',': the first two are the
    // figure's first and second.
    bool Cells(FigureAddress& a, std::size_t fewest, std::size_t most, const char* form) {
        const std::vector<std::string_view> numbers = Split(value, ',');
        // Counts numbers, not points: a pair of points needs exactly 4, a triangle 6. The odd
        // count is refused first, so the loop can read numbers[i + 1] without passing the end.
        if (numbers.size() % 2 || numbers.size() < 2 * fewest || numbers.size() > 2 * most) {
            Refuse(form);
            return false;
        }
        cellsRead.clear();
        for (std::size_t i = 0; i < numbers.size(); i += 2) {
            CellPoint p;
            // Pairs each text with the coordinate it fills, so x and y share one parse and one
            // refusal, which quotes the text at fault.
            for (const auto& [text, target] : {std::pair{numbers[i], &p.x}, std::pair{numbers[i + 1], &p.y}}) {
                if (!trace::ParseCellCoordinate(std::string(text), *target)) {
                    Refuse(trace::NotACellCoordinate(Quoted(std::string(text))));
                    return false;
                }
            }
            cellsRead.push_back(p);
        }
        a.first = cellsRead[0];
        a.second = cellsRead.size() > 1 ? cellsRead[1] : cellsRead[0];
        return true;
    }
    bool TakeColour(FigureAddress& a) {
        // No colour is no error: this returns true with the colour untouched, unless an earlier
        // problem stands.
        if (!Take("colour", false)) return problem.empty();
        COLORREF colour = 0;
        if (!Colour(value, colour)) return Refuse("colour must be six hexadecimal digits, as ee9c30"), false;
        a.colour = colour;
        return true;
    }
    // Keeps the first problem, the cause, and ignores later ones. Returning nullopt lets Read
    // refuse in one statement, while the bool methods write "Refuse(...), false".
    std::nullopt_t Refuse(const std::string& why) {
        if (problem.empty()) problem = why;
        return std::nullopt;
    }

    std::vector<Pair> pairs;
    std::size_t next = 0;
    std::string_view value;
    // Points copies this into a polygon's vertices, and the next Cells clears it.
    std::vector<CellPoint> cellsRead;
    std::string problem;
};

}  // namespace

std::string FormatAddress(const FigureAddress& a) {
    std::string out = "#alg=";
    // A copy, because it may be reset below to leave the fill's colour out.
    std::optional<COLORREF> colour = a.colour;
    if (!a.over.empty()) {
        // The page's fills have one figure under them; the fill's colour follows its step
        // when it is not the figure's.
        const FigureAddress& under = a.over.front();
        out += std::string(kAlgorithms[under.algorithm].name) + PointsText(under);
        if (under.colour) out += "&colour=" + Hex(*under.colour);
        out += "&then=";
        // A figure in ee9c30 with a fill of the same colour gives
        // "...&colour=ee9c30&then=flood-fill-4&seed=...&step=3", with no second colour.
        if (colour == under.colour) colour.reset();
    }
    out += kAlgorithms[a.algorithm].name + PointsText(a);
    out += "&step=" + std::to_string(a.step);
    if (colour) out += "&colour=" + Hex(*colour);
    // A negative row means no comparison; row 0 is an algorithm like the others.
    if (a.compare >= 0) out += "&compare=" + std::string(kAlgorithms[a.compare].name);
    if (a.predict) out += "&predict=1";
    if (a.steps) out += "&steps=1";
    if (a.embed) out += "&embed=1";
    return out;
}

std::optional<FigureAddress> ParseAddress(std::string_view fragment) {
    return AddressReader(fragment).Read();
}

// Reads the fragment with the same reader as ParseAddress, so it returns an empty text exactly
// when that returns a figure.
std::string AddressProblem(std::string_view fragment) {
    AddressReader reader(fragment);
    if (reader.Read()) return "";
    return "This address names no figure: " + reader.Problem() + ".";
}

bool NamesEmbeddedBoard(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    // The constant drops its first character as the fragment dropped its '#', and the rest must
    // match in full.
    return fragment == kEmbeddedBoard.substr(1);
}

}  // namespace gridwell::web
