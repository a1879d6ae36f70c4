/*
 * Writes a figure, its step count and its colour as the fragment of a web address, and reads such
 * a fragment back. There are two forms, one with typed cells and one with the board pixels from
 * and to; algorithm, step and colour are common to both. Read takes the fields through a Reader in
 * the one order FormatAddress writes them. ParseAddress and AddressProblem both rest on Read, so
 * they agree on which addresses are valid.
 */
#include "web/session/FigureAddress.h"

#include <climits>

#include "board/BoardGrid.h"
#include "core/TextFormat.h"
#include "drawers/Algorithms.h"
#include "trace/Numbers.h"
#include "trace/Trace.h"
#include "web/session/Teaching.h"

namespace gridwell::web {
namespace {

constexpr int kLargestPixel = kBoardPixels - 1;

// Reads an address from left to right; each call takes what it matched, or nothing.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    bool Key(std::string_view key) {
        // If the text ends right after the key, the second substr is empty and the match fails. If
        // the text is shorter than the key, the first test fails and the second, which could be
        // out of range, is not reached.
        if (rest.substr(0, key.size()) != key || rest.substr(key.size(), 1) != "=") return false;
        rest.remove_prefix(key.size() + 1);
        return true;
    }
    bool Literal(char c) {
        if (rest.empty() || rest.front() != c) return false;
        rest.remove_prefix(1);
        return true;
    }
    // Digits without a leading zero (but "0" itself), held at INT_MAX.
    bool Whole(int& value) {
        std::size_t n = 0;
        long long number = 0;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
            number = number * 10 + (rest[n] - '0');
            // Held inside the loop, so number cannot overflow however many digits follow:
            // 99999999999 ends as 2147483647.
            if (number > INT_MAX) number = INT_MAX;
            ++n;
        }
        // Refuses "007" but takes "0", so a number has one spelling only.
        if (n == 0 || (n > 1 && rest[0] == '0')) return false;
        rest.remove_prefix(n);
        value = static_cast<int>(number);
        return true;
    }
    // A number that is too large has already been taken and stored when this fails. Read gives up
    // at that point and drops the whole address, so the value is not used.
    bool Pixel(int& value) { return Whole(value) && value <= kLargestPixel; }
    bool Point(BoardPoint& point) { return Pixel(point.x) && Literal(',') && Pixel(point.y); }
    // A decimal up to the next ',' or '&' as the trace tool takes a cell coordinate;
    // `refused` keeps the text of one it does not.
    bool Cell(float& value, std::string& refused) {
        const std::size_t length = std::min(rest.find_first_of(",&"), rest.size());
        const std::string text(rest.substr(0, length));
        if (!trace::ParseCellCoordinate(text, value)) {
            refused = text;
            return false;
        }
        rest.remove_prefix(length);
        return true;
    }
    bool Cells(CellPoint& first, CellPoint& second, std::string& refused) {
        // Stops at the first failure, so refused holds the first bad coordinate.
        return Cell(first.x, refused) && Literal(',') && Cell(first.y, refused) &&
               Literal(',') && Cell(second.x, refused) && Literal(',') &&
               Cell(second.y, refused);
    }
    bool Name(int& algorithm) {
        for (int i = 0; i < static_cast<int>(kAlgorithms.size()); ++i) {
            const std::string_view name = kAlgorithms[i].name;
            // The name must end at '&' or at the end of the text; otherwise a row named AB would
            // match an address that says ABC.
            if (rest.substr(0, name.size()) == name &&
                (rest.size() == name.size() || rest[name.size()] == '&')) {
                rest.remove_prefix(name.size());
                algorithm = i;
                return true;
            }
        }
        return false;
    }
    bool Colour(COLORREF& colour) {
        if (rest.size() < 6) return false;
        unsigned rgb = 0;
        for (int i = 0; i < 6; ++i) {
            const int digit = HexDigit(rest[i]);
            if (digit < 0) return false;
            rgb = rgb << 4 | static_cast<unsigned>(digit);
        }
        rest.remove_prefix(6);
        // The digits run red, green, blue: "12ff80" gives 0x12, 0xFF and 0x80. COLORREF keeps red
        // in its lowest byte, so the number cannot be used as it is.
        colour = MakeColour(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
        return true;
    }
    bool AtEnd() const { return rest.empty(); }

private:
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    std::string_view rest;
};

// Reads either form, or says why the fragment is neither.
std::optional<FigureAddress> Read(std::string_view fragment, std::string& problem) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    // The added '&' lets a key at the very start be found like the others, while "xcells=" does
    // not count as cells.
    const std::string keys = "&" + std::string(fragment);
    if (keys.find("&cells=") != std::string::npos && keys.find("&from=") != std::string::npos) {
        problem = "it gives both cells and from";
        return std::nullopt;
    }
    Reader in(fragment);
    FigureAddress a;
    std::string refused;
    bool read = in.Key("alg") && in.Name(a.algorithm) && in.Literal('&');
    // Key takes nothing when it fails, so the other branch looks for from at the same place. If
    // the algorithm was already refused, read is false and both branches read nothing more.
    if (read && in.Key("cells")) {
        a.typed = true;
        read = in.Cells(a.first, a.second, refused);
    } else {
        read = read && in.Key("from") && in.Point(a.from) && in.Literal('&') && in.Key("to") &&
               in.Point(a.to);
    }
    // AtEnd refuses anything after the colour, a seventh digit included.
    read = read && in.Literal('&') && in.Key("step") && in.Whole(a.step) && in.Literal('&') &&
           in.Key("colour") && in.Colour(a.colour) && in.AtEnd();
    if (read) return a;
    // Only a refused coordinate has a reason to give; any other mismatch leaves the problem empty.
    problem = refused.empty() ? "" : trace::NotACellCoordinate(Quoted(refused));
    return std::nullopt;
}

}  // namespace

// a.algorithm must be a row of kAlgorithms, as it is used as an index unchecked. A change to the
// order of the keys must be made in Read too.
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
    out += "&colour=" + HexDigits(RedOf(a.colour), 2) + HexDigits(GreenOf(a.colour), 2) +
           HexDigits(BlueOf(a.colour), 2);
    return out;
}

std::optional<FigureAddress> ParseAddress(std::string_view fragment) {
    std::string problem;
    return Read(fragment, problem);
}

std::string AddressProblem(std::string_view fragment) {
    std::string problem;
    // An empty result means the address is valid. A bad one gives a sentence in any case, with the
    // reason after a colon if Read had one.
    if (Read(fragment, problem)) return "";
    return "This address names no figure" + (problem.empty() ? "." : ": " + problem + ".");
}

}  // namespace gridwell::web
