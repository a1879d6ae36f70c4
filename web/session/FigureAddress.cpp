#include "web/session/FigureAddress.h"

#include <climits>
#include <vector>

#include "board/BoardGrid.h"
#include "core/TextFormat.h"
#include "drawers/Algorithms.h"
#include "trace/Numbers.h"
#include "trace/Trace.h"
#include "web/session/Teaching.h"

namespace gridwell::web {
namespace {

constexpr int kLargestPixel = kBoardPixels - 1;

// The keys of an address, in the order they are written.
constexpr const char* kKeyOrder =
    "alg, then from and to or cells, step, colour, compare, predict, steps, embed";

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
        number = std::min<long long>(number * 10 + (c - '0'), INT_MAX);
    }
    value = static_cast<int>(number);
    return true;
}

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

    std::optional<FigureAddress> Read() {
        FigureAddress a;
        if (Has("cells") && Has("from")) return Refuse("it gives both cells and from");
        if (!Take("alg", true) || !Algorithm(a.algorithm, "alg")) return std::nullopt;
        if (Take("cells", false)) {
            a.typed = true;
            if (!Cells(a)) return std::nullopt;
        } else {
            if (!Take("from", true)) return std::nullopt;
            if (!Point(value, a.from)) return Refuse("from must be two whole numbers 0 to 499, as x,y");
            if (!Take("to", true)) return std::nullopt;
            if (!Point(value, a.to)) return Refuse("to must be two whole numbers 0 to 499, as x,y");
        }
        if (!Take("step", true)) return std::nullopt;
        if (!Whole(value, a.step)) return Refuse("step must be a whole number, 0 or more");
        if (Take("colour", false)) {
            COLORREF colour = 0;
            if (!Colour(value, colour)) return Refuse("colour must be six hexadecimal digits, as ee9c30");
            a.colour = colour;
        }
        if (Take("compare", false) && !Algorithm(a.compare, "compare")) return std::nullopt;
        if (Take("predict", false) && !Switch(a.predict, "predict")) return std::nullopt;
        if (Take("steps", false) && !Switch(a.steps, "steps")) return std::nullopt;
        if (Take("embed", false) && !Switch(a.embed, "embed")) return std::nullopt;
        if (!problem.empty()) return std::nullopt;
        if (next < pairs.size()) {
            const std::string key(pairs[next].key);
            const bool known = key == "alg" || key == "from" || key == "to" || key == "cells" ||
                               key == "step" || key == "colour" || key == "compare" ||
                               key == "predict" || key == "steps" || key == "embed";
            return Refuse((known ? "the key " + key + " is out of place or repeated"
                                 : "there is no key \"" + Quoted(key) + "\"") +
                          "; the keys are " + kKeyOrder);
        }
        return a;
    }

    const std::string& Problem() const { return problem; }

private:
    bool Has(std::string_view key) const {
        for (const Pair& pair : pairs)
            if (pair.key == key) return true;
        return false;
    }
    // Takes the next pair if it has `key`; a missing key that must be there is refused.
    bool Take(std::string_view key, bool required) {
        if (!problem.empty()) return false;
        if (next < pairs.size() && pairs[next].key == key) {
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
        algorithm = AlgorithmNamed(value);
        if (algorithm >= 0) return true;
        Refuse(std::string(key) + " names no algorithm: \"" + Quoted(std::string(value)) +
               "\"; choose " + AlgorithmNames());
        return false;
    }
    bool Switch(bool& on, const char* key) {
        on = value == "1";
        if (!on) Refuse(std::string(key) + " must be 1, or left out");
        return on;
    }
    bool Cells(FigureAddress& a) {
        const std::vector<std::string_view> numbers = Split(value, ',');
        if (numbers.size() != 4) {
            Refuse("cells must be four decimals, x1,y1,x2,y2");
            return false;
        }
        float* const targets[] = {&a.first.x, &a.first.y, &a.second.x, &a.second.y};
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (!trace::ParseCellCoordinate(std::string(numbers[i]), *targets[i])) {
                Refuse(trace::NotACellCoordinate(Quoted(std::string(numbers[i]))));
                return false;
            }
        }
        return true;
    }
    std::nullopt_t Refuse(const std::string& why) {
        if (problem.empty()) problem = why;
        return std::nullopt;
    }

    std::vector<Pair> pairs;
    std::size_t next = 0;
    std::string_view value;
    std::string problem;
};

}  // namespace

std::string FormatAddress(const FigureAddress& a) {
    std::string out = "#alg=";
    out += kAlgorithms[a.algorithm].name;
    if (a.typed) {
        out += "&cells=" + trace::FixedReal(a.first.x) + "," + trace::FixedReal(a.first.y) + "," +
               trace::FixedReal(a.second.x) + "," + trace::FixedReal(a.second.y);
    } else {
        out += "&from=" + std::to_string(a.from.x) + "," + std::to_string(a.from.y);
        out += "&to=" + std::to_string(a.to.x) + "," + std::to_string(a.to.y);
    }
    out += "&step=" + std::to_string(a.step);
    if (a.colour)
        out += "&colour=" + HexDigits(RedOf(*a.colour), 2) + HexDigits(GreenOf(*a.colour), 2) +
               HexDigits(BlueOf(*a.colour), 2);
    if (a.compare >= 0) out += "&compare=" + std::string(kAlgorithms[a.compare].name);
    if (a.predict) out += "&predict=1";
    if (a.steps) out += "&steps=1";
    if (a.embed) out += "&embed=1";
    return out;
}

std::optional<FigureAddress> ParseAddress(std::string_view fragment) {
    return AddressReader(fragment).Read();
}

std::string AddressProblem(std::string_view fragment) {
    AddressReader reader(fragment);
    if (reader.Read()) return "";
    return "This address names no figure: " + reader.Problem() + ".";
}

bool NamesEmbeddedBoard(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    return fragment == kEmbeddedBoard.substr(1);
}

}  // namespace gridwell::web
