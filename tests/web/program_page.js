// The built site opened in headless Chromium as a learner opens it, each test with a server and
// a browser of its own; what the canvas shows, read back in device pixels; the mouse and the
// keyboard on it; and everything the page's console said, for the tests to find no error in.

import puppeteer from "puppeteer-core";
import { serveFolder } from "./site_server.js";

export const site = process.env.TB_WEB_SITE;
const chromium = process.env.TB_CHROMIUM ?? "/usr/bin/chromium";
// A page that does not show its first frame in this time has failed to start.
const patience = 30000;

// Device pixels of the canvas: width, height and RGB bytes, rows top first.
export class Pixels {
  constructor(width, height, rgb) {
    this.width = width;
    this.height = height;
    this.rgb = rgb;
  }

  at(x, y) {
    const i = (y * this.width + x) * 3;
    return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
  }

  // The rectangle's pixels, in the same form.
  region(x, y, width, height) {
    const out = Buffer.alloc(width * height * 3);
    for (let row = 0; row < height; ++row)
      this.rgb.copy(out, row * width * 3, ((y + row) * this.width + x) * 3,
        ((y + row) * this.width + x + width) * 3);
    return out;
  }
}

// `folder`: the site, by default the program's; the tests' build of it is another.
export async function openProgram({ devicePixelRatio = 1, folder = site } = {}) {
  const server = await serveFolder(folder);
  // As root (CI's user) Chromium runs only without its sandbox; the page is our own site.
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ["--no-sandbox", "--disable-gpu"],
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 760, deviceScaleFactor: devicePixelRatio });
  const console = [];
  page.on("console", (message) => console.push(`${message.type()}: ${message.text()}`));
  page.on("pageerror", (error) => console.push(`pageerror: ${error.message}`));
  page.on("requestfailed", (request) => console.push(`requestfailed: ${request.url()}`));
  await page.goto(server.url);
  await page.waitForFunction(() => document.body.dataset.state !== "loading", { timeout: patience });
  const program = new Program(page, console, devicePixelRatio);
  program.close = async () => {
    await browser.close();
    await server.close();
  };
  return program;
}

class Program {
  constructor(page, console, devicePixelRatio) {
    this.page = page;
    this.console = console;
    this.devicePixelRatio = devicePixelRatio;
  }

  state() {
    return this.page.evaluate(() => document.body.dataset.state);
  }

  // What the console said that a learner's page must never say.
  errors() {
    return this.console.filter((line) => /^(error|warn|pageerror|requestfailed)/.test(line));
  }

  async pixels() {
    const { width, height, base64 } = await this.page.evaluate(() => {
      // Read through a copy of the test's own, made for reading, so that the page's canvas is
      // drawn on only by the program (a copy of the same size is pixel for pixel).
      const canvas = document.getElementById("canvas");
      const copy = document.createElement("canvas");
      copy.width = canvas.width;
      copy.height = canvas.height;
      const context = copy.getContext("2d", { willReadFrequently: true });
      context.drawImage(canvas, 0, 0);
      const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const rgb = new Uint8Array((rgba.length / 4) * 3);
      for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
      }
      let text = "";
      for (let i = 0; i < rgb.length; i += 0x8000)
        text += String.fromCharCode(...rgb.subarray(i, i + 0x8000));
      return { width: canvas.width, height: canvas.height, base64: btoa(text) };
    });
    return new Pixels(width, height, Buffer.from(base64, "base64"));
  }

  // Polls the canvas until `done(pixels)` holds, and gives the last pixels read either way: the
  // page draws after the input has been handled, in a task of its own.
  async pixelsWhen(done, tries = 100) {
    let pixels = await this.pixels();
    for (let i = 0; i < tries && !done(pixels); ++i) {
      await new Promise((resolve) => setTimeout(resolve, 50));
      pixels = await this.pixels();
    }
    return pixels;
  }

  // A click at a point of the canvas in device pixels, the program's own coordinates.
  async click(x, y) {
    const box = await (await this.page.$("#canvas")).boundingBox();
    await this.page.mouse.click(box.x + (x + 0.5) / this.devicePixelRatio,
      box.y + (y + 0.5) / this.devicePixelRatio);
  }

  async press(key) {
    await this.page.keyboard.press(key);
  }
}
