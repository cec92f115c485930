// Writes tests/fixtures/planet_events.tsv: the times of the Moon's phases,
// of the outer planets' oppositions, of the greatest elongations of Mercury
// and Venus, and of a few close approaches, found by searching positions
// from the npm package astronomia alone (no event series): the Moon of
// Meeus chapter 47 with nutation, the apparent Sun and the planets of
// VSOP87B with light time. Times are Julian Ephemeris Days (TT).
//
//   node tools/events_ref/gen_events.mjs <astronomia package folder> <output .tsv>
import { pathToFileURL } from 'node:url';
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [pkg, out] = process.argv.slice(2);
if (!pkg || !out) {
  console.error('usage: gen_events.mjs <astronomia package folder> <output .tsv>');
  process.exit(2);
}
const load = (f) => import(pathToFileURL(path.join(pkg, f)).href);
const julian = (await load('src/julian.js')).default;
const solar = (await load('src/solar.js')).default;
const nutation = (await load('src/nutation.js')).default;
const moonposition = (await load('src/moonposition.js')).default;
const { Planet } = await load('src/planetposition.js');
const vsop = async (name) => new Planet((await load(`data/vsop87B${name}.js`)).default);
const earth = await vsop('earth');
const planets = { 1: await vsop('mercury'), 2: await vsop('venus'), 4: await vsop('mars'), 5: await vsop('jupiter'),
  6: await vsop('saturn'), 7: await vsop('uranus'), 8: await vsop('neptune') };

const TAU = 2 * Math.PI, R2D = 180 / Math.PI;
const wrap = (a) => { a %= TAU; if (a > Math.PI) a -= TAU; if (a <= -Math.PI) a += TAU; return a; };
const xyz = (p) => [p.range * Math.cos(p.lat) * Math.cos(p.lon), p.range * Math.cos(p.lat) * Math.sin(p.lon), p.range * Math.sin(p.lat)];

// Geocentric vector of a planet (J2000 ecliptic, AU) with light time.
function geo(p, jde) {
  const E = xyz(earth.position(jde));
  let tau = 0, D;
  for (let i = 0; i < 3; i++) {
    const P = xyz(planets[p].position(jde - tau));
    D = [P[0] - E[0], P[1] - E[1], P[2] - E[2]];
    tau = 0.0057755183 * Math.hypot(...D);
  }
  return D;
}
const sunGeo = (jde) => { const E = xyz(earth.position(jde - 0.0057755183 * Math.hypot(...xyz(earth.position(jde))))); return [-E[0], -E[1], -E[2]]; };
const lon = (v) => Math.atan2(v[1], v[0]);
const angle = (a, b) => Math.acos(Math.max(-1, Math.min(1, (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / Math.hypot(...a) / Math.hypot(...b))));

// The zero of f in [a, b] (f changes sign), by bisection to 0.1 s.
function zero(f, a, b) {
  let fa = f(a);
  while (b - a > 1e-6) { const m = (a + b) / 2, fm = f(m); if ((fm < 0) === (fa < 0)) { a = m; fa = fm; } else b = m; }
  return (a + b) / 2;
}
// The extremum of f near x (golden section over [x - h, x + h]); sign 1 for a maximum.
function extremum(f, x, h, sign) {
  let a = x - h, b = x + h; const g = (Math.sqrt(5) - 1) / 2;
  let c = b - g * (b - a), d = a + g * (b - a);
  while (b - a > 1e-6) { if (sign * f(c) > sign * f(d)) b = d; else a = c; c = b - g * (b - a); d = a + g * (b - a); }
  return (a + b) / 2;
}

const rows = ['# tools/events_ref/gen_events.mjs (astronomia 4.2.0): searched, not series; times JDE (TT)',
  'kind\tbody\tkey\tjde\tvalue'];

// Moon phases: apparent elongation in longitude 0, 90, 180, 270 degrees.
const moonLon = (jde) => moonposition.position(jde).lon + nutation.nutation(jde)[0];
const elong = (jde) => wrap(moonLon(jde) - solar.apparentVSOP87(earth, jde).lon);
for (const [first, count] of [[-256, 60], [1180, 60], [1328, 60]]) {  // tables of 1995, 2024, 2027
  for (let n = first; n < first + count; n++) {
    const p = ((n % 4) + 4) % 4, k = (n - p) / 4 + p / 4;
    const guess = 2451550.09766 + 29.530588861 * k;
    const f = (t) => wrap(elong(t) - p * Math.PI / 2);
    rows.push(['phase', 'Moon', n, zero(f, guess - 1.5, guess + 1.5).toFixed(6), p].join('\t'));
  }
}

// Oppositions 2024-2032: geocentric longitude of the planet 180 degrees from the Sun's.
for (const p of [4, 5, 6, 7, 8]) {
  const g = (t) => wrap(lon(geo(p, t)) - lon(sunGeo(t)) - Math.PI);
  const start = julian.CalendarGregorianToJD(2024, 1, 1), end = julian.CalendarGregorianToJD(2033, 1, 1);
  for (let t = start; t < end; t += 1) {
    const a = g(t), b = g(t + 1);
    if ((a < 0) !== (b < 0) && Math.abs(b - a) < 1) rows.push(['opposition', p, 0, zero(g, t, t + 1).toFixed(6), 0].join('\t'));
  }
}

// Greatest elongations 2024-2029: local maxima of the Sun-planet angle; 1 east (evening), -1 west.
for (const p of [1, 2]) {
  const e = (t) => angle(geo(p, t), sunGeo(t));
  const start = julian.CalendarGregorianToJD(2024, 1, 1), end = julian.CalendarGregorianToJD(2030, 1, 1);
  for (let t = start + 1; t < end; t += 1) {
    if (e(t) > e(t - 1) && e(t) >= e(t + 1)) {
      const x = extremum(e, t, 1, 1);
      const side = wrap(lon(geo(p, x)) - lon(sunGeo(x))) > 0 ? 1 : -1;
      rows.push(['elongation', p, side, x.toFixed(6), (e(x) * R2D).toFixed(4)].join('\t'));
    }
  }
}

// Close approaches: Mars nearest the Earth in 2027; Venus and Jupiter in June 2026;
// the Sun and the Moon at the eclipse of 2027 August 2 (geocentric).
{
  const t = extremum((x) => Math.hypot(...geo(4, x)), julian.CalendarGregorianToJD(2027, 2, 20), 20, -1);
  rows.push(['closest', 4, 0, t.toFixed(6), Math.hypot(...geo(4, t)).toFixed(6)].join('\t'));
  const sep = (x) => angle(geo(2, x), geo(5, x));
  const c = extremum(sep, julian.CalendarGregorianToJD(2026, 6, 9), 8, -1);
  rows.push(['conjunction', '2+5', 0, c.toFixed(6), (sep(c) * R2D).toFixed(4)].join('\t'));
  const moonVec = (x) => { const m = moonposition.position(x); return xyz({ lon: m.lon, lat: m.lat, range: m.range }); };
  const sunVec = (x) => { const s = solar.apparentVSOP87(earth, x); return xyz({ lon: s.lon - nutation.nutation(x)[0], lat: s.lat, range: s.range }); };
  const es = (x) => angle(moonVec(x), sunVec(x));
  const m = extremum(es, julian.CalendarGregorianToJD(2027, 8, 2.4), 1, -1);
  rows.push(['conjunction', '0+10', 0, m.toFixed(6), (es(m) * R2D).toFixed(4)].join('\t'));
}
writeFileSync(out, rows.join('\n') + '\n');
