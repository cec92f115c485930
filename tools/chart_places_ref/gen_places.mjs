// Writes tests/fixtures/chart_places.tsv: where the chart must put bright stars,
// the Sun, the Moon, Mars and Jupiter (right ascension and declination of the
// chart epoch, altitude and azimuth) for several sites and instants, computed
// from the npm package astronomia alone, in the program's documented model:
// IAU 1976 precession, IAU 1982 mean sidereal time, proper motion from the
// stars' published J2000.0 places, light time, no nutation, aberration or
// refraction; the observer on a sphere of the Earth's equatorial radius; the
// Sun seen as from where the Earth was one light time ago; Delta-T from the
// package up to 2010 and held at 80 s after it.
//
//   node tools/chart_places_ref/gen_places.mjs <astronomia package folder> <output .tsv>
import { pathToFileURL } from 'node:url';
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [pkg, out] = process.argv.slice(2);
if (!pkg || !out) {
  console.error('usage: gen_places.mjs <astronomia package folder> <output .tsv>');
  process.exit(2);
}
const load = (f) => import(pathToFileURL(path.join(pkg, f)).href);
const sidereal = (await load('src/sidereal.js')).default;
const nutation = (await load('src/nutation.js')).default;
const deltat = (await load('src/deltat.js')).default;
const julian = (await load('src/julian.js')).default;
const precess = (await load('src/precess.js')).default;
const base = (await load('src/base.js')).default;
const coord = (await load('src/coord.js')).default;
const elp = (await load('src/elp.js')).default;
const { Planet } = await load('src/planetposition.js');
const elpData = (await load('data/elpMppDeFull.js')).default;
const vsop = async (name) => new Planet((await load(`data/vsop87D${name}.js`)).default);
const earth = await vsop('earth');
const planets = { Mars: await vsop('mars'), Jupiter: await vsop('jupiter') };

const D2R = Math.PI / 180;
const AS2R = D2R / 3600;
const AU_KM = 149597870.0;
const EARTH_RADIUS_KM = 6378.14;
const LIGHT_DAYS_PER_AU = 0.005775518330577741;

// Stars: published ICRS places at J2000.0 and proper motions (mas a year, the
// right ascension's as a great-circle rate), as swe-basic-data's sefstars.txt
// gives them from the Hipparcos new reduction.
const hms = (h, m, s) => (h + m / 60 + s / 3600) * 15;
const dms = (sign, d, m, s) => sign * (d + m / 60 + s / 3600);
const stars = {
  Sirius: { hip: 32349, ra: hms(6, 45, 8.91728), dec: dms(-1, 16, 42, 58.0171), pmRa: -546.01, pmDec: -1223.07 },
  Canopus: { hip: 30438, ra: hms(6, 23, 57.10988), dec: dms(-1, 52, 41, 44.381), pmRa: 19.93, pmDec: 23.24 },
  Arcturus: { hip: 69673, ra: hms(14, 15, 39.67207), dec: dms(1, 19, 10, 56.673), pmRa: -1093.39, pmDec: -2000.06 },
  Vega: { hip: 91262, ra: hms(18, 36, 56.33635), dec: dms(1, 38, 47, 1.2802), pmRa: 200.94, pmDec: 286.23 },
  Capella: { hip: 24608, ra: hms(5, 16, 41.35871), dec: dms(1, 45, 59, 52.7693), pmRa: 75.25, pmDec: -426.89 },
  Altair: { hip: 97649, ra: hms(19, 50, 46.99855), dec: dms(1, 8, 52, 5.9563), pmRa: 536.23, pmDec: 385.29 },
};

// Sites: longitude east and latitude in microdegrees.
const sites = {
  SanFrancisco: { lon: -122419400, lat: 37774900 },
  Sydney: { lon: 151209300, lat: -33868800 },
  Tromso: { lon: 18955300, lat: 69649200 },
};
// Instants (UT): one before 1950, one today, one after 2050.
const instants = [
  [1900, 3, 15, 4, 0],
  [2025, 12, 16, 6, 30],
  [2100, 7, 4, 20, 0],
];

const unit = (ra, dec) => [Math.cos(dec) * Math.cos(ra), Math.cos(dec) * Math.sin(ra), Math.sin(dec)];
const raDecOf = (v) => {
  let ra = Math.atan2(v[1], v[0]);
  if (ra < 0) ra += 2 * Math.PI;
  return [ra, Math.atan2(v[2], Math.hypot(v[0], v[1]))];
};
const sub = (a, b) => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
const len = (a) => Math.hypot(a[0], a[1], a[2]);
const julianYear = (jd) => 2000 + (jd - 2451545) / 365.25;

// Precession of a direction between two Julian years (IAU 1976, the package's).
function precessVector(v, fromYear, toYear) {
  const [ra, dec] = raDecOf(v);
  const p = new precess.Precessor(fromYear, toYear).precess(new coord.Equatorial(ra, dec));
  return unit(p.ra, p.dec);
}

function deltaTSeconds(jd) {
  const c = julian.JDToCalendar(jd);
  const year = c.year + (c.month - 0.5) / 12;
  return year > 2010 ? 80 : deltat.deltaT(year);
}

// Heliocentric ecliptic-of-date vector (AU) of a VSOP87D planet at a TT date.
function helio(planet, jde) {
  const p = planet.position(jde);
  return [p.range * Math.cos(p.lat) * Math.cos(p.lon), p.range * Math.cos(p.lat) * Math.sin(p.lon), p.range * Math.sin(p.lat)];
}
// Ecliptic of date to the equator of date by the mean obliquity.
function toEquator(v, jde) {
  const e = nutation.meanObliquity(jde);
  return [v[0], v[1] * Math.cos(e) - v[2] * Math.sin(e), v[1] * Math.sin(e) + v[2] * Math.cos(e)];
}

