// The teaching tools' outputs: Play's timer, the step table, saved files, the panels the
// buttons show, and the lists of keys.
const TeachingView = (() => {
  // Play steps on a timer of the page's, at the pace the module gives; the module decides
  // when to stop.
  let playTimer = null;
  function play(playing, playable, every, speed) {
    $('play').textContent = playing ? 'Pause' : 'Play';
    $('play').disabled = !playable;
    $('speed-value').textContent = speed;
    $('speed').setAttribute('aria-valuetext', speed);
    clearInterval(playTimer);
    playTimer = playing ? setInterval(() => run('gw_play_tick'), every) : null;
  }

  // StepRows: the first row shown, the rows kept of those shown, the new rows, then the
  // current one, kept in view, and what the table leaves out.
  function stepRows({ int, text }) {
    const body = $('step-rows');
    const first = int();
    keepChildren(body, int());
    const rows = document.createDocumentFragment();
    for (let n = int(), i = first + body.rows.length; n > 0; --n, ++i) {
      const row = document.createElement('tr');
      row.setAttribute('aria-rowindex', String(i + 2));  // the header is row 1
      row.tabIndex = -1;  // the current row takes the table's one stop
      const step = int();
      row.dataset.step = String(step);
      for (const value of [String(step), text(), text(), text()]) row.insertCell().textContent = value;
      rows.append(row);
    }
    body.append(rows);
    body.parentElement.setAttribute('aria-rowcount', String(first + body.rows.length + 1));
    const current = int();
    $('steps-left-out').textContent = text();
    const was = body.querySelector('[aria-current]');
    was?.removeAttribute('aria-current');
    if (was) was.tabIndex = -1;
    const row = body.rows[current - first];
    if (row) {
      row.setAttribute('aria-current', 'true');
      row.tabIndex = 0;
      if (!$('steps').hidden) row.scrollIntoView({ block: 'nearest' });
      if (was && document.activeElement === document.body) row.focus();
    }
  }

  // Save: a file for the browser to download; the board's picture is the page's to draw.
  function save(name, type, contents) {
    const blob = type === 'image/png' ? BoardView.picture(1000) : new Blob([contents], { type });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // A panel shown or hidden by its button; toggle returns whether it shows now.
  function showPanel(button, panel, shown) {
    panel.hidden = !shown;
    button.setAttribute('aria-expanded', String(shown));
  }
  function toggle(button, panel) {
    showPanel(button, panel, panel.hidden);
    return !panel.hidden;
  }

  // The keys, as a list of names and what they do.
  function listKeys(list, keys) {
    list.replaceChildren(...keys.flatMap(([names, does]) => {
      const key = document.createElement('dt'), action = document.createElement('dd');
      key.textContent = names;
      action.textContent = does;
      return [key, action];
    }));
  }

  return { play, stepRows, save, showPanel, toggle, listKeys };
})();
