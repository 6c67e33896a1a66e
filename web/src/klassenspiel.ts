// SPDX-License-Identifier: GPL-3.0-or-later
// A game in a class: the pupil's place in the class first, then the game from the teacher's
// levers and the plan the class server keeps, and each exercise's report, as the core writes it,
// into the queue to the class server, with the queue's state in words below the play area.
import { Ansager } from "./ansage.js";
import { Berichtschlange, NeueBerichtId, type Schlangenstand } from "./berichtschlange.js";
import { Element } from "./element.js";
import type { Plattformlage, Seitenspiel } from "./kern.js";
import { klassentexte } from "./klassentexte.js";
import { BehaltePlan, BetritKlasse, VergissToken, ZeigeSpiel } from "./klassenzugang.js";

export interface Klassenspiel {
  // What the core starts the game from.
  lage: Plattformlage;
  // After every step of play: the reports of the exercises that are over go to the queue.
  Melde(spiel: Seitenspiel): void;
}

// The wall clock for the exercise's beginning: seconds since 1970 and the local offset in
// minutes east of UTC.
function Wanduhr(): [number, number] {
  const jetzt = new Date();
  return [Math.floor(jetzt.getTime() / 1000), -jetzt.getTimezoneOffset()];
}

// The queue's state in the status line: reports that wait once a request has failed, all sent
// once the server has taken what there was; a report on its way changes nothing. The live
// region says only a change that matters: reports beginning to wait, and a report refused.
function Stand(ansager: Ansager): (stand: Schlangenstand) => void {
  let wartet = false;
  let satz = "";
  let abgelehnt = 0;
  return (stand) => {
    const jetztWartend = stand.wartend > 0 && stand.gescheitert;
    if (jetztWartend) {
      satz = klassentexte.wartet(stand.wartend);
    } else if (stand.wartend === 0 && stand.angekommen > 0) {
      satz = klassentexte.gesendet;
    }
    const saetze = [satz, ...stand.abgelehnt > 0 ? [klassentexte.abgelehnt(stand.abgelehnt)] : []];
    Element("KlassenstandL").textContent = saetze.filter((text) => text !== "").join(" ");
    if (jetztWartend && !wartet) {
      ansager.Sage(satz);
    } else if (stand.abgelehnt > abgelehnt) {
      ansager.Sage(klassentexte.abgelehnt(stand.abgelehnt));
    }
    wartet = jetztWartend;
    abgelehnt = stand.abgelehnt;
  };
}

// The class of the access word; undefined where the class server has no such class.
export async function BeginneKlasse(
  zugang: string, uhr: () => [number, number],
): Promise<Klassenspiel | undefined> {
  const platz = await BetritKlasse(zugang);
  if (platz === undefined) {
    return undefined;
  }
  ZeigeSpiel(platz);
  const ansager = new Ansager(Element("ansage"));
  // A token refused while playing: the names come again, and say why.
  const gesperrt = () => {
    VergissToken(zugang);
    sessionStorage.setItem(`minurix-gesperrt:${zugang}`, "");
    location.reload();
  };
  const schlange = await Berichtschlange.Oeffne(platz.token, Stand(ansager), gesperrt);
  const { startStufe, schwerpunkt, nachFehlern } = platz.ich;
  // The practice goes on where it stopped: on this device's plan while its reports are not in.
  const plan = platz.geraeteplan !== undefined && schlange.vomLetztenMal
    ? platz.geraeteplan : platz.ich.plan;
  return {
    lage: {
      entry: "resume",
      suspendData: plan,
      uhr,
      klasse: { startStufe, schwerpunkt, nachFehlern, wanduhr: Wanduhr },
    },
    Melde(spiel: Seitenspiel): void {
      for (;;) {
        const id = NeueBerichtId();
        const bericht = spiel.klassenBericht(id);
        if (bericht === "") {
          return;
        }
        const { plan: danach } = JSON.parse(bericht) as { plan: string };
        BehaltePlan(platz, danach);
        void schlange.Nimm(id, bericht);
      }
    },
  };
}
