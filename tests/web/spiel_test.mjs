// SPDX-License-Identifier: GPL-3.0-or-later
// The game in Chromium against the nginx-served page: whole games by keyboard and by the
// keypad's taps, the hint with its ring, the way of a lost exercise, the practice and the
// repeated exercise with their captions, the explanation over the play area, and a start that
// waits for neither the explanation nor the fonts.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  Erklaerung, Fokus, Gehoert, HoereZu, OeffneSeite, Saat, SaeZufall, ServerUndBrowser, Sichtbar,
  Text, Wert,
} from "./hilfe.mjs";

const laeuft = ServerUndBrowser();

async function NeueSeite(name, optionen = {}, link = "") {
  const kontext = await laeuft.browser.newContext(optionen);
  await SaeZufall(kontext, Saat(name));
  const seite = await OeffneSeite(kontext, laeuft.server.adresse + link);
  return { kontext, seite };
}

// More exercises than a game to victory ever takes from level 1.
const hoechstensAufgaben = 400;

test("a whole game to victory by keyboard alone", async () => {
  const { kontext, seite } = await NeueSeite("victory by keyboard");
  assert.equal(await Fokus(seite), "AufgabeB");
  assert.equal(await Sichtbar(seite, "DokuM"), true, "the explanation lies over the play area");
  await HoereZu(seite);
  let aufgaben = 0;
  while (!(await Sichtbar(seite, "superP"))) {
    assert.ok(++aufgaben <= hoechstensAufgaben, "the game is won within its exercises");
    await seite.keyboard.press("Enter");
    assert.equal(await Sichtbar(seite, "DokuM"), false);
    assert.equal(await Fokus(seite), "ErgebnisE");
    assert.equal(await Text(seite, "versuchL"), "1. Versuch");
    const term = await Text(seite, "TermL");
    // The field's "?" is selected: typing replaces it.
    await seite.keyboard.type(String(Wert(term)));
    await seite.keyboard.press("Enter");
    assert.equal(await Text(seite, "commentL"), "\n\nRichtig!", term);
    const gehoert = await Gehoert(seite);
    assert.equal(gehoert.length, 2, "the exercise and the verdict, each once");
    assert.match(gehoert[1], /^Richtig!/);
    if (await Sichtbar(seite, "superP")) break;
    // A solved exercise: Enter reaches "neue Aufgabe", never "Ende".
    assert.notEqual(await Fokus(seite), "EndeB");
    assert.equal(await seite.locator("#AufgabeB").isEnabled(), true);
    assert.equal(await seite.locator("#CheckB").isEnabled(), false);
  }
  assert.equal(await Text(seite, "SuperL"),
    "\nSuper!!!\n\nDu hast mich geschafft!\n\nIch kann nicht mehr!\n\nIch geb\u00b4s auf...");
  assert.equal(await seite.locator("#AufgabeB").isEnabled(), false);
  assert.equal(await seite.locator("#CheckB").isEnabled(), false);
  assert.notEqual(await Fokus(seite), "EndeB");
  // Won: Enter reaches "Ende", and the page shows what the game came to.
  await seite.keyboard.press("Enter");
  await seite.locator("#BilanzP").waitFor();
  const bilanz = await seite.locator("#BilanzL").innerText();
  assert.match(bilanz, new RegExp(`Du hast ${aufgaben} Aufgaben bekommen\\.`));
  assert.match(bilanz, /Du hast gewonnen!/);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

test("a whole game on a tablet by taps on the page's keypad", async () => {
  const { kontext, seite } = await NeueSeite("keypad on a tablet", {
    viewport: { width: 1024, height: 768 },
    hasTouch: true,
    isMobile: true,
  });
  assert.equal(await Sichtbar(seite, "TastenP"), true);
  assert.equal(await seite.locator("#ErgebnisE").getAttribute("inputmode"), "none");
  for (const knopf of await seite.locator("#TastenP button, #SchaltP button").all()) {
    const rahmen = await knopf.boundingBox();
    assert.ok(rahmen.width >= 24 && rahmen.height >= 24, `${await knopf.textContent()}`);
  }
  const taste = (zeichen) => seite.locator(`#TastenP [data-taste="${zeichen}"]`);
  let aufgaben = 0;
  while (!(await Sichtbar(seite, "superP"))) {
    assert.ok(++aufgaben <= hoechstensAufgaben, "the game is won within its exercises");
    await seite.locator("#AufgabeB").tap();
    const wert = String(Wert(await Text(seite, "TermL")));
    // A slip first, taken back with delete: the "?" goes, then the wrong digit.
    await taste("7").tap();
    await taste("loeschen").tap();
    for (const zeichen of wert) await taste(zeichen).tap();
    assert.equal(await seite.locator("#ErgebnisE").inputValue(), wert);
    await seite.locator("#TastenCheckB").tap();
    assert.equal(await Text(seite, "commentL"), "\n\nRichtig!");
  }
  assert.equal(await seite.locator("#TastenCheckB").isEnabled(), false);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

// Solves exercises until one is posed whose value is not 0, so that its negative is wrong.
async function AufgabeNichtNull(seite) {
  for (;;) {
    await seite.locator("#AufgabeB").click();
    const wert = Wert(await Text(seite, "TermL"));
    if (wert !== 0) return wert;
    await seite.locator("#ErgebnisE").fill("0");
    await seite.locator("#CheckB").click();
  }
}

test("a wrong answer brings its hint and the ring; a lost exercise its way", async () => {
  const { kontext, seite } = await NeueSeite("hint and way", {}, "?ohne-uebung");
  const wert = await AufgabeNichtNull(seite);
  await HoereZu(seite);
  // The right value with the wrong sign.
  await seite.locator("#ErgebnisE").fill(String(-wert));
  await seite.keyboard.press("Enter");
  assert.equal(await Text(seite, "commentL"), "\nFalsch!\n\nVersuch\u00b4s\nnochmal!");
  assert.equal(await Text(seite, "versuchL"), "2. Versuch");
  const tipp = await Text(seite, "BaumL");
  assert.notEqual(tipp, "Termbaum");
  assert.equal(await seite.locator("#BaumPB circle").count(), 1, "the ring");
  const [ansage] = await Gehoert(seite);
  assert.ok(tipp.startsWith("Tipp: ") && ansage.includes(tipp), ansage);
  assert.equal(await Fokus(seite), "ErgebnisE");
  // The field takes the verdict as its description only once the focus leaves it: a screen
  // reader says it once, from the live region, and finds it when the pupil comes back.
  const beschreibung = () => seite.locator("#ErgebnisE").getAttribute("aria-description");
  assert.equal(await beschreibung(), null);
  await seite.keyboard.press("Tab");
  assert.equal(await beschreibung(), `Falsch! Versuch\u00b4s nochmal! 2. Versuch ${tipp}`);

  for (const versuch of [2, 3]) {
    assert.equal(await seite.locator("#BaumPB text").count(), 0, "no way while it is open");
    await seite.locator("#ErgebnisE").fill(String(wert + 1000 * versuch));
    await seite.keyboard.press("Enter");
  }
  assert.equal(await Text(seite, "commentL"), "\nFalsch!");
  assert.equal(await Sichtbar(seite, "KorrP"), true);
  assert.equal(await Text(seite, "KorrP"), String(wert));
  const werte = await seite.locator("#BaumPB text").allTextContents();
  assert.equal(werte.length, 3, "one value per operation");
  assert.equal(werte.at(-1).replace(/[()]/g, ""), String(wert), "the root's value last");
  assert.match(await seite.locator("#BaumPB").getAttribute("aria-description"), / ist /);
  const verdikte = await Gehoert(seite);
  assert.equal(verdikte.length, 2, "each check said once");
  assert.match(verdikte[1], new RegExp(`Das richtige Ergebnis ist ${wert}\\.`));

  // Alt+W and a click on the tree hide and show the way.
  await seite.keyboard.press("Alt+w");
  assert.equal(await seite.locator("#BaumPB text").count(), 0);
  assert.deepEqual(await Gehoert(seite), ["L\u00f6sungsweg ausgeblendet."]);
  await seite.locator("#BaumPB").click();
  assert.equal(await seite.locator("#BaumPB text").count(), 3);
  assert.match((await Gehoert(seite))[0], /^L\u00f6sungsweg: /);
  // Lost: Enter poses the next exercise.
  await seite.keyboard.press("Enter");
  assert.equal(await Text(seite, "versuchL"), "1. Versuch");
  assert.equal(await Sichtbar(seite, "KorrP"), false);
  assert.equal(await Text(seite, "BaumL"), "Termbaum");
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});

async function Loese(seite) {
  await seite.locator("#ErgebnisE").fill(String(Wert(await Text(seite, "TermL"))));
  await seite.locator("#CheckB").click();
}

// The practice of a focus and a lost exercise again, played on one seed: false where the game
// was won before the exercises that the test needs, as large values at a higher level can win
// it within a few exercises.
async function UebtUndWiederholt() {
  const { kontext, seite } = await NeueSeite("practice and repeat", {}, "?stufe=2&uebe=minus-negativ");
  const gewonnen = async () => {
    if (!(await Sichtbar(seite, "superP"))) return false;
    await kontext.close();
    return true;
  };
  await HoereZu(seite);
  const gesehen = [];
  for (let i = 0; i < 3; ++i) {
    await seite.locator("#AufgabeB").click();
    gesehen.push(await Text(seite, "BaumL"));
    const [ansage] = await Gehoert(seite);
    if (gesehen.at(-1) !== "Termbaum") {
      assert.ok(ansage.startsWith(`${gesehen.at(-1)}. `), ansage);
    }
    await Loese(seite);
    if (await gewonnen()) return false;
    // Once the exercise is over, the caption is "Termbaum" again.
    assert.equal(await Text(seite, "BaumL"), "Termbaum");
    await Gehoert(seite);
  }
  assert.equal(gesehen.filter((text) => text === "\u00dcbung: Minus eine negative Zahl").length,
    2, `two of three exercises practise the focus: ${gesehen}`);

  // A lost exercise comes back as the third after it, or one later.
  await seite.locator("#AufgabeB").click();
  const verloren = await Text(seite, "TermL");
  for (let i = 0; i < 3; ++i) {
    await seite.locator("#ErgebnisE").fill("99999");
    await seite.locator("#CheckB").click();
  }
  const danach = [];
  for (let i = 0; i < 4; ++i) {
    await seite.locator("#AufgabeB").click();
    danach.push([await Text(seite, "BaumL"), await Text(seite, "TermL")]);
    await Loese(seite);
    if (await gewonnen()) return false;
  }
  const wiederholt = danach.findIndex(
    ([text]) => text === "Wiederholung einer verlorenen Aufgabe");
  assert.ok(wiederholt === 2 || wiederholt === 3, JSON.stringify(danach));
  assert.equal(danach[wiederholt][1], verloren);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
  return true;
}

test("a practice exercise of the teacher's focus, and a lost one again, name themselves", async () => {
  // A seed given in MINURIX_SEED is played once; random ones until a game lasts long enough.
  const versuche = process.env.MINURIX_SEED ? 1 : 5;
  let gespielt = false;
  for (let i = 0; i < versuche && !gespielt; ++i) gespielt = await UebtUndWiederholt();
  assert.ok(gespielt, "the game was won before the practice could be seen");
});

test("the explanation shows over the play area and hides by its button and a click", async () => {
  const { kontext, seite } = await NeueSeite("explanation");
  const memo = seite.locator("#DokuM");
  assert.match(await Erklaerung(seite), /Minurix/);
  // Over the tree, the numbers, the operations and the points, not over the term line.
  const ueber = await seite.evaluate(() => {
    const rahmen = document.getElementById("DokuM").getBoundingClientRect();
    return document.elementFromPoint(rahmen.x + rahmen.width / 2, rahmen.y + rahmen.height / 2)
      ?.id;
  });
  assert.equal(ueber, "DokuM");
  await memo.click();
  assert.equal(await memo.isVisible(), false);
  await seite.locator("#DokuB").click();
  assert.equal(await memo.isVisible(), true);
  await seite.locator("#DokuB").click();
  assert.equal(await memo.isVisible(), false);
  await seite.locator("#DokuB").click();
  await seite.keyboard.press("Enter"); // the focus is on "Erklärung", which answers itself
  assert.equal(await memo.isVisible(), false);
  await seite.locator("#AufgabeB").click();
  await seite.locator("#DokuB").click();
  assert.equal(await memo.isVisible(), true, "over an open exercise too");
  await kontext.close();
});

// The game does not wait for the explanation: without it the game starts all the same, with an
// empty field; the page's own faces, which no text waits for either, come all the same.
test("the game starts without its explanation, and the page's own faces come", async () => {
  const kontext = await laeuft.browser.newContext();
  await SaeZufall(kontext, Saat("without the explanation"));
  await kontext.route("**/minurix.txt", (anfrage) => anfrage.abort());
  const seite = await OeffneSeite(kontext, laeuft.server.adresse);
  assert.equal(await seite.locator("#DokuM").inputValue(), "");
  await seite.locator("#AufgabeB").click();
  assert.match(await Text(seite, "TermL"), /\d/);
  const geladen = () => [...new Set([...document.fonts]
    .filter((schrift) => schrift.status === "loaded")
    .map((schrift) => schrift.family.replace(/"/g, "")))].sort();
  await seite.waitForFunction(`(${geladen})().length === 2`);
  const familien = await seite.evaluate(geladen);
  assert.deepEqual(familien, ["Liberation Sans", "Liberation Serif"]);
  assert.deepEqual(seite.fehler, []);
  await kontext.close();
});
