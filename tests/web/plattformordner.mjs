// SPDX-License-Identifier: GPL-3.0-or-later
// A learning platform's folder for the page's tests and pictures: the course page with a real
// SCORM 1.2 run-time from npm and the strict checker (plattform/), and the game's folder as it
// is built, in spiel/, so that both come from one server as a platform serves a package.
import { cpSync, mkdtempSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { paket, seitenordner } from "./hilfe.mjs";

const hier = dirname(fileURLToPath(import.meta.url));

export function BauePlattform() {
  const ordner = mkdtempSync(join(tmpdir(), "minurix-plattform-"));
  cpSync(seitenordner, join(ordner, "spiel"), { recursive: true });
  for (const datei of readdirSync(join(hier, "plattform"))) {
    cpSync(join(hier, "plattform", datei), join(ordner, datei));
  }
  cpSync(paket.resolve("scorm-again/scorm12/min"), join(ordner, "scorm12.min.js"));
  return { ordner, Entferne: () => rmSync(ordner, { recursive: true, force: true }) };
}

// The course page's address with what the platform keeps of the last lesson.
export function Kursseite(adresse, lage = {}) {
  return `${adresse}plattform.html?lage=${encodeURIComponent(JSON.stringify(lage))}`;
}
