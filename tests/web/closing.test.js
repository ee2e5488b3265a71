// Closing the program from the page (its close button stands for the window's close box, which
// the canvas does not show): the program ends as on a desktop, with exit code 0, and leaves a
// quiet page that says so, without its canvas.

import assert from "node:assert/strict";
import { test } from "node:test";
import { openProgram } from "./program_page.js";

test("closing the program leaves a page that says it has ended", async () => {
  const program = await openProgram();
  try {
    await program.page.click("#close");
    await program.page.waitForFunction(() => document.body.dataset.state !== "running",
      { timeout: 10000 });
    const page = await program.page.evaluate(() => ({
      state: document.body.dataset.state,
      status: document.getElementById("status").textContent,
      canvas: getComputedStyle(document.getElementById("canvas")).display,
      button: document.getElementById("close").hidden,
    }));
    assert.deepEqual(page, {
      state: "ended",
      status: "Le programme est terminé. Rechargez la page pour le relancer.",
      canvas: "none",
      button: true,
    });
    assert.deepEqual(program.errors(), []);
  } finally {
    await program.close();
  }
});
