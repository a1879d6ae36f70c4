// Plot it yourself: its controls and texts, and its marks, drawn over the board in a layer
// of their own at the board's pixels, each kind in its own shape: a filled square marked;
// once checked a ticked square right, a cross wrong, a dashed ring missed. The module
// decides every mark and grade.
const ExerciseView = (() => {
  const { MarkKind } = Vocabulary;
  const board = BoardView.element;
  const layer = document.createElement('canvas');
  layer.className = 'marks';
  layer.setAttribute('aria-hidden', 'true');  // the board's own text names the marks
  board.after(layer);
  let marks = [];  // [left, top, right, bottom, kind]: each cell's disc in board pixels

  // Each shape: its colour, stroke width (0: filled), dashes and outline round (x, y); it
  // is drawn on a wider white one, so that it shows on a lit cell too.
  const shapes = {
    [MarkKind.Marked]: ['#1a237e', 0, [], (c, x, y) => c.rect(x - 6, y - 6, 12, 12)],
    [MarkKind.Right]: ['#1b5e20', 2, [], (c, x, y) => {
      c.rect(x - 7, y - 7, 14, 14);
      c.moveTo(x - 4, y);
      c.lineTo(x - 1, y + 3);
      c.lineTo(x + 4, y - 4);
    }],
    [MarkKind.Wrong]: ['#b00020', 3, [], (c, x, y) => {
      c.moveTo(x - 6, y - 6);
      c.lineTo(x + 6, y + 6);
      c.moveTo(x + 6, y - 6);
      c.lineTo(x - 6, y + 6);
    }],
    [MarkKind.Missed]: ['#4a148c', 2, [3, 2], (c, x, y) => c.arc(x, y, 7, 0, 2 * Math.PI)],
  };

  function draw() {
    const c = layer.getContext('2d');
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.clearRect(0, 0, layer.width, layer.height);
    const scale = layer.width / BoardView.pixels();
    c.setTransform(scale, 0, 0, scale, 0, 0);
    for (const [left, top, right, bottom, kind] of marks) {
      const [colour, width, dashes, outline] = shapes[kind];
      c.beginPath();
      outline(c, (left + right) / 2, (top + bottom) / 2);
      c.setLineDash(dashes);
      c.lineWidth = width + 2;
      c.strokeStyle = '#fff';
      c.stroke();
      c.lineWidth = width;
      c.strokeStyle = c.fillStyle = colour;
      if (width) c.stroke(); else c.fill();
    }
  }

  // The layer lies on the board, as large, at the device's pixels.
  new ResizeObserver(() => {
    const width = board.getBoundingClientRect().width;
    Object.assign(layer.style, { left: board.offsetLeft + 'px', top: board.offsetTop + 'px',
                                 width: width + 'px', height: width + 'px' });
    layer.width = layer.height = Math.max(1, Math.round(width * devicePixelRatio));
    draw();
  }).observe(board);

  // Marks: count, then per cell its disc and kind.
  function show({ int, word }) {
    marks = [];
    for (let n = int(); n > 0; --n) marks.push([int(), int(), int(), int(), word()]);
    draw();
  }

  // Exercise: on, state (0 none on the board, 1 marking, 2 checked), figure, grade, total.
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

  // The worksheet's seed of a new exercise mode, which its address then names.
  const seed = () => crypto.getRandomValues(new Uint32Array(1))[0];

  // The total as text; where the clipboard is not to be had (a page opened from disk may
  // not get it), selected for the browser's own copy.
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
