#!/usr/bin/env node
'use strict';
// Reads an airport pack back and checks what the suite's readers rely on:
// record and index sizes, RECORD.IDX and letter index consistency, field contents
// and widths, AIRPOS.DAT and NAVAIDS.DAT lines, RUNWAY.DAT's true-heading entries.
// Prints a summary; --list also prints one line per airport.
// Needs no npm package, so it runs on any generated pack (build/.../airport-pack).
//
// --against-data also projects every airport's North/East back to latitude and
// longitude (invproj) and compares them with a runway end of the source table's row
// named by the airport's identifier (first word of the notes), or its reference point
// where it has no runway ends; AIRPOS.DAT's reference point, the state and the altitude
// are compared with that row too.
//
//   node check_pack.js DIR [--list] [--against-data]

const fs = require('node:fs');
const path = require('node:path');
const layout = require('./lib/layout');
const { ReadTable } = require('./lib/table');

const FREQUENCY_FIELDS = ['atis', 'tower', 'vorFreq', 'beaconFreq', 'ilsFreq', 'nav2Freq'];

function CheckPack(dir) {
  const problems = [];
  const fail = (text) => problems.push(text);
  const read = (name) => {
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) {
      fail(`${name} is missing`);
      return null;
    }
    return fs.readFileSync(file);
  };

  const dat = read('AIRPORT.DAT');
  const idxBytes = read('RECORD.IDX');
  if (!dat || !idxBytes) return { problems };
  if (dat.length % layout.RECORD_BYTES) fail(`AIRPORT.DAT is ${dat.length} bytes, not a whole number of records`);
  if (idxBytes.length % layout.INDEX_BYTES) fail('RECORD.IDX has an odd number of bytes');
  const datRecords = Math.floor(dat.length / layout.RECORD_BYTES);
  const recordIdx = layout.DecodeIndex(idxBytes);
  const highest = recordIdx[0] ?? 0;

  if (highest < 1) fail(`RECORD.IDX record 1 is ${highest}; an empty data base holds 1`);
  if (recordIdx.length !== highest) fail(`RECORD.IDX has ${recordIdx.length} records but record 1 says ${highest}`);
  if (highest > layout.MAX_PACK_NUMBER) fail(`highest record ${highest} is above ${layout.MAX_PACK_NUMBER}`);
  if (datRecords !== highest) fail(`AIRPORT.DAT has ${datRecords} records but RECORD.IDX record 1 says ${highest}`);
  if (!/^ *$/.test(dat.toString('latin1', 0, layout.RECORD_BYTES))) fail('AIRPORT.DAT record 1 is not blank');

  const airports = new Map();
  const usedRecords = new Map();
  // Number 2 is left out (SKFIND accepts numbers from 3): its entry points at the blank filler
  // record 1 so that browsing steps over it.
  if (recordIdx.length > 1 && recordIdx[1] !== 1) fail(`RECORD.IDX record 2 is ${recordIdx[1]}, not the filler record 1`);
  for (let number = 3; number <= recordIdx.length; number++) {
    const rec = recordIdx[number - 1];
    // A gap would end SKRUNWAY's browsing early, so a generated pack has none.
    if (rec === 0) {
      fail(`airport number ${number} has no record`);
      continue;
    }
    if (rec < 3 || rec > datRecords) {
      fail(`airport number ${number} points at record ${rec}, outside 3..${datRecords}`);
      continue;
    }
    if (usedRecords.has(rec)) fail(`airport numbers ${usedRecords.get(rec)} and ${number} share record ${rec}`);
    usedRecords.set(rec, number);
    const bytes = dat.subarray((rec - 1) * layout.RECORD_BYTES, rec * layout.RECORD_BYTES);
    const fields = layout.DecodeRecord(bytes);
    CheckFields(number, bytes, fields, fail);
    airports.set(number, fields);
  }

  const letterCounts = {};
  const indexed = new Map();
  for (const letter of layout.LETTERS) {
    const bytes = read(`${letter}.IDX`);
    if (!bytes) continue;
    if (bytes.length % layout.INDEX_BYTES) fail(`${letter}.IDX has an odd number of bytes`);
    const values = layout.DecodeIndex(bytes);
    const last = values[0] ?? 0;
    if (last < 1 || values.length !== last) {
      fail(`${letter}.IDX has ${values.length} records but record 1 says ${last}`);
    }
    const numbers = values.slice(1);
    letterCounts[letter] = numbers.length;
    numbers.forEach((n, k) => {
      const a = airports.get(n);
      if (!a) fail(`${letter}.IDX lists ${n}, which RECORD.IDX does not hold`);
      else if (a.name.charAt(0) !== letter) fail(`${letter}.IDX lists ${n} "${a.name.trimEnd()}"`);
      if (indexed.has(n)) fail(`airport ${n} is listed twice in the letter indexes`);
      indexed.set(n, letter);
      if (k > 0 && n <= numbers[k - 1]) fail(`${letter}.IDX is not in the order the airports were numbered`);
    });
  }
  for (const [number, a] of airports) {
    if (/^[A-Z]/.test(a.name) && !indexed.has(number)) fail(`airport ${number} is missing from ${a.name[0]}.IDX`);
  }

  const perState = {};
  for (const a of airports.values()) perState[a.state] = (perState[a.state] ?? 0) + 1;
  for (const [state, count] of Object.entries(perState)) {
    if (count > layout.MAX_AIRPORTS_PER_STATE) {
      fail(`state ${state} has ${count} airports; SKFIND's state list holds ${layout.MAX_AIRPORTS_PER_STATE}`);
    }
  }
  CheckAlternates(airports, fail);
  const positions = CheckAirpos(read('AIRPOS.DAT'), highest, fail);
  const navaids = CheckNavaids(read('NAVAIDS.DAT'), fail);
  const diagrams = CheckRunways(read('RUNWAY.DAT'), highest, fail);

  const sizes = {};
  for (const name of ['AIRPORT.DAT', 'RECORD.IDX', 'RUNWAY.DAT', 'RWYENDS.DAT', 'IDENT.IDX', 'AIRPOS.DAT', 'NAVAIDS.DAT',
    ...layout.LETTERS.map((l) => `${l}.IDX`)]) {
    const file = path.join(dir, name);
    if (fs.existsSync(file)) sizes[name] = fs.statSync(file).size;
  }
  return { problems, airports, letterCounts, perState, sizes, unindexed: airports.size - indexed.size, positions,
    navaids, diagrams };
}

