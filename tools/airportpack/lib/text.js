'use strict';
// Turning the data set's Unicode names into the pack's upper-case ASCII texts.
// ASCII is the common ground of code page 437 and UTF-8, so the files read the
// same on the PC and in a host editor.

// Both searches compare the stored name with the upper-cased typed text, so names
// are stored in upper case.
function ToPackAscii(text) {
  return String(text ?? '')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[\u2010-\u2015\u2212]/g, '-')
    .replace(/[\u2018\u2019\u02bc]/g, "'")
    .replace(/[\u201c\u201d]/g, '"')
    .replace(/[^\x20-\x7e]/g, '')
    .replace(/\s+/g, ' ')
    .trim()
    .toUpperCase();
}

// Chart-style abbreviations. The first word is never changed: it is what the pilot
// types, and "FORT WORTH" must stay findable under FORT.
const ALWAYS = [
  [/\bAIR NATIONAL GUARD BASE\b/g, 'ANGB'],
  [/\bAIR NATIONAL GUARD\b/g, 'ANG'],
  [/\bAIR FORCE BASE\b/g, 'AFB'],
  [/\bAIR RESERVE BASE\b/g, 'ARB'],
  [/\bAIR RESERVE STATION\b/g, 'ARS'],
  [/\bJOINT RESERVE BASE\b/g, 'JRB'],
  [/\bNAVAL AIR STATION\b/g, 'NAS'],
  [/\bMARINE CORPS AIR STATION\b/g, 'MCAS'],
  [/\bMARINE CORPS AIRFIELD\b/g, 'MCAF'],
  [/\bARMY AIR ?FIELD\b/g, 'AAF'],
  [/\bINTERNATIONAL\b/g, 'INTL'],
  [/\bREGIONAL\b/g, 'RGNL'],
  [/\bMUNICIPAL\b/g, 'MUNI'],
  [/\bCOUNTY\b/g, 'CO'],
  [/\bMEMORIAL\b/g, 'MEML'],
  [/\bNATIONAL\b/g, 'NATL'],
  [/\bMETROPOLITAN\b/g, 'METRO'],
  [/\bAIRPORT\b-?/g, ''],
];

// A name that starts with the installation's kind ("NAVAL AIR STATION KEY WEST")
// is filed under its place, as charts do: "KEY WEST NAS".
const LEADING_KINDS = [
  [/^NAVAL AIR STATION /, 'NAS'],
  [/^NAVAL AIR FACILITY /, 'NAF'],
  [/^NAVAL STATION /, 'NS'],
  [/^MARINE CORPS AIR STATION /, 'MCAS'],
  [/^AIR FORCE BASE /, 'AFB'],
];

const WHEN_LONG = [
  [/\bFIELD\b/g, 'FLD'],
  [/\bAIRFIELD\b/g, 'AFLD'],
  [/\bEXECUTIVE\b/g, 'EXEC'],
  [/\bAIR STATION\b/g, 'AS'],
  [/\bMOUNTAIN\b/g, 'MTN'],
  [/\bSAINT\b/g, 'ST'],
  [/\bFORT\b/g, 'FT'],
  [/\bCENTER\b/g, 'CTR'],
  [/\bVALLEY\b/g, 'VLY'],
  [/\bISLAND\b/g, 'IS'],
  [/\bINTERSTATE\b/g, 'INTST'],
];

// Words that cannot end a name that was cut short.
const DANGLING = /(?:[ /-]+(?:OF|AT|THE|AND|&|-))+$/;

function Tidy(text) {
  return text
    .replace(/\s+/g, ' ')
    .replace(/ ?\/ ?/g, '/')
    .replace(/ +,/g, ',')
    .replace(/\/+/g, '/')
    .replace(/^[ /,-]+|[ /,-]+$/g, '')
    .replace(DANGLING, '')
    .trim();
}

function ApplyToTail(text, rules) {
  const m = /^(\S+)(.*)$/.exec(text);
  if (!m) return text;
  let [, head, tail] = m;
  // A hyphenated first word ("MINNEAPOLIS-SAINT") keeps only its first part fixed.
  const dash = head.indexOf('-');
  if (dash > 0) {
    tail = head.slice(dash) + tail;
    head = head.slice(0, dash);
  }
  for (const [re, to] of rules) tail = tail.replace(re, to);
  return Tidy(head + tail);
}

// Cuts at the last word boundary that fits, unless that would keep too little.
function CutAtWord(text, width) {
  if (text.length <= width) return text;
  const cut = text.slice(0, width + 1);
  const at = Math.max(cut.lastIndexOf(' '), cut.lastIndexOf('/'), cut.lastIndexOf('-'));
  const keep = at >= Math.floor(width / 2) ? cut.slice(0, at) : text.slice(0, width);
  return Tidy(keep);
}

// The clauses dropped, in this order, while a name is too long: what follows a slash,
// " - ", a comma or " AT ", each only when more than one word stays before it.
function DropClause(name) {
  for (const sep of ['/', ' - ', ',', ' AT ']) {
    const at = name.indexOf(sep);
    if (at > 0 && name.slice(0, at).includes(' ')) return name.slice(0, at);
  }
  return null;
}

// The data set's name made to fit the 20-character name field: upper case, chart
// abbreviations, then the least important clauses dropped until it fits.
function ShortName(rawName, width = 20) {
  const full = ToPackAscii(rawName);
  let name = Tidy(full.replace(/\s*\([^)]*\)/g, ' '));
  for (const [re, kind] of LEADING_KINDS) {
    if (re.test(name)) {
      const place = ShortName(name.replace(re, '').split('/')[0], width - kind.length - 1);
      if (place) return `${place} ${kind}`;
    }
  }
  name = ApplyToTail(name, ALWAYS) || Tidy(full);
  if (name.length > width) name = ApplyToTail(name, WHEN_LONG);
  for (let clause; name.length > width && (clause = DropClause(name)); ) name = Tidy(clause);
  return CutAtWord(name.replace(/ - /g, '-'), width);
}

// Joins parts with a separator, leaving out trailing parts (and finally cutting at a
// word) until the text fits the width.
function FitParts(parts, width, sep = ' ') {
  const kept = parts.filter((p) => p);
  while (kept.length > 1 && kept.join(sep).length > width) kept.pop();
  return CutAtWord(kept.join(sep), width);
}

module.exports = { ToPackAscii, ShortName, FitParts, CutAtWord };
