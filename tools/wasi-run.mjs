// Runs a WebAssembly command module (wasm32-wasi, preview1) under node's WASI and returns
// its exit code. Standard input, output and error are the module's own, as the shell gave
// them (a closed one stays closed to it); the working directory is its only directory, so
// relative paths name files there. A write past the file-size limit fails (EFBIG) instead
// of ending node. CMake uses it as the emulator of the wasm32-wasi build, so CTest runs the
// tools through it.
//
// Usage: node --no-warnings tools/wasi-run.mjs module.wasm [arguments...]
import fs from 'node:fs';
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [modulePath, ...args] = process.argv.slice(2);
if (!modulePath) {
  process.stderr.write('usage: node --no-warnings wasi-run.mjs module.wasm [arguments...]\n');
  process.exit(64);
}

// Node puts /dev/null, open for reading and writing, where it finds a standard stream
// closed when it starts, so the module's writes would vanish and succeed. A descriptor
// open for reading only makes them fail as they would have (EBADF). (A stream the shell
// itself opened that way, 1<>/dev/null, is taken for closed too.)
function asTheShellGaveIt(fd) {
  if (process.platform !== 'linux') return fd;
  const flags = fs.readFileSync(`/proc/self/fdinfo/${fd}`, 'utf8').match(/^flags:\s+(\d+)/m);
  const O_ACCMODE = 3, O_RDWR = 2;
  const closed = fs.fstatSync(fd).rdev === fs.statSync('/dev/null').rdev &&
                 (parseInt(flags[1], 8) & O_ACCMODE) === O_RDWR;
  return closed ? fs.openSync('/dev/null', 'r') : fd;
}

process.on('SIGXFSZ', () => {});

const wasi = new WASI({
  version: 'preview1',
  args: [modulePath, ...args],
  env: {},
  stdin: asTheShellGaveIt(0),
  stdout: asTheShellGaveIt(1),
  stderr: asTheShellGaveIt(2),
  // wasi-libc resolves a relative path against the preopened directory named ".".
  preopens: { '.': process.cwd() },
});

// The module's exit (wasi-libc calls it unless main returns 0) ends node through
// process.exit, which stops V8's worker threads before the C library's exit handlers
// run. Node 20's own proc_exit crashes with SIGSEGV now and then either way: with
// returnOnExit: false it calls exit() at once, whose handlers tear V8 down under a
// worker thread still optimising the module's functions; with returnOnExit: true it
// unwinds to wasi.start() with an exception, and after a run with many garbage
// collections V8 has discarded the bytecode of that still running start(), so the
// unwinder reads freed memory.
const imports = wasi.getImportObject();
imports.wasi_snapshot_preview1.proc_exit = (code) => process.exit(code);

try {
  const module = await WebAssembly.compile(await readFile(modulePath));
  const instance = await WebAssembly.instantiate(module, imports);
  process.exitCode = wasi.start(instance);
} catch (error) {
  // A trap (abort, out of bounds) or a module that cannot be loaded.
  process.stderr.write(`wasi-run: ${modulePath}: ${error.message}\n`);
  process.exitCode = 70;
}
