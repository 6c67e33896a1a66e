// SPDX-License-Identifier: GPL-3.0-or-later
// The class overview's core as its binding hands it to the page: plain objects of the texts to
// show, the figures of the chart and the line of each pupil's games.

// The state of a kind of practice, by which the page chooses its colour beside the words.
export type Stand = "sicher" | "faellig" | "nie" | "unbekannt" | "ohne";

export interface Verlauf {
  breite: number;
  hoehe: number;
  oben: number; // the y of 100 %
  unten: number; // the y of 0 %
  punkte: { x: number; y: number }[];
  worte: string;
}

export interface Reihe {
  zellen: string[]; // in the order of the columns
  staende: Stand[]; // for the four kinds, the last four columns
  verlauf: Verlauf;
}

export interface Balken {
  art: string;
  teile: { stand: Stand; wort: string; anzahl: number }[];
  worte: string;
}

export interface Bild {
  gezeigt: number;
  zusammenfassung: string;
  befunde: string[];
  spalten: string[];
  reihen: number; // the table's rows, which reihen() hands out
  hinweis: string | null; // where the table shows only the first rows
  diagramm: Balken[];
}

// The period by its number: heute, diese Woche, alle.
export type Zeitraum = 0 | 1 | 2;

export interface Klassenuebersicht {
  // Whether a file of that many bytes is to be read; where not, the core names it.
  nimm(name: string, groesse: number): boolean;
  // A file's bytes, in parts: haengeAn for all but the last, which fuegeHinzu takes.
  haengeAn(bytes: Uint8Array): void;
  fuegeHinzu(name: string, bytes: Uint8Array): void;
  // A file that was to be read and that the browser could not read.
  nichtLesbar(name: string): void;
  leere(): void;
  // One step of reading the files handed over; true once all are read.
  liesWeiter(): boolean;
  // How far the reading is, a sentence.
  lesestand(): string;
  zeige(zeitraum: Zeitraum, spalte: number, absteigend: boolean, jetzt: number,
        ostwaerts: number): Bild;
  // The rows of the last zeige() from von on, at most anzahl.
  reihen(von: number, anzahl: number): Reihe[];
  csv(zeitraum: Zeitraum, spalte: number, absteigend: boolean, jetzt: number,
      ostwaerts: number): Uint8Array<ArrayBuffer>;
}

export interface Klassenkern {
  Klassenuebersicht: {
    new (): Klassenuebersicht;
    csvDateiname(): string;
    zeitraeume(): string[];
    ersterZeitraum(): Zeitraum;
  };
}
