// SPDX-License-Identifier: GPL-3.0-or-later
// "Ende" and "Ergebnis speichern": the record downloads as a results file of the desktop's
// format, byte order mark, header line and one record, the host column saying "Browser".
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { test } from "node:test";
import { OeffneSeite, Saat, SaeZufall, ServerUndBrowser, Text, Wert } from "./hilfe.mjs";

const laeuft = ServerUndBrowser();

test("the downloaded record has the results file's format", async () => {
  const kontext = await laeuft.browser.newContext({ acceptDownloads: true, timezoneId: "Europe/Berlin" });
  await SaeZufall(kontext, Saat("record"));
  const seite = await OeffneSeite(kontext, `${laeuft.server.adresse}?stufe=2&uebe=plus-negativ`);
  // One solved, one lost, one left open.
  await seite.locator("#AufgabeB").click();
  await seite.locator("#ErgebnisE").fill(String(Wert(await Text(seite, "TermL"))));
  await seite.locator("#CheckB").click();
  await seite.locator("#AufgabeB").click();
  for (let i = 0; i < 3; ++i) {
    await seite.locator("#ErgebnisE").fill("99999");
    await seite.locator("#CheckB").click();
  }
  await seite.locator("#AufgabeB").click();
  // The game is under way: leaving asks first.
  const frage = new Promise((fertig) => seite.once("dialog", (dialog) => {
    fertig(dialog.type());
    void dialog.dismiss();
  }));
  await seite.close({ runBeforeUnload: true });
  assert.equal(await frage, "beforeunload");
  assert.equal(seite.isClosed(), false, "the page stays after the prompt is dismissed");

  await seite.locator("#EndeB").click();
  await seite.locator("#BilanzP").waitFor();
  assert.match(await seite.locator("#BilanzL").innerText(), /Du hast 3 Aufgaben bekommen\./);
  await seite.locator("#SpeichernB").click();
  await seite.locator("#NameE").fill("=Anna; \"B\"");
  const [download] = await Promise.all([seite.waitForEvent("download"),
    seite.locator("#NameB").click()]);
  const bytes = await readFile(await download.path());
  assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], "the byte order mark");
  const text = bytes.subarray(3).toString("utf8");
  const zeilen = text.split("\r\n");
  assert.equal(zeilen.length, 3, "header, one record, and the last line end");
  assert.equal(zeilen[2], "");
  assert.ok(!text.replace(/\r\n/g, "").includes("\n"), "CRLF line ends only");
  const kopf = zeilen[0].split(";");
  assert.deepEqual(kopf.slice(0, 7),
    ["Beginn", "Ende", "Dauer (s)", "Anmeldename", "Rechner", "Startstufe", "Aufgaben"]);
  assert.equal(kopf.at(-1), "Schwerpunkt");
  // The name holds a ";" and quotes, so it stands quoted with its quotes doubled, and begins as
  // a spreadsheet's formula would, so it is kept as text.
  const satz = zeilen[1].replace("\"'=Anna; \"\"B\"\"\"", "ANNA").split(";");
  assert.equal(satz.length, kopf.length);
  const spalte = (name) => satz[kopf.indexOf(name)];
  assert.match(spalte("Beginn"), /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+0[12]:00$/);
  assert.match(spalte("Ende"), /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+0[12]:00$/);
  assert.equal(spalte("Anmeldename"), "ANNA");
  assert.equal(spalte("Rechner"), "Browser");
  assert.equal(spalte("Startstufe"), "2");
  assert.equal(spalte("Aufgaben"), "3");
  assert.equal(spalte("Verloren"), "1");
  assert.equal(spalte("Offen am Ende"), "1");
  assert.equal(spalte("Gewonnen"), "nein");
  assert.equal(spalte("Schwerpunkt"), "plus-negativ");
  assert.equal(spalte("Version"), "1.4");
  await kontext.close();
});
