/*
 * Writes one picture of the board to the output queue as a flat run of numbers, colours and texts.
 * SendBoard opens the operation, sends the cells and rings or a mark that they are unchanged, then
 * the overlays and at last a guess. The reader has only the order and the counts to go by, so a
 * field added, dropped or moved here must change in the page's reading too.
 */
#include "web/session/BoardPicture.h"

#include <algorithm>

#include "colour/ColourModel.h"
#include "colour/PickerPixels.h"

namespace gridwell::web {
namespace {

// The ring round each cell the compared algorithm lights: a shape, not only a colour, tells
// it from the cells of the figure.
constexpr COLORREF kCompareRingColour = 0x8B008B;  // dark magenta

void SendBox(OutputQueue& out, const PixelBox& box) {
    out.Int(box.left);
    out.Int(box.top);
    out.Int(box.right);
    out.Int(box.bottom);
}

// The count goes out before the cells, so ForEachLit must visit exactly LitCount() cells or all
// that follows is read out of step.
void SendCells(OutputQueue& out, const BoardPicture& picture) {
    out.Int(picture.cells.LitCount());
    picture.cells.ForEachLit([&](int x, int y, COLORREF colour) {
        SendBox(out, CellDisc(x, y, picture.mapping));
        out.Word(ToPixel(colour));
        const std::vector<GridCell>& last = picture.lastStep;
        out.Int(std::find(last.begin(), last.end(), GridCell{x, y}) != last.end());
    });
    out.Word(ToPixel(kCellOutlineColour));
    out.Int(static_cast<int>(picture.rings.size()));
    for (const GridCell& cell : picture.rings) SendBox(out, CellDisc(cell.x, cell.y, picture.mapping));
    out.Word(ToPixel(kCompareRingColour));
}

void SendOverlay(OutputQueue& out, const SceneItem& item, const LabelMetrics& labels) {
    const bool dotted = item.pen == ScenePen::RubberBand;
    switch (item.kind) {
    case SceneItem::Line:
    case SceneItem::Ellipse:
        out.Code(item.kind == SceneItem::Line ? SceneCode::Line : SceneCode::Ellipse);
        out.Word(ToPixel(PenColour(item.pen)));
        out.Int(dotted);
        out.Int(item.a.x);
        out.Int(item.a.y);
        out.Int(item.b.x);
        out.Int(item.b.y);
        break;
    case SceneItem::Circle:
        out.Code(SceneCode::Circle);
        out.Word(ToPixel(PenColour(item.pen)));
        out.Int(dotted);
        out.Int(item.a.x);
        out.Int(item.a.y);
        out.Int(item.radius);
        break;
    case SceneItem::Marker: {
        out.Code(SceneCode::Marker);
        out.Int(item.a.x);
        out.Int(item.a.y);
        // The box and the baseline come from one placement, made with the page's own label
        // metrics, so that the text sits inside its box.
        const LabelPlace place = PlaceLabel(item.a, item.label, labels);
        SendBox(out, place.box);
        out.Int(place.baseline);
        out.Word(ToPixel(LabelColour(item.style)));
        // The page's labels are read by people of every eyesight: black or white, which
        // ever stands out more on the label.
        out.Word(ToPixel(ReadableTextColour(LabelColour(item.style))));
        out.Word(ToPixel(kMarkerCrossColour));
        out.Text(item.label);
        break;
    }
    }
}

}  // namespace

void SendBoard(OutputQueue& out, const BoardPicture& picture, bool sameCells) {
    out.Begin(Op::Board);
    // The mark stands where the count would, and being negative it can't be taken for one. The
    // outline colour and the rings are left out with the cells.
    if (sameCells) out.Int(kSameCells);
    else SendCells(out, picture);
    // A guess counts as one more item: three overlays and a guess send 4. It goes last, so it is
    // drawn on top.
    out.Int(static_cast<int>(picture.overlays.size()) + (picture.guess ? 1 : 0));
    for (const SceneItem& item : picture.overlays) SendOverlay(out, item, picture.labels);
    if (picture.guess) {
        const auto& [cell, right] = *picture.guess;
        out.Code(SceneCode::Guess);
        SendBox(out, CellDisc(cell.x, cell.y, picture.mapping));
        out.Int(right);
    }
}

}  // namespace gridwell::web