function placesAt(site, jd) {
  const jde = jd + deltaTSeconds(jd) / 86400;
  const year = julianYear(jd);
  const lst = (sidereal.mean(jd) / 86400) * 2 * Math.PI + site.lon * 1e-6 * D2R;
  const phi = site.lat * 1e-6 * D2R;
  // The observer on the sphere, equator of date, AU.
  const topo = [Math.cos(phi) * Math.cos(lst), Math.cos(phi) * Math.sin(lst), Math.sin(phi)].map(
    (x) => (x * EARTH_RADIUS_KM) / AU_KM);
  const earthNow = toEquator(helio(earth, jde), jde);
  const observer = [earthNow[0] + topo[0], earthNow[1] + topo[1], earthNow[2] + topo[2]];
  const ofDate = {};
  for (const [name, s] of Object.entries(stars)) {
    // Along the great circles east and north of the J2000.0 place.
    const years = (jd - 2451545) / 365.25;
    const ra = s.ra * D2R, dec = s.dec * D2R;
    const e = [-Math.sin(ra), Math.cos(ra), 0];
    const n = [-Math.sin(dec) * Math.cos(ra), -Math.sin(dec) * Math.sin(ra), Math.cos(dec)];
    const u = unit(ra, dec);
    const a = s.pmRa * 1e-3 * AS2R * years, b = s.pmDec * 1e-3 * AS2R * years;
    const v = [0, 1, 2].map((k) => u[k] + a * e[k] + b * n[k]);
    ofDate[name] = { j2000: v.map((x) => x / len(v)) };
    ofDate[name].date = precessVector(ofDate[name].j2000, 2000, year);
  }
  // The Sun: the Earth one light time ago, seen from the observer now.
  const earthThen = toEquator(helio(earth, jde - len(earthNow) * LIGHT_DAYS_PER_AU), jde);
  ofDate.Sun = { date: sub([-earthThen[0], -earthThen[1], -earthThen[2]], topo) };
  for (const [name, planet] of Object.entries(planets)) {
    let tau = 0, v;
    for (let i = 0; i < 4; ++i) {
      v = sub(toEquator(helio(planet, jde - tau), jde), observer);
      tau = len(v) * LIGHT_DAYS_PER_AU;
    }
    ofDate[name] = { date: v };
  }
  // The Moon, geometric, from the full ELP/MPP02 series (ecliptic of date, km).
  const m = elp.position(elpData, jde);
  const moonGeo = toEquator([m.range * Math.cos(m.lat) * Math.cos(m.lon), m.range * Math.cos(m.lat) * Math.sin(m.lon),
    m.range * Math.sin(m.lat)], jde).map((x) => x / AU_KM);
  ofDate.Moon = { date: sub(moonGeo, topo) };

  const rows = [];
  for (const [name, p] of Object.entries(ofDate)) {
    const d = p.date.map((x) => x / len(p.date));
    // Altitude, and azimuth from the north through the east.
    const [ra, dec] = raDecOf(d);
    const h = lst - ra;
    const alt = Math.asin(Math.sin(phi) * Math.sin(dec) + Math.cos(phi) * Math.cos(dec) * Math.cos(h));
    let az = Math.atan2(-Math.cos(dec) * Math.sin(h), Math.sin(dec) * Math.cos(phi) - Math.cos(dec) * Math.sin(phi) * Math.cos(h));
    if (az < 0) az += 2 * Math.PI;
    // Right ascension and declination at the chart epoch J2000.0 and at the date.
    const [ra2000, dec2000] = raDecOf(precessVector(d, year, 2000));
    rows.push({ name, hip: stars[name] ? stars[name].hip : 0, ra2000, dec2000, raDate: ra, decDate: dec, alt, az });
  }
  return rows;
}

const deg = (r) => (r / D2R).toFixed(8);
const lines = [
  '# Places on the chart: right ascension and declination at the chart epoch J2000.0 and at the',
  '# date (automatic precession), altitude, azimuth from the north through the east; degrees.',
  '# Generated by tools/chart_places_ref/gen_places.mjs with the npm package astronomia 4.2.0:',
  '# IAU 1976 precession (precess.Precessor), IAU 1982 mean sidereal time (sidereal.mean), VSOP87D',
  '# planets and Earth with light time from the observer, the Sun from the Earth one light time',
  '# ago, the Moon from the full ELP/MPP02 series (geometric), mean obliquity of date, observer on a',
  '# sphere of 6378.14 km, no nutation, aberration or refraction; stars from their published ICRS',
  '# J2000.0 places moved along their proper motions; Delta-T from the package to 2010, 80 s after.',
  'site\tlon_micro\tlat_micro\tjday\tjtime\tbody\thip\tra_j2000\tdec_j2000\tra_date\tdec_date\talt\taz',
];
for (const [y, mo, d, h, mi] of instants) {
  const jd = julian.CalendarGregorianToJD(y, mo, d + (h + mi / 60) / 24);
  const jday = Math.floor(jd);
  const jtime = Math.round((jd - jday) * 86400);
  const jdExact = jday + jtime / 86400;
  for (const [siteName, site] of Object.entries(sites)) {
    for (const r of placesAt(site, jdExact)) {
      lines.push([siteName, site.lon, site.lat, jday, jtime, r.name, r.hip, deg(r.ra2000), deg(r.dec2000),
        deg(r.raDate), deg(r.decDate), deg(r.alt), deg(r.az)].join('\t'));
    }
  }
}
writeFileSync(out, lines.join('\n') + '\n');
console.log(`wrote ${lines.length - 9} places to ${out}`);
