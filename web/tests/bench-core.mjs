// The largest classic fleet-save report (home 0:0:0, one heavy fighter,
// drives at level 0, a tolerance that accepts every pair of difference and
// speed setting: about 5200 lines) computed by the web module (core.plan:
// records, lines and text from one run) and by the native kestrovia-cli
// (--json, the same work), each the median of N runs; the native time less
// the start of its process (the median of `kestrovia-cli --help`).
//   node bench-core.mjs build-web/node/kestrovia-core-node.js build/kestrovia-cli [N]
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { performance } from 'node:perf_hooks';

const [modulePath, cli, runsText] = process.argv.slice(2);
if (!modulePath || !cli) {
  console.error('usage: node bench-core.mjs MODULE.js KESTROVIA-CLI [runs]');
  process.exit(2);
}
const runs = Number(runsText ?? 21);
process.env.TZ = 'UTC';

const args = ['fleetsave', '--home', '0:0:0', '--ships', 'hf=1', '--drives', '0,0,0',
  '--return', '2026-12-15T20:00:00', '--tolerance', '1000000', '--now', '2026-12-15T18:00:00'];

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
function timed(f) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = performance.now();
    f();
    times.push(performance.now() - start);
  }
  return median(times);
}

const require = createRequire(import.meta.url);
const core = await require(resolve(modulePath))();
const first = JSON.parse(core.plan(JSON.stringify(args), '{}'));
if (!first.ok) throw new Error(first.message);
const lines = first.report.length;
const records = first.json.count;

const wasm = timed(() => core.plan(JSON.stringify(args), '{}'));
const run = (list) => {
  const r = spawnSync(cli, list, { encoding: 'utf8', maxBuffer: 1 << 26 });
  if (r.status !== 0) throw new Error(r.stderr);
  return r;
};
const nativeWhole = timed(() => run([...args, '--json']));
const start = timed(() => run(['--help']));
const native = nativeWhole - start;

console.log(`largest classic fleet-save report: ${lines} report lines, ${records} records, median of ${runs} runs`);
console.log(`wasm core.plan:        ${wasm.toFixed(1)} ms`);
console.log(`native kestrovia-cli:  ${native.toFixed(1)} ms (${nativeWhole.toFixed(1)} ms less ${start.toFixed(1)} ms of process start)`);
console.log(`ratio wasm / native:   ${(wasm / native).toFixed(2)}`);
