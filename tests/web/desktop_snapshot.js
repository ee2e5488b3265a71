// The program's window as the desktop build draws it, from its snapshot tool (the whole
// program on a display in memory, with the fonts fontconfig finds): what the page must show
// pixel for pixel at the same density. TB_SNAPSHOT_TOOL names the tool.

import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { readPng } from "./png_file.js";

export function desktopWindow({ dpi = 96, steps = [] } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), "desktop-window-"));
  try {
    const file = path.join(folder, "window.png");
    const options = ["--dpi", String(dpi)];
    if (steps.length) options.push("--steps", steps.join(","));
    execFileSync(process.env.TB_SNAPSHOT_TOOL, [...options, file]);
    return readPng(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