function CheckFields(number, bytes, f, fail) {
  const where = `airport ${number}`;
  if (!layout.IsPackText(bytes.toString('latin1'))) fail(`${where}: bytes outside printable ASCII`);
  for (const field of layout.FIELDS) {
    const text = f[field.key];
    if (text.length !== field.width) fail(`${where}: ${field.key} is ${text.length} wide, not ${field.width}`);
    if (/^ +\S/.test(text)) fail(`${where}: ${field.key} "${text}" is not left-aligned`);
  }
  const t = (key) => f[key].trim();
  if (!t('name')) fail(`${where}: empty name`);
  if (!/^[A-Z]{2}$/.test(f.state)) fail(`${where}: state "${f.state}" is not two capital letters`);
  if (t('altitude') && !/^-?\d+$/.test(t('altitude'))) fail(`${where}: altitude "${t('altitude')}"`);
  const heading = t('heading');
  if (heading && (!/^\d+$/.test(heading) || Number(heading) > 360)) fail(`${where}: heading "${heading}"`);
  for (const key of ['north', 'east']) {
    const text = t(key);
    const v = Number(text);
    // SKFIND's state search calls coordinates of 100 or less bad.
    if (!/^\d+\.\d{4}$/.test(text) || !(v > 100) || !(v < 65536)) fail(`${where}: ${key} "${text}"`);
  }
  for (const key of FREQUENCY_FIELDS) {
    if (t(key) && !/^\d{3}(\.\d{1,2})?$/.test(t(key))) fail(`${where}: ${key} "${t(key)}"`);
  }
}

// The alternate names another airport of the pack as "NAME #number d NM".
function CheckAlternates(airports, fail) {
  for (const [number, a] of airports) {
    const text = a.alternate.trimEnd();
    if (!text) continue;
    const m = / #(\d+) \d+ NM$/.exec(text);
    const other = m && airports.get(Number(m[1]));
    if (!other || Number(m[1]) === number || !text.startsWith(other.name.trimEnd())) {
      fail(`airport ${number}: alternate "${text}" names no other airport of the pack`);
    }
  }
}

