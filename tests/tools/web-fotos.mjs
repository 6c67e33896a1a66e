// SPDX-License-Identifier: GPL-3.0-or-later
// The page's pictures in docs/: a tablet held across in the middle of an exercise after a
// wrong answer with its hint, a tablet held upright with the keypad, and a phone upright,
// rendered by Debian's Chromium from the folder served by nginx, with seeded draws.
// Usage: node web-fotos.mjs ORDNER
import { join } from "node:path";
import {
  OeffneSeite, SaeZufall, StarteBrowser, StarteServer, Text, Wert,
} from "../web/hilfe.mjs";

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
} finally {
  await browser.close();
  await server.Beende();
}
