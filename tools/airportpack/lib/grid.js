'use strict';
// The simulator's North/East grid, for check_pack.js's way back from a pack to latitude
// and longitude (the build's airportpack.cpp goes forward). It is an orthogonal grid laid over a Lambert
// conformal conic chart of the United States, one unit about 256 m, with 40 N 88.5 W
// at North 16383 East 16383. The definition lives in ../grid.proj, which SKLINK reads
// too, so the pack and the way back to latitude and longitude can never disagree.
//
// The mode-file encoding keeps coordinates modulo 65536 (a decoded value is always in
// 0 .. 65536), so the pack stores each coordinate in that range too: SKFIND's state
// search refuses values of 100 or less, and a place west or south of the grid's
// signed range would otherwise show as a negative number.

const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

function ReadGridDefinition(file = path.join(__dirname, '..', 'grid.proj')) {
  const line = fs.readFileSync(file, 'utf8').split(/\r?\n/).find((l) => l.startsWith('+proj'));
  if (!line) throw new Error(`${file} holds no +proj line`);
  return line.trim();
}

const FS_GRID = ReadGridDefinition();
const GRID_PERIOD = 65536;
// The zero of the mode file's coordinate encoding (not the projection's origin).
const GRID_CENTRE = 16384;

// Grid values as the mode-file decoder gives them back (0 .. 65536) to signed grid
// values for the inverse projection.
function UnwrapGrid(value) {
  return value >= GRID_CENTRE + GRID_PERIOD / 2 ? value - GRID_PERIOD : value;
}

// The inverse: [{north, east}] in grid units (signed, see UnwrapGrid) to [{lat, lon}].
function FromGrid(points, invprojCommand = 'invproj') {
  if (points.length === 0) return [];
  const input = points.map((p) => `${p.east} ${p.north}\n`).join('');
  const run = spawnSync(invprojCommand, ['-f', '%.8f', ...FS_GRID.split(' ')], {
    input,
    encoding: 'utf8',
    maxBuffer: 64 * 1024 * 1024,
  });
  if (run.error) throw new Error(`cannot run ${invprojCommand} (Debian package proj-bin): ${run.error.message}`);
  if (run.status !== 0) throw new Error(`${invprojCommand} failed: ${run.stderr}`);
  return run.stdout.trim().split('\n').map((line) => {
    const [lon, lat] = line.trim().split(/\s+/).map(Number);
    return { lat, lon };
  });
}

module.exports = { FS_GRID, GRID_PERIOD, GRID_CENTRE, UnwrapGrid, FromGrid };
