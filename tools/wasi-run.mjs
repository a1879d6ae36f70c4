// Runs a WebAssembly command module (wasm32-wasi, preview1) under node's WASI and returns
// its exit code. Standard input, output and error are the module's own, untouched; the
// working directory is its only directory, so relative paths name files there. CMake uses
// it as the emulator of the wasm32-wasi build, so CTest runs the tools through it.
//
// Usage: node --no-warnings tools/wasi-run.mjs module.wasm [arguments...]
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [modulePath, ...args] = process.argv.slice(2);
if (!modulePath) {
  process.stderr.write('usage: node --no-warnings wasi-run.mjs module.wasm [arguments...]\n');
  process.exit(64);
}

const wasi = new WASI({
  version: 'preview1',
  args: [modulePath, ...args],
  env: {},
  // wasi-libc resolves a relative path against the preopened directory named ".".
  preopens: { '.': process.cwd() },
  // The module's exit ends node with its code at once. Returning from start() instead
  // unwinds the module's frames with an exception, and node 20 then crashes now and then
  // (SIGSEGV) after a long run.
  returnOnExit: false,
});

try {
  const module = await WebAssembly.compile(await readFile(modulePath));
  const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
  process.exitCode = wasi.start(instance);
} catch (error) {
  // A trap (abort, out of bounds) or a module that cannot be loaded.
  process.stderr.write(`wasi-run: ${modulePath}: ${error.message}\n`);
  process.exitCode = 70;
}
