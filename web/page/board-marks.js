// The board's pixels on the device's, and what is drawn there at whole device pixels: the
// markers' labels and crosses, and a guess's mark. Board pixel x starts at device pixel
// round(x * scale); a line or a cross's pixel is round(scale) device pixels wide.
const BoardMarks = (() => {
  let scale = 1;  // device pixels per board pixel
  let labelFont = '';
  let crossReach = 0;
  const snap = (v) => Math.round(v * scale);
  // From..to in board pixels as a run of whole device pixels, at least one long.
  const span = (from, to) => [snap(from), Math.max(1, snap(to) - snap(from))];
  // A line's width, one board pixel: the same number of device pixels for every line.
  const thickness = () => Math.max(1, Math.round(scale));

  // A guess at the next step's cell, on the cell's disc: a green ring and a tick when it
  // was right, a red cross when it was wrong, so that the shape tells it as well.
  function guess(context, right, left, top, rightEdge, bottom) {
    const x = (left + rightEdge) / 2, y = (top + bottom) / 2, r = (rightEdge - left) / 2;
    context.lineWidth = 3;
    context.setLineDash([]);
    context.beginPath();
    if (right) {
      context.strokeStyle = '#1b7a2e';
      context.arc(x, y, r + 2, 0, 2 * Math.PI);
      context.moveTo(x - r / 2, y);
      context.lineTo(x - r / 8, y + r / 2);
      context.lineTo(x + r / 2, y - r / 2);
    } else {
      context.strokeStyle = '#b00020';
      context.moveTo(x - r, y - r);
      context.lineTo(x + r, y + r);
      context.moveTo(x + r, y - r);
      context.lineTo(x - r, y + r);
    }
    context.stroke();
  }

  // Labels and crosses recur on every move: each is drawn once into a small picture of its
  // own, at the device's pixels, and copied from there.
  const sprites = new Map();
  function sprite(key, width, height, paintSprite) {
    let picture = sprites.get(key);
    if (!picture) {
      if (sprites.size > 1000) sprites.clear();
      picture = document.createElement('canvas');
      picture.width = Math.max(1, width);
      picture.height = Math.max(1, height);
      paintSprite(picture.getContext('2d'));
      sprites.set(key, picture);
    }
    return picture;
  }

  // A marker in device pixels: the label's box where the module placed it, and a diagonal
  // cross centred on the point, crossReach pixels each way, each of its pixels a square of
  // whole device pixels; `box` holds them both.
  function place({ x, y, label: [left, top, right, bottom] }) {
    const [boxLeft, boxWidth] = span(left, right);
    const [boxTop, boxHeight] = span(top, bottom);
    const side = thickness(), reach = Math.round(crossReach * scale);
    const crossLeft = snap(x) - reach, crossTop = snap(y) - reach, crossSide = 2 * reach + side;
    const boxRight = Math.max(boxLeft + boxWidth, crossLeft + crossSide);
    const boxBottom = Math.max(boxTop + boxHeight, crossTop + crossSide);
    const x0 = Math.min(boxLeft, crossLeft), y0 = Math.min(boxTop, crossTop);
    return { boxLeft, boxTop, boxWidth, boxHeight, side, reach, crossLeft, crossTop, crossSide,
             box: [x0, y0, boxRight - x0, boxBottom - y0] };
  }

  function draw(context, marker, place) {
    const { label: [, top], baseline, labelColour, textColour, crossColour, text } = marker;
    const { boxLeft, boxTop, boxWidth, boxHeight, side, reach, crossLeft, crossTop, crossSide } =
      place;
    const key = text + '|' + labelColour + '|' + textColour + '|' + boxWidth + 'x' + boxHeight;
    const box = sprite(key, boxWidth, boxHeight, (c) => {
      c.fillStyle = css(labelColour);
      c.fillRect(0, 0, boxWidth, boxHeight);
      c.setTransform(scale, 0, 0, scale, 0, 0);
      c.font = labelFont;
      c.fillStyle = css(textColour);
      c.textBaseline = 'alphabetic';
      c.fillText(text, 0, baseline - top);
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

  return {
    snap, span, thickness, place, draw, guess,
    scale: () => scale,
    setScale(ratio, font) {
      scale = ratio;
      labelFont = font;
      sprites.clear();
    },
    setCrossReach(reach) { crossReach = reach; },
  };
})();
