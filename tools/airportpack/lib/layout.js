'use strict';
// Byte layout of the airport data base: AIRPORT.DAT, RECORD.IDX and the letter
// indexes A.IDX .. Z.IDX. All three are random files of fixed-length records
// numbered from 1; integers are 16-bit signed little-endian, text is left-aligned
// and space-padded with no separators.
//
// RECORD.IDX record 1 holds the highest record number in use and record n >= 2 the
// AIRPORT.DAT record of airport number n. Airport n is stored at AIRPORT.DAT record n,
// so record 1 of AIRPORT.DAT is a blank filler and "highest record in use" is the same
// number in both files: browsing to airport 1 then shows the data base's last record. The records
// themselves are written by the build's generator (pack.cpp); check_pack.js reads them back.

const RECORD_BYTES = 274;
const INDEX_BYTES = 2;
// SKFIND refuses airport numbers above 9998; the pack numbers up to 9498 and leaves the rest to the
// pilot's own airports.
const MAX_AIRPORT_NUMBER = 9998;
const MAX_PACK_NUMBER = 9498;
// SKFIND accepts numbers from 3; RECORD.IDX record 2 points at the blank filler record 1.
const FIRST_AIRPORT_NUMBER = 3;
// SKFIND's state search keeps at most this many airports of one state.
const MAX_AIRPORTS_PER_STATE = 1153;
const LETTERS = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('');

// [key, width] in record order; offsets follow from the widths.
const FIELDS = [
  ['name', 20],
  ['state', 2],
  ['altitude', 5],
  ['heading', 3],
  ['north', 10],
  ['east', 10],
  ['mainScenery', 13],
  ['asdScenery', 13],
  ['hazards', 25],
  ['fuel', 15],
  ['atis', 6],
  ['tower', 6],
  ['vorName', 15],
  ['vorFreq', 6],
  ['beaconName', 15],
  ['beaconFreq', 6],
  ['ilsFreq', 6],
  ['nav2Freq', 6],
  ['notes', 50],
  ['alternate', 42],
].map(([key, width], i, all) => ({
  key,
  width,
  offset: all.slice(0, i).reduce((sum, [, w]) => sum + w, 0),
}));

const FIELD = Object.fromEntries(FIELDS.map((f) => [f.key, f]));

function IsPackText(text) {
  return /^[\x20-\x7e]*$/.test(text);
}

function DecodeRecord(buf) {
  const fields = {};
  for (const f of FIELDS) fields[f.key] = buf.toString('latin1', f.offset, f.offset + f.width);
  return fields;
}

function EncodeIndex(values) {
  const out = Buffer.alloc(values.length * INDEX_BYTES);
  values.forEach((v, i) => out.writeInt16LE(v, i * INDEX_BYTES));
  return out;
}

function DecodeIndex(buf) {
  const values = [];
  for (let i = 0; i + INDEX_BYTES <= buf.length; i += INDEX_BYTES) values.push(buf.readInt16LE(i));
  return values;
}

module.exports = {
  RECORD_BYTES,
  INDEX_BYTES,
  MAX_AIRPORT_NUMBER,
  MAX_PACK_NUMBER,
  FIRST_AIRPORT_NUMBER,
  MAX_AIRPORTS_PER_STATE,
  LETTERS,
  FIELDS,
  FIELD,
  IsPackText,
  DecodeRecord,
  EncodeIndex,
  DecodeIndex,
};
