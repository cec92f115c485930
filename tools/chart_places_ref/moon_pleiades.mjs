// Lists instants at which the Moon, seen from a place on the Earth, covers
// stars of the Pleiades, with the stars it covers: the independent check of
// the Moon among the stars in the running program. Same model as
// gen_places.mjs (astronomia: full ELP/MPP02 Moon, IAU 1976 precession,
// IAU 1982 sidereal time, observer on a sphere, no nutation or aberration).
//
//   node tools/chart_places_ref/moon_pleiades.mjs <astronomia package folder> <lon deg E> <lat deg> <from year> <to year>
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const [pkg, lonArg, latArg, fromArg, toArg] = process.argv.slice(2);
if (!pkg || toArg === undefined) {
  console.error('usage: moon_pleiades.mjs <astronomia package folder> <lon deg E> <lat deg> <from year> <to year>');
  process.exit(2);
}
const load = (f) => import(pathToFileURL(path.join(pkg, f)).href);
const sidereal = (await load('src/sidereal.js')).default;
const nutation = (await load('src/nutation.js')).default;
const julian = (await load('src/julian.js')).default;
const precess = (await load('src/precess.js')).default;
const coord = (await load('src/coord.js')).default;
const elp = (await load('src/elp.js')).default;
const elpData = (await load('data/elpMppDeFull.js')).default;

const D2R = Math.PI / 180;
const AS2R = D2R / 3600;
const hms = (h, m, s) => (h + m / 60 + s / 3600) * 15;
const dms = (d, m, s) => d + m / 60 + s / 3600;
// The Pleiades' bright stars: ICRS J2000.0 places and proper motions (mas a
// year), as swe-basic-data's sefstars.txt gives them.
const stars = {
  Alcyone: [hms(3, 47, 29.07655), dms(24, 6, 18.4883), 19.34, -43.67],
  Atlas: [hms(3, 49, 9.74258), dms(24, 3, 12.3003), 17.7, -44.18],
  Electra: [hms(3, 44, 52.53688), dms(24, 6, 48.0112), 20.84, -46.06],
  Maia: [hms(3, 45, 49.60656), dms(24, 22, 3.8864), 20.95, -45.98],
  Merope: [hms(3, 46, 19.57384), dms(23, 56, 54.0812), 21.13, -43.65],
  Taygeta: [hms(3, 45, 12.49578), dms(24, 28, 2.2097), 21.24, -40.56],
  Pleione: [hms(3, 49, 11.21575), dms(24, 8, 12.159), 18.07, -47.2],
  Celaeno: [hms(3, 44, 48.21518), dms(24, 17, 22.0851), 20.38, -44.81],
  Asterope: [hms(3, 45, 54.4768), dms(24, 33, 16.235), 20.025, -45.949],
};
const lon = Number(lonArg) * D2R, phi = Number(latArg) * D2R;
const unit = (ra, dec) => [Math.cos(dec) * Math.cos(ra), Math.cos(dec) * Math.sin(ra), Math.sin(dec)];
const raDecOf = (v) => [Math.atan2(v[1], v[0]), Math.atan2(v[2], Math.hypot(v[0], v[1]))];
const sep = (a, b) => Math.acos(Math.min(1, (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / Math.hypot(...a) / Math.hypot(...b)));
const year = (jd) => 2000 + (jd - 2451545) / 365.25;

function moonOfDate(jd) {
  const jde = jd + 69 / 86400;
  const m = elp.position(elpData, jde);
  const e = nutation.meanObliquity(jde);
  const x = m.range * Math.cos(m.lat) * Math.cos(m.lon), y = m.range * Math.cos(m.lat) * Math.sin(m.lon), z = m.range * Math.sin(m.lat);
  const g = [x, y * Math.cos(e) - z * Math.sin(e), y * Math.sin(e) + z * Math.cos(e)];
  const lst = (sidereal.mean(jd) / 86400) * 2 * Math.PI + lon;
  const o = [Math.cos(phi) * Math.cos(lst), Math.cos(phi) * Math.sin(lst), Math.sin(phi)].map((k) => k * 6378.14);
  const v = [g[0] - o[0], g[1] - o[1], g[2] - o[2]];
  const [ra, dec] = raDecOf(v);
  const alt = Math.asin(Math.sin(phi) * Math.sin(dec) + Math.cos(phi) * Math.cos(dec) * Math.cos(lst - ra));
  return { v, radius: Math.asin(1737.4 / Math.hypot(...v)), alt };
}
function starOfDate(s, jd) {
  const t = (jd - 2451545) / 365.25, ra = s[0] * D2R, dec = s[1] * D2R;
  const u = unit(ra + (s[2] * 1e-3 * AS2R * t) / Math.cos(dec), dec + s[3] * 1e-3 * AS2R * t);
  const [r, d] = raDecOf(u);
  const p = new precess.Precessor(2000, year(jd)).precess(new coord.Equatorial(r, d));
  return unit(p.ra, p.dec);
}
function toJ2000(v, jd) {
  const [r, d] = raDecOf(v);
  const p = new precess.Precessor(year(jd), 2000).precess(new coord.Equatorial(r, d));
  return [((p.ra / D2R) % 360 + 360) % 360, p.dec / D2R];
}
const covered = (jd) => {
  const m = moonOfDate(jd);
  return { m, names: Object.keys(stars).filter((n) => sep(m.v, starOfDate(stars[n], jd)) < m.radius) };
};

const start = julian.CalendarGregorianToJD(Number(fromArg), 1, 1), end = julian.CalendarGregorianToJD(Number(toArg) + 1, 1, 1);
const alcyone = stars.Alcyone;
for (let jd = start; jd < end; jd += 1 / 24) {
  const m = moonOfDate(jd);
  if (sep(m.v, starOfDate(alcyone, jd)) > 1.2 * D2R) continue;
  // Minute by minute through the passage: the instant covering the most stars.
  let best = null;
  for (let t = jd - 2 / 24; t < jd + 2 / 24; t += 1 / 1440) {
    const c = covered(t);
    if (!best || c.names.length > best.names.length) best = { t, ...c };
  }
  jd += 1;  // one passage a month
  if (best.names.length === 0) continue;
  const c = julian.JDToCalendar(best.t);
  const day = Math.floor(c.day), secs = Math.round((c.day - day) * 86400);
  const hh = Math.floor(secs / 3600), mm = Math.floor((secs % 3600) / 60), ss = secs % 60;
  const [ra, dec] = toJ2000(best.m.v, best.t);
  console.log(`${c.year}-${String(c.month).padStart(2, '0')}-${String(day).padStart(2, '0')} ` +
    `${String(hh).padStart(2, '0')}:${String(mm).padStart(2, '0')}:${String(ss).padStart(2, '0')} UT ` +
    `JD ${best.t.toFixed(5)}  Moon altitude ${(best.m.alt / D2R).toFixed(1)} deg, centre J2000 RA ${(ra / 15).toFixed(5)} h ` +
    `Dec ${dec.toFixed(4)} deg, radius ${(best.m.radius / D2R * 60).toFixed(2)}'  covers: ${best.names.join(', ')}`);
}
