// The page's side of Gridwell: it hands every input to the WebAssembly module, which runs
// the program's own window logic, and then plays the operations the module queued
// (texts, buttons, the board's drawing list, the colour dialog's pictures) in order.
// Nothing here computes a text, a cell, a step or a colour: it only draws and shows.
'use strict';
(() => {
  const $ = (id) => document.getElementById(id);
  const windowArea = $('window-area');
  const board = $('board');
  const boardContext = board.getContext('2d');
  const aboutDialog = $('about-dialog');
  const colourDialog = $('colour-dialog');
  const channels = ['r', 'g', 'b', 'h', 's', 'v'];
  const fields = channels.map((c) => $(c));
  const sliders = channels.map((c) => $(c + '-slider'));
  const typedFields = ['from-x', 'from-y', 'to-x', 'to-y'].map((id) => $(id));
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let module = null;  // the instance's exports

  // The operation codes and the kinds of drawing in a board's overlays, which the build
  // writes from web/session/OutputQueue.h.
  const { Op, Scene, BoardKey, SaveKind } = Vocabulary;

  const css = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

  // ---- Calling the module and playing its queue.

  function run(name, ...args) {
    const result = module[name](...args);
    play();
    return result;
  }

  // Writes a text where the module reads its input and returns its length in bytes.
  function hand(text) {
    const bytes = encoder.encode(text);
    const at = module.gw_input(bytes.length);
    new Uint8Array(module.memory.buffer, at, bytes.length).set(bytes);
    return bytes.length;
  }

  // Reads the queue word by word; texts are UTF-8, padded to whole words.
  function queueReader() {
    const buffer = module.memory.buffer;
    const base = module.gw_queue();
    const words = new Uint32Array(buffer, base, module.gw_queue_words());
    const ints = new Int32Array(buffer, base, words.length);
    let at = 0;
    return {
      more: () => at < words.length,
      word: () => words[at++],
      int: () => ints[at++],
      text() {
        const length = words[at++];
        const start = base + at * 4;
        at += (length + 3) >> 2;
        return decoder.decode(new Uint8Array(buffer, start, length));
      },
      pixels() {
        const width = ints[at++], height = ints[at++];
        const start = base + at * 4;
        at += width * height;
        return new ImageData(new Uint8ClampedArray(buffer, start, width * height * 4).slice(),
                             width, height);
      },
    };
  }

  // The Parameters lines a queue adds, put into the list together at its end.
  let newLines = document.createDocumentFragment();

  function addNewLines() {
    if (!newLines.childElementCount) return false;
    $('parameters').append(newLines);  // which leaves the fragment empty
    return true;
  }

  // The first `kept` children stay, the rest go, in one change however many there are.
  function keepChildren(element, kept) {
    if (kept === 0) {
      element.replaceChildren();
    } else if (element.children.length > kept) {
      const range = document.createRange();
      range.setStartAfter(element.children[kept - 1]);
      range.setEndAfter(element.lastChild);
      range.deleteContents();
    }
  }

  function play() {
    const queue = queueReader();
    const { word, int, text } = queue;
    while (queue.more()) {
      const op = word();
      switch (op) {
        case Op.Grid:
          drawGridLayer(word(), word(), word(), word(), word(), word(), int(), int(), int(), int());
          break;
        case Op.AlgorithmList: {
          const list = $('algorithm'), compare = $('compare');
          list.replaceChildren();
          compare.replaceChildren(compare.options[0]);  // "No comparison"
          for (let n = int(), row = 0; n > 0; --n, ++row) {
            const label = text();
            list.append(new Option(label, text()));
            compare.append(new Option(label, String(row)));
          }
          break;
        }
        case Op.Algorithm: $('algorithm').selectedIndex = int(); break;
        case Op.Status: $('status').textContent = text(); break;
        case Op.Coordinates: $('coordinates').textContent = text(); break;
        case Op.ResetParameters:
          addNewLines();
          keepChildren($('parameters'), int());
          $('parameters-left-out').textContent = text();
          break;
        case Op.AddParameter: {
          const line = document.createElement('option');
          line.textContent = text();
          newLines.append(line);
          break;
        }
        case Op.Buttons: {
          const stepping = word();
          $('next-step').disabled = !stepping;
          $('fast-forward').disabled = !stepping;
          $('previous-step').disabled = !word();
          break;
        }
        case Op.Board: drawBoard(queue); break;
        case Op.Swatch: $('swatch').style.background = css(word()); break;
        case Op.Address: showAddress(text()); break;
        case Op.Notice: $('notice').textContent = text(); break;
        case Op.BoardText:
          board.setAttribute('aria-label', text());
          $('board-cells').textContent = text();
          break;
        case Op.TypedFields: for (const field of typedFields) field.value = text(); break;
        case Op.TypedError: {
          const refused = word();
          typedFields.forEach((field, i) => field.setAttribute('aria-invalid', String(!!(refused & (1 << i)))));
          $('typed-error').textContent = text();
          break;
        }
        case Op.Play: showPlay(int() !== 0, int() !== 0, int(), text()); break;
        case Op.StepRows: showStepRows(queue); break;
        case Op.Comparison: $('compare-summary').textContent = text(); break;
        case Op.Score: $('score').textContent = text(); break;
        case Op.Save: save(text(), text(), text()); break;
        case Op.SliderRange: { const c = int(); sliders[c].max = int(); break; }
        case Op.SliderPosition: { const c = int(); sliders[c].value = int(); break; }
        case Op.FieldText: {
          const c = int(), value = text();
          if (fields[c].value !== value) fields[c].value = value;
          break;
        }
        case Op.Square: picker.square(queue.pixels()); break;
        case Op.HueBar: picker.bar(queue.pixels()); break;
        case Op.HueMarker: picker.hueMarker(word(), int(), int(), int(), int(), int(), int()); break;
        case Op.SquareMarker: picker.squareMarker(word(), int(), int(), int()); break;
        case Op.Swatches:
          $('current').style.background = css(word());
          $('before').style.background = css(word());
          break;
        case Op.Palette: {
          const frame = word(), cells = [];
          for (let n = int(); n > 0; --n) cells.push([int(), int(), int(), int(), word()]);
          picker.palette(frame, cells);
          break;
        }
        default: throw new Error('unknown operation ' + op);
      }
    }
    // The newest Parameters line stays in view, as lines are added.
    if (addNewLines()) $('parameters').scrollTop = $('parameters').scrollHeight;
  }

  // The address bar follows the figure without a history entry per step, and at most four
  // times a second: the browser drops a page's own address changes beyond some hundred in
  // ten seconds, and playing or dragging would reach that. The last one waits at most a
  // quarter of a second.
  const addressEvery = 250;
  let addressShown = 0, addressWaiting = null;
  function showAddress(fragment) {
    addressWaiting = fragment;
    const wait = addressShown + addressEvery - performance.now();
    if (wait <= 0) {
      writeAddress();
    } else if (!addressTimer) {
      addressTimer = setTimeout(writeAddress, wait);
      document.documentElement.dataset.addressWaiting = 'true';  // for whoever reads the address
    }
  }
  let addressTimer = null;
  function writeAddress() {
    addressTimer = null;
    if (addressWaiting === null) return;
    const bare = location.href.replace(/#.*$/, '');
    history.replaceState(history.state, '', addressWaiting ? addressWaiting : bare);
    addressWaiting = null;
    addressShown = performance.now();
    delete document.documentElement.dataset.addressWaiting;
  }

  // ---- The board: the grid layer, then the cells and the overlays of the drawing list.
  //
  // The drawing list is in the board's own pixels (500 x 500), which the canvas shows at
  // whatever size the layout gives it. Its backing store has the device's pixels, the CSS
  // size times devicePixelRatio, so that the picture is as sharp as the screen: shapes
  // and labels are drawn through a scale from board pixels, and the grid lines, the
  // crosses and the labels' boxes are snapped to whole device pixels, so that they keep
  // their exact colours at any size: board pixel x starts at device pixel
  // round(x * scale), and a line or a cross's pixel is round(scale) device pixels wide,
  // at least one.

  let boardPixels = board.width;  // the board's side in its own pixels, as the build wrote it
  let scale = 1;                  // device pixels per board pixel
  const snap = (v) => Math.round(v * scale);
  // From..to in board pixels as a run of whole device pixels, at least one long.
  const span = (from, to) => [snap(from), Math.max(1, snap(to) - snap(from))];
  // A line's width, one board pixel: the same number of device pixels for every line.
  const thickness = () => Math.max(1, Math.round(scale));

  const gridLayer = document.createElement('canvas');
  // The labels' face at the program's 9 pixels, or, on a phone's small board, as many board
  // pixels as make 12 on the screen, so that they stay readable.
  const labelFace = '"Small Fonts", Arial, "Liberation Sans", "DejaVu Sans Condensed", sans-serif';
  const phone = matchMedia('(max-width: 759px)');
  let labelFont = '9px ' + labelFace;
  let labelAscent = 0, labelHeight = 0;
  // The board's geometry from the core: the dotted lines' runs, the marker's label gap and
  // the reach of its cross.
  let dottedRun = 0, labelGap = 0, crossReach = 0;
  let grid = null;  // the last Grid operation, drawn again at a new size

  function drawGridLayer(background, line, width, height, cellWidth, cellHeight, lines, run, gap,
                         reach) {
    grid = { background, line, width, height, cellWidth, cellHeight, lines };
    [dottedRun, labelGap, crossReach] = [run, gap, reach];
    labelHeight = 0;  // measured with the first label
    if (width !== boardPixels) {
      boardPixels = width;
      fitBoard();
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
      const [at, run] = span(i, Math.min(i + dottedRun, length));
      if (vertical) context.fillRect(0, at, 1, run); else context.fillRect(at, 0, run, 1);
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
    context.lineWidth = Math.max(1, 1 / scale);
    context.setLineDash(dotted ? [dottedRun, dottedRun] : []);
    context.lineDashOffset = 0;
  }

  // The grid with the lit cells, drawn again only when the cells change or the board's
  // size does: a pointer move costs one copy of it and the overlays.
  const cellsLayer = document.createElement('canvas');
  let cells = { list: [], outline: 0, rings: [], ring: 0 };  // of the last picture
  let overlays = [];                      // of the last picture

  // The picture under the overlays: the grid alone while no cell is lit.
  let cellsPicture = gridLayer;

  function renderCells() {
    ++cellsVersion;
    cellsPicture = cells.list.length || cells.rings.length ? cellsLayer : gridLayer;
    if (cellsPicture === gridLayer) return;
    cellsLayer.width = gridLayer.width;
    cellsLayer.height = gridLayer.height;
    const layer = cellsLayer.getContext('2d');
    layer.drawImage(gridLayer, 0, 0);
    layer.setTransform(scale, 0, 0, scale, 0, 0);
    pen(layer, cells.outline, false);
    for (const [left, top, right, bottom, fill] of cells.list) {
      ellipsePath(layer, left, top, right, bottom);
      layer.fillStyle = css(fill);
      layer.fill();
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

  // Board: see WebSession::SendBoard for the layout of the operation.
  function drawBoard(queue) {
    const { word, int, text } = queue;
    const lit = int();
    if (lit >= 0) {  // else the cells are the last picture's
      const list = [], rings = [];
      for (let n = lit; n > 0; --n) list.push([int(), int(), int(), int(), word()]);
      const outline = word();
      for (let n = int(); n > 0; --n) rings.push([int(), int(), int(), int()]);
      cells = { list, outline, rings, ring: word() };
      renderCells();
    }
    overlays = [];
    for (let n = int(); n > 0; --n) {
      const kind = word();
      if (kind === Scene.Marker) {
        overlays.push([kind, int(), int(), word(), word(), word(), text()]);
      } else {
        const colour = word(), dotted = word() !== 0;
        const count = kind === Scene.Circle ? 3 : 4;
        const numbers = [];
        for (let i = 0; i < count; ++i) numbers.push(int());
        overlays.push([kind, colour, dotted, ...numbers]);
      }
    }
    paintBoard();
  }

  // The cells and the figure's lines change far less often than the markers, which follow
  // the pointer: they are kept drawn in a layer of their own, and a picture that only moves
  // a marker copies back from it just the boxes the old and the new markers cover, and
  // draws there, clipped, the markers that reach into them.
  const figureLayer = document.createElement('canvas');
  let figureDrawn = null;   // what the figure layer shows: cells, lines, size
  let markersShown = [];    // the markers of the board's picture, with their device boxes
  let cellsVersion = 0;     // counts the cell pictures made

  function paintBoard() {
    const figure = overlays.filter(([kind]) => kind !== Scene.Marker);
    const markers = overlays.filter(([kind]) => kind === Scene.Marker).map((marker) => {
      const place = markerPlace(...marker.slice(1));
      return { marker, place, key: marker.join('|') + '|' + place.box.join() };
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
      for (const { marker } of markers) drawMarker(context, ...marker.slice(1));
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
          if (meets(place.box)) drawMarker(context, ...marker.slice(1));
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
    for (const [kind, colour, dotted, a, b, c, d] of figure) {
      context.setTransform(scale, 0, 0, scale, 0, 0);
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

  // Labels and crosses recur on every move: each is drawn once into a small picture of its
  // own, at the device's pixels, and copied from there.
  const sprites = new Map();
  function sprite(key, width, height, draw) {
    let picture = sprites.get(key);
    if (!picture) {
      if (sprites.size > 1000) sprites.clear();
      picture = document.createElement('canvas');
      picture.width = Math.max(1, width);
      picture.height = Math.max(1, height);
      draw(picture.getContext('2d'));
      sprites.set(key, picture);
    }
    return picture;
  }

  // The width of each label in board pixels, measured once.
  const labelWidths = new Map();

  // Where a marker goes in device pixels: a label centred above the point, its bottom edge
  // labelGap pixels above it, and a diagonal cross centred on the point, crossReach pixels
  // each way, each of its pixels a square of whole device pixels; `box` holds them both.
  function markerPlace(x, y, labelColour, textColour, crossColour, label) {
    if (!labelHeight) {
      boardContext.font = labelFont;
      const metrics = boardContext.measureText('(0,23) ');
      labelAscent = Math.ceil(metrics.fontBoundingBoxAscent);
      labelHeight = labelAscent + Math.ceil(metrics.fontBoundingBoxDescent);
    }
    let width = labelWidths.get(label);
    if (width === undefined) {
      if (labelWidths.size > 1000) labelWidths.clear();
      boardContext.font = labelFont;
      width = Math.ceil(boardContext.measureText(label).width);
      labelWidths.set(label, width);
    }
    const left = x - Math.floor(width / 2), top = y - labelHeight - labelGap;
    const [boxLeft, boxWidth] = span(left, left + width);
    const [boxTop, boxHeight] = span(top, top + labelHeight);
    const side = thickness(), reach = Math.round(crossReach * scale);
    const crossLeft = snap(x) - reach, crossTop = snap(y) - reach, crossSide = 2 * reach + side;
    const boxRight = Math.max(boxLeft + boxWidth, crossLeft + crossSide);
    const boxBottom = Math.max(boxTop + boxHeight, crossTop + crossSide);
    const x0 = Math.min(boxLeft, crossLeft), y0 = Math.min(boxTop, crossTop);
    return { width, boxLeft, boxTop, boxWidth, boxHeight, side, reach, crossLeft, crossTop,
             crossSide, box: [x0, y0, boxRight - x0, boxBottom - y0] };
  }

  function drawMarker(context, x, y, labelColour, textColour, crossColour, label) {
    const { boxLeft, boxTop, boxWidth, boxHeight, side, reach, crossLeft, crossTop, crossSide } =
      markerPlace(x, y, labelColour, textColour, crossColour, label);
    const key = label + '|' + labelColour + '|' + textColour + '|' + boxWidth + 'x' + boxHeight;
    const box = sprite(key, boxWidth, boxHeight, (c) => {
      c.fillStyle = css(labelColour);
      c.fillRect(0, 0, boxWidth, boxHeight);
      c.setTransform(scale, 0, 0, scale, 0, 0);
      c.font = labelFont;
      c.fillStyle = css(textColour);
      c.textBaseline = 'alphabetic';
      c.fillText(label, 0, labelAscent);
    });
    context.drawImage(box, boxLeft, boxTop);
    // The cross is a picture of its own too, its centre pixel where the point's starts.
    const along = (i) => reach + Math.sign(i) * Math.round(Math.abs(i) * scale);
    const cross = sprite('cross|' + crossColour + '|' + scale, crossSide, crossSide, (c) => {
      c.fillStyle = css(crossColour);
      for (let i = -crossReach; i <= crossReach; ++i) {
        c.fillRect(along(i), along(i), side, side);
        c.fillRect(along(i), along(-i), side, side);
      }
    });
    context.drawImage(cross, crossLeft, crossTop);
  }

  // The backing store follows the board's size on the screen and the device's pixel ratio.
  function fitBoard() {
    places = null;
    const width = board.getBoundingClientRect().width;
    const side = Math.max(1, Math.round(width * devicePixelRatio));
    const ratio = side / boardPixels;
    const font = (phone.matches ? Math.max(9, Math.ceil(12 * boardPixels / width)) : 9) + 'px ' +
                 labelFace;
    if (side === board.width && side === board.height && ratio === scale && font === labelFont)
      return;
    board.width = board.height = side;
    scale = ratio;
    labelFont = font;
    labelHeight = 0;  // measured again with the next label
    labelWidths.clear();
    sprites.clear();
    if (grid) {
      renderGrid();
      renderCells();
      paintBoard();
    }
  }
  new ResizeObserver(fitBoard).observe(board);
  // A new pixel ratio (a zoom, another screen) with the same CSS size.
  (function watchRatio() {
    matchMedia('(resolution: ' + devicePixelRatio + 'dppx)')
      .addEventListener('change', () => { fitBoard(); watchRatio(); }, { once: true });
  })();

  // ---- The colour dialog's pictures.

  const picker = (() => {
    const squareCanvas = $('square'), barCanvas = $('hue-bar'), strip = $('hue-marker');
    const paletteCanvas = $('palette').querySelector('canvas');
    const squareLayer = document.createElement('canvas');
    let squareDrawn = false;
    return {
      square(image) {
        squareLayer.width = image.width;
        squareLayer.height = image.height;
        squareLayer.getContext('2d').putImageData(image, 0, 0);
        squareDrawn = true;
      },
      bar(image) { barCanvas.getContext('2d').putImageData(image, 0, 0); },
      squareMarker(colour, x, y, radius) {
        // The copy of the square also wipes the old ring; the canvas clips the new one.
        const context = squareCanvas.getContext('2d');
        if (squareDrawn) context.drawImage(squareLayer, 0, 0);
        const [left, top] = dialogPlaces.square;  // dialog client pixels to the canvas's own
        context.strokeStyle = css(colour);
        context.lineWidth = 1;
        context.beginPath();
        context.arc(x - left, y - top, radius - 0.5, 0, 2 * Math.PI);
        context.stroke();
      },
      hueMarker(colour, x1, y1, x2, y2, x3, y3) {
        const context = strip.getContext('2d');
        const [left, top] = dialogPlaces.strip;
        context.clearRect(0, 0, strip.width, strip.height);
        context.fillStyle = css(colour);
        context.beginPath();
        context.moveTo(x1 - left, y1 - top);
        context.lineTo(x2 - left, y2 - top);
        context.lineTo(x3 - left, y3 - top);
        context.closePath();
        context.fill();
      },
      palette(frame, cells) {
        paletteFrame = frame;
        paletteCells = cells;
        drawPalette();
      },
    };
  })();

  // The palette's cells as the module placed them in the palette's area, and the cell the
  // arrow keys are on, which is ringed while the palette shows keyboard focus.
  let paletteFrame = 0, paletteCells = [], paletteCursor = 0, paletteCursorShown = false;

  function drawPalette() {
    // The canvas starts one pixel left of and above the palette's area.
    const canvas = $('palette').querySelector('canvas');
    const context = canvas.getContext('2d');
    context.clearRect(0, 0, canvas.width, canvas.height);
    for (const [left, top, width, height, colour] of paletteCells) {
      context.fillStyle = css(paletteFrame);
      context.fillRect(left, top, width + 2, height + 2);
      context.fillStyle = css(colour);
      context.fillRect(left + 1, top + 1, width, height);
    }
    const cell = paletteCells[paletteCursor];
    if (paletteCursorShown && cell) {
      const [left, top, width, height] = cell;
      context.lineWidth = 1;
      context.strokeStyle = '#fff';  // over the cell's own frame
      context.strokeRect(left + 0.5, top + 0.5, width + 1, height + 1);
      context.strokeStyle = '#000';  // and round it
      context.strokeRect(left - 0.5, top - 0.5, width + 3, height + 3);
    }
  }

  // ---- Input on the main window.

  const controls = 'button, select, input, output, option';
  const isControl = (target) => target instanceof Element && target.closest(controls) !== null;
  let leftPressOnControl = false;

  // The buttons and keys held, as the module takes them.
  const held = (e) => [e.buttons, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0];

  // Where the board lies, measured again only after a scroll or a resize, so that no
  // input waits for the page's layout.
  let places = null;
  const measure = () => places ??= { board: board.getBoundingClientRect() };
  window.addEventListener('scroll', () => { places = null; }, { capture: true, passive: true });
  window.addEventListener('resize', () => { places = null; });

  // The pointer in board pixels, whatever the board's size on the screen (the module's
  // window area is the board's pixels: it started with the board's corner at 0, 0), and
  // whether it is over the board. Elsewhere over the window the point lies off the board,
  // in the same units.
  function where(e) {
    const { board: b } = measure();
    const x = Math.floor((e.clientX - b.left) * boardPixels / b.width);
    const y = Math.floor((e.clientY - b.top) * boardPixels / b.height);
    const onBoard = x >= 0 && x < boardPixels && y >= 0 && y < boardPixels;
    return [x, y, onBoard ? 1 : 0];
  }

  function press(e, button) {
    if (button === 0) {
      leftPressOnControl = isControl(e.target);
      if (!leftPressOnControl) run('gw_left_down', ...where(e));
    } else if (button === 2 && !isControl(e.target)) {
      run('gw_right_down', where(e)[2]);
    }
  }

  function release(e, button) {
    if (button !== 0) return;  // the right button's release does nothing
    // A press on a control keeps its release, as a pressed button holds the mouse.
    if (leftPressOnControl || isControl(e.target)) {
      leftPressOnControl = false;
      return;
    }
    run('gw_left_up', ...where(e));
  }

  windowArea.addEventListener('pointerdown', (e) => {
    if (!module) return;
    // No text selection and no move of the focus, as a click in a window's client area.
    if (!isControl(e.target)) e.preventDefault();
    press(e, e.button);
  });
  windowArea.addEventListener('pointermove', (e) => {
    if (!module) return;
    // A second button pressed or let go during a move comes as a move.
    if (e.button >= 0) {
      if (e.buttons & (1 << [0, 2, 1, 3, 4][e.button])) press(e, e.button);
      else release(e, e.button);
    }
    if (isControl(e.target)) return;  // a control takes its own moves
    run('gw_pointer_move', ...held(e), ...where(e));
  });
  windowArea.addEventListener('pointerup', (e) => {
    if (!module) return;
    release(e, e.button);
  });
  windowArea.addEventListener('pointerleave', () => {
    if (module) run('gw_pointer_left');
  });
  windowArea.addEventListener('contextmenu', (e) => {
    if (!isControl(e.target)) e.preventDefault();
  });

  // ---- The teaching tools' outputs.

  // Play steps on a timer of the page's, at the pace the module gives; the module decides
  // when to stop.
  let playTimer = null;
  function showPlay(playing, playable, every, speed) {
    $('play').textContent = playing ? 'Pause' : 'Play';
    $('play').disabled = !playable;
    $('speed-value').textContent = speed;
    clearInterval(playTimer);
    playTimer = playing ? setInterval(() => run('gw_play_tick'), every) : null;
  }

  // StepRows: the first row shown, the rows kept of those shown, the new rows, then the
  // current one, kept in view, and what the table leaves out.
  function showStepRows({ int, text }) {
    const body = $('step-rows');
    const first = int();
    keepChildren(body, int());
    const rows = document.createDocumentFragment();
    for (let n = int(), i = first + body.rows.length; n > 0; --n, ++i) {
      const row = document.createElement('tr');
      row.setAttribute('aria-rowindex', String(i + 2));  // the header is row 1
      for (const value of [String(int()), text(), text(), text()]) row.insertCell().textContent = value;
      rows.append(row);
    }
    body.append(rows);
    body.parentElement.setAttribute('aria-rowcount', String(first + body.rows.length + 1));
    const current = int();
    $('steps-left-out').textContent = text();
    body.querySelector('[aria-current]')?.removeAttribute('aria-current');
    const row = body.rows[current - first];
    if (row) {
      row.setAttribute('aria-current', 'true');
      if (!$('steps').hidden) row.scrollIntoView({ block: 'nearest' });
    }
  }

  // The board's picture at `side` device pixels at least: the board drawn again at that
  // size, as the page draws it, taken as a PNG, and drawn back.
  function boardPicture(side) {
    const shown = board.width;
    const draw = (size) => {
      board.width = board.height = size;
      scale = size / boardPixels;
      sprites.clear();
      renderGrid();
      renderCells();
      paintBoard();
    };
    draw(Math.max(side, shown));
    const png = board.toDataURL('image/png');
    draw(shown);
    const bytes = Uint8Array.from(atob(png.slice(png.indexOf(',') + 1)), (c) => c.charCodeAt(0));
    return new Blob([bytes], { type: 'image/png' });
  }

  // Save: a file for the browser to download; the board's picture is the page's to draw.
  function save(name, type, contents) {
    const blob = type === 'image/png' ? boardPicture(1000) : new Blob([contents], { type });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // A panel shown and hidden by its button.
  function toggle(button, panel) {
    panel.hidden = !panel.hidden;
    button.setAttribute('aria-expanded', String(!panel.hidden));
    return !panel.hidden;
  }

  // ---- The inputs: each control's event to one call of the module.

  const inputs = [
    ['next-step', 'click', () => run('gw_next_step')],
    ['previous-step', 'click', () => run('gw_previous_step')],
    ['fast-forward', 'click', () => run('gw_fast_forward')],
    ['clear', 'click', () => run('gw_clear')],
    ['algorithm', 'change', (e) => run('gw_select_algorithm', e.target.selectedIndex)],
    ['colour', 'click', openColourDialog],
    ['board', 'focus', () => run('gw_board_focus')],
    ['board', 'blur', () => run('gw_board_blur')],
    ['board', 'keydown', boardKey],
    ['play', 'click', () => run('gw_play')],
    ['speed', 'input', (e) => run('gw_speed', Math.round(e.target.valueAsNumber * 10))],
    ['typed', 'submit', (e) => {
      e.preventDefault();
      run('gw_draw_typed', hand(typedFields.map((field) => field.value).join('\n')));
    }],
    ['compare', 'change', (e) => run('gw_compare', Number(e.target.value))],
    ['predict', 'change', (e) => run('gw_predict', e.target.checked ? 1 : 0)],
    ['show-steps', 'click', (e) => run('gw_show_steps', toggle(e.currentTarget, $('steps')) ? 1 : 0)],
    ['save-png', 'click', () => run('gw_save', SaveKind.Png)],
    ['save-svg', 'click', () => run('gw_save', SaveKind.Svg)],
    ['save-csv', 'click', () => run('gw_save', SaveKind.Csv)],
    ['save-markdown', 'click', () => run('gw_save', SaveKind.Markdown)],
    ['help', 'click', (e) => toggle(e.currentTarget, $('help-panel'))],
    ['about', 'click', () => {
      openModal(aboutDialog);
      $('about-ok').focus();  // the default button, as the first tab stop
    }],
    ['about-ok', 'click', () => aboutDialog.close()],
    ['about-close', 'click', () => aboutDialog.close()],
  ];
  for (const [id, event, call] of inputs) $(id).addEventListener(event, (e) => { if (module) call(e); });

  // The focused board's keys: the arrows move its keyboard pointer (with Shift five cells),
  // Enter and Space press and release there, or step while a figure runs, Escape lets go.
  const boardKeys = { ArrowLeft: BoardKey.Left, ArrowRight: BoardKey.Right, ArrowUp: BoardKey.Up,
                      ArrowDown: BoardKey.Down, Enter: BoardKey.Press, ' ': BoardKey.Press,
                      Escape: BoardKey.Cancel };
  function boardKey(e) {
    const key = boardKeys[e.key];
    if (!key || e.altKey || e.ctrlKey || e.metaKey) return;
    e.preventDefault();
    e.stopPropagation();  // the board's own, not the page's
    run('gw_board_key', key, e.shiftKey ? 1 : 0);
  }

  // The page's keys, each bound to one command; the About box and the help list them from
  // here. They act while the page itself has the focus, or a control that has no use for
  // the key; never under a dialog.
  const pageKeys = [
    { keys: ['ArrowRight'], names: 'Right arrow', command: 'gw_next_step', does: 'Next Step' },
    { keys: ['ArrowLeft'], names: 'Left arrow', command: 'gw_previous_step', does: 'Previous Step' },
    { keys: ['End'], names: 'End', command: 'gw_fast_forward', does: 'Fast Forward' },
    { keys: ['Delete'], names: 'Delete', command: 'gw_clear', does: 'Clear' },
    { keys: ['p', 'P'], names: 'P', command: 'gw_play', does: 'Play or Pause' },
  ];
  const keyList = [
    ...pageKeys.map(({ names, does }) => [names, does]),
    ['Space, Enter', 'press the focused button'],
    ['Arrows on the board', 'move its pointer a cell (with Shift five)'],
    ['Enter, Space on the board', 'press and release there, or take the next step'],
    ['Escape', 'lets go of a pick on the board; closes a dialog'],
  ];
  // Which keys the focused element takes itself.
  function takesKey(element, key) {
    if (!element || element === document.body) return false;
    if (element.matches('select, textarea, input:not([type=checkbox]):not([type=radio])'))
      return true;  // lists, fields and sliders: arrows, End, Delete and letters
    if (element === board) return key.startsWith('Arrow');
    // Scrolling text and the step table: the arrows and End scroll them.
    if (element.matches('.text, .table-scroll')) return key.startsWith('Arrow') || key === 'End';
    return false;  // buttons and checkboxes take Space and Enter only
  }
  document.addEventListener('keydown', (e) => {
    if (!module || aboutDialog.open || colourDialog.open) return;
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const bound = pageKeys.find(({ keys }) => keys.includes(e.key));
    if (!bound || takesKey(document.activeElement, e.key)) return;
    e.preventDefault();
    run(bound.command);
  });

  function listKeys(list) {
    list.replaceChildren(...keyList.flatMap(([names, does]) => {
      const key = document.createElement('dt'), action = document.createElement('dd');
      key.textContent = names;
      action.textContent = does;
      return [key, action];
    }));
  }
  listKeys($('about-keys'));
  listKeys($('help-keys'));

  // An address typed or pasted into the address bar; under a dialog it waits for the
  // dialog to close.
  let addressPasted = null;
  function openAddress() {
    if (aboutDialog.open || colourDialog.open) {
      addressPasted = location.hash;
      return;
    }
    addressPasted = null;
    run('gw_open_address', hand(location.hash));
  }
  window.addEventListener('hashchange', () => { if (module) openAddress(); });

  // ---- The dialogs.

  const dialogClient = () => colourDialog.querySelector('.client');

  // Centred on the screen, on whole pixels, where the pictures' pixels meet the screen's.
  function placeDialog(dialog) {
    const { width, height } = dialog.getBoundingClientRect();
    const viewport = document.documentElement;
    dialog.style.left = Math.round((viewport.clientWidth - width) / 2) + 'px';
    dialog.style.top = Math.round((viewport.clientHeight - height) / 2) + 'px';
  }

  function openModal(dialog) {
    dialog.showModal();
    placeDialog(dialog);
  }
  // Closing a dialog lets an address pasted while it was open take effect.
  for (const dialog of [aboutDialog, colourDialog]) {
    dialog.addEventListener('close', () => { if (addressPasted !== null) openAddress(); });
  }

  window.addEventListener('resize', () => {
    for (const dialog of [aboutDialog, colourDialog]) if (dialog.open) placeDialog(dialog);
  });

  function rectIn(element, origin) {
    const r = element.getBoundingClientRect();
    return [Math.round(r.left - origin.left), Math.round(r.top - origin.top),
            Math.round(r.right - origin.left), Math.round(r.bottom - origin.top)];
  }

  // The module knows the pictures' parts where they were in the dialog's client area when
  // it opened, in CSS pixels ("dialog client pixels"), which are the pictures' own. Their
  // two holders, the picture and the Predefined group, keep their insides at those pixels
  // but may move since, as the dialog's contents scroll or the layout changes with the
  // screen: a pointer over a holder is taken to the module's pixels through the holder's
  // corner then and now. A press keeps its holder until the release.
  const holders = [$('square').parentElement, $('palette').parentElement];
  let dialogPlaces = null;  // at the opening: the holders' corners, the square's, the strip's
  let dialogNow = null;     // the dialog and the holders on the screen, measured when needed
  let pressHolder = -1;
  const measureDialog = () => dialogNow ??= {
    box: colourDialog.getBoundingClientRect(),
    holders: holders.map((holder) => holder.getBoundingClientRect()) };
  window.addEventListener('scroll', () => { dialogNow = null; }, { capture: true, passive: true });
  window.addEventListener('resize', () => { dialogNow = null; });

  function openColourDialog() {
    openModal(colourDialog);
    dialogNow = null;
    pressHolder = -1;
    paletteCursor = 0;
    const origin = dialogClient().getBoundingClientRect();
    const corner = (element) => rectIn(element, origin).slice(0, 2);
    dialogPlaces = { holders: holders.map(corner), square: corner($('square')),
                     strip: corner($('hue-marker')), palette: corner($('palette')) };
    run('gw_colour_open', ...rectIn($('square'), origin), ...rectIn($('hue-bar'), origin),
        ...rectIn($('palette'), origin), ...rectIn($('before'), origin));
    $('ok').focus();
  }

  function closeColourDialog(ok) {
    if (!colourDialog.open) return;
    colourDialog.close();
    run('gw_colour_close', ok ? 1 : 0);
  }

  $('ok').addEventListener('click', () => closeColourDialog(true));
  $('cancel').addEventListener('click', () => closeColourDialog(false));
  $('colour-close').addEventListener('click', () => closeColourDialog(false));
  colourDialog.addEventListener('cancel', (e) => {  // Escape
    e.preventDefault();
    closeColourDialog(false);
  });
  colourDialog.addEventListener('keydown', (e) => {
    // Enter is OK, the default button, unless a button takes it itself.
    if (e.key === 'Enter' && !(e.target instanceof HTMLButtonElement)) {
      e.preventDefault();
      closeColourDialog(true);
    }
  });
  sliders.forEach((slider, channel) => {
    const moved = () => run('gw_colour_slider', channel, slider.valueAsNumber);
    slider.addEventListener('input', moved);
    slider.addEventListener('change', moved);  // the end of a drag notifies too
  });
  fields.forEach((field, channel) => {
    field.addEventListener('input', () => run('gw_colour_field', channel, hand(field.value)));
  });

  // The pointer over the dialog itself, not over its sliders, fields and buttons, in the
  // module's pixels: through the holder pressed in, else the one under the pointer.
  function inDialog(e) {
    const { box, holders: now } = measureDialog();
    if (e.clientX < box.left || e.clientX >= box.right || e.clientY < box.top ||
        e.clientY >= box.bottom || isControl(e.target)) return null;
    let holder = pressHolder;
    if (holder < 0) {
      holder = now.findIndex((r) => e.clientX >= r.left && e.clientX < r.right &&
                                    e.clientY >= r.top && e.clientY < r.bottom);
    }
    if (holder < 0) return null;
    const [left, top] = dialogPlaces.holders[holder];
    return [left + Math.floor(e.clientX - now[holder].left),
            top + Math.floor(e.clientY - now[holder].top)];
  }
  colourDialog.addEventListener('pointerdown', (e) => {
    const at = inDialog(e);
    if (!at || e.button !== 0) return;
    e.preventDefault();
    pressHolder = holders.findIndex((holder) => holder.contains(e.target));
    run('gw_colour_press', ...at);
  });
  colourDialog.addEventListener('pointermove', (e) => {
    const at = inDialog(e);
    if (at) run('gw_colour_move', ...held(e), ...at);
  });
  colourDialog.addEventListener('pointerup', (e) => {
    if (e.button !== 0) return;
    if (inDialog(e)) run('gw_colour_release');
    pressHolder = -1;
  });

  // The pictures by keyboard. The square and the hue bar move their marker by one unit of
  // the field they set, which the module is handed as if it were typed, so that its own
  // rules apply: the square's Left and Right arrows change S, Up and Down V; the hue's
  // (the bar and its marker's strip) Up and Down change H.
  const stepKeys = [
    [$('square'), { ArrowLeft: ['s', -1], ArrowRight: ['s', 1], ArrowUp: ['v', 1],
                    ArrowDown: ['v', -1] }],
    [$('hue'), { ArrowUp: ['h', 1], ArrowDown: ['h', -1] }],
  ];
  for (const [picture, keys] of stepKeys) {
    picture.addEventListener('keydown', (e) => {
      const step = keys[e.key];
      if (!step || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();  // no scrolling of the dialog
      const [letter, by] = step;
      const field = $(letter), value = Number(field.value) + by;
      if (!Number.isInteger(value) || value < 0) return;
      // The field shows the new value, as after typing, and the module reads it from there.
      field.value = String(value);
      run('gw_colour_field', channels.indexOf(letter), hand(field.value));
    });
  }

  // The palette is one stop for Tab, a grid walked with the arrow keys; Enter or Space
  // takes the cell as a click at its centre does.
  const paletteElement = $('palette');
  function showPaletteCursor(shown) {
    paletteCursorShown = shown;
    drawPalette();
  }
  paletteElement.addEventListener('focus', () =>
    showPaletteCursor(paletteElement.matches(':focus-visible')));
  paletteElement.addEventListener('blur', () => showPaletteCursor(false));
  paletteElement.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey || paletteCells.length === 0) return;
    // The grid from the cells' places, in whatever order the module lists them.
    const lefts = [...new Set(paletteCells.map(([left]) => left))].sort((a, b) => a - b);
    const tops = [...new Set(paletteCells.map(([, top]) => top))].sort((a, b) => a - b);
    const [left, top, width, height] = paletteCells[paletteCursor];
    let column = lefts.indexOf(left), row = tops.indexOf(top);
    if (e.key === 'ArrowLeft') column = Math.max(0, column - 1);
    else if (e.key === 'ArrowRight') column = Math.min(lefts.length - 1, column + 1);
    else if (e.key === 'ArrowUp') row = Math.max(0, row - 1);
    else if (e.key === 'ArrowDown') row = Math.min(tops.length - 1, row + 1);
    else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      e.stopPropagation();  // Enter takes the cell here, not OK
      const [x, y] = dialogPlaces.palette;
      run('gw_colour_press', x + left + Math.floor(width / 2), y + top + Math.floor(height / 2));
      run('gw_colour_release');
      return;
    } else {
      return;
    }
    e.preventDefault();
    const next = paletteCells.findIndex(([l, t]) => l === lefts[column] && t === tops[row]);
    if (next >= 0) paletteCursor = next;
    showPaletteCursor(true);
  });

  // ---- Start: the module, then the window's set-up, then an address if the page has one.

  async function start() {
    const { instance } = await window.gridwellModule;
    module = instance.exports;
    module._initialize();
    fitBoard();
    run('gw_start', 0, 0);  // the window area's pixels are the board's
    if (location.hash) run('gw_open_address', hand(location.hash));
    // The first picture is on the screen after the next frame.
    requestAnimationFrame(() => {
      performance.mark('gridwell-board-painted');
      document.documentElement.dataset.ready = 'true';
    });
  }

  start().catch((error) => {
    document.documentElement.dataset.ready = 'failed';
    throw error;
  });
})();
