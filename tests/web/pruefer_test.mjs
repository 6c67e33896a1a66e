// SPDX-License-Identifier: GPL-3.0-or-later
// The strict checker of the platform's tests catches what it is there to catch: each departure
// from the SCORM 1.2 run-time's data model and order is named, and a session that keeps to them
// gives no word. It runs here in Node, around a run-time that answers every call as a lenient
// one does.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";
import { runInNewContext } from "node:vm";

const hier = dirname(fileURLToPath(import.meta.url));
const quelle = readFileSync(join(hier, "plattform", "pruefer.js"), "utf8");

function Pruefer(fehler = "0") {
  const umgebung = { performance };
  umgebung.window = umgebung;
  runInNewContext(quelle, umgebung);
  const laufzeit = {
    LMSInitialize: () => "true",
    LMSFinish: () => "true",
    LMSGetValue: () => "",
    LMSSetValue: () => "true",
    LMSCommit: () => "true",
    LMSGetLastError: () => fehler,
  };
  return umgebung.Pruefer(laufzeit);
}

// Each call followed by the read of its error, as the page makes them.
function Sitzung(pruefer, aufrufe) {
  for (const [name, ...args] of aufrufe) {
    pruefer.api[name](...args);
    pruefer.api.LMSGetLastError();
  }
}

const gut = [
  ["LMSInitialize", ""],
  ["LMSGetValue", "cmi.launch_data"],
  ["LMSGetValue", "cmi.interactions._count"],
  ["LMSSetValue", "cmi.core.lesson_status", "incomplete"],
  ["LMSSetValue", "cmi.core.exit", "suspend"],
  ["LMSSetValue", "cmi.interactions.0.id", "s1-a1-v1"],
  ["LMSSetValue", "cmi.interactions.0.type", "numeric"],
  ["LMSSetValue", "cmi.interactions.0.student_response", "weiß nicht"],
  ["LMSSetValue", "cmi.interactions.0.correct_responses.0.pattern", "-14"],
  ["LMSSetValue", "cmi.interactions.0.result", "wrong"],
  ["LMSSetValue", "cmi.interactions.0.latency", "00:00:12.34"],
  ["LMSSetValue", "cmi.interactions.0.time", "09:05:07"],
  ["LMSSetValue", "cmi.objectives.0.id", "minus-negativ"],
  ["LMSSetValue", "cmi.objectives.0.status", "not attempted"],
  ["LMSSetValue", "cmi.core.score.raw", "20"],
  ["LMSSetValue", "cmi.core.session_time", "0001:02:03"],
  ["LMSSetValue", "cmi.suspend_data", "x".repeat(4096)],
  ["LMSCommit", ""],
  ["LMSFinish", ""],
];

test("a session that keeps to the model and its order gives no word", () => {
  const pruefer = Pruefer();
  Sitzung(pruefer, gut);
  // The checker lives in a context of its own: its arrays are copied to compare.
  assert.deepEqual([...pruefer.verstoesse], []);
  assert.equal(pruefer.commits.length, 1);
  assert.equal(pruefer.uebergeben["cmi.interactions.0.result"], "wrong");
  assert.equal(pruefer.zustand, "beendet");
});

