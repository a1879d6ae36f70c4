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

  function typedError(refused, problem) {
    typedFields.forEach((field, i) =>
      field.setAttribute('aria-invalid', String(!!(refused & (1 << i)))));
    $('typed-error').textContent = problem;
  }

  function queue(reader) {
    const { more, word, int, text } = reader;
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
        case Op.Swatch: $('swatch').style.background = css(word()); break;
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
        case Op.Comparison: $('compare-summary').textContent = text(); break;
        case Op.Score: $('score').textContent = text(); break;
        case Op.Save: TeachingView.save(text(), text(), text()); break;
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
        default: throw new Error('unknown operation ' + op);
      }
    }
    // The newest Parameters line stays in view, as lines are added.
    if (addNewLines()) $('parameters').scrollTop = $('parameters').scrollHeight;
  }

  return { queue };
})();
