// The colour dialog: its pictures (the square, the hue bar and its marker, the palette and
// its keyboard cursor) as the module draws them, and where their parts lie.
//
// The module knows the pictures' parts where they were in the dialog's client area when
// it opened, in CSS pixels ("dialog client pixels"), which are the pictures' own. Their
// two holders, the picture and the Predefined group, keep their insides at those pixels
// but may move since, as the dialog's contents scroll or the layout changes with the
// screen: a pointer over a holder is taken to the module's pixels through the holder's
// corner then and now. A press keeps its holder until the release.
const ColourView = (() => {
  const dialog = $('colour-dialog');
  const squareCanvas = $('square'), barCanvas = $('hue-bar'), strip = $('hue-marker');
  const paletteCanvas = $('palette').querySelector('canvas');
  const squareLayer = document.createElement('canvas');
  let squareDrawn = false;
  const holders = [$('square').parentElement, $('palette').parentElement];
  let places = null;  // at the opening: the holders' corners, the square's, the strip's
  let now = null;     // the dialog and the holders on the screen, measured when needed
  let pressHolder = -1;
  window.addEventListener('scroll', () => { now = null; }, { capture: true, passive: true });
  window.addEventListener('resize', () => { now = null; });

  function rectIn(element, origin) {
    const r = element.getBoundingClientRect();
    return [Math.round(r.left - origin.left), Math.round(r.top - origin.top),
            Math.round(r.right - origin.left), Math.round(r.bottom - origin.top)];
  }

  // Measures the parts at the opening; returns the rectangles the module is opened with:
  // the square, the hue bar, the palette and the "Before:" swatch.
  function opened() {
    now = null;
    pressHolder = -1;
    const origin = dialog.querySelector('.client').getBoundingClientRect();
    const corner = (element) => rectIn(element, origin).slice(0, 2);
    places = { holders: holders.map(corner), square: corner($('square')),
               strip: corner($('hue-marker')) };
    return [...rectIn($('square'), origin), ...rectIn($('hue-bar'), origin),
            ...rectIn($('palette'), origin), ...rectIn($('before'), origin)];
  }

  // The pointer over the dialog itself, not over its sliders, fields and buttons, in the
  // module's pixels: through the holder pressed in, else the one under the pointer.
  function at(e) {
    now ??= { box: dialog.getBoundingClientRect(),
              holders: holders.map((holder) => holder.getBoundingClientRect()) };
    const { box } = now;
    if (e.clientX < box.left || e.clientX >= box.right || e.clientY < box.top ||
        e.clientY >= box.bottom || isControl(e.target)) return null;
    let holder = pressHolder;
    if (holder < 0) {
      holder = now.holders.findIndex((r) => e.clientX >= r.left && e.clientX < r.right &&
                                            e.clientY >= r.top && e.clientY < r.bottom);
    }
    if (holder < 0) return null;
    const [left, top] = places.holders[holder];
    return [left + Math.floor(e.clientX - now.holders[holder].left),
            top + Math.floor(e.clientY - now.holders[holder].top)];
  }
  function pressed(target) { pressHolder = holders.findIndex((h) => h.contains(target)); }
  function released() { pressHolder = -1; }

  // The palette's cells as the module placed them in the palette's area, and the cell its
  // cursor is on, ringed while the palette shows the keyboard's focus.
  let paletteFrame = 0, paletteCells = [], cursor = 0, cursorShown = false;

  function drawPalette() {
    // The canvas starts one pixel left of and above the palette's area.
    const context = paletteCanvas.getContext('2d');
    context.clearRect(0, 0, paletteCanvas.width, paletteCanvas.height);
    for (const [left, top, width, height, colour] of paletteCells) {
      context.fillStyle = css(paletteFrame);
      context.fillRect(left, top, width + 2, height + 2);
      context.fillStyle = css(colour);
      context.fillRect(left + 1, top + 1, width, height);
    }
    const cell = paletteCells[cursor];
    if (cursorShown && cell) {
      const [left, top, width, height] = cell;
      context.lineWidth = 1;
      context.strokeStyle = '#fff';  // over the cell's own frame
      context.strokeRect(left + 0.5, top + 0.5, width + 1, height + 1);
      context.strokeStyle = '#000';  // and round it
      context.strokeRect(left - 0.5, top - 0.5, width + 3, height + 3);
    }
  }

  return {
    opened, at, pressed, released,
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
      const [left, top] = places.square;  // dialog client pixels to the canvas's own
      context.strokeStyle = css(colour);
      context.lineWidth = 1;
      context.beginPath();
      context.arc(x - left, y - top, radius - 0.5, 0, 2 * Math.PI);
      context.stroke();
    },
    hueMarker(colour, x1, y1, x2, y2, x3, y3) {
      const context = strip.getContext('2d');
      const [left, top] = places.strip;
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
    paletteCursor(index, shown) {
      cursor = index;
      cursorShown = shown;
      drawPalette();
    },
  };
})();
