// SPDX-License-Identifier: GPL-3.0-or-later
// axe-core finds no violation of WCAG 2.2 at level AA, in the states of play and at the sizes
// of a desktop, a tablet with the keypad and a phone held upright.
import assert from "node:assert/strict";
import { test } from "node:test";
import { OeffneSeite, paket, Saat, SaeZufall, ServerUndBrowser, Text, Wert } from "./hilfe.mjs";

const laeuft = ServerUndBrowser();

const regeln = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"];

async function Pruefe(seite, zustand) {
  const ergebnis = await seite.evaluate(
    (tags) => window.axe.run(document, { runOnly: { type: "tag", values: tags } }),
    regeln);
  const verstoesse = ergebnis.violations.map(
    (v) => `${zustand}: ${v.id} (${v.impact}) at ${v.nodes.map((n) => n.target).join(", ")}`);
  assert.deepEqual(verstoesse, []);
  assert.ok(ergebnis.passes.length > 0, `${zustand}: axe checked something`);
}

const groessen = [
  { name: "desktop", optionen: { viewport: { width: 1280, height: 900 } } },
  { name: "tablet", optionen: { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true } },
  { name: "phone", optionen: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true } },
];

for (const { name, optionen } of groessen) {
  test(`no WCAG 2.2 AA violation on a ${name}`, async () => {
    // The test's own script goes in beside the page's policy, which admits only the page's.
    const kontext = await laeuft.browser.newContext({ ...optionen, bypassCSP: true });
    await SaeZufall(kontext, Saat(`axe ${name}`));
    const seite = await OeffneSeite(kontext, laeuft.server.adresse);
    await seite.addScriptTag({ path: paket.resolve("axe-core/axe.min.js") });
    await Pruefe(seite, "start, with the explanation");
    await seite.locator("#AufgabeB").click();
    await Pruefe(seite, "an exercise open");
    const wert = Wert(await Text(seite, "TermL"));
    await seite.locator("#ErgebnisE").fill(String(-wert - 1));
    await seite.locator("#CheckB").click();
    await Pruefe(seite, "after a wrong answer");
    for (let i = 0; i < 2; ++i) {
      await seite.locator("#ErgebnisE").fill("99999");
      await seite.locator("#CheckB").click();
    }
    await Pruefe(seite, "lost, with the way");
    await seite.locator("#EndeB").click();
    await seite.locator("#SpeichernB").click();
    await Pruefe(seite, "the end with its form");
    await kontext.close();
  });
}
