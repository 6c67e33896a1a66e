// SPDX-License-Identifier: GPL-3.0-or-later
// The class overview for teachers: the results files opened in the browser, read by the core a
// step at a time, and its table, chart and sentences shown for the period and the order chosen.
// A classic script, so that the page also runs from a file opened from disk.
import { Element } from "./element.js";
import { LadeHerunter } from "./herunterladen.js";
import type { Bild, Klassenkern, Zeitraum } from "./klassenkern.js";
import { Klassentabelle, type Sortierung } from "./klassentabelle.js";
import { type Gelesen, LiesAbgelegtes, LiesAuswahl } from "./oeffnen.js";
import { NaechsterSchritt } from "./schritt.js";

// A reading that takes longer than this tells how far it is.
const lesestandNachMs = 1000;
// A file's bytes go over to the core in parts of this size.
const teilBytes = 4 << 20;

// Emscripten's loader of the core, the script before this one.
declare const LadeKlassenkern: () => Promise<Klassenkern>;

// Served, the service worker keeps the game's files from the first visit, and the overview's
// only once a teacher opens it: it is asked to, and says when it has them. body[data-offline]
// then tells that the overview opens with no network.
async function BehalteOhneNetz(): Promise<void> {
  await navigator.serviceWorker.register("sw.js");
  const worker = (await navigator.serviceWorker.ready).active;
  if (worker === null) {
    return;
  }
  const kanal = new MessageChannel();
  const behalten = new Promise((fertig) => {
    kanal.port1.onmessage = fertig;
  });
  worker.postMessage("klasse", [kanal.port2]);
  await behalten;
  document.body.dataset["offline"] = "";
}

async function Starte(): Promise<void> {
  if (location.protocol !== "file:" && "serviceWorker" in navigator) {
    void BehalteOhneNetz();
  }
  const kern = await LadeKlassenkern();
  const uebersicht = new kern.Klassenuebersicht();
  let zeitraum = kern.Klassenuebersicht.ersterZeitraum();
  const sortierung: Sortierung = { spalte: 0, absteigend: false };
  // The browser's clock at each showing, with the offset of its time zone east of UTC.
  const jetzt = (): [number, number] => {
    const zeit = new Date();
    return [Math.floor(zeit.getTime() / 1000), -zeit.getTimezoneOffset()];
  };

  // Each showing's number: a newer one ends an older one that is still drawing.
  let zeigung = 0;
  const zeige = async () => {
    const diese = ++zeigung;
    const bild: Bild = uebersicht.zeige(zeitraum, sortierung.spalte, sortierung.absteigend,
      ...jetzt());
    const fertig = await tabelle.Zeige(bild, sortierung,
      (von, anzahl) => uebersicht.reihen(von, anzahl), () => diese !== zeigung);
    if (fertig && !liest) {
      document.body.dataset["gezeigt"] = String(bild.gezeigt);
    }
  };
  const tabelle = new Klassentabelle((spalte) => {
    sortierung.absteigend = spalte === sortierung.spalte && !sortierung.absteigend;
    sortierung.spalte = spalte;
    delete document.body.dataset["gezeigt"];
    void zeige();
  });

  // The files handed over are read a step at a time, and shown once all are read; files that
  // come meanwhile are read in the same run.
  let liest = false;
  const lesestand = Element("LesestandL");
  const lies = async () => {
    if (liest) {
      return;
    }
    liest = true;
    const anfang = performance.now();
    do {
      if (performance.now() - anfang > lesestandNachMs) {
        lesestand.textContent = uebersicht.lesestand();
        lesestand.hidden = false;
      }
      await NaechsterSchritt();
    } while (!uebersicht.liesWeiter());
    lesestand.hidden = true;
    liest = false;
    await zeige();
  };

  // The core decides which files are read at all, before their bytes are taken.
  const zulassen = (name: string, groesse: number) => uebersicht.nimm(name, groesse);

  // Counts "Neu beginnen": files still being read when it is pressed belong to the class before.
  let neubeginne = 0;
  // The files go over to the core one after another, a large one in parts, a step each.
  let uebergabe = Promise.resolve();
  // Every change takes the mark of the last showing away at once, so that whoever waits for
  // it sees the showing of this change.
  const nimm = async (lesen: Promise<Gelesen[]>) => {
    delete document.body.dataset["gezeigt"];
    const klasseBeimOeffnen = neubeginne;
    const gelesen = await lesen;
    uebergabe = uebergabe.then(async () => {
      for (const datei of gelesen) {
        if (klasseBeimOeffnen !== neubeginne) {
          return;
        }
        if (datei.bytes === null) {
          uebersicht.nichtLesbar(datei.name);
          continue;
        }
        let von = 0;
        for (; datei.bytes.length - von > teilBytes; von += teilBytes) {
          uebersicht.haengeAn(datei.bytes.subarray(von, von + teilBytes));
          await NaechsterSchritt();
          if (klasseBeimOeffnen !== neubeginne) {
            return;
          }
        }
        uebersicht.fuegeHinzu(datei.name, datei.bytes.subarray(von));
      }
    });
    await uebergabe;
    if (klasseBeimOeffnen === neubeginne) {
      await lies();
    }
  };

  const zeitraeume = Element("ZeitraumP");
  kern.Klassenuebersicht.zeitraeume().forEach((name, nummer) => {
    const wahl = document.createElement("input");
    wahl.type = "radio";
    wahl.name = "zeitraum";
    wahl.id = `Zeitraum${nummer}E`;
    wahl.value = String(nummer);
    wahl.checked = nummer === zeitraum;
    wahl.addEventListener("change", () => {
      delete document.body.dataset["gezeigt"];
      zeitraum = nummer as Zeitraum;
      void zeige();
    });
    const beschriftung = document.createElement("label");
    beschriftung.htmlFor = wahl.id;
    beschriftung.textContent = name;
    zeitraeume.append(wahl, beschriftung);
  });

  for (const [knopf, feld] of [["DateienB", "DateienE"], ["OrdnerB", "OrdnerE"]] as const) {
    const eingabe = Element<HTMLInputElement>(feld);
    Element(knopf).addEventListener("click", () => eingabe.click());
    eingabe.addEventListener("change", () => {
      if (eingabe.files && eingabe.files.length > 0) {
        void nimm(LiesAuswahl(eingabe.files, zulassen)).finally(() => {
          // The same file chosen again is a change again.
          eingabe.value = "";
        });
      }
    });
  }
  Element("NeuB").addEventListener("click", () => {
    delete document.body.dataset["gezeigt"];
    ++neubeginne;
    uebersicht.leere();
    void zeige();
  });
  Element("CsvB").addEventListener("click", () => {
    LadeHerunter(uebersicht.csv(zeitraum, sortierung.spalte, sortierung.absteigend, ...jetzt()),
      kern.Klassenuebersicht.csvDateiname());
  });

  Element("DruckenB").addEventListener("click", () => print());

  // Files and folders dropped anywhere on the page.
  document.addEventListener("dragover", (ereignis) => {
    ereignis.preventDefault();
    if (ereignis.dataTransfer) {
      ereignis.dataTransfer.dropEffect = "copy";
    }
  });
  document.addEventListener("drop", (ereignis) => {
    ereignis.preventDefault();
    if (ereignis.dataTransfer) {
      void nimm(LiesAbgelegtes(ereignis.dataTransfer, zulassen));
    }
  });

  await zeige();
  document.body.dataset["bereit"] = "";
}

void Starte();
