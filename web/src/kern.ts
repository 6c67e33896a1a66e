// SPDX-License-Identifier: GPL-3.0-or-later
// The game core as the binding hands it to the page: plain objects named after the controls.

export interface Knopfstand {
  aktiv: boolean;
  markiert: boolean;
}

export interface Punkt {
  x: number;
  y: number;
}

export interface Wegwert {
  text: string;
  ecke: Punkt;
  linksDavon: boolean;
  haengend: boolean;
}

export interface Baumbild {
  linien: { von: Punkt; bis: Punkt }[];
  weg: Wegwert[];
  wegInWorten: string;
  ring: boolean;
  ringMitte: Punkt;
  linienfarbe: string;
  wegfarbe: string;
  wegSchriftPixel: number;
  ringfarbe: string;
  ringRadius: number;
  ringBreite: number;
}

export type KnopfName = "AufgabeB" | "EndeB" | "CheckB" | "DokuB";
export type FokusName = "" | "AufgabeB" | "ErgebnisE";

export interface Anzeige {
  AufgabeB: Knopfstand;
  EndeB: Knopfstand;
  CheckB: Knopfstand;
  DokuB: Knopfstand;
  enterZiel: KnopfName | "";
  ersatzfokus: FokusName;
  DokuMSichtbar: boolean;
  KorrPSichtbar: boolean;
  superPSichtbar: boolean;
  aL: string;
  bL: string;
  cL: string;
  dL: string;
  rz1L: string;
  rz2L: string;
  rz3L: string;
  rz1Gesprochen: string;
  rz2Gesprochen: string;
  rz3Gesprochen: string;
  TermGesprochen: string;
  TermL: string;
  KorrP: string;
  versuchL: string;
  commentL: string;
  commentLFarbe?: string;
  PunkteL: string;
  LevelL: string;
  BaumL: string;
  BaumLUnten: boolean;
  SuperL: string;
  versionL: string;
  ErgebnisENurLesen: boolean;
  ErgebnisEBeschreibung: string;
  baum: Baumbild;
  beendet: boolean;
  ErgebnisESetzen: boolean;
  ErgebnisE: string;
  fokus: FokusName;
  ErgebnisEAuswaehlen: boolean;
  ansage: string;
}

// What a learning platform is told of one attempt, as its interaction's elements.
export interface PlattformInteraktion {
  id: string;
  type: string;
  student_response: string;
  pattern: string;
  result: string;
  latency: string;
  time: string;
}

// The attempts since the page last asked, and whether a commit is due.
export interface PlattformMeldungen {
  interaktionen: PlattformInteraktion[];
  uebergeben: boolean;
}

// The lesson as it stands, for a commit: the kinds as objectives, the score, the status, the
// session's time and the suspend data, each as the element's value.
export interface PlattformStand {
  lernziele: { id: string; status: string }[];
  raw: string;
  min: string;
  max: string;
  status: string;
  sessionTime: string;
  suspendData: string;
}

// What a learning platform keeps of the pupil's last lesson, and the page's clock: milliseconds
// of a clock that only runs forwards, and the local time of day in seconds since midnight.
export interface Plattformlage {
  entry: string;
  suspendData: string;
  uhr: () => [number, number];
  // For a class: the teacher's levers as the class server keeps them, in its words of the kinds,
  // and the wall clock, seconds since 1970 and the local offset in minutes east of UTC.
  klasse?: {
    startStufe: number;
    schwerpunkt: string[];
    nachFehlern: boolean;
    wanduhr: () => [number, number];
  };
}

// One game of the core, made from the link's parameters (a name and, after "=", its value).
export interface Seitenspiel {
  fehler(): string;
  beginne(): Anzeige;
  neueAufgabe(): Anzeige[];
  pruefe(antwort: string): Anzeige;
  schalteErklaerung(): Anzeige;
  schalteWeg(): Anzeige;
  beende(): Anzeige;
  enterZielBei(fokus: KnopfName | ""): KnopfName | "";
  laeuft(): boolean;
  bilanzInWorten(): string[];
  ergebnisdatei(
    anmeldename: string,
    beginn: number,
    beginnOstwaerts: number,
    ende: number,
    endeOstwaerts: number,
  ): Uint8Array<ArrayBuffer>;
  // In a learning platform only.
  plattformMeldungen(): PlattformMeldungen;
  plattformStand(): PlattformStand | undefined;
  plattformHinweis(): string;
  plattformFehler(): string;
  // For a class: the next report of an exercise over, under the id given; "" where none waits.
  klassenBericht(id: string): string;
}

export interface Kern {
  // The class a link names; "" for none, or a bad link.
  klassenzugang(parameter: [string, string | undefined][]): string;
  Seitenspiel: new (
    ziehe: (n: number) => number,
    parameter: [string, string | undefined][],
    plattform: Plattformlage | undefined,
  ) => Seitenspiel;
}
