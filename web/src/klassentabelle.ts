// SPDX-License-Identifier: GPL-3.0-or-later
// Draws what the class overview's core hands over: the sentence, the files' reasons, the table
// with a line of each pupil's games on demand, and the class's chart. Every text is the core's
// and goes in as text; the page only lays it out. However long the lists, they go in a part at
// a time, a step each, so that no call grows with the class and the page keeps answering.
import { Element, Svg } from "./element.js";
import type { Bild, Reihe } from "./klassenkern.js";
import { NaechsterSchritt } from "./schritt.js";

function Neu<K extends keyof HTMLElementTagNameMap>(
  art: K, text?: string, klasse?: string,
): HTMLElementTagNameMap[K] {
  const element = document.createElement(art);
  if (text !== undefined) {
    element.textContent = text;
  }
  if (klasse) {
    element.className = klasse;
  }
  return element;
}

// The columns whose cells are figures, right-aligned: games to exercises lost.
const zahlenspalten = new Set([1, 2, 3, 4, 5, 6]);
// The kinds of practice are the last four columns.
const ersteArt = 7;
// Drawn this many pixels to the core's unit.
const verlaufsmassstab = 2;
// Rows of the table and lines of the reasons put in at one step: well within a tenth of a
// second on a school's tablet.
const jeSchritt = 200;

export interface Sortierung {
  spalte: number;
  absteigend: boolean;
}

export class Klassentabelle {
  // The pupils whose line is open, by name, kept through a new order or period.
  private readonly offen = new Set<string>();
  private kopfGebaut = false;

  constructor(
    private readonly sortiere: (spalte: number) => void,
  ) {}

  // Draws the showing; false where a newer one began meanwhile (veraltet), which then draws.
  async Zeige(bild: Bild, sortierung: Sortierung, reihen: (von: number, anzahl: number) => Reihe[],
    veraltet: () => boolean): Promise<boolean> {
    Element("ZusammenfassungL").textContent = bild.zusammenfassung;
    this.ZeigeKopf(bild.spalten, sortierung);
    this.ZeigeDiagramm(bild);
    Element("TabelleP").hidden = bild.reihen === 0;
    Element("DiagrammP").hidden = bild.reihen === 0;
    Element("BefundP").hidden = bild.befunde.length === 0;
    const hinweis = Element("TabellenhinweisL");
    hinweis.textContent = bild.hinweis ?? "";
    hinweis.hidden = bild.hinweis === null;
    const befunde = Element("BefundL");
    const koerper = Element("KoerperT");
    // The core's work for a large class was a step of its own.
    if (bild.reihen > jeSchritt) {
      await NaechsterSchritt();
      if (veraltet()) return false;
    }
    befunde.replaceChildren();
    koerper.replaceChildren();
    // A small class goes in at once, so that a new order shows no empty table between.
    let diesenSchritt = 0;
    const weiter = async (anzahl: number) => {
      diesenSchritt += anzahl;
      if (diesenSchritt >= jeSchritt) {
        diesenSchritt = 0;
        await NaechsterSchritt();
      }
      return !veraltet();
    };
    for (let von = 0; von < bild.befunde.length; von += jeSchritt) {
      const teil = document.createDocumentFragment();
      const saetze = bild.befunde.slice(von, von + jeSchritt);
      for (const satz of saetze) {
        teil.append(Neu("li", satz));
      }
      befunde.append(teil);
      if (!await weiter(saetze.length)) return false;
    }
    for (let von = 0; von < bild.reihen; von += jeSchritt) {
      const teil = document.createDocumentFragment();
      const teilreihen = reihen(von, jeSchritt);
      teilreihen.forEach((reihe, nummer) => this.ZeigeZeile(teil, reihe, von + nummer));
      koerper.append(teil);
      if (!await weiter(teilreihen.length)) return false;
    }
    return true;
  }

  private ZeigeKopf(spalten: string[], sortierung: Sortierung): void {
    const kopf = Element("KopfZ");
    if (!this.kopfGebaut) {
      const verlauf = Element("VerlaufTH");
      spalten.forEach((name, spalte) => {
        const zelle = Neu("th");
        zelle.scope = "col";
        if (spalte >= ersteArt) {
          zelle.className = "art";
        } else if (zahlenspalten.has(spalte)) {
          zelle.className = "zahl";
        }
        const knopf = Neu("button", name);
        knopf.type = "button";
        knopf.dataset["spalte"] = String(spalte);
        knopf.addEventListener("click", () => this.sortiere(spalte));
        zelle.append(knopf);
        kopf.insertBefore(zelle, verlauf);
      });
      this.kopfGebaut = true;
    }
    kopf.querySelectorAll<HTMLButtonElement>("button[data-spalte]").forEach((knopf) => {
      const zelle = knopf.parentElement as HTMLTableCellElement;
      if (Number(knopf.dataset["spalte"]) === sortierung.spalte) {
        zelle.setAttribute("aria-sort", sortierung.absteigend ? "descending" : "ascending");
      } else {
        zelle.removeAttribute("aria-sort");
      }
    });
  }

