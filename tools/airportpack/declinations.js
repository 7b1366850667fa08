#!/usr/bin/env node
'use strict';
// The planner's tests hold the variation of the pack's airports against a table of declinations worked
// out here, apart from the pack: the World Magnetic Model 2025 of the npm package magvar (not the
// package make_csv.js takes the pack's variations from), at the pack's date, at each airport's
// reference point and elevation as content/airports/airports.csv gives them. The table is committed
// (tests/plan/wmm2025_declinations.csv); run this again to regenerate it:
//
//   npm install --no-save --ignore-scripts --prefix tools/airportpack magvar@2.2.0
//   node tools/airportpack/declinations.js KORD KMDW ... > tests/plan/wmm2025_declinations.csv

const path = require('node:path');
const { ReadTable } = require('./lib/table');

// make_csv.js's PACK_DATE: the date of the OurAirports files the pack was made from.
const PACK_DATE = '2026-08-22';
const MODEL = 'WMM2025 magvar 2.2.0';

function Magvar() {
  try {
    return require(path.join(__dirname, 'node_modules', 'magvar'));
  } catch (err) {
    throw new Error(`the npm package magvar is not installed (see the head of this file): ${err.message}`);
  }
}

function Main(idents) {
  if (idents.length === 0) throw new Error('usage: node declinations.js IDENT ... (airports of airports.csv)');
  const { magvar } = Magvar();
  const rows = new Map();
  for (const a of ReadTable(path.join(__dirname, '..', '..', 'content', 'airports', 'airports.csv'))) {
    rows.set(a.ident, a);
  }
  const when = new Date(`${PACK_DATE}T00:00:00Z`);
  const out = ['ident,latitude,longitude,elevation_ft,date,model,declination'];
  for (const ident of idents) {
    const a = rows.get(ident);
    if (!a) throw new Error(`${ident} is not in airports.csv`);
    const km = Number(a.elevation_ft || 0) * 0.0003048;
    const declination = magvar(Number(a.latitude), Number(a.longitude), km, when);
    out.push([ident, a.latitude, a.longitude, a.elevation_ft, PACK_DATE, MODEL, declination.toFixed(2)].join(','));
  }
  process.stdout.write(out.join('\n') + '\n');
}

try {
  Main(process.argv.slice(2));
} catch (err) {
  process.stderr.write(`declinations.js: ${err.message}\n`);
  process.exit(1);
}
