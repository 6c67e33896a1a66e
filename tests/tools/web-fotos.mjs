// SPDX-License-Identifier: GPL-3.0-or-later
// The page's pictures in docs/: a tablet held across in the middle of an exercise after a
// wrong answer with its hint, a tablet held upright with the keypad, and a phone upright,
// rendered by Debian's Chromium from the folder served by nginx, with seeded draws; and the
// class overview of the tests' small class on a teacher's screen of 1280 x 800, the whole page,
// on the Thursday of its games, with one pupil's line open; the overview on a tablet held
// upright and across and on a phone, the table scrolled to its last columns with the names in
// view; the package page with a choice made, on a teacher's screen; and the game in a learning
// platform's frame.
// Usage: node web-fotos.mjs ORDNER
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  OeffneSeite, SaeZufall, StarteBrowser, StarteServer, Text, Wert,
} from "../web/hilfe.mjs";
import { BauePlattform, Kursseite } from "../web/plattformordner.mjs";

const ordner = process.argv[2] ?? "docs";
const geraete = [
  ["web-tablet-quer.png", { width: 1180, height: 820 }],
  ["web-tablet-hoch.png", { width: 820, height: 1180 }],
  ["web-telefon.png", { width: 390, height: 844 }],
];
const server = await StarteServer();
const browser = await StarteBrowser();
try {
  for (const [datei, viewport] of geraete) {
    const kontext = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
    await SaeZufall(kontext, 7);
    const seite = await OeffneSeite(kontext, server.adresse);
    await seite.locator("#AufgabeB").tap();
    const wert = Wert(await Text(seite, "TermL"));
    await seite.locator("#ErgebnisE").fill(String(-wert));
    await seite.locator("#TastenCheckB").tap();
    await seite.evaluate(() => document.fonts.ready);
    await seite.screenshot({ path: join(ordner, datei), fullPage: true });
    await kontext.close();
  }
  const kontext = await browser.newContext({ viewport: { width: 1280, height: 800 },
    timezoneId: "Europe/Berlin" });
  await kontext.clock.setFixedTime(new Date("2026-12-17T14:00:00+01:00"));
  const seite = await kontext.newPage();
  await seite.goto(`${server.adresse}klasse.html`);
  await seite.waitForSelector("body[data-bereit]", { state: "attached" });
  const klasse = join(dirname(fileURLToPath(import.meta.url)), "..", "web", "klasse");
  await seite.locator("#OrdnerE").setInputFiles(klasse);
  await seite.waitForSelector("body[data-gezeigt]", { state: "attached" });
  await seite.getByRole("button", { name: "Verlauf ben", exact: true }).click();
  await seite.evaluate(() => document.fonts.ready);
  await seite.evaluate(() => scrollTo(0, 0));
  await seite.screenshot({ path: join(ordner, "klassenuebersicht.png"), fullPage: true });
  await kontext.close();
  const paketkontext = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const paketseite = await paketkontext.newPage();
  await paketseite.goto(`${server.adresse}lernpaket.html`);
  await paketseite.waitForSelector("body[data-bereit]", { state: "attached" });
  await paketseite.getByLabel("Stufe 2", { exact: true }).check();
  await paketseite.getByLabel("Minus eine negative Zahl", { exact: true }).check();
  await paketseite.getByLabel("Plus eine negative Zahl", { exact: true }).check();
  await paketseite.evaluate(() => document.fonts.ready);
  await paketseite.screenshot({ path: join(ordner, "lernpaket.png"), fullPage: true });
  await paketkontext.close();
  for (const [datei, viewport] of [
    ["klasse-tablet-hoch.png", { width: 768, height: 1024 }],
    ["klasse-tablet-quer.png", { width: 1024, height: 768 }],
    ["klasse-telefon.png", { width: 390, height: 844 }],
  ]) {
    const geraet = await browser.newContext({ viewport, hasTouch: true, isMobile: true,
      timezoneId: "Europe/Berlin" });
    await geraet.clock.setFixedTime(new Date("2026-12-17T14:00:00+01:00"));
    const klein = await geraet.newPage();
    await klein.goto(`${server.adresse}klasse.html`);
    await klein.waitForSelector("body[data-bereit]", { state: "attached" });
    await klein.locator("#OrdnerE").setInputFiles(klasse);
    await klein.waitForSelector("body[data-gezeigt]", { state: "attached" });
    await klein.evaluate(() => document.fonts.ready);
    await klein.evaluate(() => {
      const rolle = document.getElementById("TabelleR");
      rolle.scrollLeft = rolle.scrollWidth;
      rolle.scrollIntoView();
    });
    await klein.screenshot({ path: join(ordner, datei) });
    await geraet.close();
  }
} finally {
  await browser.close();
  await server.Beende();
}

// The game in a learning platform's frame on a class PC, after a wrong answer with its hint.
const plattform = BauePlattform();
const plattformServer = await StarteServer(plattform.ordner);
const plattformBrowser = await StarteBrowser();
try {
  const kontext = await plattformBrowser.newContext({ viewport: { width: 1280, height: 800 } });
  await SaeZufall(kontext, 7);
  const kurs = await kontext.newPage();
  await kurs.goto(Kursseite(plattformServer.adresse));
  await kurs.locator("#spielF").waitFor({ state: "attached" });
  const spiel = kurs.frameLocator("#spielF");
  await spiel.locator("body[data-bereit]").waitFor({ state: "attached" });
  await spiel.locator("#AufgabeB").click();
  const wert = Wert(await spiel.locator("#TermL").textContent());
  await spiel.locator("#ErgebnisE").fill(String(-wert));
  await spiel.locator("#CheckB").click();
  await kurs.screenshot({ path: join(ordner, "web-lernplattform.png") });
  await kontext.close();
} finally {
  await plattformBrowser.close();
  await plattformServer.Beende();
  plattform.Entferne();
}
