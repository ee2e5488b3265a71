// What a learner sees on opening the page, against the stored pictures and against the desktop
// build's own window at the same density: the same layout, the same text pixels (the same
// font files through the fixed table), the same pictures where the description puts them.

import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { desktopWindow } from "./desktop_snapshot.js";
import { a, client, fond, itemCentre, pictureSize, storedPicture } from "./layout.js";
import { openProgram } from "./program_page.js";

const caption = "Afficher un Bitmap transparent";

// The first pixel at which two frames of the same size differ, for a readable failure.
function firstDifference(left, right, width) {
  for (let i = 0; i < left.length; i += 3) {
    if (left[i] !== right[i] || left[i + 1] !== right[i + 1] || left[i + 2] !== right[i + 2])
      return `(${(i / 3) % width}, ${Math.floor(i / 3 / width)}): ` +
        `${[...left.subarray(i, i + 3)]} against ${[...right.subarray(i, i + 3)]}`;
  }
  return "none";
}

describe("the first frame", () => {
  test("shows A and Fond exact where the layout puts them, in the window's caption", async () => {
    const program = await openProgram();
    try {
      const pixels = await program.pixels();
      assert.deepEqual([pixels.width, pixels.height], [client.width, client.height]);
      const page = await program.page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const box = canvas.getBoundingClientRect();
        return { title: document.title, width: box.width, height: box.height,
          focused: document.activeElement === canvas };
      });
      assert.deepEqual(page, { title: caption, width: client.width, height: client.height,
        focused: true });
      assert.ok(pixels.region(a.x, a.y, pictureSize, pictureSize)
        .equals(storedPicture("A.bmp").rgb), "A is not where the layout puts it");
      assert.ok(pixels.region(fond.x, fond.y, pictureSize, pictureSize)
        .equals(storedPicture("Fond.bmp").rgb), "Fond is not where the layout puts it");
      assert.deepEqual(program.errors(), []);
    } finally {
      await program.close();
    }
  });

  // The whole client area, text and controls included, before and after the lesson's steps.
  for (const steps of [[], [1, 2, 3, 4]]) {
    test(`is the desktop's window, pixel for pixel, after steps [${steps}]`, async () => {
      const desktop = desktopWindow({ steps });
      const program = await openProgram();
      try {
        for (const step of steps) {
          const { x, y } = itemCentre(step);
          await program.click(x, y);
        }
        const pixels = await program.pixelsWhen((p) => p.rgb.equals(desktop.rgb));
        assert.deepEqual([pixels.width, pixels.height], [desktop.width, desktop.height]);
        assert.ok(pixels.rgb.equals(desktop.rgb),
          `first difference at ${firstDifference(pixels.rgb, desktop.rgb, pixels.width)}`);
        assert.deepEqual(program.errors(), []);
      } finally {
        await program.close();
      }
    });
  }
});
