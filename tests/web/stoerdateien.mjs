// SPDX-License-Identifier: GPL-3.0-or-later
// Files that a pupil who wants to annoy the teacher leaves in the class folder, made by the test
// that opens them: a header and 130,000 lines of "x", 70,000 records of made-up names, and a
// record whose name has 5 MB; and a good file of the small class beside them.
import { readFile, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const gut = join(dirname(fileURLToPath(import.meta.url)), "klasse", "7b",
  "anna_pc07_2026-12-17T081000+0100_4112.csv");

// Writes them into the folder; their paths.
export async function Stoerdateien(ordner) {
  const [kopf, satz] = (await readFile(gut, "utf8")).split("\r\n");
  const felder = satz.split(";");
  const viele = [kopf];
  for (let i = 0; i < 70000; ++i) {
    felder[3] = `s${String(i).padStart(5, "0")}`;
    viele.push(felder.join(";"));
  }
  felder[3] = "n".repeat(5 << 20);
  const dateien = {
    "x.csv": `${kopf}\r\n${"x\r\n".repeat(130000)}`,
    "viele.csv": `${viele.join("\r\n")}\r\n`,
    "lang.csv": `${kopf}\r\n${felder.join(";")}\r\n`,
  };
  for (const [name, text] of Object.entries(dateien)) {
    await writeFile(join(ordner, name), text);
  }
  return Object.keys(dateien).map((name) => join(ordner, name));
}
