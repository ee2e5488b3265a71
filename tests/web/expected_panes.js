// What the result panes must show after a series of steps, from the model of the panes
// (tests/support/pane_model), built for node as expected_panes.

import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

const tool = process.env.TB_WEB_EXPECTED;

// An array of four: each pane's RGB bytes, or null for an empty one.
export function expectedPanes(aRgb, fondRgb, size, steps) {
  const folder = mkdtempSync(path.join(tmpdir(), "expected-panes-"));
  try {
    writeFileSync(path.join(folder, "a.rgb"), aRgb);
    writeFileSync(path.join(folder, "fond.rgb"), fondRgb);
    execFileSync(process.execPath, [tool, String(size), String(size), path.join(folder, "a.rgb"),
      path.join(folder, "fond.rgb"), steps.join(","), folder]);
    return [1, 2, 3, 4].map((n) => {
      const file = path.join(folder, `pane${n}.rgb`);
      return existsSync(file) ? readFileSync(file) : null;
    });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
