// What the event and moon reference generators share: the astronomia
// package's modules, its VSOP87B planets, and geocentric planet vectors with
// light time (J2000 ecliptic, AU).
import { pathToFileURL } from 'node:url';
import path from 'node:path';

export const xyz = (p) => [p.range * Math.cos(p.lat) * Math.cos(p.lon), p.range * Math.cos(p.lat) * Math.sin(p.lon), p.range * Math.sin(p.lat)];

// The package folder and output file from the command line, or the usage and exit.
export function commandLine(script) {
  const [pkg, out] = process.argv.slice(2);
  if (!pkg || !out) {
    console.error(`usage: ${script} <astronomia package folder> <output .tsv>`);
    process.exit(2);
  }
  return [pkg, out];
}

export async function astronomia(pkg, planetNames) {
  const load = (f) => import(pathToFileURL(path.join(pkg, f)).href);
  const { Planet } = await load('src/planetposition.js');
  const vsop = async (name) => new Planet((await load(`data/vsop87B${name}.js`)).default);
  const earth = await vsop('earth');
  const planets = {};
  for (const [number, name] of Object.entries(planetNames)) planets[number] = await vsop(name);
  // Geocentric vector of planet p at jde, light time included.
  const geo = (p, jde) => {
    const E = xyz(earth.position(jde));
    let tau = 0, D;
    for (let i = 0; i < 3; i++) {
      const P = xyz(planets[p].position(jde - tau));
      D = [P[0] - E[0], P[1] - E[1], P[2] - E[2]];
      tau = 0.0057755183 * Math.hypot(...D);
    }
    return D;
  };
  return { load, earth, planets, geo };
}
