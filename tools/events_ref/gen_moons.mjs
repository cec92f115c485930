// Writes tests/fixtures/planet_moons.tsv: the east-west offsets of Jupiter's
// four large moons (Meeus chapter 44) and of Tethys, Dione, Rhea and Titan
// (chapter 46) from their planet, in arcminutes (east positive), from the npm
// package astronomia alone; the planet's distance from VSOP87B with light time.
//
//   node tools/events_ref/gen_moons.mjs <astronomia package folder> <output .tsv>
import { writeFileSync } from 'node:fs';
import { astronomia, commandLine } from './reference.mjs';

const [pkg, out] = commandLine('gen_moons.mjs');
const { load, earth, planets, geo } = await astronomia(pkg, { 5: 'jupiter', 6: 'saturn' });
const deltat = (await load('src/deltat.js')).default;
const jupitermoons = (await load('src/jupitermoons.js')).default;
const saturnmoons = (await load('src/saturnmoons.js')).default;
const distance = (p, jde) => Math.hypot(...geo(p, jde));
const ARCMIN = 180 / Math.PI * 60;
const radiusKm = { 5: 71492, 6: 60268 };
// Moon-table indices of the program: Io 4 .. Callisto 7; Tethys 22 .. Titan 25.
const rows = ['# tools/events_ref/gen_moons.mjs (astronomia 4.2.0); jd is UT; offset arcminutes, east positive',
  'planet\tmoon\tjd\toffset'];
for (const jd of [2461485.41667, 2461487.5, 2461490.25]) {  // 2027 March 20 22h, 23 0h, 25 18h UT
  const jde = jd + deltat.deltaT(2027.2) / 86400;
  jupitermoons.positions(jde).forEach((m, i) => {
    rows.push([5, 4 + i, jd, (-m.x * radiusKm[5] / (distance(5, jde) * 149597870.7) * ARCMIN).toFixed(4)].join('\t'));
  });
  const s = saturnmoons.positions(jde, earth, planets[6]);
  [2, 3, 4, 5].forEach((k, i) => {
    rows.push([6, 22 + i, jd, (-s[k].x * radiusKm[6] / (distance(6, jde) * 149597870.7) * ARCMIN).toFixed(4)].join('\t'));
  });
}
writeFileSync(out, rows.join('\n') + '\n');
