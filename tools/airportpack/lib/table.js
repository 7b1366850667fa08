'use strict';
// The source tables of content/airports as make_csv.js writes them: a header row, then one row per
// line (no field holds a line break), fields quoted where they hold a comma or a quote.

const fs = require('node:fs');

// The rows of a table, each an object keyed by the header's column names.
function ReadTable(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n').filter(Boolean);
  const split = (line) => {
    const out = [];
    let field = '';
    let quoted = false;
    for (let i = 0; i < line.length; i++) {
      const c = line[i];
      if (quoted && c === '"' && line[i + 1] === '"') field += line[++i];
      else if (c === '"') quoted = !quoted;
      else if (c === ',' && !quoted) { out.push(field); field = ''; } else field += c;
    }
    out.push(field);
    return out;
  };
  const header = split(lines[0]);
  return lines.slice(1).map((l) => Object.fromEntries(split(l).map((v, i) => [header[i], v])));
}

module.exports = { ReadTable };
