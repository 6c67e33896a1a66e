// SPDX-License-Identifier: GPL-3.0-or-later
// A generation at level 4 in the program and in the page's WebAssembly: the one source of
// generierung_stufe4.cpp built both ways, each started RUNDEN times (5 unless told), the two in
// turn so that a busy machine weighs on both alike, and the medians of their figures set side
// by side.
// Usage: node kernvergleich.mjs PROGRAMM WASM-JS [RUNDEN]
import { execFileSync } from "node:child_process";

const [programm, wasm, rundenText] = process.argv.slice(2);
const runden = Number(rundenText ?? 5);
if (!programm || !wasm || !Number.isInteger(runden) || runden < 1) {
  console.error("Usage: node kernvergleich.mjs PROGRAMM WASM-JS [RUNDEN]");
  process.exit(2);
}

// Nanoseconds per generation, as the build prints them.
const Lauf = (befehl, argumente) =>
  Number(execFileSync(befehl, argumente, { stdio: ["ignore", "pipe", "ignore"] }).toString());

function Median(werte) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.floor(sortiert.length / 2)];
}

const imProgramm = [];
const imWasm = [];
for (let i = 0; i < runden; ++i) {
  imProgramm.push(Lauf(programm, []));
  // With Node's fetch, Emscripten's loader would fetch the .wasm by its path, which is no URL.
  imWasm.push(Lauf(process.execPath, ["--no-experimental-fetch", wasm]));
}
const p = Median(imProgramm);
const s = Median(imWasm);
console.log(`A generation at level 4: ${p.toFixed(0)} ns in the program, ${s.toFixed(0)} ns in ` +
  `the WebAssembly of the page, ratio ${(s / p).toFixed(2)} (medians of ${runden} runs each; ` +
  `runs ${imProgramm.map((w) => w.toFixed(0)).join(", ")} and ${imWasm.map((w) => w.toFixed(0)).join(", ")} ns)`);
