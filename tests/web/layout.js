// Where the window's stored description puts what the tests look at, in client pixels at 96
// dots per inch (src/app/Unit1.form), and the pictures the panes start from.

import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

export const pictureSize = 192;
export const a = { x: 8, y: 184 };
export const fond = { x: 408, y: 184 };
// Result panes 1 to 4.
export const panes = [
  { x: 208, y: 184 },
  { x: 8, y: 384 },
  { x: 208, y: 384 },
  { x: 408, y: 384 },
];
// The client area: the stored 620 × 614 window less the standard frame.
export const client = { width: 612, height: 587 };

// The middle of the step selector's item for step `step` (1 to 4).
export function itemCentre(step) {
  return { x: 16 + 290, y: 32 + 17 + 35 * (step - 1) };
}

// A stored picture (src/panes) as RGB bytes, rows top first: a 24-bit BMP file, rows bottom
// first, each padded to four bytes, pixels blue, green, red.
export function storedPicture(name) {
  const file = readFileSync(path.join(root, "src/panes", name));
  if (file.toString("latin1", 0, 2) !== "BM" || file.readUInt16LE(28) !== 24)
    throw new Error(`${name} is not a 24-bit BMP file`);
  const offset = file.readUInt32LE(10);
  const width = file.readInt32LE(18);
  const height = file.readInt32LE(22);
  const stride = Math.ceil((width * 3) / 4) * 4;
  const rgb = Buffer.alloc(width * Math.abs(height) * 3);
  for (let y = 0; y < Math.abs(height); ++y) {
    const row = offset + (height > 0 ? Math.abs(height) - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      rgb[(y * width + x) * 3] = file[row + x * 3 + 2];
      rgb[(y * width + x) * 3 + 1] = file[row + x * 3 + 1];
      rgb[(y * width + x) * 3 + 2] = file[row + x * 3];
    }
  }
  return { width, height: Math.abs(height), rgb };
}
