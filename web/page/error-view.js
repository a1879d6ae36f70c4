// The chart of how far each step's cells lie from the ideal figure: the module's markup in
// the page's inline SVG, the current step's box moved to its bar, and the chart in words.
const ErrorView = (() => {
  const plot = $('error-plot');

  // No markup: no figure, nothing charted.
  function chart(viewBox, markup, summary) {
    if (markup) plot.setAttribute('viewBox', viewBox);
    else plot.removeAttribute('viewBox');
    plot.innerHTML = markup;
    $('error-chart').hidden = markup === '';
    $('error-plot-summary').textContent = summary;
  }

  // The bar's left edge and width come in hundredths of the chart's units; -1: no step.
  function step(left, width, text) {
    const mark = plot.querySelector('#error-mark');
    if (mark) {
      mark.setAttribute('x', String(left / 100));
      mark.setAttribute('width', String(width / 100));
      mark.setAttribute('visibility', left < 0 ? 'hidden' : 'visible');
    }
    $('error-plot-step').textContent = text;
  }

  return { chart, step };
})();
