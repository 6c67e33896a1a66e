// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the page together as one folder of static files: the checked TypeScript bundled with the
// loader of the core's WebAssembly, the WebAssembly, the layout, the fonts, the explanation,
// the class overview, the package page and the class server's page for teachers, the list of
// the files that a package for a learning platform takes, and the service worker, which names
// every other file and a hash of them all.
// Usage: node baue-seite.mjs KERNORDNER ZIELORDNER
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import {
  copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";
import { LadeScormpaket } from "./lernpaket.mjs";

const hier = dirname(fileURLToPath(import.meta.url));
const wurzel = dirname(hier);
const [kernordner, ziel] = process.argv.slice(2);
if (!kernordner || !ziel) {
  console.error("Aufruf: node baue-seite.mjs KERNORDNER ZIELORDNER");
  process.exit(2);
}

const tsc = join(hier, "node_modules", "typescript", "bin", "tsc");
for (const projekt of ["tsconfig.json", "tsconfig.sw.json"]) {
  execFileSync(process.execPath, [tsc, "-p", join(hier, projekt)], { stdio: "inherit" });
}

rmSync(ziel, { recursive: true, force: true });
mkdirSync(join(ziel, "fonts"), { recursive: true });

const schriften = "/usr/share/fonts/truetype/liberation2";
const kopien = [
  [join(hier, "index.html"), "index.html"],
  [join(hier, "seite.css"), "seite.css"],
  [join(hier, "manifest.webmanifest"), "manifest.webmanifest"],
  [join(wurzel, "packaging", "minurix.svg"), "minurix.svg"],
  [join(wurzel, "minurix.txt"), "minurix.txt"],
  [join(kernordner, "minurix.wasm"), "minurix.wasm"],
];
// The class overview's files, which the service worker keeps only once a teacher opens it, so
// that the pupils' devices never fetch them.
const klassendateien = ["klasse.html", "klasse.css", "klasse.js", "klassenkern.js"];
kopien.push([join(hier, "klasse.html"), "klasse.html"], [join(hier, "klasse.css"), "klasse.css"],
  [join(kernordner, "klassenkern.js"), "klassenkern.js"]);
// The package page's files, which the service worker never keeps: a package is made at the
// school's server, and a pupil's device fetches none of them.
const { paketliste } = await LadeScormpaket();
const lernpaketdateien = ["lernpaket.html", "lernpaket.css", "lernpaket.js", "lernpaketkern.js",
  paketliste];
kopien.push([join(hier, "lernpaket.html"), "lernpaket.html"],
  [join(hier, "lernpaket.css"), "lernpaket.css"],
  [join(kernordner, "lernpaketkern.js"), "lernpaketkern.js"]);
// The class server's page for teachers, which needs the server and so is never kept offline.
const klassenraumdateien = ["klassenraum.html", "klassenraum.css", "klassenraum.js"];
kopien.push([join(hier, "klassenraum.html"), "klassenraum.html"],
  [join(hier, "klassenraum.css"), "klassenraum.css"]);
for (const [von, nach] of kopien) {
  copyFileSync(von, join(ziel, nach));
}

// The faces the page uses, cut down to the characters that German text, the game's signs and
// the explanation need (Latin-1, the dashes, quotes, bullet and ellipsis, the minus sign),
// without the hinting instructions, which tablets' and phones' renderers leave unused, and
// compressed as WOFF2: a fortieth of the whole fonts.
const zeichen = "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2212";
for (const name of ["LiberationSans-Regular", "LiberationSans-Bold", "LiberationSans-Italic",
                    "LiberationSerif-Regular", "LiberationSerif-BoldItalic"]) {
  execFileSync("pyftsubset", [join(schriften, `${name}.ttf`), `--unicodes=${zeichen}`,
    "--flavor=woff2", "--drop-tables+=FFTM", "--no-hinting", `--output-file=${join(ziel, "fonts", `${name}.woff2`)}`],
  { stdio: ["ignore", "ignore", "inherit"] });
}

// The page's script with Emscripten's loader of the core inside, as one module: a module that
// it imported would be asked for only once this one had come and been read, another round trip
// before the core's WebAssembly could start compiling.
const kernlader = {
  name: "kernlader",
  setup(bau) {
    bau.onResolve({ filter: /^\.\/minurix\.js$/ },
      () => ({ path: resolve(kernordner, "minurix.js") }));
  },
};
await build({
  entryPoints: [join(hier, "src", "seite.ts")],
  outfile: join(ziel, "seite.js"),
  bundle: true,
  format: "esm",
  target: "es2022",
  minify: true,
  plugins: [kernlader],
  logLevel: "warning",
});

// The class overview and the package page, each as one classic script beside its core's, which
// a browser runs from a file opened from disk as well as from the server.
for (const seite of ["klasse", "lernpaket", "klassenraum"]) {
  await build({
    entryPoints: [join(hier, "src", `${seite}.ts`)],
    outfile: join(ziel, `${seite}.js`),
    bundle: true,
    format: "iife",
    target: "es2022",
    minify: true,
    logLevel: "warning",
  });
}

// Every file but the worker itself, the page's folder as "./".
function Dateien(ordner) {
  return readdirSync(ordner).flatMap((name) => {
    const pfad = join(ordner, name);
    return statSync(pfad).isDirectory() ? Dateien(pfad) : [pfad];
  });
}
const lehrerdateien = [...klassendateien, ...lernpaketdateien, ...klassenraumdateien];
// A package for a learning platform takes the game's files with the worker, and none of the
// teachers' pages; the package page and make scorm both pack this list.
writeFileSync(join(ziel, paketliste), `${JSON.stringify([...Dateien(ziel)
  .map((pfad) => relative(ziel, pfad)).filter((d) => !lehrerdateien.includes(d)), "sw.js"]
  .sort(), null, 1)}\n`);
const dateien = Dateien(ziel).map((pfad) => relative(ziel, pfad)).sort();
const hash = createHash("sha256");
for (const datei of dateien) {
  hash.update(datei).update("\0").update(readFileSync(join(ziel, datei)));
}
await build({
  entryPoints: [join(hier, "src", "sw.ts")],
  outfile: join(ziel, "sw.js"),
  bundle: true,
  format: "iife",
  target: "es2022",
  minify: true,
  define: {
    SEITENVERSION: JSON.stringify(hash.digest("hex").slice(0, 16)),
    SEITENDATEIEN: JSON.stringify(["./", ...dateien.filter((d) =>
      d !== "index.html" && !lehrerdateien.includes(d))]),
    KLASSENDATEIEN: JSON.stringify(klassendateien),
  },
  logLevel: "warning",
});
