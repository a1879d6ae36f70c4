#include "web/session/TeachingTools.h"

#include "trace/BoardSvg.h"
#include "trace/Compare.h"
#include "trace/StepTable.h"

namespace gridwell::web {

namespace {

// Whether two algorithms are given the same points: two of them, a polygon's vertices or a
// fill's seed.
bool SamePoints(int first, int second) {
    const auto kind = [](int algorithm) {
        const ShapeKind shape = kAlgorithms[algorithm].shape;
        return shape == ShapeKind::Polygon || shape == ShapeKind::Seed ? shape : ShapeKind::Line;
    };
    return kind(first) == kind(second);
}

// The cells of `end` that `start` does not light: what a figure drawn on `start` lit.
BoardGrid LitOver(const BoardGrid& end, const BoardGrid& start) {
    BoardGrid lit;
    end.ForEachLit([&](int x, int y, COLORREF colour) {
        if (!start.Lit(x, y)) lit.PlotCell(x, y, colour);
    });
    return lit;
}

}  // namespace

void TeachingTools::FigureBegan(const MainWindowLogic& logic) {
    right = guesses = 0;
    guess.reset();
    // A figure of two points or a fill leaves the vertices typed as they were.
    const std::string vertices = fields[kVerticesField];
    fields = FieldsOf(*logic.CurrentFigure());
    if (fields[kVerticesField].empty()) fields[kVerticesField] = vertices;
    refused = 0;
    problem.clear();
    Compare(logic);
}

void TeachingTools::Compare(const MainWindowLogic& logic) {
    comparison.clear();
    compareCells.clear();
    const std::optional<Figure>& figure = logic.CurrentFigure();
    if (compareWith < 0 || !figure) return;
    if (!SamePoints(figure->algorithm, compareWith)) {
        comparison = NotComparedText(figure->algorithm, compareWith);
        return;
    }
    const trace::Request first = RequestOf(*figure, logic.currentDrawer().color);
    trace::Request second = first;
    second.algorithm = kAlgorithms[compareWith].name;
    // The figure's own cells are its run's; the second algorithm's figure runs here, on the
    // same board. A fill's boundary is not compared.
    const trace::Ending other = trace::RunToEnd(second);
    if (other.capped) {
        comparison = "a figure did not finish within " + std::to_string(kMaxSteps) + " steps";
        return;
    }
    const FigureRun& run = logic.Run();
    const trace::Comparison c =
        trace::Compare(first, LitOver(run.GridAfter(run.Steps()), run.StartBoard()), second,
                       LitOver(other.grid, run.StartBoard()));
    comparison = ComparisonText(c);
    for (const auto& [x, y] : c.both) compareCells.push_back({x, y});
    for (const auto& [x, y] : c.onlySecond) compareCells.push_back({x, y});
}

SavedFile TeachingTools::FileOf(const MainWindowLogic& logic, SaveKind kind) {
    const Figure& figure = *logic.CurrentFigure();
    const auto run = [&] {
        return trace::RunOf(RequestOf(figure, logic.currentDrawer().color), logic.Run());
    };
    switch (kind) {
    case SaveKind::Png: return {SaveName(figure, "png"), "image/png", {}};
    case SaveKind::Svg:
        return {SaveName(figure, "svg"), "image/svg+xml",
                trace::ToSvg(run(), figure.StepsTaken(), true)};
    case SaveKind::Csv: return {SaveName(figure, "csv"), "text/csv", trace::ToCsv(run())};
    case SaveKind::Markdown:
        return {SaveName(figure, "md"), "text/markdown", trace::ToMarkdown(run())};
    }
    return {};
}

}  // namespace gridwell::web
