// The way to the WebAssembly module, which runs the program's own window logic: each
// input is one call of its exports, after which the page applies, in order, the
// operations the module queued for it (see apply.js).
const Bridge = (() => {
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  let module = null;  // the instance's exports

  // Reads the queue word by word; texts are UTF-8, padded to whole words.
  function reader() {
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

  return {
    attach(exports) {
      module = exports;
      module._initialize();
    },
    ready: () => module !== null,
    // Calls the module, then applies what it queued; returns the call's result.
    run(name, ...args) {
      const result = module[name](...args);
      Apply.queue(reader());
      return result;
    },
    // Writes a text where the module reads its input and returns its length in bytes.
    hand(text) {
      const bytes = encoder.encode(text);
      const at = module.gw_input(bytes.length);
      new Uint8Array(module.memory.buffer, at, bytes.length).set(bytes);
      return bytes.length;
    },
  };
})();
const { run, hand } = Bridge;
