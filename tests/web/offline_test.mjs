// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker: after the first visit the page plays with no network, a new version on
// the server replaces the cached one at the next visit, and a teacher's device that kept the
// class overview keeps it in the new version.
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import {
  Erklaerung, OeffneSeite, Saat, SaeZufall, seitenordner, StarteBrowser, StarteServer, Text, Wert,
} from "./hilfe.mjs";

let ordner;
let server;
let browser;
before(async () => {
  // A copy of its own, which the test changes into a new version.
  ordner = await mkdtemp(join(tmpdir(), "minurix-seite-"));
  await cp(seitenordner, ordner, { recursive: true });
  server = await StarteServer(ordner);
  browser = await StarteBrowser();
});
after(async () => {
  await browser?.close();
  await server?.Beende();
  if (ordner) await rm(ordner, { recursive: true, force: true });
});

// Resolves once a service worker controls the page and holds the cache of its version.
async function WarteAufWorker(seite) {
  await seite.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller === null) {
      await new Promise((fertig) =>
        navigator.serviceWorker.addEventListener("controllerchange", fertig, { once: true }));
    }
  });
}

test("a reload with no network still plays, and a new version comes at the next visit", async () => {
  const kontext = await browser.newContext();
  await SaeZufall(kontext, Saat("offline"));
  const seite = await OeffneSeite(kontext, server.adresse);
  await WarteAufWorker(seite);
  // The pupil's device keeps the game, and none of the teachers' pages: the class overview, the
  // package page and the list of a package's files.
  const behalten = await seite.evaluate(async () => {
    const pfade = [];
    for (const name of await caches.keys()) {
      for (const anfrage of await (await caches.open(name)).keys()) {
        pfade.push(new URL(anfrage.url).pathname);
      }
    }
    return pfade;
  });
  assert.ok(behalten.includes("/minurix.wasm"), behalten.join(" "));
  assert.deepEqual(behalten.filter((pfad) => /klasse|lernpaket/.test(pfad)), []);

  await kontext.setOffline(true);
  await seite.reload();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.match(await Erklaerung(seite), /Minurix/);
  await seite.locator("#AufgabeB").click();
  await seite.locator("#ErgebnisE").fill(String(Wert(await Text(seite, "TermL"))));
  await seite.locator("#CheckB").click();
  assert.equal(await Text(seite, "commentL"), "\n\nRichtig!");
  // A link's levers work offline too: the cached page answers under any query.
  await seite.goto(`${server.adresse}?stufe=3`);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.equal(await Text(seite, "LevelL"), "3");
  await kontext.setOffline(false);

  // The next version: another explanation, and the worker that names it.
  const text = join(ordner, "minurix.txt");
  await writeFile(text, `${await readFile(text, "utf8")}\nDie neue Fassung.\n`);
  const worker = join(ordner, "sw.js");
  const alt = await readFile(worker, "utf8");
  const neu = alt.replace(/minurix-([0-9a-f]{16})/, "minurix-$1neu");
  assert.notEqual(neu, alt, "the worker names its version");
  await writeFile(worker, neu);
  await seite.goto(server.adresse);
  // The visit finds the new worker, which takes over once it holds the new version alone.
  await seite.evaluate(() => new Promise((fertig) => {
    navigator.serviceWorker.addEventListener("controllerchange", fertig, { once: true });
    void caches.keys().then((namen) => {
      if (namen.length === 1 && namen[0].endsWith("neu")) fertig();
    });
  }));
  await seite.reload();
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.match(await Erklaerung(seite), /Die neue Fassung\./);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

test("a teacher's device keeps the class overview through a new version", async () => {
  const kontext = await browser.newContext();
  const seite = await kontext.newPage();
  await seite.goto(`${server.adresse}klasse.html`);
  await seite.waitForSelector("body[data-offline]", { state: "attached" });
  const worker = join(ordner, "sw.js");
  const alt = await readFile(worker, "utf8");
  const neu = alt.replace(/minurix-([0-9a-f]{16}\w*)/, "minurix-$1lehrkraft");
  assert.notEqual(neu, alt, "the worker names its version");
  await writeFile(worker, neu);
  // The new version comes with a visit of the game, and takes over once it is alone.
  await seite.goto(server.adresse);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  await seite.evaluate(() => new Promise((fertig) => {
    navigator.serviceWorker.addEventListener("controllerchange", fertig, { once: true });
    void caches.keys().then((namen) => {
      if (namen.length === 1 && namen[0].endsWith("lehrkraft")) fertig();
    });
  }));
  await kontext.setOffline(true);
  await seite.goto(`${server.adresse}klasse.html`);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  assert.equal(await seite.title(), "Minurix \u2013 Klassen\u00fcbersicht");
  await kontext.close();
});
