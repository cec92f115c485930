// Writes the reference for the Precession dialog's epochs: Polaris and two
// other stars precessed from J2000.0 to each standard epoch with the npm
// package astronomia (IAU 1976, precess.Precessor). It shares nothing with
// the program.
//   node tools/precession_ref/gen_epochs.mjs <astronomia package folder> <output .tsv>
import { pathToFileURL } from 'node:url';
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [pkg, out] = process.argv.slice(2);
if (!pkg || !out) {
  console.error('usage: gen_epochs.mjs <astronomia package folder> <output .tsv>');
  process.exit(2);
}
const load = (f) => import(pathToFileURL(path.join(pkg, f)).href);
const precess = (await load('src/precess.js')).default;
const coord = (await load('src/coord.js')).default;
const rad = Math.PI / 180;

// J2000.0 places (degrees).
const stars = [
  ['Polaris', 37.9545417, 89.2641111],
  ['Sirius', 101.2871550, -16.7161158],
  ['Vega', 279.2347347, 38.7836889],
];
// Epochs in tenths of a Julian day, as the dialog stores them.
const epochs = [24880700, 24424140, 24332824, 24150210, 23054480];
const rows = ['# Stars precessed from J2000.0 to the dialog\'s standard epochs with astronomia 4.2.0 precess.Precessor (IAU 1976); degrees.',
  'star\tepoch_x10\tra2000\tdec2000\tra\tdec'];
for (const [name, ra, dec] of stars) {
  for (const e of epochs) {
    const year = 2000 + (e / 10 - 2451545) / 365.25;
    const p = new precess.Precessor(2000, year).precess(new coord.Equatorial(ra * rad, dec * rad));
    let r = p.ra / rad;
    if (r < 0) r += 360;
    rows.push([name, e, ra, dec, r.toFixed(7), (p.dec / rad).toFixed(7)].join('\t'));
  }
}
writeFileSync(out, rows.join('\n') + '\n');
