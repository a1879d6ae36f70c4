// The page's parts by their ids, a colour as CSS writes it, the words the page shares
// with the module (written into the page by its build, from web/session/Vocabulary.h),
// and a list cut back to its first children.
const $ = (id) => document.getElementById(id);
const css = (rgb) => '#' + rgb.toString(16).padStart(6, '0');
const { Op, Scene, BoardKey, SaveKind, PaletteKey, LabelCharacters } = Vocabulary;

// Whether an event's target is a control, which takes its own pointer input.
const isControl = (target) => target instanceof Element &&
                              target.closest('button, select, input, output, option') !== null;

// The first `kept` children stay, the rest go, in one change however many there are.
function keepChildren(element, kept) {
  if (kept === 0) {
    element.replaceChildren();
  } else if (element.children.length > kept) {
    const range = document.createRange();
    range.setStartAfter(element.children[kept - 1]);
    range.setEndAfter(element.lastChild);
    range.deleteContents();
  }
}

// The fields of a typed figure, and the colour dialog's fields and sliders, channel by
// channel.
const typedFields = ['from-x', 'from-y', 'to-x', 'to-y', 'vertices'].map((id) => $(id));
const channels = ['r', 'g', 'b', 'h', 's', 'v'];
const colourFields = channels.map((c) => $(c));
const colourSliders = channels.map((c) => $(c + '-slider'));
