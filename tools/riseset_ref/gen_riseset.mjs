// Writes tests/fixtures/riseset.tsv: rise, transit and set times of stars,
// the Sun and the Moon on a local calendar day, found by a method of their
// own: the altitude is sampled every minute across the local day and each
// crossing of the standard altitude (or of the meridian) is bisected to a
// hundredth of a second. Positions and sidereal time come from the npm
// package astronomia; nothing of the program is used.
//
//   node tools/riseset_ref/gen_riseset.mjs <astronomia package folder> <output .tsv>
//
// The program's rules that the reference keeps: the standard depression is
// 50 arcminutes for the Sun and the Moon and 34 arcminutes for stars; the
// Sun and the Moon are seen from the observer on the Earth's surface
// (topocentric), without nutation or aberration, the Sun one light time
// ago; of two events on one local day the earlier one is given; an event
// that does not happen on the day is -1.
import { pathToFileURL } from 'node:url';
import { writeFileSync } from 'node:fs';
import path from 'node:path';

const [pkg, out] = process.argv.slice(2);
if (!pkg || !out) {
  console.error('usage: gen_riseset.mjs <astronomia package folder> <output .tsv>');
  process.exit(2);
}
const load = (f) => import(pathToFileURL(path.join(pkg, f)).href);
const sidereal = (await load('src/sidereal.js')).default;
const solar = (await load('src/solar.js')).default;
const moonposition = (await load('src/moonposition.js')).default;
const nutation = (await load('src/nutation.js')).default;
const deltat = (await load('src/deltat.js')).default;
const julian = (await load('src/julian.js')).default;
const { Planet } = await load('src/planetposition.js');
const { Ellipsoid } = await load('src/globe.js');
const earthData = (await load('data/vsop87Bearth.js')).default;
const earth = new Planet(earthData);
const earth76 = new Ellipsoid(6378.14, 1 / 298.257);

const D2R = Math.PI / 180;
const AU_KM = 149597870.7;

// Sites: longitude east positive and latitude in whole microdegrees, zone in
// minutes east of Greenwich (no daylight saving).
const sites = {
  SanFrancisco: { lon: -122419400, lat: 37774900, zone: -480 },
  London: { lon: -127800, lat: 51507400, zone: 0 },
  Sydney: { lon: 151209300, lat: -33868800, zone: 600 },
  Tromso: { lon: 18955300, lat: 69649200, zone: 60 },
};
// Stars: right ascension and declination of the chart's equinox, microdegrees.
const stars = {
  Sirius: [101287155, -16716116],
  Vega: [279234735, 38783689],
  Canopus: [95987958, -52695661],
  Polaris: [37954561, 89264109],
  Arcturus: [213915300, 19182409],
  Antares: [247351915, -26432003],
};

function jdOfLocal(y, m, d, seconds, zone) {
  return julian.CalendarGregorianToJD(y, m, d) + (seconds - zone * 60) / 86400;
}
function lstRad(jd, lonMicro) {
  return (sidereal.mean(jd) / 86400) * 2 * Math.PI + lonMicro * 1e-6 * D2R;
}
function jde(jd) {
  const cal = julian.JDToCalendar(jd);
  return jd + deltat.deltaT(cal.year + (cal.month - 0.5) / 12) / 86400;
}

// Geocentric equatorial vector of date (km) of the Sun or the Moon.
function geocentric(body, jd) {
  const t = jde(jd);
  const eps = nutation.meanObliquity(t);
  let lon, lat, r;
  if (body === 'Sun') {
    let s = solar.trueVSOP87(earth, t);
    s = solar.trueVSOP87(earth, t - s.range * 0.005775518330577741);
    [lon, lat, r] = [s.lon, s.lat, s.range * AU_KM];
  } else {
    const m = moonposition.position(t);
    [lon, lat, r] = [m.lon, m.lat, m.range];
  }
  const x = Math.cos(lat) * Math.cos(lon), y = Math.cos(lat) * Math.sin(lon), z = Math.sin(lat);
  return [r * x, r * (y * Math.cos(eps) - z * Math.sin(eps)), r * (y * Math.sin(eps) + z * Math.cos(eps))];
}

function raDec(body, jd, site) {
  if (stars[body]) return [stars[body][0] * 1e-6 * D2R, stars[body][1] * 1e-6 * D2R];
  const g = geocentric(body, jd);
  const th = lstRad(jd, site.lon);
  const [rs, rc] = earth76.parallaxConstants(site.lat * 1e-6 * D2R, 0);
  const o = [6378.14 * rc * Math.cos(th), 6378.14 * rc * Math.sin(th), 6378.14 * rs];
  const v = [g[0] - o[0], g[1] - o[1], g[2] - o[2]];
  return [Math.atan2(v[1], v[0]), Math.atan2(v[2], Math.hypot(v[0], v[1]))];
}

// 34 arcminutes of refraction; with 16 arcminutes of the upper limb, 50.
function depression(body) { return stars[body] ? 34 / 60 : 50 / 60; }

// Altitude above the standard altitude, and the hour angle in (-pi, pi].
function state(body, jd, site) {
  const [ra, dec] = raDec(body, jd, site);
  const phi = site.lat * 1e-6 * D2R;
  let h = lstRad(jd, site.lon) - ra;
  h = Math.atan2(Math.sin(h), Math.cos(h));
  const alt = Math.asin(Math.sin(phi) * Math.sin(dec) + Math.cos(phi) * Math.cos(dec) * Math.cos(h));
  return { alt: alt / D2R + depression(body), ha: h };
}

