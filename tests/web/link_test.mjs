// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's levers in the page's link: good values start the game as asked, a bad one
// starts none and says in German what is wrong and what is valid.
import assert from "node:assert/strict";
import { test } from "node:test";
import { OeffneSeite, Saat, SaeZufall, ServerUndBrowser, Sichtbar, Text } from "./hilfe.mjs";

const laeuft = ServerUndBrowser();

async function Oeffne(link) {
  const kontext = await laeuft.browser.newContext();
  await SaeZufall(kontext, Saat(link));
  return { kontext, seite: await OeffneSeite(kontext, laeuft.server.adresse + link) };
}

test("good links start the game at their level, with their practice", async () => {
  const faelle = [
    { link: "", stufe: "1", punkte: "0" },
    { link: "?stufe=3", stufe: "3", punkte: "25" },
    { link: "?stufe=4&uebe=reihenfolge,plus-negativ&ohne-uebung", stufe: "4", punkte: "75" },
    { link: "?ohne-uebung&stufe=2", stufe: "2", punkte: "12" },
    { link: "?uebe=minus-negativ%2Cvorzeichenregel", stufe: "1", punkte: "0" },
  ];
  for (const fall of faelle) {
    const { kontext, seite } = await Oeffne(fall.link);
    assert.equal(await Sichtbar(seite, "FehlerP"), false, fall.link);
    assert.equal(await Text(seite, "LevelL"), fall.stufe, fall.link);
    assert.equal(await Text(seite, "PunkteL"), fall.punkte, fall.link);
    await seite.locator("#AufgabeB").click();
    assert.match(await Text(seite, "TermL"), /\d/, fall.link);
    await kontext.close();
  }
});

test("a bad link starts no game and names what is valid", async () => {
  const woerter = "vorzeichenregel, minus-negativ, plus-negativ";
  const faelle = [
    ["?stufe=5", "stufe nimmt eine Stufe von 1 bis 4, nicht \u201e5\u201c"],
    ["?stufe", "stufe braucht eine Stufe von 1 bis 4"],
    ["?uebe=minus", `uebe kennt \u201eminus\u201c nicht; es gibt ${woerter} und reihenfolge`],
    ["?uebe=", `uebe braucht eine Art: ${woerter} oder reihenfolge`],
    ["?ohne-uebung=1", "ohne-uebung nimmt keinen Wert an"],
    ["?stufe=2&stufe=3", "stufe steht zweimal im Link"],
    ["?Stufe=2",
     "Der Link kennt \u201eStufe\u201c nicht; er kennt stufe=N, uebe=ART,ART und ohne-uebung"],
  ];
  for (const [link, meldung] of faelle) {
    const { kontext, seite } = await Oeffne(link);
    assert.equal(await Sichtbar(seite, "FehlerP"), true, link);
    assert.equal(await Text(seite, "FehlerL"), meldung, link);
    assert.equal(await seite.locator("#AufgabeB").isEnabled(), false, link);
    await kontext.close();
  }
});