  // A pupil's row, and below it the row of the line of the games, which is drawn once it is
  // first opened.
  private ZeigeZeile(ziel: DocumentFragment, reihe: Reihe, nummer: number): void {
    const vorlage = Element<HTMLTemplateElement>("VerlaufVorlage");
    const name = reihe.zellen[0] ?? "";
    const zeile = Neu("tr");
    const namensId = `name-${nummer}`;
    reihe.zellen.forEach((text, spalte) => {
      const zelle = spalte === 0 ? Neu("th", text) : Neu("td", text);
      if (spalte === 0) {
        (zelle as HTMLTableCellElement).scope = "row";
        zelle.id = namensId;
      } else if (spalte >= ersteArt) {
        zelle.className = `art stand-${reihe.staende[spalte - ersteArt] ?? "ohne"}`;
      } else if (zahlenspalten.has(spalte)) {
        zelle.className = "zahl";
      }
      zeile.append(zelle);
    });
    const knopfzelle = Neu("td", undefined, "verlaufknopf");
    const knopf = (vorlage.content.firstElementChild as HTMLButtonElement).cloneNode(true) as
      HTMLButtonElement;
    const knopfId = `verlaufknopf-${nummer}`;
    const linienId = `verlauf-${nummer}`;
    knopf.id = knopfId;
    knopf.setAttribute("aria-labelledby", `${knopfId} ${namensId}`);
    knopf.setAttribute("aria-controls", linienId);
    knopfzelle.append(knopf);
    zeile.append(knopfzelle);

    const linie = Neu("tr", undefined, "verlaufzeile");
    linie.id = linienId;
    const zelle = Neu("td");
    zelle.colSpan = reihe.zellen.length + 1;
    linie.append(zelle);
    const setze = (auf: boolean) => {
      if (auf && zelle.childElementCount === 0) {
        zelle.append(this.Linie(reihe));
      }
      knopf.setAttribute("aria-expanded", String(auf));
      linie.hidden = !auf;
    };
    setze(this.offen.has(name));
    knopf.addEventListener("click", () => {
      const auf = !this.offen.has(name);
      if (auf) {
        this.offen.add(name);
      } else {
        this.offen.delete(name);
      }
      setze(auf);
    });
    ziel.append(zeile, linie);
  }

  // The share right at the first attempt game by game: the line, and the same in words.
  private Linie(reihe: Reihe): HTMLElement {
    const { breite, hoehe, oben, unten, punkte, worte } = reihe.verlauf;
    const block = Neu("div", undefined, "verlauf");
    const bild = Svg("svg", {
      viewBox: `0 0 ${breite} ${hoehe}`,
      width: breite * verlaufsmassstab,
      height: hoehe * verlaufsmassstab,
      "aria-hidden": "true",
      focusable: "false",
    });
    for (const y of [oben, unten]) {
      bild.append(Svg("line", { x1: 0, y1: y, x2: breite, y2: y, class: "grenze" }));
    }
    if (punkte.length > 1) {
      bild.append(Svg("polyline", {
        points: punkte.map((p) => `${p.x},${p.y}`).join(" "),
        class: "linie",
      }));
    }
    for (const p of punkte) {
      bild.append(Svg("circle", { cx: p.x, cy: p.y, r: 2, class: "punkt" }));
    }
    block.append(bild, Neu("p", worte));
    return block;
  }

  private ZeigeDiagramm(bild: Bild): void {
    const liste = Element("DiagrammL");
    // One bar for each of the four kinds of practice.
    liste.replaceChildren(...bild.diagramm.map((balken) => {
      const eintrag = Neu("li");
      const summe = balken.teile.reduce((s, teil) => s + teil.anzahl, 0);
      const streifen = Neu("div", undefined, "balken");
      streifen.setAttribute("aria-hidden", "true");
      for (const teil of balken.teile) {
        if (teil.anzahl === 0) {
          continue;
        }
        const stueck = Neu("span", String(teil.anzahl), `stand-${teil.stand}`);
        // The share of the bar's width; set through the style object, which the page's
        // policy allows where it forbids style attributes.
        stueck.style.flexGrow = String(teil.anzahl / Math.max(summe, 1));
        streifen.append(stueck);
      }
      eintrag.append(Neu("p", balken.art, "artname"), streifen, Neu("p", balken.worte, "worte"));
      return eintrag;
    }));
  }
}
