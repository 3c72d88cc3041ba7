// The build step that completes the browser edition's site (tools/web runs it on build-web/site/,
// once the page and the program are there): the icons, drawn from the intro's final frame, that
// frame itself (for reduced motion), and the service worker, with the list of the site's files and
// the version they make.
//
// The intro's final frame is the picture that the native tests check pixel for pixel against the
// program (tests/golden/intro_final_frame.pbm): 640 x 200 pixels shown at 4:3, white on black. An
// icon is a square of it around the centre, where the lines meet, each of its pixels the share of
// white it covers.

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const kWidth = 640;
const kHeight = 200;
const kRowHeight = (kWidth * 3) / 4 / kHeight;   // a pixel's height, in pixel widths, at 4:3
// The square each icon shows, in pixel widths; a maskable icon shows more around the same centre,
// since a mask may keep only its middle 80 %.
const kIcons = [
  { name: 'icon-192.png', size: 192, side: 240 },
  { name: 'icon-512.png', size: 512, side: 240 },
  { name: 'icon-maskable-512.png', size: 512, side: 300 },
  { name: 'apple-touch-icon.png', size: 180, side: 240 },
];
const kSamples = 4;   // samples across and down each icon pixel

// A P4 file's bits: true where the pixel is white (a clear bit).
function readFrame(pbm) {
  const header = `P4\n${kWidth} ${kHeight}\n`;
  if (pbm.subarray(0, header.length).toString() !== header) throw new Error('not a 640 x 200 P4 picture');
  const bits = pbm.subarray(header.length);
  return (x, y) => ((bits[y * (kWidth / 8) + (x >> 3)] >> (7 - (x & 7))) & 1) === 0;
}

function drawIcon(white, size, side) {
  const gray = Buffer.alloc(size * size);
  const left = kWidth / 2 - side / 2;
  const top = (kHeight * kRowHeight) / 2 - side / 2;
  const step = side / size / kSamples;
  for (let j = 0; j < size; ++j) {
    for (let i = 0; i < size; ++i) {
      let lit = 0;
      for (let v = 0; v < kSamples; ++v) {
        const y = Math.floor((top + (j * kSamples + v + 0.5) * step) / kRowHeight);
        for (let u = 0; u < kSamples; ++u) {
          const x = Math.floor(left + (i * kSamples + u + 0.5) * step);
          if (white(x, y)) ++lit;
        }
      }
      gray[j * size + i] = Math.round((255 * lit) / (kSamples * kSamples));
    }
  }
  return gray;
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A grayscale PNG of `gray`, `width` x `height` pixels of `depth` bits each (8, or 1: eight pixels
// a byte, the first the highest bit), a row after the other.
function png(gray, width, height = width, depth = 8) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([depth, 0, 0, 0, 0], 8);   // grayscale, deflate, no filter method, no interlace
  const rowBytes = (width * depth) / 8;
  const rows = Buffer.alloc(height * (rowBytes + 1));
  for (let j = 0; j < height; ++j) gray.copy(rows, j * (rowBytes + 1) + 1, j * rowBytes, (j + 1) * rowBytes);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

export function buildSite(site, frame) {
  const white = readFrame(readFileSync(frame));
  for (const { name, size, side } of kIcons) writeFileSync(join(site, name), png(drawIcon(white, size, side), size));
  // The intro's final frame as the page shows it at once to a visitor who asks for reduced motion.
  const frameBits = Buffer.alloc((kWidth / 8) * kHeight);
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) if (white(x, y)) frameBits[y * (kWidth / 8) + (x >> 3)] |= 0x80 >> (x & 7);
  }
  writeFileSync(join(site, 'intro-final-frame.png'), png(frameBits, kWidth, kHeight, 1));

  // The service worker caches every other file of the site, under the version their contents make.
  const worker = 'service-worker.js';
  const files = readdirSync(site).filter((name) => name !== worker).sort();
  const hash = createHash('sha256');
  for (const name of files) hash.update(`${name}\0`).update(readFileSync(join(site, name)));
  const version = hash.digest('hex').slice(0, 16);
  const source = readFileSync(join(site, worker), 'utf8');
  const filled = source
    .replace(/^const kVersion = .*;$/m, `const kVersion = '${version}';`)
    .replace(/^const kFiles = .*;$/m, `const kFiles = ${JSON.stringify(['./', ...files])};`);
  if (filled === source) throw new Error(`${worker}: no version and file list to fill in`);
  writeFileSync(join(site, worker), filled);
  return version;
}

const [site, frame] = process.argv.slice(2);
if (!site || !frame) {
  console.error('usage: node tools/web-site.mjs SITE-FOLDER INTRO-FRAME.pbm');
  process.exit(2);
}
console.log(buildSite(site, frame));
