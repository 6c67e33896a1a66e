// SPDX-License-Identifier: GPL-3.0-or-later
// The package page for teachers: the start level and the kinds to practise chosen from what the
// core offers, checked by the core as a link's levers are, and the game's files as the server
// has them now packed with that choice into a SCORM package, which the browser downloads. A
// classic script, as the overview's is.
import { Element } from "./element.js";
import { LadeHerunter } from "./herunterladen.js";
import type { Lernpaketkern } from "./lernpaketkern.js";
import { Lernpaket, paketliste, paketname } from "./scormpaket.js";

// Emscripten's loader of the core, the script before this one.
declare const LadeLernpaketkern: () => Promise<Lernpaketkern>;

// One choice of a group: a real control with its label, in a line of its own.
function Wahl(art: "radio" | "checkbox", name: string, id: string, wert: string,
              beschriftung: string, an = false): HTMLElement {
  const eingabe = document.createElement("input");
  eingabe.type = art;
  eingabe.checked = an;
  eingabe.name = name;
  eingabe.id = id;
  eingabe.value = wert;
  const etikett = document.createElement("label");
  etikett.htmlFor = id;
  etikett.textContent = beschriftung;
  const zeile = document.createElement("p");
  zeile.className = "wahl";
  zeile.append(eingabe, etikett);
  return zeile;
}

// The file as the server has it now: past the service worker, which may still keep the files
// of the version before.
async function Hole(name: string): Promise<Uint8Array> {
  const antwort = await fetch(name, { cache: "no-store" });
  if (!antwort.ok) {
    throw new Error(`${name}: ${antwort.status}`);
  }
  return new Uint8Array(await antwort.arrayBuffer());
}

// A message of the layout, for the status line, in one line as it reads.
function Text(id: string): string {
  return (Element(id).textContent ?? "").replace(/\s+/g, " ").trim();
}

async function Starte(): Promise<void> {
  const kern = await LadeLernpaketkern();
  const stufen = Element("StufeP");
  kern.startstufen().forEach((stufe, nummer) => {
    stufen.append(Wahl("radio", "stufe", `Stufe${stufe}E`, stufe, `Stufe ${stufe}`,
      nummer === 0));
  });
  const arten = Element("ArtenP");
  for (const art of kern.uebungsarten()) {
    arten.append(Wahl("checkbox", "uebe", `Uebe-${art.wort}E`, art.wort, art.name));
  }

  const meldung = Element("MeldungL");
  const knopf = Element<HTMLButtonElement>("ErstellenB");
  Element<HTMLFormElement>("LernpaketF").addEventListener("submit", (ereignis) => {
    ereignis.preventDefault();
    const gewaehlt = (name: string) => Array.from(
      document.querySelectorAll<HTMLInputElement>(`input[name="${name}"]:checked`),
      (eingabe) => eingabe.value);
    const wahl = kern.lernpaketstart(gewaehlt("stufe")[0] ?? "", gewaehlt("uebe"),
      Element<HTMLInputElement>("OhneUebungE").checked);
    if (wahl.fehler !== "") {
      meldung.textContent = wahl.fehler;
      return;
    }
    knopf.disabled = true;
    meldung.textContent = "";
    void (async () => {
      try {
        const liste = JSON.parse(new TextDecoder().decode(await Hole(paketliste))) as string[];
        const dateien = await Promise.all(
          liste.map(async (name): Promise<[string, Uint8Array]> => [name, await Hole(name)]));
        const paket = Lernpaket(wahl.start, dateien);
        LadeHerunter(new Uint8Array(paket), paketname, "application/zip");
        meldung.textContent = `${Text("FertigT")} ${paketname}`;
      } catch {
        meldung.textContent = Text("LadefehlerT");
      } finally {
        knopf.disabled = false;
      }
    })();
  });
  knopf.disabled = false;
  document.body.dataset["bereit"] = "";
}

void Starte();
