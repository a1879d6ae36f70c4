// The inputs: each event of the page becomes one call of the module, through the tables
// below (the controls, the keys) and the pointer's handlers.
const Inputs = (() => {
  const windowArea = $('window-area');
  const board = BoardView.element;
  const aboutDialog = $('about-dialog');
  const colourDialog = $('colour-dialog');
  const ready = () => Bridge.ready();

  // ---- The pointer on the main window.

  let leftPressOnControl = false;
  // The buttons and keys held, as the module takes them.
  const held = (e) => [e.buttons, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0];

  // Where the board lies, measured again only after a scroll, a resize or a new layout,
  // so that no input waits for the page's layout.
  let places = null;
  const measure = () => places ??= { board: board.getBoundingClientRect() };
  const boardMoved = () => { places = null; };
  window.addEventListener('scroll', boardMoved, { capture: true, passive: true });
  window.addEventListener('resize', boardMoved);

  // The pointer in board pixels, whatever the board's size on the screen (the module's
  // window area is the board's pixels: it started with the board's corner at 0, 0), and
  // whether it is over the board. Elsewhere over the window the point lies off the board,
  // in the same units.
  function where(e) {
    const { board: b } = measure();
    const side = BoardView.pixels();
    const x = Math.floor((e.clientX - b.left) * side / b.width);
    const y = Math.floor((e.clientY - b.top) * side / b.height);
    const onBoard = x >= 0 && x < side && y >= 0 && y < side;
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

  const pointerInputs = [
    ['pointerdown', (e) => {
      // No text selection and no move of the focus, as a click in a window's client area.
      if (!isControl(e.target)) e.preventDefault();
      press(e, e.button);
    }],
    ['pointermove', (e) => {
      // A second button pressed or let go during a move comes as a move.
      if (e.button >= 0) {
        if (e.buttons & (1 << [0, 2, 1, 3, 4][e.button])) press(e, e.button);
        else release(e, e.button);
      }
      if (isControl(e.target)) return;  // a control takes its own moves
      run('gw_pointer_move', ...held(e), ...where(e));
    }],
    ['pointerup', (e) => release(e, e.button)],
    ['pointerleave', () => run('gw_pointer_left')],
  ];
  for (const [event, call] of pointerInputs)
    windowArea.addEventListener(event, (e) => { if (ready()) call(e); });
  windowArea.addEventListener('contextmenu', (e) => {
    if (!isControl(e.target)) e.preventDefault();
  });

  // ---- The controls: each control's event to one call of the module.

  const controls = [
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
    ['scrubber', 'input', (e) => run('gw_go_to_step', e.target.valueAsNumber)],
    ['step-rows', 'click', (e) => goToRow(e.target.closest('tr'))],
    ['step-rows', 'keydown', rowKey],
    ['parameters', 'click', goToLine],
    ['parameters', 'keydown', (e) => { if (e.key === 'Enter') goToLine(); }],
    ['present', 'click', () => present(!document.documentElement.classList.contains('presenting'))],
    ['speed', 'input', (e) => run('gw_speed', Math.round(e.target.valueAsNumber * 10))],
    ['typed', 'submit', (e) => {
      e.preventDefault();
      run('gw_draw_typed', hand(typedFields.map((field) => field.value).join('\n')));
    }],
    ['compare', 'change', (e) => run('gw_compare', Number(e.target.value))],
    ['predict', 'change', (e) => run('gw_predict', e.target.checked ? 1 : 0)],
    ['exercise', 'change', (e) => run('gw_exercise', e.target.checked ? 1 : 0, ExerciseView.seed())],
    ['check', 'click', () => run('gw_check')],
    ['new-figure', 'click', () => run('gw_new_figure')],
    ['exercise-copy', 'click', ExerciseView.copy],
    ['exercise-clear', 'click', () => run('gw_exercise_clear')],
    ['show-steps', 'click', (e) =>
      run('gw_show_steps', TeachingView.toggle(e.currentTarget, $('steps')) ? 1 : 0)],
    ['save-png', 'click', () => run('gw_save', SaveKind.Png)],
    ['save-svg', 'click', () => run('gw_save', SaveKind.Svg)],
    ['save-csv', 'click', () => run('gw_save', SaveKind.Csv)],
    ['save-markdown', 'click', () => run('gw_save', SaveKind.Markdown)],
    ['help', 'click', (e) => TeachingView.toggle(e.currentTarget, $('help-panel'))],
    ['about', 'click', () => {
      openModal(aboutDialog);
      $('about-ok').focus();  // the default button, as the first tab stop
    }],
    ['about-ok', 'click', () => aboutDialog.close()],
    ['about-close', 'click', () => aboutDialog.close()],
    // The colour dialog's buttons.
    ['ok', 'click', () => closeColourDialog(true)],
    ['cancel', 'click', () => closeColourDialog(false)],
    ['colour-close', 'click', () => closeColourDialog(false)],
  ];
  for (const [id, event, call] of controls)
    $(id).addEventListener(event, (e) => { if (ready()) call(e); });

  // A row of the step table and a line of the Parameters list go to their step.
  function goToRow(row) {
    if (row?.dataset.step) run('gw_go_to_step', Number(row.dataset.step));
  }
  function rowKey(e) {
    const row = e.target.closest('tr');
    if (!row || e.altKey || e.ctrlKey || e.metaKey) return;
    const next = { ArrowDown: row.nextElementSibling, ArrowUp: row.previousElementSibling }[e.key];
    if (e.key === 'Enter' || e.key === ' ') goToRow(row);
    else if (next) next.focus();
    else return;
    e.preventDefault();
    e.stopPropagation();  // the table's own keys, not the page's
  }
  function goToLine() {
    const index = $('parameters').selectedIndex;
    if (index >= 0) run('gw_go_to_line', Apply.firstLine() + index);
  }

  // Presenting: the board, the step controls and the explanation, large, on the whole
  // screen where the browser allows; Escape or Present again ends it.
  function present(on) {
    document.documentElement.classList.toggle('presenting', on);
    $('present').setAttribute('aria-pressed', String(on));
    if (on) document.documentElement.requestFullscreen?.().catch(() => {});
    else if (document.fullscreenElement) document.exitFullscreen();
  }
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) present(false);
  });

  // The Parameters list prints whole, as a plain list beside the one on the screen.
  window.addEventListener('beforeprint', () => {
    const printed = document.createElement('ol');
    printed.id = 'parameters-print';
    printed.append(...[...$('parameters').options].map((option) => {
      const line = document.createElement('li');
      line.textContent = option.text;
      return line;
    }));
    $('parameters').after(printed);
  });
  window.addEventListener('afterprint', () => $('parameters-print')?.remove());

  // ---- Keys.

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
  // the key (`alone`: only the page itself); never under a dialog. A single letter acts
  // only while the help's switch lets it, as speech input may type one.
  const pageKeys = [
    { keys: ['ArrowRight'], names: 'Right arrow', command: 'gw_next_step', does: 'Next Step' },
    { keys: ['ArrowLeft'], names: 'Left arrow', command: 'gw_previous_step', does: 'Previous Step' },
    { keys: ['End'], names: 'End', command: 'gw_fast_forward', does: 'Fast Forward' },
    { keys: ['Delete'], names: 'Delete', command: 'gw_clear', does: 'Clear' },
    { keys: ['p', 'P'], names: 'P', command: 'gw_play', does: 'Play or Pause', letter: true },
    { keys: [' '], names: 'Space, with no control focused', command: 'gw_play',
      does: 'Play or Pause', alone: true },
  ];
  // Enter and Escape close and drop the polygon being picked, as the help says.
  const pickKeys = [
    { keys: ['Enter'], command: 'gw_finish_pick' },
    { keys: ['Escape'], command: 'gw_cancel_pick' },
  ];
  const keyList = [
    ...pageKeys.map(({ names, does }) => [names, does]),
    ['Space, Enter', 'press the focused button'],
    ['Arrows, Home, End, Page Up, Page Down on the scrubber', 'go to a step'],
    ['Arrows on the board', 'move its pointer a cell (with Shift five)'],
    ['Enter, Space on the board', 'press and release there, or take the next step'],
    ['Enter on a step table row or a Parameters line', 'go to its step'],
    ['Escape', 'lets go of a pick on the board; closes a dialog; ends presenting'],
  ];
  // Which keys the focused element takes itself.
  function takesKey(element, key) {
    if (!element || element === document.body) return false;
    if (element.matches('select, textarea, input:not([type=checkbox]):not([type=radio])'))
      return true;  // lists, fields and sliders: arrows, End, Delete and letters
    if (element === board) return key.startsWith('Arrow');
    if (element.matches('button, summary, a, input')) return key === 'Enter' || key === ' ';
    // Scrolling text and the step table: the arrows and End scroll them.
    if (element.matches('.text, .table-scroll')) return key.startsWith('Arrow') || key === 'End';
    return false;  // buttons and checkboxes take Space and Enter only
  }
  document.addEventListener('keydown', (e) => {
    if (!ready() || aboutDialog.open || colourDialog.open) return;
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    if (e.key === 'Escape' && document.documentElement.classList.contains('presenting')) {
      present(false);
      return;
    }
    const bound = [...pageKeys, ...pickKeys].find(({ keys }) => keys.includes(e.key));
    if (!bound || takesKey(document.activeElement, e.key)) return;
    if (bound.letter && !$('letter-keys').checked) return;
    const alone = !document.activeElement || document.activeElement === document.body;
    if (bound.alone && !alone) return;
    e.preventDefault();
    run(bound.command);
  });

  window.addEventListener('hashchange', (e) => { if (ready()) Address.open(new URL(e.newURL).hash); });

  // ---- The dialogs.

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
  for (const dialog of [aboutDialog, colourDialog]) dialog.addEventListener('close', Address.dialogClosed);
  window.addEventListener('resize', () => {
    for (const dialog of [aboutDialog, colourDialog]) if (dialog.open) placeDialog(dialog);
  });

  function openColourDialog() {
    openModal(colourDialog);
    run('gw_colour_open', ...ColourView.opened());
    $('ok').focus();
  }
  function closeColourDialog(ok) {
    if (!colourDialog.open) return;
    colourDialog.close();
    run('gw_colour_close', ok ? 1 : 0);
  }

  const dialogInputs = [
    ['cancel', (e) => {  // Escape
      e.preventDefault();
      closeColourDialog(false);
    }],
    ['keydown', (e) => {
      // Enter is OK, the default button, unless a button takes it itself.
      if (e.key === 'Enter' && !(e.target instanceof HTMLButtonElement)) {
        e.preventDefault();
        closeColourDialog(true);
      }
    }],
    ['pointerdown', (e) => {
      const at = ColourView.at(e);
      if (!at || e.button !== 0) return;
      e.preventDefault();
      ColourView.pressed(e.target);
      run('gw_colour_press', ...at);
    }],
    ['pointermove', (e) => {
      const at = ColourView.at(e);
      if (at) run('gw_colour_move', ...held(e), ...at);
    }],
    ['pointerup', (e) => {
      if (e.button !== 0) return;
      if (ColourView.at(e)) run('gw_colour_release');
      ColourView.released();
    }],
  ];
  for (const [event, call] of dialogInputs) colourDialog.addEventListener(event, call);

  colourSliders.forEach((slider, channel) => {
    const moved = () => run('gw_colour_slider', channel, slider.valueAsNumber);
    slider.addEventListener('input', moved);
    slider.addEventListener('change', moved);  // the end of a drag notifies too
  });
  colourFields.forEach((field, channel) => {
    field.addEventListener('input', () => run('gw_colour_field', channel, hand(field.value)));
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

  // The palette is one stop for Tab, a grid the module walks with the arrow keys; Enter
  // or Space takes the cell as a click at its centre does.
  const palette = $('palette');
  const paletteKeys = { ArrowLeft: PaletteKey.Left, ArrowRight: PaletteKey.Right,
                        ArrowUp: PaletteKey.Up, ArrowDown: PaletteKey.Down,
                        Enter: PaletteKey.Take, ' ': PaletteKey.Take };
  palette.addEventListener('focus', () =>
    run('gw_palette_cursor', palette.matches(':focus-visible') ? 1 : 0));
  palette.addEventListener('blur', () => run('gw_palette_cursor', 0));
  palette.addEventListener('keydown', (e) => {
    const key = paletteKeys[e.key];
    if (!key || e.altKey || e.ctrlKey || e.metaKey) return;
    e.preventDefault();
    e.stopPropagation();  // Enter takes the cell here, not OK
    run('gw_palette_key', key);
  });

  return { boardMoved, keyList };
})();
