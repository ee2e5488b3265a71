// A page at device pixel ratio 2: the density is 192, the canvas keeps its size in CSS pixels
// with twice the device pixels in its backing store, the layout and the text are the desktop's
// at 192 dots per inch, and the pictures are drawn pixel for pixel, never resampled.

import assert from "node:assert/strict";
import { test } from "node:test";
import { desktopWindow } from "./desktop_snapshot.js";
import { expectedPanes } from "./expected_panes.js";
import { a, client, fond, itemCentre, panes, pictureSize, storedPicture } from "./layout.js";
import { openProgram } from "./program_page.js";

const ratio = 2;
const dpi = 96 * ratio;
// The desktop's window at that density keeps its outer size, so it is smaller than the
// canvas and shows scroll bars (17 pixels at 96 dpi, scaled): what lies outside them is compared.
const scrollBar = Math.round((17 * dpi) / 96);

const aPicture = storedPicture("A.bmp");
const fondPicture = storedPicture("Fond.bmp");

// Where the layout puts a control's corner at this density: its edges scaled by the ratio of
// the measured text height to the stored 23, rounded; the height is found from where A is.
function scaler(pixels) {
  for (let height = 23; height <= 23 * 3; ++height) {
    const at = (point) => ({
      x: Math.round((point.x * height) / 23),
      y: Math.round((point.y * height) / 23),
    });
    const corner = at(a);
    if (pixels.region(corner.x, corner.y, pictureSize, pictureSize).equals(aPicture.rgb))
      return at;
  }
  return null;
}

test("a page at device pixel ratio 2 is drawn at density 192, pictures sharp", async () => {
  const desktop = desktopWindow({ dpi });
  const program = await openProgram({ devicePixelRatio: ratio });
  try {
    const pixels = await program.pixels();
    assert.deepEqual([pixels.width, pixels.height], [client.width * ratio, client.height * ratio]);
    const box = await program.page.evaluate(() => {
      const { width, height } = document.getElementById("canvas").getBoundingClientRect();
      return { width, height };
    });
    assert.deepEqual(box, { width: client.width, height: client.height });

    // FreeType built for 32-bit WebAssembly rounds a few antialiased text pixels of the
    // larger sizes one level apart from the 64-bit desktop's (its fixed-point arithmetic takes
    // the 32-bit road): a control moved by one pixel, or text in another face, changes
    // thousands of pixels by far more.
    const width = desktop.width - scrollBar;
    const height = desktop.height - scrollBar;
    let apart = 0;
    let farthest = 0;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const shown = pixels.at(x, y);
        const i = (y * desktop.width + x) * 3;
        const distance = Math.max(...[0, 1, 2].map((c) => Math.abs(shown[c] - desktop.rgb[i + c])));
        if (distance) ++apart;
        farthest = Math.max(farthest, distance);
      }
    }
    assert.ok(farthest <= 1 && apart <= (width * height) / 1000,
      `the page at ratio 2 is not the desktop's window at 192 dpi: ${apart} pixels apart, ` +
      `by up to ${farthest}`);

    const at = scaler(pixels);
    assert.ok(at, "A, 192 by 192 pixels as stored, is nowhere the scaled layout puts it");
    const fondAt = at(fond);
    assert.ok(pixels.region(fondAt.x, fondAt.y, pictureSize, pictureSize).equals(fondPicture.rgb),
      "Fond is not drawn pixel for pixel where the scaled layout puts it");

    // The mask: a click in the scaled layout, the pane's pixels the model's.
    const item = at(itemCentre(1));
    await program.click(item.x, item.y);
    const [mask] = expectedPanes(aPicture.rgb, fondPicture.rgb, pictureSize, [1]);
    const pane = at(panes[0]);
    const shown = await program.pixelsWhen((p) =>
      p.region(pane.x, pane.y, pictureSize, pictureSize).equals(mask));
    assert.ok(shown.region(pane.x, pane.y, pictureSize, pictureSize).equals(mask),
      "the mask at ratio 2 is not the model's");
    assert.deepEqual(program.errors(), []);
  } finally {
    await program.close();
  }
});
