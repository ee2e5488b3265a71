// A step that fails in the browser: its message box is drawn on the canvas over the window,
// with its caption, and answered from the keyboard; afterwards the window takes input again,
// what the step did before failing stays, and the step runs once another item was chosen
// first. The step is made to fail by the graphics layer's own fault injection, which the
// tests' build of the site (failing-site) lets the page arm: the next bitmap's pixels cannot be
// allocated, as on a machine out of memory.

import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { expectedPanes } from "./expected_panes.js";
import { fond, itemCentre, panes, pictureSize, storedPicture } from "./layout.js";
import { openProgram } from "./program_page.js";

const failingSite = process.env.TB_WEB_FAILING_SITE;
const aPicture = storedPicture("A.bmp");
const fondPicture = storedPicture("Fond.bmp");
// The caption bar the browser's display draws round a box.
const captionBlue = [0, 0, 128];

function countOf(pixels, colour) {
  let count = 0;
  for (let i = 0; i < pixels.rgb.length; i += 3) {
    if (pixels.rgb[i] === colour[0] && pixels.rgb[i + 1] === colour[1] &&
      pixels.rgb[i + 2] === colour[2])
      ++count;
  }
  return count;
}

const paneImage = (pixels, n) => pixels.region(panes[n].x, panes[n].y, pictureSize, pictureSize);

async function clickItem(program, step) {
  const { x, y } = itemCentre(step);
  await program.click(x, y);
}

describe("a failing step", () => {
  for (const answer of ["Enter", "Escape", "Space"]) {
    test(`shows its message box on the canvas, answered with ${answer}`, async () => {
      const program = await openProgram({ folder: failingSite });
      try {
        const first = await program.pixels();
        const empty = [0, 1, 2, 3].map((n) => paneImage(first, n));
        await clickItem(program, 1);
        const [mask] = expectedPanes(aPicture.rgb, fondPicture.rgb, pictureSize, [1]);
        await program.pixelsWhen((p) => paneImage(p, 0).equals(mask));

        await program.page.evaluate(() => Module._tb_fail_next_bitmap_allocation());
        await clickItem(program, 2);
        const boxed = await program.pixelsWhen((p) => countOf(p, captionBlue) > 0);
        const caption = countOf(boxed, captionBlue);
        assert.ok(caption > 1000, `no box's caption bar on the canvas (${caption} pixels of it)`);
        // The box is drawn over the window, its text in it: the mask pane's middle is covered.
        assert.ok(!paneImage(boxed, 0).equals(mask), "the box is not over the window's middle");

        await program.press(answer);
        const after = await program.pixelsWhen((p) => countOf(p, captionBlue) === 0);
        assert.equal(countOf(after, captionBlue), 0, `the box stays after ${answer}`);
        // What the step did before it failed stays: pane 2 holds its copy of Fond, undrawn on.
        assert.ok(paneImage(after, 0).equals(mask), "pane 1 changed");
        assert.ok(paneImage(after, 1).equals(fondPicture.rgb) || paneImage(after, 1).equals(empty[1]),
          "pane 2 holds neither the copy of Fond the failed step made nor nothing");

        // The window takes input again; the step runs once another item was chosen first.
        await clickItem(program, 3);
        await clickItem(program, 2);
        const wanted = expectedPanes(aPicture.rgb, fondPicture.rgb, pictureSize, [1, 3, 2])
          .map((image, n) => image ?? empty[n]);
        const done = await program.pixelsWhen((p) =>
          wanted.every((image, n) => paneImage(p, n).equals(image)));
        for (let n = 0; n < 4; ++n)
          assert.ok(paneImage(done, n).equals(wanted[n]), `pane ${n + 1} after 1, 3, 2`);
        assert.ok(done.region(fond.x, fond.y, pictureSize, pictureSize).equals(fondPicture.rgb));
        assert.deepEqual(program.errors(), []);
      } finally {
        await program.close();
      }
    });
  }
});
