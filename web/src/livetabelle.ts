// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson live: one row per pupil from the class server's stream, as the server decides it
// (online, level, points, the last outcomes, the kinds due, and whether the pupil needs help,
// with its reason), sorted by the column the teacher chooses, the class's due kinds at a glance,
// and each new call for help said once.
import { Ansager } from "./ansage.js";
import { Element } from "./element.js";

interface Zeile {
  schueler: number;
  name: string;
  online: boolean;
  stufe: number;
  punkte: number;
  letzte: string; // the last up to 8 outcomes, oldest first: r, s, v or o
  faellig: { art: string; name: string }[];
  hilfe?: string | null;
}

type Spalte = "name" | "online" | "stufe" | "punkte" | "hilfe";

// The outcomes of the last exercises as signs with their words: no colour carries them alone.
const ausgaenge: Record<string, [string, string]> = {
  r: ["✓", "richtig im ersten Versuch"],
  s: ["◐", "richtig in einem späteren Versuch"],
  v: ["✗", "verloren"],
  o: ["○", "offen geblieben"],
};

function IstZeile(wert: unknown): wert is Zeile {
  const zeile = wert as Partial<Zeile> | null;
  return zeile !== null && typeof zeile === "object" && typeof zeile.schueler === "number" &&
    typeof zeile.name === "string" && typeof zeile.letzte === "string" &&
    Array.isArray(zeile.faellig);
}

function Vergleich(spalte: Spalte): (a: Zeile, b: Zeile) => number {
  const nachName = (a: Zeile, b: Zeile) => a.name.localeCompare(b.name, "de");
  switch (spalte) {
  case "name":
    return nachName;
  case "online":
    return (a, b) => Number(b.online) - Number(a.online) || nachName(a, b);
  case "stufe":
    return (a, b) => b.stufe - a.stufe || b.punkte - a.punkte || nachName(a, b);
  case "punkte":
    return (a, b) => b.punkte - a.punkte || nachName(a, b);
  case "hilfe":
    return (a, b) => Number(Boolean(b.hilfe)) - Number(Boolean(a.hilfe)) || nachName(a, b);
  }
}

function Zelle(text: string, klasse = ""): HTMLTableCellElement {
  const zelle = document.createElement("td");
  zelle.textContent = text;
  if (klasse !== "") {
    zelle.className = klasse;
  }
  return zelle;
}

export class Live {
  private readonly zeilen = new Map<number, Zeile>();
  private readonly quelle: EventSource;
  private readonly ansager = new Ansager(Element("ansage"));
  private spalte: Spalte = "name";
  // The call for help last said of each pupil; the rows at the first connection are not new.
  private readonly angesagt = new Map<number, string>();
  private erstesMal = true;
  private readonly knoepfe: HTMLButtonElement[];

  // kommt: a pupil has come online, perhaps on a new device.
  constructor(klasse: number, kommt: () => void) {
    this.knoepfe = [...document.querySelectorAll<HTMLButtonElement>("#LiveT button[data-spalte]")];
    for (const knopf of this.knoepfe) {
      knopf.onclick = () => {
        this.spalte = knopf.dataset["spalte"] as Spalte;
        this.Zeichne();
      };
    }
    this.Zeichne();
    Element("VerbindungL").textContent = "Verbindung zum Klassenserver wird aufgebaut …";
    // EventSource connects again by itself after a break.
    this.quelle = new EventSource(`/api/klassen/${klasse}/live`);
    this.quelle.onopen = () => {
      Element("VerbindungL").textContent = "Verbunden: Die Tabelle folgt der Stunde.";
    };
    this.quelle.onerror = () => {
      Element("VerbindungL").textContent = "Keine Verbindung zum Klassenserver; neuer Versuch läuft …";
    };
    this.quelle.addEventListener("klasse", (ereignis) => {
      const daten: unknown = JSON.parse((ereignis as MessageEvent<string>).data);
      const liste = Array.isArray(daten) ? daten : (daten as { zeilen?: unknown })?.zeilen;
      this.zeilen.clear();
      for (const zeile of Array.isArray(liste) ? liste : []) {
        if (IstZeile(zeile)) {
          this.zeilen.set(zeile.schueler, zeile);
          this.SageHilfe(zeile, !this.erstesMal);
        }
      }
      this.erstesMal = false;
      this.Zeichne();
    });
    this.quelle.addEventListener("zeile", (ereignis) => {
      const zeile: unknown = JSON.parse((ereignis as MessageEvent<string>).data);
      if (!IstZeile(zeile)) {
        return;
      }
      const vorher = this.zeilen.get(zeile.schueler);
      this.zeilen.set(zeile.schueler, zeile);
      if (zeile.online && !vorher?.online) {
        kommt();
      }
      this.SageHilfe(zeile, true);
      this.Zeichne();
    });
  }

