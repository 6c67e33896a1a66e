// SPDX-License-Identifier: GPL-3.0-or-later
// A strict checker of a SCORM 1.2 run-time's callers, written from the run-time's data model: it
// stands between the page and a real run-time, forwards every call and notes each departure from
// the model (an element the model has not, an element read that may only be written or the
// reverse, a value outside its type, vocabulary or length, a call out of order, an error left
// unread or not "0", a finish twice) in pruefer.verstoesse. What the page committed stands in
// pruefer.uebergeben, each commit's copy in pruefer.commits.
"use strict";

(function () {
  const vokabel = (...woerter) => (wert) => woerter.includes(wert);
  const zeichen = (wert) => [...wert].length;
  // Printable characters only: no control, no line end.
  // eslint-disable-next-line no-control-regex
  const druckbar = (wert) => !/[\u0000-\u001f\u007f-\u009f]/.test(wert);
  const typen = {
    CMIString255: (w) => zeichen(w) <= 255,
    CMIString4096: (w) => zeichen(w) <= 4096,
    CMIFeedback: (w) => zeichen(w) <= 255 && druckbar(w),
    CMIDecimal: (w) => /^-?\d+(\.\d+)?$/.test(w),
    Punktzahl: (w) => w === "" || (/^\d+(\.\d+)?$/.test(w) && Number(w) <= 100),
    // Alphanumeric with no blank or unprintable character, at most 255.
    CMIIdentifier: (w) => /^[\x21-\x7e]{1,255}$/.test(w),
    CMITime: (w) => /^([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d{1,2})?$/.test(w),
    CMITimespan: (w) => /^\d{2,4}:[0-5]\d:[0-5]\d(\.\d{1,2})?$/.test(w),
    Status: vokabel("passed", "completed", "failed", "incomplete", "browsed"),
    Zielstatus: vokabel("passed", "completed", "failed", "incomplete", "browsed", "not attempted"),
    Exit: vokabel("time-out", "suspend", "logout", ""),
    Interaktionstyp: vokabel("true-false", "choice", "fill-in", "matching", "performance",
      "sequencing", "likert", "numeric"),
    Ergebnis: (w) => vokabel("correct", "wrong", "unanticipated", "neutral")(w) || /^-?\d+(\.\d+)?$/.test(w),
  };
  // Each element of the model, "#" for an index: how it may be used (RO, WO, RW) and the type of what is written.
  const modell = [
    ["cmi.core._children", "RO"],
    ["cmi.core.student_id", "RO", null, "name"],
    ["cmi.core.student_name", "RO", null, "name"],
    ["cmi.core.lesson_location", "RW", "CMIString255"],
    ["cmi.core.credit", "RO"],
    ["cmi.core.lesson_status", "RW", "Status"],
    ["cmi.core.entry", "RO"],
    ["cmi.core.score._children", "RO"],
    ["cmi.core.score.raw", "RW", "Punktzahl"],
    ["cmi.core.score.min", "RW", "Punktzahl"],
    ["cmi.core.score.max", "RW", "Punktzahl"],
    ["cmi.core.total_time", "RO"],
    ["cmi.core.lesson_mode", "RO"],
    ["cmi.core.exit", "WO", "Exit"],
    ["cmi.core.session_time", "WO", "CMITimespan"],
    ["cmi.suspend_data", "RW", "CMIString4096"],
    ["cmi.launch_data", "RO"],
    ["cmi.comments", "RW", "CMIString4096"],
    ["cmi.comments_from_lms", "RO"],
    ["cmi.objectives._children", "RO"],
    ["cmi.objectives._count", "RO"],
    [`cmi.objectives.#.id`, "RW", "CMIIdentifier"],
    [`cmi.objectives.#.score._children`, "RO"],
    [`cmi.objectives.#.score.(raw|min|max)`, "RW", "Punktzahl"],
    [`cmi.objectives.#.status`, "RW", "Zielstatus"],
    ["cmi.student_data._children", "RO"],
    ["cmi.student_data.(mastery_score|max_time_allowed|time_limit_action)", "RO"],
    ["cmi.student_preference._children", "RO"],
    ["cmi.student_preference.(audio|language|speed|text)", "RW", "CMIString255"],
    ["cmi.interactions._children", "RO"],
    ["cmi.interactions._count", "RO"],
    [`cmi.interactions.#.id`, "WO", "CMIIdentifier"],
    [`cmi.interactions.#.objectives._count`, "RO"],
    [`cmi.interactions.#.objectives.#.id`, "WO", "CMIIdentifier"],
    [`cmi.interactions.#.time`, "WO", "CMITime"],
    [`cmi.interactions.#.type`, "WO", "Interaktionstyp"],
    [`cmi.interactions.#.correct_responses._count`, "RO"],
    [`cmi.interactions.#.correct_responses.#.pattern`, "WO", "CMIFeedback"],
    [`cmi.interactions.#.weighting`, "WO", "CMIDecimal"],
    [`cmi.interactions.#.student_response`, "WO", "CMIFeedback"],
    [`cmi.interactions.#.result`, "WO", "Ergebnis"],
    [`cmi.interactions.#.latency`, "WO", "CMITimespan"],
  ].map(([muster, zugriff, typ, art]) => ({
    muster: new RegExp(`^${muster.replace(/\./g, "\\.").replace(/#/g, "(\\d+)")}$`),
    zugriff,
    typ,
    art,
  }));

  function Element(name) {
    for (const eintrag of modell) {
      const treffer = eintrag.muster.exec(name);
      if (treffer) return { ...eintrag, indizes: treffer.slice(1).filter((t) => /^\d+$/.test(t)).map(Number) };
    }
    return undefined;
  }

  // laufzeit: the real run-time; anzahl: the interactions it holds already. stoerung: "fehler"
  // refuses every commit, "langsam" holds each commit for the given milliseconds.
  window.Pruefer = function (laufzeit, { interaktionen = 0, ziele = 0, stoerung = "", dauer = 0 } = {}) {
    const pruefer = {
      verstoesse: [],
      aufrufe: [],
      gesetzt: {},
      uebergeben: {},
      commits: [],
      zustand: "neu",
      initialisierungen: 0,
      beendigungen: 0,
      interaktionen,
      ziele,
    };
    let fehlerOffen = "";
    let eigenerFehler = "";
    const verstoss = (text) => pruefer.verstoesse.push(text);

    function Ruf(name, args, ausfuehren) {
      if (fehlerOffen !== "") verstoss(`${name} called before the error of ${fehlerOffen} was read`);
      const antwort = ausfuehren();
      pruefer.aufrufe.push({ name, args, antwort });
      fehlerOffen = `${name}(${args.join(", ")})`;
      return antwort;
    }

    function ImLauf(name) {
      if (pruefer.zustand !== "laeuft") verstoss(`${name} while the session is ${pruefer.zustand}`);
    }

    function LeereArgument(name, wert) {
      if (wert !== "") verstoss(`${name} with ${JSON.stringify(wert)} instead of ""`);
    }

    function PruefeSetzen(name, wert) {
      const element = Element(name);
      if (!element) return verstoss(`SetValue of ${name}, which the model has not`);
      if (element.zugriff === "RO") return verstoss(`SetValue of ${name}, which is read-only`);
      if (typeof wert !== "string") verstoss(`SetValue of ${name} with a ${typeof wert}`);
      if (!typen[element.typ](String(wert))) verstoss(`SetValue of ${name} to ${JSON.stringify(wert)}, not a ${element.typ}`);
      const [index] = element.indizes;
      const interaktion = /^cmi\.interactions\.\d+\./.test(name);
      const ziel = /^cmi\.objectives\.\d+\./.test(name);
      if (interaktion || ziel) {
        const zahl = interaktion ? "interaktionen" : "ziele";
        if (index > pruefer[zahl]) verstoss(`SetValue of ${name} beyond the next index ${pruefer[zahl]}`);
        if (index === pruefer[zahl]) {
          if (!name.endsWith(".id")) verstoss(`SetValue of ${name} before its id`);
          else pruefer[zahl] += 1;
        }
      }
      if (/^cmi\.interactions\.\d+\.correct_responses\.\d+\.pattern$/.test(name) &&
          pruefer.gesetzt[`cmi.interactions.${index}.type`] === "numeric" && !typen.CMIDecimal(wert)) {
        verstoss(`${name} of a numeric interaction is ${JSON.stringify(wert)}`);
      }
    }

    // What the run-time took: at each commit, and at the finish, which commits too.
    function Halte(commit) {
      if (pruefer.zustand === "laeuft") {
        pruefer.uebergeben = { ...pruefer.gesetzt };
        if (commit) pruefer.commits.push(pruefer.uebergeben);
      }
    }

    const api = {
      LMSInitialize(leer) {
        return Ruf("LMSInitialize", [leer], () => {
          LeereArgument("LMSInitialize", leer);
          if (pruefer.zustand !== "neu") verstoss(`LMSInitialize while the session is ${pruefer.zustand}`);
          pruefer.initialisierungen += 1;
          const antwort = laufzeit.LMSInitialize(leer);
          if (antwort === "true") pruefer.zustand = "laeuft";
          return antwort;
        });
      },
      LMSFinish(leer) {
        return Ruf("LMSFinish", [leer], () => {
          LeereArgument("LMSFinish", leer);
          ImLauf("LMSFinish");
          pruefer.beendigungen += 1;
          if (pruefer.beendigungen > 1) verstoss("LMSFinish a second time");
          Halte(false);
          const antwort = laufzeit.LMSFinish(leer);
          pruefer.zustand = "beendet";
          return antwort;
        });
      },
      LMSGetValue(name) {
        return Ruf("LMSGetValue", [name], () => {
          ImLauf("LMSGetValue");
          const element = Element(name);
          if (!element) verstoss(`GetValue of ${name}, which the model has not`);
          else if (element.zugriff === "WO") verstoss(`GetValue of ${name}, which is write-only`);
          else if (element.art === "name") verstoss(`GetValue of ${name}: the pupil's name or login`);
          return laufzeit.LMSGetValue(name);
        });
      },
      LMSSetValue(name, wert) {
        return Ruf("LMSSetValue", [name, wert], () => {
          ImLauf("LMSSetValue");
          PruefeSetzen(name, wert);
          const antwort = laufzeit.LMSSetValue(name, wert);
          if (antwort === "true") pruefer.gesetzt[name] = wert;
          return antwort;
        });
      },
      LMSCommit(leer) {
        return Ruf("LMSCommit", [leer], () => {
          LeereArgument("LMSCommit", leer);
          ImLauf("LMSCommit");
          if (stoerung === "langsam") {
            const bis = performance.now() + dauer;
            while (performance.now() < bis) {
              // A platform that answers late holds the caller, as a synchronous request does.
            }
          }
          if (stoerung === "fehler") {
            eigenerFehler = "101";
            return "false";
          }
          const antwort = laufzeit.LMSCommit(leer);
          if (antwort === "true") Halte(true);
          return antwort;
        });
      },
      LMSGetLastError() {
        fehlerOffen = "";
        const fehler = eigenerFehler !== "" ? eigenerFehler : String(laufzeit.LMSGetLastError());
        eigenerFehler = "";
        const letzter = pruefer.aufrufe.at(-1);
        if (fehler !== "0" && !(stoerung === "fehler" && letzter?.name === "LMSCommit")) {
          verstoss(`error ${fehler} after ${letzter?.name}(${letzter?.args.join(", ")})`);
        }
        return fehler;
      },
      LMSGetErrorString(code) {
        return laufzeit.LMSGetErrorString(code);
      },
      LMSGetDiagnostic(code) {
        return laufzeit.LMSGetDiagnostic(code);
      },
    };
    pruefer.api = api;
    return pruefer;
  };
})();
