// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a SCORM 1.2 package for a learning platform, made from the page's built folder by
// the same code as the package page's (src/scormpaket.ts), with the files that the build listed
// for it and the game as it starts by itself.
// Usage: node lernpaket.mjs SEITENORDNER ZIPDATEI
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";

const hier = dirname(fileURLToPath(import.meta.url));

// The package's writer, src/scormpaket.ts with its zip library, bundled in memory for Node.js.
export async function LadeScormpaket() {
  const ergebnis = await build({
    entryPoints: [join(hier, "src", "scormpaket.ts")],
    bundle: true,
    format: "esm",
    platform: "neutral",
    target: "es2022",
    write: false,
    logLevel: "warning",
  });
  const text = ergebnis.outputFiles[0].text;
  return import(`data:text/javascript;base64,${Buffer.from(text).toString("base64")}`);
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [seite, zip] = process.argv.slice(2);
  if (!seite || !zip) {
    console.error("Aufruf: node lernpaket.mjs SEITENORDNER ZIPDATEI");
    process.exit(2);
  }
  const paket = await LadeScormpaket();
  const liste = JSON.parse(readFileSync(join(seite, paket.paketliste), "utf8"));
  const dateien = liste.map((name) => [name, new Uint8Array(readFileSync(join(seite, name)))]);
  mkdirSync(dirname(resolve(zip)), { recursive: true });
  writeFileSync(zip, paket.Lernpaket("", dateien));
}
