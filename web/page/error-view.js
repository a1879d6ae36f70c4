// The chart of how far each step's cells lie from the ideal figure, drawn as an inline SVG
// from the module's numbers and texts: a bar a step (or a run of steps), all of them one
// path, so that a long figure adds no nodes; the axis in cells, the current step's bar
// boxed, and the chart in words, which names the picture for a screen reader.
const ErrorView = (() => {
  const plot = $('error-plot');
  const svg = 'http://www.w3.org/2000/svg';
  // In the chart's own units, 320 x 136: the plot's edges, its labels outside them.
  const [left, right, top, bottom] = [46, 314, 22, 102];
  const tall = bottom - top;
  let width = 0;  // of a bar's place

  function element(name, attributes, text) {
    const e = document.createElementNS(svg, name);
    for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
    if (text !== undefined) e.textContent = text;
    return e;
  }
  const label = (x, y, anchor, text) => element('text', { x, y, 'text-anchor': anchor }, text);

  // ErrorChart: see web/session/Vocabulary.h.
  function chart({ int, text }) {
    const steps = int(), count = int();
    const parts = [];
    width = (right - left) / Math.max(1, count);
    if (steps) {
      const axis = element('g', { 'font-size': 13, fill: '#000' });
      for (let i = 0; i < 3; ++i) axis.append(label(left - 4, bottom - tall * i / 2 + 4, 'end', text()));
      axis.append(label(left - 4, 13, 'end', 'cells'), label(left + width / 2, bottom + 15, 'middle', '1'),
                  label((left + right) / 2, 133, 'middle', 'step'));
      if (steps > 1) axis.append(label(right - width / 2, bottom + 15, 'middle', String(steps)));
      parts.push(axis, element('path', { d: `M${left} ${top}V${bottom}H${right}`, fill: 'none',
                                         stroke: '#000' }));
    }
    let outlines = '';
    for (let i = 0; i < count; ++i) {
      // An error of 0 still shows, as a sliver on the axis.
      const height = Math.max(1, tall * int() / 1000);
      outlines += `M${left + (i + 0.1) * width} ${bottom}v${-height}h${0.8 * width}v${height}z`;
    }
    const bars = element('path', { id: 'error-bars', d: outlines, fill: '#2f6db3' });
    const mark = element('rect', { id: 'error-mark', y: top - 4, height: tall + 8, width,
                                   fill: 'none', stroke: '#7a4100', 'stroke-width': 1.5,
                                   visibility: 'hidden' });
    plot.replaceChildren(...(steps ? [...parts, bars, mark] : []));
    plot.setAttribute('viewBox', '0 0 320 136');
    $('error-chart').hidden = !steps;
    $('error-plot-summary').textContent = text();
  }

  // ErrorStep: the bar boxed (-1: none) and the step in words.
  function step(bar, words) {
    const mark = plot.querySelector('#error-mark');
    if (mark) {
      mark.setAttribute('x', String(left + bar * width));
      mark.setAttribute('visibility', bar < 0 ? 'hidden' : 'visible');
    }
    $('error-plot-step').textContent = words;
  }

  return { chart, step };
})();
