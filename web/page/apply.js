// The outputs: each operation the module queues becomes one change of the page, in the
// queue's order. Nothing here decides anything; it only shows.
const Apply = (() => {
  // The Parameters lines a queue adds, put into the list together at its end.
  let newLines = document.createDocumentFragment();
  function addNewLines() {
    if (!newLines.childElementCount) return false;
    $('parameters').append(newLines);  // which leaves the fragment empty
    return true;
  }

  function algorithmList({ int, text }) {
    const list = $('algorithm'), compare = $('compare');
    list.replaceChildren();
    compare.replaceChildren(compare.options[0]);  // "No comparison"
    for (let n = int(), row = 0; n > 0; --n, ++row) {
      const label = text();
      list.append(new Option(label, text()));
      compare.append(new Option(label, String(row)));
    }
  }

  function buttons(stepping, back) {
    $('next-step').disabled = !stepping;
    $('fast-forward').disabled = !stepping;
    $('previous-step').disabled = !back;
  }

  // The step controls in their order, and the board after them: where the focus goes when
  // the control that has it disables itself (Next Step at the last step, Previous Step at
  // the first), so that it never falls to the page. The ring shows where it went.
  const stepControls = ['previous-step', 'next-step', 'fast-forward', 'play', 'scrubber', 'board'];
  function keepFocus(had) {
    const at = stepControls.indexOf(had?.id);
    if (at < 0 || !had.disabled) return;
    for (let d = 1; d < stepControls.length; ++d) {
      for (const i of [at - d, at + d]) {
        const control = $(stepControls[i] ?? '');
        if (control && !control.disabled) {
          control.focus({ focusVisible: true });
          return;
        }
      }
    }
  }

  // The live region says each text it is given, also the same text twice.
  function announce(text) {
    const region = $('announce');
    region.textContent = region.textContent === text ? text + '\u00a0' : text;
  }

  function progress(taken, steps, text) {
    const scrubber = $('scrubber');
    $('step-count').textContent = text;
    scrubber.max = steps;
    scrubber.value = taken;
    scrubber.disabled = !text;
    scrubber.setAttribute('aria-valuetext', text || 'No figure');
  }

  function tools(compare, predicting, steps) {
    $('compare').value = String(compare);
    $('predict').checked = predicting;
    TeachingView.showPanel($('show-steps'), $('steps'), steps);
  }

  function typedError(refused, problem) {
    typedFields.forEach((field, i) =>
      field.setAttribute('aria-invalid', String(!!(refused & (1 << i)))));
    $('typed-error').textContent = problem;
  }

  function queue(reader) {
    const { more, word, int, text } = reader;
    const focused = document.activeElement;
    while (more()) {
      const op = word();
      switch (op) {
        case Op.Grid:
          BoardView.grid(word(), word(), word(), word(), word(), word(), int(), int(), int());
          break;
        case Op.AlgorithmList: algorithmList(reader); break;
        case Op.Algorithm: $('algorithm').selectedIndex = int(); break;
        case Op.Status: $('status').textContent = text(); break;
        case Op.Coordinates: $('coordinates').textContent = text(); break;
        case Op.ResetParameters:
          addNewLines();
          firstLine = int();
          keepChildren($('parameters'), int());
          $('parameters-left-out').textContent = text();
          break;
        case Op.AddParameter: {
          const line = document.createElement('option');
          line.textContent = text();
          newLines.append(line);
          break;
        }
        case Op.Buttons: buttons(word(), word()); break;
        case Op.Board: BoardView.draw(reader); break;
        case Op.Swatch: {
          const colour = css(word());
          $('swatch').style.background = colour;
          $('swatch').setAttribute('aria-label', 'Drawing colour ' + colour);
          break;
        }
        case Op.Address: Address.show(text()); break;
        case Op.Notice: $('notice').textContent = text(); break;
        case Op.BoardText:
          $('board').setAttribute('aria-label', text());
          $('board-cells').textContent = text();
          break;
        case Op.TypedFields: for (const field of typedFields) field.value = text(); break;
        case Op.TypedError: typedError(word(), text()); break;
        case Op.Play: TeachingView.play(int() !== 0, int() !== 0, int(), text()); break;
        case Op.StepRows: TeachingView.stepRows(reader); break;
        case Op.Tools: tools(int(), int() !== 0, int() !== 0); break;
        case Op.Progress: progress(int(), int(), text()); break;
        case Op.Announce: announce(text()); break;
        case Op.Comparison: $('compare-summary').textContent = text(); break;
        case Op.Score: $('score').textContent = text(); break;
        case Op.Save: TeachingView.save(text(), text(), text()); break;
        case Op.Embed: Sharing.embedding(int() !== 0, text(), text(), text()); break;
        case Op.SliderRange: { const c = int(); colourSliders[c].max = int(); break; }
        case Op.SliderPosition: { const c = int(); colourSliders[c].value = int(); break; }
        case Op.FieldText: {
          const c = int(), value = text();
          if (colourFields[c].value !== value) colourFields[c].value = value;
          break;
        }
        case Op.Square: ColourView.square(reader.pixels()); break;
        case Op.HueBar: ColourView.bar(reader.pixels()); break;
        case Op.HueMarker: ColourView.hueMarker(word(), int(), int(), int(), int(), int(), int()); break;
        case Op.SquareMarker: ColourView.squareMarker(word(), int(), int(), int()); break;
        case Op.Swatches:
          $('current').style.background = css(word());
          $('before').style.background = css(word());
          break;
        case Op.Palette: {
          const frame = word(), cells = [];
          for (let n = int(); n > 0; --n) cells.push([int(), int(), int(), int(), word()]);
          ColourView.palette(frame, cells);
          break;
        }
        case Op.PaletteCursor: ColourView.paletteCursor(int(), int() !== 0); break;
        case Op.Why: $('why').textContent = text(); break;
        case Op.ErrorChart: ErrorView.chart(reader); break;
        case Op.ErrorStep: ErrorView.step(int(), text()); break;
        case Op.Exercise: ExerciseView.exercise(int() !== 0, int(), text(), text(), text()); break;
        case Op.Marks: ExerciseView.show(reader); break;
        default: throw new Error('unknown operation ' + op);
      }
    }
    // The newest Parameters line stays in view, as lines are added.
    if (addNewLines()) $('parameters').scrollTop = $('parameters').scrollHeight;
    keepFocus(focused);
  }

  // The whole list's index of the first line the page shows.
  let firstLine = 0;

  return { queue, firstLine: () => firstLine };
})();
