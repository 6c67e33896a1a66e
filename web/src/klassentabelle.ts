// SPDX-License-Identifier: GPL-3.0-or-later
// Draws what the class overview's core hands over: the sentence, the files' reasons, the table
// with a line of each pupil's games on demand, and the class's chart. Every text is the core's
// and goes in as text; the page only lays it out.
import { Element, Svg } from "./element.js";
import type { Bild, Reihe } from "./klassenkern.js";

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

  Zeige(bild: Bild, sortierung: Sortierung): void {
    Element("ZusammenfassungL").textContent = bild.zusammenfassung;
    this.ZeigeBefunde(bild.befunde);
    this.ZeigeKopf(bild.spalten, sortierung);
    this.ZeigeZeilen(bild.zeilen);
    this.ZeigeDiagramm(bild);
    Element("TabelleP").hidden = bild.zeilen.length === 0;
    Element("DiagrammP").hidden = bild.zeilen.length === 0;
  }

  private ZeigeBefunde(befunde: string[]): void {
    Element("BefundL").replaceChildren(...befunde.map((satz) => Neu("li", satz)));
    Element("BefundP").hidden = befunde.length === 0;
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

  private ZeigeZeilen(zeilen: Reihe[]): void {
    const vorlage = Element<HTMLTemplateElement>("VerlaufVorlage");
    const koerper = Element("KoerperT");
    const reihen: HTMLTableRowElement[] = [];
    zeilen.forEach((reihe, nummer) => {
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
      reihen.push(zeile);

      const linie = Neu("tr", undefined, "verlaufzeile");
      linie.id = linienId;
      const zelle = Neu("td");
      zelle.colSpan = reihe.zellen.length + 1;
      zelle.append(this.Linie(reihe));
      linie.append(zelle);
      const setze = (auf: boolean) => {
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
      reihen.push(linie);
    });
    koerper.replaceChildren(...reihen);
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