// AIRPOS.DAT: record n = airport n, 64-byte lines; the first two blank.
function CheckAirpos(bytes, highest, fail) {
  const positions = new Map();
  if (!bytes) return positions;
  if (bytes.length !== highest * 64) fail(`AIRPOS.DAT is ${bytes.length} bytes, not ${highest} records of 64`);
  for (let n = 1; n * 64 <= bytes.length; n++) {
    const line = bytes.toString('latin1', (n - 1) * 64, n * 64);
    if (!line.endsWith('\r\n')) fail(`AIRPOS.DAT record ${n} does not end in CR LF`);
    if (n <= 2 || /^ {62}\r\n$/.test(line)) continue;
    const m = /^([ \d.-]{10})([ \d.-]{11})([ \d.-]{6})([A-Z0-9 -]{6})([A-Z0-9 -]{6})([A-Z0-9 -]{6}) {17}\r\n$/.exec(line);
    if (!m || !/^ *-?\d+\.\d{5}$/.test(m[1]) || !/^ *-?\d+\.\d{5}$/.test(m[2]) || !/^( *-?\d+\.\d| {6})$/.test(m[3])) {
      fail(`AIRPOS.DAT record ${n} "${line.trimEnd()}" is not a position line`);
      continue;
    }
    positions.set(n, { lat: Number(m[1]), lon: Number(m[2]), variation: m[3].trim(), icao: m[4].trim() });
  }
  return positions;
}

// NAVAIDS.DAT: 84-byte lines sorted by identifier, then type.
function CheckNavaids(bytes, fail) {
  if (!bytes) return 0;
  if (bytes.length % 84) fail(`NAVAIDS.DAT is ${bytes.length} bytes, not a whole number of 84-byte lines`);
  let previous = '';
  const types = ['VOR', 'VORDME', 'VORTAC', 'NDB', 'NDBDME', 'DME', 'TACAN'];
  for (let at = 0; at + 84 <= bytes.length; at += 84) {
    const line = bytes.toString('latin1', at, at + 84);
    const type = line.slice(37, 43).trim();
    const freq = line.slice(44, 51).trim();
    const ok = /^[A-Z0-9]{1,5} *$/.test(line.slice(0, 5)) && types.includes(type) && line.endsWith(' \r\n') &&
      (type.startsWith('NDB') ? /^\d+$/.test(freq) : /^\d{3}\.\d\d$/.test(freq)) &&
      /^ *-?\d+\.\d{5}$/.test(line.slice(52, 62)) && /^ *-?\d+\.\d{5}$/.test(line.slice(63, 74)) &&
      /^( *-?\d+\.\d| {6})$/.test(line.slice(75, 81));
    if (!ok) fail(`NAVAIDS.DAT line "${line.trimEnd()}" does not follow the layout`);
    const key = line.slice(0, 5) + line.slice(37, 43);
    if (key < previous) fail(`NAVAIDS.DAT is not sorted at "${line.slice(0, 5).trim()}"`);
    previous = key;
  }
  return bytes.length / 84;
}

// RUNWAY.DAT: 128-byte records; where bytes 78-79 say "TH", bytes 124-125 hold the sum of 78-123
// and each used slot's entry names its runway's number and length.
function CheckRunways(bytes, highest, fail) {
  let diagrams = 0;
  if (!bytes) return diagrams;
  if (bytes.length !== highest * 128) fail(`RUNWAY.DAT is ${bytes.length} bytes, not ${highest} records of 128`);
  for (let n = 3; n * 128 <= bytes.length; n++) {
    const rec = bytes.subarray((n - 1) * 128, n * 128);
    const k = rec[0];
    if (k === 0) continue;
    if (k > 7) fail(`RUNWAY.DAT record ${n} holds ${k} runways`);
    diagrams++;
    if (rec.toString('latin1', 78, 80) !== 'TH') {
      fail(`RUNWAY.DAT record ${n} has no true headings`);
      continue;
    }
    let sum = 0;
    for (let i = 78; i < 124; i++) sum += rec[i];
    if ((sum & 0xffff) !== rec.readUInt16LE(124)) fail(`RUNWAY.DAT record ${n}: the sum of bytes 78-123 is not at 124`);
    for (let i = 0; i < Math.min(k, 7); i++) {
      const slot = 82 + 6 * i;
      if (rec[slot] !== rec[1 + 11 * i] || rec.readInt16LE(slot + 1) !== rec.readInt16LE(2 + 11 * i) ||
          rec.readUInt16LE(slot + 3) >= 3600 || !' LCR'.includes(String.fromCharCode(rec[slot + 5]))) {
        fail(`RUNWAY.DAT record ${n}: the true-heading entry of runway ${i + 1} does not match it`);
      }
    }
  }
  return diagrams;
}

// Within a metre: the fields keep 1/10000 of a 256 m unit.
const MAX_DEGREES_OFF = 1e-5;