function bisect(f, a, b) {
  let fa = f(a);
  for (let i = 0; i < 60 && (b - a) * 86400 > 0.001; ++i) {
    const m = (a + b) / 2, fm = f(m);
    if ((fm > 0) === (fa > 0)) { a = m; fa = fm; } else b = m;
  }
  return (a + b) / 2;
}

// The first event of each kind within the local day that begins at jd0.
function events(body, jd0, site) {
  const step = 60 / 86400;
  const res = { rise: -1, transit: -1, set: -1 };
  let prev = state(body, jd0, site);
  for (let k = 1; k <= 1440; ++k) {
    const a = jd0 + (k - 1) * step, b = jd0 + k * step;
    const cur = state(body, b, site);
    const secs = (jd) => Math.round((jd - jd0) * 86400 * 100) / 100;
    if (res.rise < 0 && prev.alt <= 0 && cur.alt > 0)
      res.rise = secs(bisect((t) => state(body, t, site).alt, a, b));
    if (res.set < 0 && prev.alt > 0 && cur.alt <= 0)
      res.set = secs(bisect((t) => state(body, t, site).alt, a, b));
    if (res.transit < 0 && prev.ha < 0 && cur.ha >= 0 && cur.ha - prev.ha < Math.PI)
      res.transit = secs(bisect((t) => state(body, t, site).ha, a, b));
    prev = cur;
  }
  return res;
}

// A star of declination 0 that rises 90 seconds after local midnight at San
// Francisco, so that it rises a second time before the day ends.
{
  const s = sites.SanFrancisco;
  const jdRise = jdOfLocal(2024, 3, 5, 90, s.zone);
  const phi = s.lat * 1e-6 * D2R, h0 = -(34 / 60) * D2R;
  const H = Math.acos((Math.sin(h0)) / Math.cos(phi));
  let ra = lstRad(jdRise, s.lon) + H;
  ra = ((ra % (2 * Math.PI)) + 2 * Math.PI) % (2 * Math.PI);
  stars.TwiceRising = [Math.round(ra / D2R * 1e6), 0];
}

// The cases: body, site, local date, local time of the chart.
const cases = [
  ['Sirius', 'SanFrancisco', 2024, 1, 15, 43200],
  ['Arcturus', 'SanFrancisco', 2024, 5, 1, 1800],
  ['Vega', 'London', 2024, 6, 21, 43200],
  ['Canopus', 'London', 2024, 1, 10, 43200],
  ['Canopus', 'Sydney', 2024, 1, 10, 75600],
  ['Antares', 'Tromso', 2024, 7, 1, 43200],
  ['Polaris', 'SanFrancisco', 2024, 9, 9, 43200],
  ['TwiceRising', 'SanFrancisco', 2024, 3, 5, 43200],
  ['Sun', 'SanFrancisco', 2024, 3, 20, 43200],
  ['Sun', 'SanFrancisco', 2024, 12, 21, 3600],
  ['Sun', 'London', 2024, 6, 21, 43200],
  ['Sun', 'Sydney', 2024, 6, 21, 43200],
  ['Sun', 'Tromso', 2024, 6, 21, 43200],
  ['Sun', 'Tromso', 2024, 12, 21, 43200],
  ['Moon', 'SanFrancisco', 2024, 1, 15, 43200],
  ['Moon', 'SanFrancisco', 2024, 4, 10, 43200],
  ['Moon', 'London', 2024, 9, 1, 43200],
  ['Moon', 'Sydney', 2024, 2, 20, 43200],
];
// A day without moonrise at San Francisco (the Moon rises about 50 minutes
// later each day and skips one day a month).
for (let d = 1; d <= 31; ++d) {
  const s = sites.SanFrancisco;
  const e = events('Moon', jdOfLocal(2024, 10, d, 0, s.zone), s);
  if (e.rise < 0) { cases.push(['Moon', 'SanFrancisco', 2024, 10, d, 43200]); break; }
}

const lines = [
  '# Rise, transit and set times on the local calendar day of the chart time.',
  '# Generated by tools/riseset_ref/gen_riseset.mjs with the npm package astronomia 4.2.0',
  '# (IAU 1982 mean sidereal time; Sun from VSOP87B with FK5 correction, one light time',
  '# back; Moon from the Meeus chapter 47 series; Delta-T from the package; mean obliquity).',
  '# Method: altitude above the standard altitude sampled every 60 s over the local day,',
  '# crossings bisected to 0.001 s; the earliest event of each kind; -1 when none.',
  '# Sun and Moon topocentric (Earth ellipsoid 6378.14 km, 1/298.257), standard depression',
  '# 50 arcmin; stars 34 arcmin. Times are seconds since local midnight.',
  'body\tra_micro\tdec_micro\tlon_micro\tlat_micro\tzone_min\tjday\tjtime\trise\ttransit\tset',
];
for (const [body, siteName, y, m, d, localSecs] of cases) {
  const s = sites[siteName];
  const jd0 = jdOfLocal(y, m, d, 0, s.zone);
  const jdChart = jdOfLocal(y, m, d, localSecs, s.zone);
  // The chart instant as Julian day number (the day begins at noon) and seconds.
  const whole = Math.floor(jdChart);
  const jtime = Math.round((jdChart - whole) * 86400);
  const e = events(body, jd0, s);
  const [ra, dec] = stars[body] || [0, 0];
  lines.push([body, ra, dec, s.lon, s.lat, s.zone, whole, jtime, e.rise, e.transit, e.set].join('\t'));
}
writeFileSync(out, lines.join('\n') + '\n');
