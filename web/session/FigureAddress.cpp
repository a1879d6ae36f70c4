#include "web/session/FigureAddress.h"

#include <climits>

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

// Reads an address from left to right; each call takes what it matched, or nothing.
class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    bool Key(std::string_view key) {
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
            if (number > INT_MAX) number = INT_MAX;
            ++n;
        }
        if (n == 0 || (n > 1 && rest[0] == '0')) return false;
        rest.remove_prefix(n);
        value = static_cast<int>(number);
        return true;
    }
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
    // Cells as x,y pairs joined by ',', as many as there are.
    bool CellList(std::vector<CellPoint>& points, std::string& refused) {
        std::vector<float> values;
        do {
            values.emplace_back();
            if (!Cell(values.back(), refused)) return false;
        } while (Literal(','));
        if (values.size() % 2) return false;
        for (std::size_t i = 0; i < values.size(); i += 2) points.push_back({values[i], values[i + 1]});
        return true;
    }
    bool Name(int& algorithm) {
        for (int i = 0; i < static_cast<int>(kAlgorithms.size()); ++i) {
            const std::string_view name = kAlgorithms[i].name;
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

std::string Hex(COLORREF colour) {
    return HexDigits(RedOf(colour), 2) + HexDigits(GreenOf(colour), 2) + HexDigits(BlueOf(colour), 2);
}

std::string CellsText(const std::vector<CellPoint>& points) {
    std::string out;
    for (const CellPoint& p : points)
        out += (out.empty() ? "" : ",") + trace::FixedReal(p.x) + "," + trace::FixedReal(p.y);
    return out;
}

// The figure's points after its name: its seed, its cells or its pixels.
std::string PointsText(const FigureAddress& a) {
    switch (kAlgorithms[a.algorithm].shape) {
    case ShapeKind::Seed: return "&seed=" + CellsText({a.first});
    case ShapeKind::Polygon: return "&cells=" + CellsText(a.vertices);
    default: break;
    }
    if (a.typed) return "&cells=" + CellsText({a.first, a.second});
    return "&from=" + std::to_string(a.from.x) + "," + std::to_string(a.from.y) + "&to=" +
           std::to_string(a.to.x) + "," + std::to_string(a.to.y);
}

// The points of a figure of a.algorithm, as many as it takes.
bool ReadPoints(Reader& in, FigureAddress& a, std::string& refused) {
    const ShapeKind shape = kAlgorithms[a.algorithm].shape;
    std::vector<CellPoint> cells;
    if (shape == ShapeKind::Seed) {
        if (!in.Key("seed") || !in.CellList(cells, refused) || cells.size() != 1) return false;
        a.typed = true;
        a.first = a.second = cells[0];
        return true;
    }
    if (!in.Key("cells")) {
        return shape != ShapeKind::Polygon && in.Key("from") && in.Point(a.from) &&
               in.Literal('&') && in.Key("to") && in.Point(a.to);
    }
    if (!in.CellList(cells, refused)) return false;
    const bool fits = shape == ShapeKind::Polygon
                          ? cells.size() >= ScanlineFill::kFewestVertices &&
                                cells.size() <= ScanlineFill::kMostVertices
                          : cells.size() == 2;
    if (!fits) return false;
    a.typed = true;
    a.first = cells[0];
    a.second = cells[1];
    if (shape == ShapeKind::Polygon) a.vertices = cells;
    return true;
}

// Reads any form, or says why the fragment is none.
std::optional<FigureAddress> Read(std::string_view fragment, std::string& problem) {
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    const std::string keys = "&" + std::string(fragment);
    if (keys.find("&cells=") != std::string::npos && keys.find("&from=") != std::string::npos) {
        problem = "it gives both cells and from";
        return std::nullopt;
    }
    Reader in(fragment);
    FigureAddress a;
    std::string refused;
    bool read = in.Key("alg") && in.Name(a.algorithm) && in.Literal('&') &&
                ReadPoints(in, a, refused) && in.Literal('&');
    if (read && in.Key("colour")) {
        // The figure a fill's boundary is, then the fill.
        FigureAddress fill;
        read = in.Colour(a.colour) && in.Literal('&') && in.Key("then") &&
               in.Name(fill.algorithm) && kAlgorithms[fill.algorithm].shape == ShapeKind::Seed &&
               kAlgorithms[a.algorithm].shape != ShapeKind::Seed && in.Literal('&') &&
               ReadPoints(in, fill, refused) && in.Literal('&') && in.Key("step") &&
               in.Whole(fill.step);
        fill.colour = a.colour;
        if (read && in.Literal('&')) read = in.Key("colour") && in.Colour(fill.colour);
        fill.over = {a};
        a = fill;
    } else {
        read = read && in.Key("step") && in.Whole(a.step) && in.Literal('&') &&
               in.Key("colour") && in.Colour(a.colour);
    }
    if (read && in.AtEnd()) return a;
    problem = refused.empty() ? "" : trace::NotACellCoordinate(Quoted(refused));
    return std::nullopt;
}

}  // namespace

std::string FormatAddress(const FigureAddress& a) {
    if (!a.over.empty()) {
        // The page's fills have one figure under them.
        const FigureAddress& under = a.over.front();
        const std::string out = "#alg=" + std::string(kAlgorithms[under.algorithm].name) +
                                PointsText(under) + "&colour=" + Hex(under.colour) + "&then=" +
                                kAlgorithms[a.algorithm].name + PointsText(a) + "&step=" +
                                std::to_string(a.step);
        return a.colour == under.colour ? out : out + "&colour=" + Hex(a.colour);
    }
    return "#alg=" + std::string(kAlgorithms[a.algorithm].name) + PointsText(a) + "&step=" +
           std::to_string(a.step) + "&colour=" + Hex(a.colour);
}

std::optional<FigureAddress> ParseAddress(std::string_view fragment) {
    std::string problem;
    return Read(fragment, problem);
}

std::string AddressProblem(std::string_view fragment) {
    std::string problem;
    if (Read(fragment, problem)) return "";
    return "This address names no figure" + (problem.empty() ? "." : ": " + problem + ".");
}

}  // namespace gridwell::web
