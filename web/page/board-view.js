// The board: the grid layer, then the cells and the overlays of the module's drawing list.
//
// The drawing list is in the board's own pixels (500 x 500), which the canvas shows at
// whatever size the layout gives it. Its backing store has the device's pixels, the CSS
// size times devicePixelRatio, so that the picture is as sharp as the screen: shapes and
// labels are drawn through a scale from board pixels, and the grid lines, the crosses and
// the labels' boxes are snapped to whole device pixels, so that they keep their exact
// colours at any size: board pixel x starts at device pixel round(x * scale), and a line
// or a cross's pixel is round(scale) device pixels wide, at least one.
const BoardView = (() => {
  const board = $('board');
  const boardContext = board.getContext('2d');
  let boardPixels = board.width;  // the board's side in its own pixels, as the build wrote it
  const { snap, span, thickness } = BoardMarks;
  const scale = () => BoardMarks.scale();

  // The labels' face at the program's 9 pixels, or, on a board shown narrower than 400
  // pixels (a phone's), as many board pixels as make 12 on the screen, so that they stay
  // readable. The module places each label from the font's measure, which the page hands
  // it whenever the font changes.
  const labelFace = '"Small Fonts", Arial, "Liberation Sans", "DejaVu Sans Condensed", sans-serif';
  let labelFont = '9px ' + labelFace;
  let labelFontHanded = null;
  // The board's geometry from the core: the dotted lines' runs.
  let dottedRun = 0;
  let grid = null;  // the last Grid operation, drawn again at a new size

  const gridLayer = document.createElement('canvas');
  const cellsLayer = document.createElement('canvas');
  const figureLayer = document.createElement('canvas');

  // The font's height and ascent in board pixels and each label character's advance in
  // hundredths of one, for the module to place the labels with: at once at the start,
  // later never from inside the queue being applied, which the call would replace.
  function handLabelFont(now = false) {
    if (labelFontHanded === labelFont) return;
    labelFontHanded = labelFont;
    boardContext.font = labelFont;
    const metrics = boardContext.measureText('(0,23) ');
    const ascent = Math.ceil(metrics.fontBoundingBoxAscent);
    const height = ascent + Math.ceil(metrics.fontBoundingBoxDescent);
    const advances = [...LabelCharacters].map((c) =>
      Math.round(boardContext.measureText(c).width * 100));
    const handIt = () => run('gw_label_font', height, ascent, hand(advances.join(' ')));
    if (now) handIt();
    else queueMicrotask(handIt);
  }

  function drawGrid(background, line, width, height, cellWidth, cellHeight, lines, dotted,
                    reach) {
    grid = { background, line, width, height, cellWidth, cellHeight, lines };
    dottedRun = dotted;
    BoardMarks.setCrossReach(reach);
    if (width !== boardPixels) {
      boardPixels = width;
      fit();
    }
    renderGrid();
  }

  // A dotted line of a 1-pixel pen: runs drawn and left out by turns, as a cosmetic dotted
  // pen draws them; the gaps take the background, as an opaque pen's do. Drawn once, one
  // device pixel thick, and stretched to every line of its direction.
  function dottedLine(colour, background, length, vertical) {
    const line = document.createElement('canvas');
    const [, extent] = span(0, length);
    line.width = vertical ? 1 : extent;
    line.height = vertical ? extent : 1;
    const context = line.getContext('2d');
    for (let i = 0; i < length; i += dottedRun) {
      context.fillStyle = (i / dottedRun) % 2 ? background : colour;
      const [at, size] = span(i, Math.min(i + dottedRun, length));
      if (vertical) context.fillRect(0, at, 1, size); else context.fillRect(at, 0, size, 1);
    }
    return line;
  }

  function renderGrid() {
    const { background, line, width, height, cellWidth, cellHeight, lines } = grid;
    gridLayer.width = board.width;
    gridLayer.height = board.height;
    const context = gridLayer.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.fillStyle = css(background);
    context.fillRect(0, 0, gridLayer.width, gridLayer.height);
    // The last line of each set lies on the far edge, just outside the picture.
    const across = dottedLine(css(line), css(background), width, false);
    for (let i = 1; i <= lines; ++i)
      context.drawImage(across, 0, snap(i * cellHeight), across.width, thickness());
    const down = dottedLine(css(line), css(background), height, true);
    for (let i = 1; i <= lines; ++i)
      context.drawImage(down, snap(i * cellWidth), 0, thickness(), down.height);
  }

  // A 1-pixel outline through the pixel centres of a box's edges, as GDI draws an
  // ellipse in the box from (left, top) to (right, bottom), both corners' far pixels out.
  function ellipsePath(context, left, top, right, bottom) {
    const x0 = Math.min(left, right), x1 = Math.max(left, right);
    const y0 = Math.min(top, bottom), y1 = Math.max(top, bottom);
    context.beginPath();
    context.ellipse((x0 + x1) / 2, (y0 + y1) / 2, Math.max(0, (x1 - x0 - 1) / 2),
                    Math.max(0, (y1 - y0 - 1) / 2), 0, 0, 2 * Math.PI);
  }

  // A pen one board pixel wide, and never thinner than a device pixel.
  function pen(context, rgb, dotted) {
    context.strokeStyle = css(rgb);
    context.lineWidth = Math.max(1, 1 / scale());
    context.setLineDash(dotted ? [dottedRun, dottedRun] : []);
    context.lineDashOffset = 0;
  }

  // The grid with the lit cells, drawn again only when the cells change or the board's
  // size does: a pointer move costs one copy of it and the overlays.
  let cells = { list: [], outline: 0, rings: [], ring: 0 };  // of the last picture
  let overlays = [];                                          // of the last picture
  let cellsPicture = gridLayer;  // the picture under the overlays: the grid alone, unlit
  let cellsVersion = 0;          // counts the cell pictures made

  function renderCells() {
    ++cellsVersion;
    cellsPicture = cells.list.length || cells.rings.length ? cellsLayer : gridLayer;
    if (cellsPicture === gridLayer) return;
    cellsLayer.width = gridLayer.width;
    cellsLayer.height = gridLayer.height;
    const layer = cellsLayer.getContext('2d');
    layer.drawImage(gridLayer, 0, 0);
    layer.setTransform(scale(), 0, 0, scale(), 0, 0);
    pen(layer, cells.outline, false);
    for (const [left, top, right, bottom, fill] of cells.list) {
      ellipsePath(layer, left, top, right, bottom);
      layer.fillStyle = css(fill);
      layer.fill();
      layer.stroke();
    }
    // The cells the last step lit: their outline two and a half pixels wide, a shape of
    // their own.
    layer.lineWidth = 2.5;
    for (const [left, top, right, bottom, , last] of cells.list) {
      if (!last) continue;
      ellipsePath(layer, left, top, right, bottom);
      layer.stroke();
    }
    // A comparison's cells: a ring inside each cell's disc, over its fill if it is lit.
    layer.strokeStyle = css(cells.ring);
    layer.lineWidth = 2;
    layer.setLineDash([]);
    for (const [left, top, right, bottom] of cells.rings) {
      ellipsePath(layer, left + 3, top + 3, right - 3, bottom - 3);
      layer.stroke();
    }
  }

  // Board: see web/session/BoardPicture.h for the layout of the operation.
  function draw({ word, int, text }) {
    const lit = int();
    if (lit >= 0) {  // else the cells are the last picture's
      const list = [], rings = [];
      for (let n = lit; n > 0; --n) list.push([int(), int(), int(), int(), word(), int()]);
      const outline = word();
      for (let n = int(); n > 0; --n) rings.push([int(), int(), int(), int()]);
      cells = { list, outline, rings, ring: word() };
      renderCells();
    }
    overlays = [];
    for (let n = int(); n > 0; --n) {
      const kind = word();
      if (kind === Scene.Marker) {
        overlays.push({ kind, x: int(), y: int(), label: [int(), int(), int(), int()],
                        baseline: int(), labelColour: word(), textColour: word(),
                        crossColour: word(), text: text() });
      } else if (kind === Scene.Guess) {
        overlays.push({ kind, numbers: [int(), int(), int(), int()], right: int() !== 0 });
      } else {
        const colour = word(), dotted = word() !== 0;
        const count = kind === Scene.Circle ? 3 : 4;
        const numbers = [];
        for (let i = 0; i < count; ++i) numbers.push(int());
        overlays.push({ kind, colour, dotted, numbers });
      }
    }
    paint();
  }

  // The cells and the figure's lines change far less often than the markers, which follow
  // the pointer: they are kept drawn in a layer of their own, and a picture that only moves
  // a marker copies back from it just the boxes the old and the new markers cover, and
  // draws there, clipped, the markers that reach into them.
  let figureDrawn = null;  // what the figure layer shows: cells, lines, size
  let markersShown = [];   // the markers of the board's picture, with their device boxes

  function paint() {
    const figure = overlays.filter(({ kind }) => kind !== Scene.Marker);
    const markers = overlays.filter(({ kind }) => kind === Scene.Marker).map((marker) => {
      const place = BoardMarks.place(marker);
      return { marker, place, key: JSON.stringify(marker) + '|' + place.box.join() };
    });
    const drawn = JSON.stringify([figure, cellsVersion, board.width]);
    const context = boardContext;
    context.setTransform(1, 0, 0, 1, 0, 0);
    // Without lines the cells' picture is the figure layer.
    const layer = figure.length ? figureLayer : cellsPicture;
    if (drawn !== figureDrawn) {
      if (figure.length) drawFigureLayer(figure);
      figureDrawn = drawn;
      context.drawImage(layer, 0, 0);
      for (const { marker, place } of markers) BoardMarks.draw(context, marker, place);
    } else {
      const changed = [];
      for (let i = 0; i < Math.max(markers.length, markersShown.length); ++i) {
        if (markers[i]?.key === markersShown[i]?.key) continue;
        if (markersShown[i]) changed.push(markersShown[i].place.box);
        if (markers[i]) changed.push(markers[i].place.box);
      }
      if (changed.length) {
        context.save();
        context.beginPath();
        for (const [x, y, w, h] of changed) context.rect(x, y, w, h);
        context.clip();
        for (const [x, y, w, h] of changed) context.drawImage(layer, x, y, w, h, x, y, w, h);
        const meets = ([x, y, w, h]) => changed.some(([a, b, c, d]) =>
          x < a + c && a < x + w && y < b + d && b < y + h);
        for (const { marker, place } of markers)
          if (meets(place.box)) BoardMarks.draw(context, marker, place);
        context.restore();
      }
    }
    markersShown = markers;
  }

  // The part of the line from x0, y0 to x1, y1 that can reach the board, and how far along
  // it starts: a typed figure's line may run a million pixels away, and a dotted line is
  // drawn run by run, however much of it is off the canvas. Null when none can.
  function onTheBoard(x0, y0, x1, y1) {
    const near = -8, far = boardPixels + 8;  // a pen's width and more around the board
    const dx = x1 - x0, dy = y1 - y0;
    let enter = 0, leave = 1;
    for (const [p, q] of [[-dx, x0 - near], [dx, far - x0], [-dy, y0 - near], [dy, far - y0]]) {
      if (p === 0) {
        if (q < 0) return null;
      } else if (p < 0) {
        enter = Math.max(enter, q / p);
      } else {
        leave = Math.min(leave, q / p);
      }
    }
    if (enter > leave) return null;
    return [x0 + enter * dx, y0 + enter * dy, x0 + leave * dx, y0 + leave * dy,
            enter * Math.hypot(dx, dy)];
  }

  function drawFigureLayer(figure) {
    figureLayer.width = board.width;
    figureLayer.height = board.height;
    const context = figureLayer.getContext('2d');
    context.drawImage(cellsPicture, 0, 0);
    for (const { kind, colour, dotted, right, numbers: [a, b, c, d] } of figure) {
      context.setTransform(scale(), 0, 0, scale(), 0, 0);
      if (kind === Scene.Guess) {
        BoardMarks.guess(context, right, a, b, c, d);
        context.setTransform(1, 0, 0, 1, 0, 0);
        continue;
      }
      pen(context, colour, dotted);
      context.beginPath();
      if (kind === Scene.Line) {  // its end pixel left out, as LineTo leaves it
        const part = onTheBoard(a + 0.5, b + 0.5, c + 0.5, d + 0.5);
        if (!part) continue;
        const [x0, y0, x1, y1, from] = part;
        context.lineDashOffset = dotted ? from : 0;
        context.moveTo(x0, y0);
        context.lineTo(x1, y1);
      } else if (kind === Scene.Circle) {  // round its centre
        context.arc(a + 0.5, b + 0.5, c, 0, 2 * Math.PI);
      } else {  // an ellipse, in the box of its two corners
        ellipsePath(context, a, b, c, d);
      }
      context.stroke();
      context.setTransform(1, 0, 0, 1, 0, 0);
    }
  }

  // The backing store follows the board's size on the screen and the device's pixel ratio.
  function fit() {
    Inputs.boardMoved();
    const width = board.getBoundingClientRect().width;
    const side = Math.max(1, Math.round(width * devicePixelRatio));
    const ratio = side / boardPixels;
    const font = (width < 400 ? Math.ceil(12 * boardPixels / width) : 9) + 'px ' + labelFace;
    if (side === board.width && side === board.height && ratio === scale() && font === labelFont)
      return;
    board.width = board.height = side;
    labelFont = font;
    BoardMarks.setScale(ratio, font);
    if (Bridge.ready()) handLabelFont();
    if (grid) {
      renderGrid();
      renderCells();
      paint();
    }
  }
  new ResizeObserver(fit).observe(board);
  // A new pixel ratio (a zoom, another screen) with the same CSS size.
  (function watchRatio() {
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)')
      .addEventListener('change', () => { fit(); watchRatio(); }, { once: true });
  })();

  // The board's picture at `side` device pixels at least: the board drawn again at that
  // size, as the page draws it, taken as a PNG, and drawn back.
  function picture(side) {
    const shown = board.width;
    const drawAt = (size) => {
      board.width = board.height = size;
      BoardMarks.setScale(size / boardPixels, labelFont);
      renderGrid();
      renderCells();
      paint();
    };
    drawAt(Math.max(side, shown));
    const png = board.toDataURL('image/png');
    drawAt(shown);
    const bytes = Uint8Array.from(atob(png.slice(png.indexOf(',') + 1)), (c) => c.charCodeAt(0));
    return new Blob([bytes], { type: 'image/png' });
  }

  return { element: board, grid: drawGrid, draw, fit, picture, handLabelFont,
           pixels: () => boardPixels };
})();
