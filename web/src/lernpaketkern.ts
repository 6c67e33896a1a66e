// SPDX-License-Identifier: GPL-3.0-or-later
// The package page's core as its binding hands it to the page.

export interface Uebungsart {
  wort: string; // in the link
  name: string; // in the captions
}

export interface Lernpaketstart {
  start: string; // the link's query without "?", empty for the game as it starts by itself
  fehler: string; // empty where the choice is good
}

export interface Lernpaketkern {
  startstufen(): string[];
  uebungsarten(): Uebungsart[];
  lernpaketstart(stufe: string, arten: string[], ohneUebung: boolean): Lernpaketstart;
}
