// SPDX-License-Identifier: GPL-3.0-or-later
// A short seeded monkey at the page: taps, clicks and keys at random, the right value often
// enough that exercises are solved. After every event the controls must show a state of the
// window's state table; the focus goes to "Ende" only by the pupil's Tab; and where the focus
// is on no button and outside the memo, Enter reaches the button that the state names. The Tab
// key reaches the teacher's link after the play area too, which the monkey never follows.
// MINURIX_SEED replays a run; MONKEY_EVENTS sets its length.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  Fokus, OeffneSeite, Saat, SaeZufall, ServerUndBrowser, Sichtbar, Text, Wert,
} from "./hilfe.mjs";

const laeuft = ServerUndBrowser();

// The monkey's own choices, from the same seed as the game's draws.
function Wuerfel(saat) {
  let zustand = (saat ^ 0x5bd1e995) >>> 0 || 1;
  return (n) => {
    zustand = (Math.imul(zustand, 1103515245) + 12345) >>> 0;
    return (zustand >>> 8) % n;
  };
}

async function Stand(seite) {
  return seite.evaluate(() => {
    const an = (id) => !document.getElementById(id).disabled;
    const sichtbar = (id) => !document.getElementById(id).hidden;
    return {
      aufgabe: an("AufgabeB"),
      check: an("CheckB"),
      ende: an("EndeB"),
      doku: an("DokuB"),
      korr: sichtbar("KorrP"),
      sieg: sichtbar("superP"),
      memo: sichtbar("DokuM"),
      nurLesen: document.getElementById("ErgebnisE").readOnly,
      fokus: document.activeElement?.id ?? "",
      versuch: document.getElementById("versuchL").textContent,
      kommentar: document.getElementById("commentL").textContent,
    };
  });
}

// The rows of the state table, as the controls show them.
function Zeile(s) {
  if (s.sieg) return !s.aufgabe && !s.check && s.nurLesen && !s.korr ? "Gewonnen" : undefined;
  if (s.check) return !s.aufgabe && !s.korr && !s.nurLesen ? "Offen" : undefined;
  if (s.aufgabe && s.korr) return "Verloren";
  if (s.aufgabe && s.nurLesen) return "Geloest";
  if (s.aufgabe) return "Start";
  return undefined;
}

const ziele = { Start: "AufgabeB", Offen: "CheckB", Geloest: "AufgabeB", Verloren: "AufgabeB",
  Gewonnen: "EndeB" };

test("the state table, the Enter rule and the focus rule hold under random events", async () => {
  const saat = Saat("monkey");
  const wuerfel = Wuerfel(saat);
  const kontext = await laeuft.browser.newContext({ hasTouch: true });
  await SaeZufall(kontext, saat);
  const adresse = `${laeuft.server.adresse}?stufe=4`;
  const seite = await OeffneSeite(kontext, adresse);
  const ereignisse = Number(process.env.MONKEY_EVENTS ?? 300);
  let vorher = await Stand(seite);
  for (let i = 0; i < ereignisse; ++i) {
    const wahl = wuerfel(10);
    let was;
    let tab = false;
    let enterZiel;
    if (wahl === 0) {
      was = "tap neue Aufgabe";
      await seite.locator("#AufgabeB").tap({ force: true });
    } else if (wahl === 1) {
      was = "click Prüfen";
      await seite.locator("#CheckB").click({ force: true });
    } else if (wahl === 2) {
      was = "click Erklärung";
      await seite.locator("#DokuB").click();
    } else if (wahl === 3) {
      was = "tap the tree";
      if (!vorher.memo && !vorher.sieg) await seite.locator("#BaumPB").tap();
    } else if (wahl === 4) {
      was = wuerfel(2) ? "Tab" : "Shift+Tab";
      tab = true;
      await seite.keyboard.press(was);
    } else if (wahl === 5) {
      was = "Alt+W";
      await seite.keyboard.press("Alt+w");
    } else if (wahl === 6 || wahl === 7) {
      was = "Enter";
      if (vorher.fokus === "EndeB") continue; // the pupil's own way out
      if (vorher.fokus === "LehrkraftV") continue; // the teacher's way, after the play area
      if (!["AufgabeB", "CheckB", "DokuB", "DokuM"].includes(vorher.fokus)) {
        enterZiel = ziele[Zeile(vorher)];
      }
      await seite.keyboard.press("Enter");
    } else {
      was = "type the value";
      if (vorher.fokus !== "ErgebnisE") continue;
      const term = await Text(seite, "TermL");
      const wert = /\d/.test(term) ? Wert(term) : 0;
      await seite.keyboard.type(String(wuerfel(3) ? wert : wert + 1));
    }
    const jetzt = await Stand(seite);
    assert.equal(seite.url(), adresse, `the game's page is still open after event ${i}, ${was}`);
    const spur = `event ${i}, ${was} (MINURIX_SEED=${saat}): ${JSON.stringify(jetzt)}`;
    const zeile = Zeile(jetzt);
    assert.ok(zeile, `a row of the state table after ${spur}`);
    assert.ok(jetzt.ende && jetzt.doku, `"Ende" and "Erklärung" stay enabled: ${spur}`);
    if (jetzt.fokus === "EndeB") {
      assert.ok(tab || vorher.fokus === "EndeB", `the focus on "Ende" by the page: ${spur}`);
    }
    if (enterZiel === "CheckB") {
      assert.notEqual(jetzt.kommentar, "", `Enter checked the answer: ${spur}`);
    } else if (enterZiel === "AufgabeB") {
      assert.equal(jetzt.versuch, "1. Versuch", `Enter posed an exercise: ${spur}`);
      assert.equal(Zeile(jetzt), "Offen", `Enter posed an exercise: ${spur}`);
    } else if (enterZiel === "EndeB") {
      break;
    }
    if (jetzt.sieg) break;
    vorher = jetzt;
  }
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});
