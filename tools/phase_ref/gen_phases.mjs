// Writes tests/fixtures/planet_phases.tsv: the phase angle, illuminated
// fraction and visual magnitude of Venus and Mars, and the phase angle and
// illuminated fraction of the Moon, at a few dates, from the npm package
// astronomia alone: VSOP87B heliocentric positions of the planet and the
// Earth with light time, the Moon of Meeus chapter 47, and the magnitude
// formulas the Astronomical Almanac adopted in 1984.
//
//   node tools/phase_ref/gen_phases.mjs <astronomia package folder> <output .tsv>
import { pathToFileURL } from 'node:url';
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [pkg, out] = process.argv.slice(2);
if (!pkg || !out) {
  console.error('usage: gen_phases.mjs <astronomia package folder> <output .tsv>');
  process.exit(2);
}
const load = (f) => import(pathToFileURL(path.join(pkg, f)).href);
const julian = (await load('src/julian.js')).default;
const deltat = (await load('src/deltat.js')).default;
const illum = (await load('src/illum.js')).default;
const solar = (await load('src/solar.js')).default;
const moonposition = (await load('src/moonposition.js')).default;
const moonillum = (await load('src/moonillum.js')).default;
const { Planet } = await load('src/planetposition.js');
const earth = new Planet((await load('data/vsop87Bearth.js')).default);
const planets = {
  Venus: new Planet((await load('data/vsop87Bvenus.js')).default),
  Mars: new Planet((await load('data/vsop87Bmars.js')).default),
};
const mag = { Venus: illum.venus84, Mars: illum.mars84 };

const xyz = (p) => [p.range * Math.cos(p.lat) * Math.cos(p.lon), p.range * Math.cos(p.lat) * Math.sin(p.lon), p.range * Math.sin(p.lat)];
const len = (v) => Math.hypot(v[0], v[1], v[2]);
const R2D = 180 / Math.PI;

const rows = ['# tools/phase_ref/gen_phases.mjs (astronomia 4.2.0); 0h UT; no magnitude for the Moon', 'body\tyear\tmonth\tday\tphase_deg\tfraction\tmagnitude'];
const planetDates = { Venus: [[2020, 5, 1], [2025, 1, 10]], Mars: [[2025, 1, 16], [2026, 9, 1]] };
for (const [name, dates] of Object.entries(planetDates)) {
  for (const [y, m, d] of dates) {
    const jd = julian.CalendarGregorianToJD(y, m, d);
    const jde = jd + deltat.deltaT(y + (m - 0.5) / 12) / 86400;
    const E = xyz(earth.position(jde));
    let tau = 0, P, D;
    for (let k = 0; k < 4; k++) {
      P = xyz(planets[name].position(jde - tau));
      D = [P[0] - E[0], P[1] - E[1], P[2] - E[2]];
      tau = 0.0057755183 * len(D);
    }
    const r = len(P), delta = len(D), R = len(E);
    const i = illum.phaseAngle(r, delta, R);
    rows.push([name, y, m, d, (i * R2D).toFixed(3), illum.fraction(r, delta, R).toFixed(4), mag[name](r, delta, i).toFixed(3)].join('\t'));
  }
}
for (const [y, m, d] of [[2025, 9, 29], [2026, 2, 10]]) {
  const jd = julian.CalendarGregorianToJD(y, m, d);
  const jde = jd + deltat.deltaT(y + (m - 0.5) / 12) / 86400;
  const moon = moonposition.position(jde);
  const sun = solar.trueVSOP87(earth, jde);
  const i = moonillum.phaseAngleEcliptic({ lon: moon.lon, lat: moon.lat, range: moon.range }, { lon: sun.lon, range: sun.range * 149597870 });
  rows.push(['Moon', y, m, d, (i * R2D).toFixed(3), ((1 + Math.cos(i)) / 2).toFixed(4), '-'].join('\t'));
}
writeFileSync(out, rows.join('\n') + '\n');
