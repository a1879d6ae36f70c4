// Plot it yourself: the exercise's controls and texts, and its marks, drawn over the board
// in a layer of their own, each kind in a shape of its own (a filled square marked; once
// checked a ticked square right, a cross wrong, a dashed ring missed), in the board's own
// pixels. The module decides every mark and grade; the page only shows them.
const ExerciseView = (() => {
  const { MarkKind } = Vocabulary;
  const board = BoardView.element;
  const layer = document.createElement('canvas');
  layer.className = 'marks';
  layer.setAttribute('aria-hidden', 'true');  // the board's own text names the marks
  board.after(layer);
  let marks = [];  // [left, top, right, bottom, kind], each a cell's disc in board pixels

  // A shape drawn twice: wide in white, so that it shows on a lit cell too, then itself.
  function haloed(c, colour, width, path, fill = false) {
    for (const [style, extra] of [['#fff', 2], [colour, 0]]) {
      c.beginPath();
      path(c);
      if (fill) {
        c.fillStyle = colour;
        c.strokeStyle = style;
        c.lineWidth = 2;
        if (extra) c.stroke(); else c.fill();
      } else {
        c.strokeStyle = style;
        c.lineWidth = width + extra;
        c.stroke();
      }
    }
  }
  const shapes = {
    [MarkKind.Marked]: (c, x, y) =>
      haloed(c, '#1a237e', 0, (p) => p.rect(x - 6, y - 6, 12, 12), true),
    [MarkKind.Right]: (c, x, y) => haloed(c, '#1b5e20', 2, (p) => {
      p.rect(x - 7, y - 7, 14, 14);
      p.moveTo(x - 4, y);
      p.lineTo(x - 1, y + 3);
      p.lineTo(x + 4, y - 4);
    }),
    [MarkKind.Wrong]: (c, x, y) => haloed(c, '#b00020', 3, (p) => {
      p.moveTo(x - 6, y - 6);
      p.lineTo(x + 6, y + 6);
      p.moveTo(x + 6, y - 6);
      p.lineTo(x - 6, y + 6);
    }),
    [MarkKind.Missed]: (c, x, y) => {
      c.setLineDash([3, 2]);
      haloed(c, '#4a148c', 2, (p) => p.arc(x, y, 7, 0, 2 * Math.PI));
      c.setLineDash([]);
    },
  };

  function draw() {
    const c = layer.getContext('2d');
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.clearRect(0, 0, layer.width, layer.height);
    const scale = layer.width / BoardView.pixels();
    c.setTransform(scale, 0, 0, scale, 0, 0);
    for (const [left, top, right, bottom, kind] of marks)
      shapes[kind](c, (left + right) / 2, (top + bottom) / 2);
  }

  // The layer lies on the board, as large, at the device's pixels.
  function fit() {
    const width = board.getBoundingClientRect().width;
    Object.assign(layer.style, { left: board.offsetLeft + 'px', top: board.offsetTop + 'px',
                                 width: width + 'px', height: width + 'px' });
    const side = Math.max(1, Math.round(width * devicePixelRatio));
    if (layer.width !== side) layer.width = layer.height = side;
    draw();
  }
  new ResizeObserver(fit).observe(board);

  // Marks: see web/session/Vocabulary.h.
  function show({ int, word }) {
    marks = [];
    for (let n = int(); n > 0; --n) marks.push([int(), int(), int(), int(), word()]);
    draw();
  }

  // Exercise: on, state (0 none on the board, 1 marking, 2 checked), the figure, the grade
  // (announced by its live region) and the total.
  function exercise(on, state, figure, grade, total) {
    $('exercise').checked = on;
    $('exercise-panel').hidden = !on;
    $('check').disabled = state !== 1;
    $('new-figure').disabled = !on;
    $('exercise-figure').textContent = figure;
    $('exercise-score').textContent = grade;
    $('exercise-total').textContent = total;
    $('exercise-copy').disabled = total === '';
  }

  // The worksheet's seed of a new exercise mode, which the address then names.
  const seed = () => crypto.getRandomValues(new Uint32Array(1))[0];

  // The total as text, to paste elsewhere; where the clipboard is not to be had (a page
  // opened from disk may not get it), the text is selected for the browser's own copy.
  async function copy() {
    const total = $('exercise-total');
    try {
      await navigator.clipboard.writeText(total.textContent);
    } catch {
      getSelection().selectAllChildren(total);
      document.execCommand('copy');
    }
  }

  return { show, exercise, seed, copy };
})();