test("each departure from the model and its order is named", () => {
  const anfang = [["LMSInitialize", ""]];
  const faelle = [
    ["a call before the start", [["LMSSetValue", "cmi.core.lesson_status", "incomplete"]], /while the session is neu/],
    ["a start with an argument", [["LMSInitialize", "x"]], /LMSInitialize with "x"/],
    ["a start twice", [...anfang, ["LMSInitialize", ""]], /LMSInitialize while the session is laeuft/],
    ["the pupil's name read", [...anfang, ["LMSGetValue", "cmi.core.student_name"]], /the pupil's name/],
    ["the pupil's login read", [...anfang, ["LMSGetValue", "cmi.core.student_id"]], /the pupil's name/],
    ["a write-only element read", [...anfang, ["LMSGetValue", "cmi.core.session_time"]], /write-only/],
    ["an interaction read back", [...anfang, ["LMSGetValue", "cmi.interactions.0.result"]], /write-only/],
    ["a read-only element written", [...anfang, ["LMSSetValue", "cmi.core.entry", "resume"]], /read-only/],
    ["an element the model has not", [...anfang, ["LMSSetValue", "cmi.core.punkte", "1"]], /model has not/],
    ["a status the pupil's side may not set", [...anfang, ["LMSSetValue", "cmi.core.lesson_status", "not attempted"]], /not a Status/],
    ["an exit outside its words", [...anfang, ["LMSSetValue", "cmi.core.exit", "normal"]], /not a Exit/],
    ["a score above 100", [...anfang, ["LMSSetValue", "cmi.core.score.raw", "120"]], /not a Punktzahl/],
    ["a session time without two digits of hours", [...anfang, ["LMSSetValue", "cmi.core.session_time", "1:02:03"]], /not a CMITimespan/],
    ["a time of day past midnight", [...anfang, ["LMSSetValue", "cmi.interactions.0.id", "a"], ["LMSSetValue", "cmi.interactions.0.time", "24:00:00"]], /not a CMITime/],
    ["suspend data beyond 4096 characters", [...anfang, ["LMSSetValue", "cmi.suspend_data", "x".repeat(4097)]], /not a CMIString4096/],
    ["an id with a blank", [...anfang, ["LMSSetValue", "cmi.interactions.0.id", "a 1"]], /not a CMIIdentifier/],
    ["a response with a control", [...anfang, ["LMSSetValue", "cmi.interactions.0.id", "a"], ["LMSSetValue", "cmi.interactions.0.student_response", "1\u0007"]], /not a CMIFeedback/],
    ["a response beyond 255 characters", [...anfang, ["LMSSetValue", "cmi.interactions.0.id", "a"], ["LMSSetValue", "cmi.interactions.0.student_response", "7".repeat(256)]], /not a CMIFeedback/],
    ["a numeric pattern that is no number", [...anfang, ["LMSSetValue", "cmi.interactions.0.id", "a"], ["LMSSetValue", "cmi.interactions.0.type", "numeric"], ["LMSSetValue", "cmi.interactions.0.correct_responses.0.pattern", "vierzehn"]], /numeric interaction/],
    ["an interaction begun without its id", [...anfang, ["LMSSetValue", "cmi.interactions.0.type", "numeric"]], /before its id/],
    ["an interaction's number skipped", [...anfang, ["LMSSetValue", "cmi.interactions.1.id", "a"]], /beyond the next index 0/],
    ["an objective begun without its id", [...anfang, ["LMSSetValue", "cmi.objectives.0.status", "passed"]], /before its id/],
    ["a commit with an argument", [...anfang, ["LMSCommit", "jetzt"]], /LMSCommit with "jetzt"/],
    ["a finish twice", [...anfang, ["LMSFinish", ""], ["LMSFinish", ""]], /LMSFinish a second time/],
    ["a call after the finish", [...anfang, ["LMSFinish", ""], ["LMSCommit", ""]], /while the session is beendet/],
  ];
  for (const [name, aufrufe, erwartet] of faelle) {
    const pruefer = Pruefer();
    Sitzung(pruefer, aufrufe);
    assert.ok(pruefer.verstoesse.some((v) => erwartet.test(v)), `${name}: ${JSON.stringify(pruefer.verstoesse)}`);
  }
});

test("an error left unread, or one that is not 0, is named", () => {
  const unread = Pruefer();
  unread.api.LMSInitialize("");
  unread.api.LMSSetValue("cmi.core.lesson_status", "incomplete");
  unread.api.LMSGetLastError();
  unread.api.LMSCommit("");
  unread.api.LMSFinish("");
  assert.match(unread.verstoesse.join("\n"), /LMSFinish called before the error of LMSCommit\(\) was read/);

  const fehler = Pruefer("201");
  Sitzung(fehler, [["LMSInitialize", ""]]);
  assert.match(fehler.verstoesse.join("\n"), /error 201 after LMSInitialize/);
});
