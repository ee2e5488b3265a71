// The four steps in the browser, chosen with the mouse and with the keyboard and in orders
// other than the lesson's: after every input each result pane must show, pixel for pixel, what
// the model of the panes works out from A and Fond for the steps chosen so far, and A and Fond
// must stay as they are. A wrong raster operation, a byte order taken for the surface's format,
// an input routed to the wrong window or a pane left unpainted each shows here.

import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { expectedPanes } from "./expected_panes.js";
import { a, fond, itemCentre, panes, pictureSize, storedPicture } from "./layout.js";
import { openProgram } from "./program_page.js";

const aPicture = storedPicture("A.bmp");
const fondPicture = storedPicture("Fond.bmp");

// Inputs and the step each one runs. Keys move the focus through the selector's items, with
// wrap-around, and choose the item they reach; they do nothing before a first choice.
const click = (step) => ({ name: `click ${step}`, run: (p) => clickItem(p, step), step });
const key = (name, step) => ({ name, run: (p) => p.press(name), step });

const scenarios = [
  { name: "by clicks, in the lesson's order", inputs: [click(1), click(2), click(3), click(4)] },
  {
    name: "by the keyboard, down from the first",
    inputs: [click(1), key("ArrowDown", 2), key("ArrowDown", 3), key("ArrowDown", 4)],
  },
  {
    name: "by the keyboard, up from the last and round",
    inputs: [click(4), key("ArrowUp", 3), key("ArrowUp", 2), key("ArrowUp", 1), key("ArrowUp", 4)],
  },
  {
    name: "in other orders: each step on what the panes hold",
    inputs: [click(3), click(2), click(4), click(1), click(3), click(4), click(2)],
  },
];

async function clickItem(program, step) {
  const { x, y } = itemCentre(step);
  await program.click(x, y);
}

const paneImage = (pixels, n) =>
  pixels.region(panes[n].x, panes[n].y, pictureSize, pictureSize);

describe("steps in the browser", () => {
  for (const scenario of scenarios) {
    test(scenario.name, async () => {
      const program = await openProgram();
      try {
        const first = await program.pixels();
        // What an empty pane shows: the window's colour and its digit, as at start.
        const empty = [0, 1, 2, 3].map((n) => paneImage(first, n));
        const steps = [];
        for (const input of scenario.inputs) {
          steps.push(input.step);
          const wanted = expectedPanes(aPicture.rgb, fondPicture.rgb, pictureSize, steps)
            .map((picture, n) => picture ?? empty[n]);
          await input.run(program);
          const shows = (pixels) => wanted.every((image, n) => paneImage(pixels, n).equals(image));
          const pixels = await program.pixelsWhen(shows);
          for (let n = 0; n < 4; ++n)
            assert.ok(paneImage(pixels, n).equals(wanted[n]),
              `after ${steps.join(", ")} (${input.name}) pane ${n + 1} shows what the model does not`);
          assert.ok(pixels.region(a.x, a.y, pictureSize, pictureSize).equals(aPicture.rgb),
            `A changed after ${input.name}`);
          assert.ok(pixels.region(fond.x, fond.y, pictureSize, pictureSize).equals(fondPicture.rgb),
            `Fond changed after ${input.name}`);
        }
        assert.deepEqual(program.errors(), []);
      } finally {
        await program.close();
      }
    });
  }
});
