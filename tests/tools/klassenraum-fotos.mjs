// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's pictures in docs/, with the real server behind the shipped nginx block on
// a data folder of its own: a teacher made by the server's command line makes a class of six
// on her page; three pupils play a few exercises with seeded draws in pages of their own, one
// of them losing three in a row, and a fourth device sends its reports straight to the API; two
// pupils have not come yet. Written: the teacher's live view on a screen of 1280 x 800, the
// whole class page with its link, QR code and devices, and the names to pick from on a tablet
// held across. The browsers reach the school's server by a name of its own through nginx as
// their proxy, so that no port of this machine shows in the link or its code.
// Usage: MINURIX_KLASSENRAUM=PROGRAMM node klassenraum-fotos.mjs ORDNER
import { join } from "node:path";
import { SaeZufall, seitenordner, StarteBrowser, StarteServer, Text, Wert } from "../web/hilfe.mjs";
import {
  Bericht, Datenordner, Geraet, Lehrkraft, StarteServer as StarteKlassenraum,
} from "../klassenserver/klassenraum.mjs";

const ordner = process.argv[2] ?? "docs";
const schule = "http://klassenserver.schule.example/";
const namen = ["Amelie", "Ben", "Clara", "Deniz", "Emil", "Frieda"];
// Who plays in a page of their own, with which seed, and how each exercise ends: r right at
// the first attempt, s right at the second, v lost by three wrong answers.
const spielende = [["Amelie", 11, "rrsr"], ["Ben", 12, "rvvv"], ["Clara", 13, "srr"]];
// Deniz's device sends its reports itself, each with the typed answers of one exercise.
const denizTippt = [["10"], ["7", "10"], ["10"]];

function Kontext(browser, proxy, viewport, geraet = {}) {
  return browser.newContext({
    viewport, locale: "de-DE", timezoneId: "Europe/Berlin", proxy: { server: proxy }, ...geraet,
  });
}

async function SpieleAufgabe(seite, ausgang) {
  await seite.locator("#AufgabeB").click();
  const wert = Wert(await Text(seite, "TermL"));
  const eingaben = { r: [wert], s: [wert + 1, wert], v: [wert + 1, wert + 2, wert + 3] }[ausgang];
  for (const eingabe of eingaben) {
    await seite.locator("#ErgebnisE").fill(String(eingabe));
    await seite.locator("#CheckB").click();
  }
}

// The pupil's row in the teacher's live view once it shows that many outcomes.
async function WarteAufZeile(lehrerin, name, anzahl) {
  await lehrerin.waitForFunction(([wer, n]) => [...document.querySelectorAll("#LiveL tr")]
    .find((tr) => tr.querySelector("th").textContent === wer)
    ?.querySelectorAll(".ausgaenge span:not(.nurvorlesen)").length === n, [name, anzahl]);
  return lehrerin.evaluate((wer) => {
    const zellen = [...document.querySelectorAll("#LiveL tr")]
      .find((tr) => tr.querySelector("th").textContent === wer).querySelectorAll("td");
    return { stufe: Number(zellen[1].textContent), punkte: Number(zellen[2].textContent) };
  }, name);
}

const daten = await Datenordner();
let klassenraum;
let nginx;
let browser;
try {
  const lehrkraft = await Lehrkraft(daten.ordner, "frau-k", "ein langes Passwort");
  if (lehrkraft.code !== 0) throw new Error(lehrkraft.ausgabe);
  klassenraum = await StarteKlassenraum(daten.ordner);
  nginx = await StarteServer(seitenordner, `127.0.0.1:${klassenraum.port}`);
  const proxy = nginx.adresse.replace(/\/$/, "");
  browser = await StarteBrowser();

  const lehrkontext = await Kontext(browser, proxy, { width: 1280, height: 800 });
  const lehrerin = await lehrkontext.newPage();
  await lehrerin.goto(`${schule}klassenraum.html`);
  await lehrerin.waitForSelector("#AnmeldungP:not([hidden])");
  await lehrerin.locator("#NameE").fill("frau-k");
  await lehrerin.locator("#PasswortE").fill("ein langes Passwort");
  await lehrerin.locator("#AnmeldenB").click();
  await lehrerin.waitForSelector("#KlassenP:not([hidden])");
  await lehrerin.locator("#KlassennameE").fill("7b");
  await lehrerin.locator("#NamenE").fill(`${namen.join("\n")}\n`);
  await lehrerin.locator("#AnlegenB").click();
  await lehrerin.waitForSelector("#KlasseP:not([hidden])");
  await lehrerin.waitForFunction((n) => document.querySelectorAll("#LiveL tr").length === n,
    namen.length);
  const link = await Text(lehrerin, "KlassenlinkV");
  const zugang = new URL(link).searchParams.get("klasse");

  for (const [name, saat, ausgaenge] of spielende) {
    const kontext = await Kontext(browser, proxy, { width: 1180, height: 820 });
    await SaeZufall(kontext, saat);
    const seite = await kontext.newPage();
    await seite.goto(link);
    await seite.getByRole("button", { name, exact: true }).click();
    await seite.waitForSelector("body[data-bereit]", { state: "attached" });
    for (const ausgang of ausgaenge) {
      await SpieleAufgabe(seite, ausgang);
    }
    await WarteAufZeile(lehrerin, name, ausgaenge.length);
  }
  const deniz = await Geraet(proxy, zugang, "Deniz");
  let stand = { stufe: 1, punkte: 0 };
  for (const [i, getippt] of denizTippt.entries()) {
    const antwort = await deniz.Sende([{ ...Bericht(getippt), ...stand }]);
    if (antwort.status !== 200) throw new Error(`Deniz's report: ${antwort.status}`);
    stand = await WarteAufZeile(lehrerin, "Deniz", i + 1);
  }
  await lehrerin.waitForFunction(() => /braucht Hilfe/.test(
    document.getElementById("LiveL").textContent));
  // The devices as the page loads them again after the pupils came online.
  await lehrerin.waitForFunction(() => document.querySelectorAll("#SchuelerL ul").length === 4);
  await lehrerin.evaluate(() => document.fonts.ready);
  // The live view from its title down, ending above the next thing cut through, if near.
  await lehrerin.evaluate(() => {
    const oben = (id) => document.getElementById(id).getBoundingClientRect().top + scrollY;
    scrollTo(0, Math.min(oben("LiveTL") - 16, oben("KlasseLoeschenB") - 16 - innerHeight));
  });
  await lehrerin.screenshot({ path: join(ordner, "klassenraum-live.png") });
  await lehrerin.evaluate(() => scrollTo(0, 0));
  await lehrerin.screenshot({ path: join(ordner, "klassenraum-klasse.png"), fullPage: true });

  const tablet = await Kontext(browser, proxy, { width: 1024, height: 768 },
    { hasTouch: true, isMobile: true });
  const emil = await tablet.newPage();
  await emil.goto(link);
  await emil.waitForSelector("#NamenL button");
  await emil.evaluate(() => document.fonts.ready);
  await emil.screenshot({ path: join(ordner, "klassenraum-namen.png") });
} finally {
  await browser?.close();
  await nginx?.Beende();
  await klassenraum?.Beende();
  await daten.Weg();
}
