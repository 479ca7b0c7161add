// Turns the per-year files of the "chinese-days" package into the calendar
// format the program reads: for each year, the sorted list of public-holiday
// dates and the sorted list of adjusted working days (weekend days worked).
'use strict';
const fs = require('fs');
const path = require('path');

const [pkgDir, outFile] = process.argv.slice(2);
const pkg = JSON.parse(fs.readFileSync(path.join(pkgDir, 'package.json'), 'utf8'));
const yearsDir = path.join(pkgDir, 'dist', 'years');
// A year's file may list days of the neighbouring years (a New Year break
// that starts in December); every day goes to its own year, and only years
// that have a file of their own count as known.
const known = fs.readdirSync(yearsDir)
  .map((name) => /^(\d{4})\.json$/.exec(name))
  .filter(Boolean)
  .map((m) => m[1])
  .sort();
const years = {};
for (const y of known) years[y] = { holidays: new Set(), workdays: new Set() };
for (const y of known) {
  const data = JSON.parse(fs.readFileSync(path.join(yearsDir, `${y}.json`), 'utf8'));
  for (const kind of ['holidays', 'workdays']) {
    for (const day of Object.keys(data[kind] || {})) {
      const target = years[day.slice(0, 4)];
      if (target) target[kind].add(day);
    }
  }
}
for (const y of known) {
  years[y] = { holidays: [...years[y].holidays].sort(), workdays: [...years[y].workdays].sort() };
}
const result = {
  source: `chinese-days ${pkg.version} (${pkg.license})`,
  years,
};
// One year per line keeps diffs of a new year readable.
const lines = Object.entries(years).map(
  ([y, v]) => `    ${JSON.stringify(y)}: ${JSON.stringify(v)}`);
const text = `{\n  "source": ${JSON.stringify(result.source)},\n  "years": {\n${lines.join(',\n')}\n  }\n}\n`;
fs.writeFileSync(outFile, text);
