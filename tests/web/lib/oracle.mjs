// What a figure must show after each step, from the trace tool (the same core, run
// natively without any window): status text, Parameters lines and lit cells.
import { execFileSync } from 'node:child_process';

// The algorithms' short names in list order, as the page's list holds them.
let names = [];
export const useAlgorithmNames = (list) => { names = list; };

// COLORREF 0x00BBGGRR to [r, g, b].
export const rgbOf = (colorref) => [colorref & 0xff, (colorref >> 8) & 0xff, (colorref >> 16) & 0xff];

export const nameOf = (algorithm) => names[algorithm];

// The trace tool's output for the figure of `algorithm` through `points` (board pixels with
// `--pixels` among the options, else cells), in `colour`.
export function traceOutput(trace, algorithm, points, options, colour = [238, 156, 48]) {
  const hex = colour.map((c) => c.toString(16).padStart(2, '0')).join('');
  return execFileSync(trace, [names[algorithm], ...options, ...points.map(String),
                              '--colour', '#' + hex], { encoding: 'utf8' });
}

export function oracle(trace, algorithm, from, to, colour = [238, 156, 48]) {
  return oracleOf(traceOutput(trace, algorithm, [...from, ...to], ['--pixels', '--json'], colour));
}

// The same for a figure typed in cells.
export function oracleOfCells(trace, algorithm, cells, colour = [238, 156, 48]) {
  return oracleOf(traceOutput(trace, algorithm, cells, ['--json'], colour));
}

// The states of the trace tool's JSON of a figure; a fill's start on its board.
export function oracleOf(json) {
  const run = JSON.parse(json);
  const states = [];
  let status = '', parameters = [];
  // "x,y" -> [r, g, b]
  const cells = new Map((run.board ?? []).map(([x, y, colour]) => [x + ',' + y, rgbOf(colour)]));
  for (const group of [run.init, ...run.steps]) {
    for (const [call, ...args] of group.calls) {
      if (call === 'SetStatusText') status = args[0];
      else if (call === 'ResetParameters') parameters = [];
      else if (call === 'AddParameter') parameters = [...parameters, args[0]];
      else if (call === 'PlotCell' && args[0] >= 0 && args[0] < 25 && args[1] >= 0 && args[1] < 25)
        cells.set(args[0] + ',' + args[1], rgbOf(args[2]));
    }
    states.push({ status, parameters, cells: new Map(cells) });
  }
  return states;  // states[n]: after n steps
}
