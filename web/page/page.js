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
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let module = null;  // the instance's exports

  // The operation codes and the kinds of drawing in a board's overlays, which the build
  // writes from web/session/OutputQueue.h.
  const { Op, Scene } = Vocabulary;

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
          const list = $('algorithm');
          list.replaceChildren();
          for (let n = int(); n > 0; --n) {
            const label = text();
            list.append(new Option(label, text()));
          }
          break;
        }
        case Op.Algorithm: $('algorithm').selectedIndex = int(); break;
        case Op.Status: $('status').textContent = text(); break;
        case Op.Coordinates: $('coordinates').textContent = text(); break;
        case Op.ResetParameters: $('parameters').replaceChildren(); break;
        case Op.AddParameter: {
          const line = document.createElement('option');
          line.textContent = text();
          $('parameters').append(line);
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
  }

  // The address bar follows the figure without a history entry per step.
  function showAddress(fragment) {
    const bare = location.href.replace(/#.*$/, '');
    history.replaceState(history.state, '', fragment ? fragment : bare);
  }

  // ---- The board: the grid layer, then the cells and the overlays of the drawing list.

  const gridLayer = document.createElement('canvas');
  const labelFont = '9px "Small Fonts", Arial, "Liberation Sans", "DejaVu Sans Condensed", sans-serif';
  let labelAscent = 0, labelHeight = 0;
  // The board's geometry from the core: the dotted lines' runs, the marker's label gap and
  // the reach of its cross.
  let dottedRun = 0, labelGap = 0, crossReach = 0;

  // A dotted line of a 1-pixel pen: runs drawn and left out by turns, as a cosmetic dotted
  // pen draws them; the gaps take the background, as an opaque pen's do. Drawn once,
  // copied to every line of its direction.
  function dottedLine(colour, background, length, vertical) {
    const line = document.createElement('canvas');
    line.width = vertical ? 1 : length;
    line.height = vertical ? length : 1;
    const context = line.getContext('2d');
    for (let i = 0; i < length; i += dottedRun) {
      context.fillStyle = (i / dottedRun) % 2 ? background : colour;
      const run = Math.min(dottedRun, length - i);
      if (vertical) context.fillRect(0, i, 1, run); else context.fillRect(i, 0, run, 1);
    }
    return line;
  }

  function drawGridLayer(background, line, width, height, cellWidth, cellHeight, lines, run, gap,
                         reach) {
    [dottedRun, labelGap, crossReach] = [run, gap, reach];
    gridLayer.width = width;
    gridLayer.height = height;
    const context = gridLayer.getContext('2d');
    context.fillStyle = css(background);
    context.fillRect(0, 0, width, height);
    // The last line of each set lies on the far edge, just outside the picture.
    const across = dottedLine(css(line), css(background), width, false);
    for (let i = 1; i <= lines; ++i) context.drawImage(across, 0, i * cellHeight);
    const down = dottedLine(css(line), css(background), height, true);
    for (let i = 1; i <= lines; ++i) context.drawImage(down, i * cellWidth, 0);
    boardContext.font = labelFont;
    const metrics = boardContext.measureText('(0,23) ');
    labelAscent = Math.ceil(metrics.fontBoundingBoxAscent);
    labelHeight = labelAscent + Math.ceil(metrics.fontBoundingBoxDescent);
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

  function pen(context, rgb, dotted) {
    context.strokeStyle = css(rgb);
    context.lineWidth = 1;
    context.setLineDash(dotted ? [dottedRun, dottedRun] : []);
  }

  // The grid with the lit cells, drawn again only when the cells change: a pointer move
  // costs one copy of it and the overlays.
  const cellsLayer = document.createElement('canvas');

  // Board: see WebSession::SendBoard for the layout of the operation.
  function drawBoard(queue) {
    const { word, int, text } = queue;
    const lit = int();
    if (lit >= 0) {  // else the cells are the last picture's
      cellsLayer.width = gridLayer.width;
      cellsLayer.height = gridLayer.height;
      const layer = cellsLayer.getContext('2d');
      layer.drawImage(gridLayer, 0, 0);
      const cells = [];
      for (let n = lit; n > 0; --n) cells.push([int(), int(), int(), int(), word()]);
      pen(layer, word(), false);  // the cells' outline
      for (const [left, top, right, bottom, fill] of cells) {
        ellipsePath(layer, left, top, right, bottom);
        layer.fillStyle = css(fill);
        layer.fill();
        layer.stroke();
      }
    }
    const context = boardContext;
    context.drawImage(cellsLayer, 0, 0);
    for (let n = int(); n > 0; --n) {
      const kind = word();
      if (kind === Scene.Marker) {
        const x = int(), y = int(), label = word(), textColour = word(), cross = word();
        drawMarker(context, x, y, label, textColour, cross, text());
        continue;
      }
      pen(context, word(), word() !== 0);
      if (kind === Scene.Line) {  // its end pixel left out, as LineTo leaves it
        const x1 = int(), y1 = int(), x2 = int(), y2 = int();
        context.beginPath();
        context.moveTo(x1 + 0.5, y1 + 0.5);
        context.lineTo(x2 + 0.5, y2 + 0.5);
        context.stroke();
      } else if (kind === Scene.Circle) {  // round its centre
        const x = int(), y = int(), radius = int();
        context.beginPath();
        context.arc(x + 0.5, y + 0.5, radius, 0, 2 * Math.PI);
        context.stroke();
      } else {  // an ellipse, in the box of its two corners
        ellipsePath(context, int(), int(), int(), int());
        context.stroke();
      }
    }
  }

  // Labels and crosses recur on every move: each is drawn once into a small picture of
  // its own and copied from there.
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

  // A label centred above the point, its bottom edge labelGap pixels above it, then a red
  // diagonal cross centred on the point, crossReach pixels each way.
  function drawMarker(context, x, y, labelColour, textColour, crossColour, label) {
    const key = label + '|' + labelColour + '|' + textColour;
    let width = sprites.get(key)?.width;
    if (width === undefined) {
      context.font = labelFont;
      width = Math.ceil(context.measureText(label).width);
    }
    const box = sprite(key, width, labelHeight, (c) => {
      c.fillStyle = css(labelColour);
      c.fillRect(0, 0, width, labelHeight);
      c.font = labelFont;
      c.fillStyle = css(textColour);
      c.textBaseline = 'alphabetic';
      c.fillText(label, 0, labelAscent);
    });
    context.drawImage(box, x - Math.floor(width / 2), y - labelHeight - labelGap);
    const side = 2 * crossReach + 1;
    const cross = sprite('cross|' + crossColour, side, side, (c) => {
      c.fillStyle = css(crossColour);
      for (let i = 0; i < side; ++i) {
        c.fillRect(i, i, 1, 1);
        c.fillRect(side - 1 - i, i, 1, 1);
      }
    });
    context.drawImage(cross, x - crossReach, y - crossReach);
  }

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
        pen(context, colour, false);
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
        // The canvas starts one pixel left of and above the palette's area.
        const context = paletteCanvas.getContext('2d');
        context.clearRect(0, 0, paletteCanvas.width, paletteCanvas.height);
        for (const [left, top, width, height, colour] of cells) {
          context.fillStyle = css(frame);
          context.fillRect(left, top, width + 2, height + 2);
          context.fillStyle = css(colour);
          context.fillRect(left + 1, top + 1, width, height);
        }
      },
    };
  })();

  // ---- Input on the main window.

  const controls = 'button, select, input, output, option';
  const isControl = (target) => target instanceof Element && target.closest(controls) !== null;
  let leftPressOnControl = false;

  // The buttons and keys held, as the module takes them.
  const held = (e) => [e.buttons, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0];

  // Where the window area and the board lie, measured again only after a scroll or a
  // resize, so that no input waits for the page's layout.
  let places = null;
  const measure = () => places ??= { area: windowArea.getBoundingClientRect(),
                                     board: board.getBoundingClientRect() };
  window.addEventListener('scroll', () => { places = null; }, { capture: true, passive: true });
  window.addEventListener('resize', () => { places = null; });

  // The pointer in window-area pixels, and whether it is over the board now.
  function where(e) {
    const { area, board: b } = measure();
    const x = Math.floor(e.clientX - area.left), y = Math.floor(e.clientY - area.top);
    const onBoard = e.clientX >= b.left && e.clientX < b.right && e.clientY >= b.top &&
                    e.clientY < b.bottom;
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

  $('next-step').addEventListener('click', () => run('gw_next_step'));
  $('previous-step').addEventListener('click', () => run('gw_previous_step'));
  $('fast-forward').addEventListener('click', () => run('gw_fast_forward'));
  $('clear').addEventListener('click', () => run('gw_clear'));
  $('algorithm').addEventListener('change', (e) => run('gw_select_algorithm', e.target.selectedIndex));
  $('about').addEventListener('click', () => {
    openModal(aboutDialog);
    $('about-ok').focus();  // the default button, as the first tab stop
  });
  $('about-ok').addEventListener('click', () => aboutDialog.close());
  $('about-close').addEventListener('click', () => aboutDialog.close());
  $('colour').addEventListener('click', openColourDialog);

  // The page's keys, each bound to one command; the About box lists them from here.
  const pageKeys = [
    { keys: ['ArrowRight', ' '], names: 'Right arrow, Space', command: 'gw_next_step',
      does: 'Next Step' },
    { keys: ['ArrowLeft'], names: 'Left arrow', command: 'gw_previous_step', does: 'Previous Step' },
    { keys: ['End'], names: 'End', command: 'gw_fast_forward', does: 'Fast Forward' },
    { keys: ['Delete'], names: 'Delete', command: 'gw_clear', does: 'Clear' },
  ];
  const keyList = [...pageKeys.map(({ names, does }) => [names, does]),
                   ['Escape', 'closes a dialog']];

  // The keys act unless a list or a field has the focus, and never under a dialog.
  document.addEventListener('keydown', (e) => {
    if (!module || aboutDialog.open || colourDialog.open) return;
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const focus = document.activeElement;
    if (focus && focus.matches('select, input')) return;
    const bound = pageKeys.find(({ keys }) => keys.includes(e.key));
    if (!bound) return;
    e.preventDefault();  // Space would also press the focused button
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

  window.addEventListener('hashchange', () => {
    if (module && !colourDialog.open) run('gw_open_address', hand(location.hash));
  });

  // ---- The dialogs.

  const dialogClient = () => colourDialog.querySelector('.client');

  // Centred over the main window, on whole pixels.
  function openModal(dialog) {
    dialog.showModal();
    const owner = $('window').getBoundingClientRect();
    const own = dialog.getBoundingClientRect();
    dialog.style.left = Math.round(owner.left + (owner.width - own.width) / 2) + 'px';
    dialog.style.top = Math.round(owner.top + (owner.height - own.height) / 2) + 'px';
  }

  function rectIn(element, origin) {
    const r = element.getBoundingClientRect();
    return [Math.round(r.left - origin.left), Math.round(r.top - origin.top),
            Math.round(r.right - origin.left), Math.round(r.bottom - origin.top)];
  }

  // Where the open dialog and its pictures lie: measured once, for a dialog stays where it
  // opened, so that no move over it waits for the page's layout.
  let dialogPlaces = null;

  function openColourDialog() {
    openModal(colourDialog);
    const origin = dialogClient().getBoundingClientRect();
    const corner = (element) => rectIn(element, origin).slice(0, 2);
    dialogPlaces = { box: colourDialog.getBoundingClientRect(), origin,
                     square: corner($('square')), strip: corner($('hue-marker')) };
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

  // The pointer over the dialog itself, not over its sliders, fields and buttons.
  function inDialog(e) {
    const { box, origin } = dialogPlaces;
    if (e.clientX < box.left || e.clientX >= box.right || e.clientY < box.top ||
        e.clientY >= box.bottom || isControl(e.target)) return null;
    return [Math.floor(e.clientX - origin.left), Math.floor(e.clientY - origin.top)];
  }
  colourDialog.addEventListener('pointerdown', (e) => {
    const at = inDialog(e);
    if (!at || e.button !== 0) return;
    e.preventDefault();
    run('gw_colour_press', ...at);
  });
  colourDialog.addEventListener('pointermove', (e) => {
    const at = inDialog(e);
    if (at) run('gw_colour_move', ...held(e), ...at);
  });
  colourDialog.addEventListener('pointerup', (e) => {
    if (e.button === 0 && inDialog(e)) run('gw_colour_release');
  });

  // ---- Start: the module, then the window's set-up, then an address if the page has one.

  function decodeBase64(text) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text.trim());
    const binary = atob(text.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  async function start() {
    const bytes = decodeBase64($('gridwell-module').textContent);
    const { instance } = await WebAssembly.instantiate(bytes, {});
    module = instance.exports;
    module._initialize();
    const area = windowArea.getBoundingClientRect(), b = board.getBoundingClientRect();
    run('gw_start', Math.round(b.left - area.left), Math.round(b.top - area.top));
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