  // A new call for help is said once, also where the stream connects again.
  private SageHilfe(zeile: Zeile, sagen: boolean): void {
    if (!zeile.hilfe) {
      this.angesagt.delete(zeile.schueler);
      return;
    }
    if (this.angesagt.get(zeile.schueler) !== zeile.hilfe) {
      this.angesagt.set(zeile.schueler, zeile.hilfe);
      if (sagen) {
        this.ansager.Sage(`${zeile.name} braucht Hilfe: ${zeile.hilfe}.`);
      }
    }
  }

  Beende(): void {
    this.quelle.close();
  }

  private Zeichne(): void {
    for (const knopf of this.knoepfe) {
      const kopf = knopf.parentElement;
      if (knopf.dataset["spalte"] === this.spalte) {
        kopf?.setAttribute("aria-sort", this.spalte === "name" ? "ascending" : "descending");
      } else {
        kopf?.removeAttribute("aria-sort");
      }
    }
    const zeilen = [...this.zeilen.values()].sort(Vergleich(this.spalte));
    Element("LiveL").replaceChildren(...zeilen.map((zeile) => {
      const reihe = document.createElement("tr");
      if (zeile.hilfe) {
        reihe.className = "hilfe";
      }
      const name = document.createElement("th");
      name.scope = "row";
      name.textContent = zeile.name;
      const letzte = Zelle("", "ausgaenge");
      for (const ausgang of [...zeile.letzte].slice(-8)) {
        const [zeichen, worte] = ausgaenge[ausgang] ?? ["?", "unbekannt"];
        const teil = document.createElement("span");
        teil.className = `ausgang-${ausgang}`;
        teil.textContent = zeichen;
        teil.title = worte;
        const vorgelesen = document.createElement("span");
        vorgelesen.className = "nurvorlesen";
        vorgelesen.textContent = ` ${worte}; `;
        letzte.append(teil, vorgelesen);
      }
      reihe.append(
        name,
        Zelle(zeile.online ? "● online" : "○ nicht online", zeile.online ? "online" : ""),
        Zelle(String(zeile.stufe)),
        Zelle(String(zeile.punkte)),
        letzte,
        Zelle(zeile.faellig.map((art) => art.name).join(", ") || "–"),
        Zelle(zeile.hilfe ? `⚠ braucht Hilfe: ${zeile.hilfe}` : "–", zeile.hilfe ? "hilfetext" : ""),
      );
      return reihe;
    }));
    // The class at a glance: how many pupils have each kind due.
    const zaehlung = new Map<string, number>();
    for (const zeile of this.zeilen.values()) {
      for (const { name } of zeile.faellig) {
        zaehlung.set(name, (zaehlung.get(name) ?? 0) + 1);
      }
    }
    Element("FaelligL").textContent = zaehlung.size === 0
      ? "Fällig in der Klasse: keine Übung."
      : `Fällig in der Klasse: ${[...zaehlung].sort((a, b) => b[1] - a[1])
        .map(([art, anzahl]) => `${art} bei ${anzahl}`).join(", ")}.`;
  }
}