function CheckAgainstData(airports, positions, fail) {
  const { FromGrid, UnwrapGrid } = require('./lib/grid');
  const data = ReadTable(path.join(__dirname, '..', '..', 'content', 'airports', 'airports.csv'));
  const ends = new Map();
  for (const e of ReadTable(path.join(__dirname, '..', '..', 'content', 'airports', 'runways.csv'))) {
    if (e.latitude === '' || e.longitude === '') continue;
    if (!ends.has(e.airport_id)) ends.set(e.airport_id, []);
    ends.get(e.airport_id).push({ lat: Number(e.latitude), lon: Number(e.longitude) });
  }
  // The notes are the identifier, a blank and the official name, cut at 50: one row of the table.
  const byNotes = new Map();
  // Local codes first, so that a row's own identifier wins where another row's local code is the same.
  for (const key of ['local', 'ident']) {
    for (const a of data) {
      if (a[key]) byNotes.set(`${a[key].toUpperCase()} ${a.name}`.slice(0, 50).trimEnd(), a);
    }
  }
  const list = [...airports];
  const back = FromGrid(list.map(([, a]) => ({ north: UnwrapGrid(Number(a.north)), east: UnwrapGrid(Number(a.east)) })));
  let worst = 0;
  list.forEach(([number, a], i) => {
    const ident = a.notes.split(' ')[0];
    const src = byNotes.get(a.notes.trimEnd());
    if (!src) {
      fail(`airport ${number}: identifier ${ident} is not in the data set`);
      return;
    }
    const offFrom = (p, lat, lon) => {
      let dLon = Math.abs(p.lon - lon);
      if (dLon > 180) dLon = 360 - dLon;
      return Math.max(Math.abs(p.lat - lat), dLon);
    };
    // On the runway: the nearest runway end, or the reference point for a field without ends.
    const places = [...(ends.get(String(src.id)) ?? []), { lat: Number(src.latitude), lon: Number(src.longitude) }];
    const off = Math.min(...places.map((p) => offFrom(back[i], p.lat, p.lon)));
    worst = Math.max(worst, off);
    if (!(off <= MAX_DEGREES_OFF)) fail(`airport ${number} ${ident}: North/East lead back ${off} degrees off`);
    const pos = positions.get(number);
    if (!pos || offFrom(pos, Number(src.latitude), Number(src.longitude)) > 1e-5 || pos.variation !== src.variation) {
      fail(`airport ${number} ${ident}: AIRPOS.DAT does not hold its reference point and variation`);
    }
    const region = String(src.region).toUpperCase();
    if (!region.endsWith(`-${a.state}`) && src.country !== a.state) fail(`airport ${number} ${ident}: state ${a.state}`);
    const feet = src.elevation_ft === '' ? '' : String(Math.round(Number(src.elevation_ft)));
    if (a.altitude.trim() !== feet) fail(`airport ${number} ${ident}: altitude "${a.altitude.trim()}", data ${feet}`);
  });
  return worst;
}

function Main() {
  const args = process.argv.slice(2);
  const dir = args.find((a) => !a.startsWith('--'));
  if (!dir) {
    process.stderr.write('usage: node check_pack.js DIR [--list]\n');
    process.exit(2);
  }
  const r = CheckPack(dir);
  if (args.includes('--list') && r.airports) {
    for (const [number, a] of r.airports) {
      process.stdout.write(
        `${String(number).padStart(4)}  ${a.name} ${a.state} ${a.altitude} N ${a.north} E ${a.east}  ${a.notes.trimEnd()}\n`,
      );
    }
  }
  if (r.airports) {
    const total = Object.values(r.sizes).reduce((s, v) => s + v, 0);
    process.stdout.write(
      `${dir}: ${r.airports.size} airports in ${Object.keys(r.perState).length} states, ` +
        `${r.unindexed} without a letter index; AIRPORT.DAT ${r.sizes['AIRPORT.DAT']} bytes, ` +
        `RECORD.IDX ${r.sizes['RECORD.IDX']} bytes, all files ${total} bytes\n` +
        `${r.diagrams} runway diagrams, ${r.positions.size} positions, ${r.navaids} navaids\n` +
        `letters: ${layout.LETTERS.map((l) => `${l}${r.letterCounts[l] ?? 0}`).join(' ')}\n`,
    );
  }
  if (args.includes('--against-data') && r.airports) {
    const worst = CheckAgainstData(r.airports, r.positions, (text) => r.problems.push(text));
    process.stdout.write(`against airports.csv: largest position difference ${worst.toExponential(2)} degrees\n`);
  }
  for (const p of r.problems) process.stderr.write(`check_pack: ${p}\n`);
  if (r.problems.length) {
    process.stderr.write(`check_pack: ${r.problems.length} problems in ${dir}\n`);
    process.exit(1);
  }
  process.stdout.write('check_pack: ok\n');
}

if (require.main === module) Main();
module.exports = { CheckPack };
