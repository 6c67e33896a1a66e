// SPDX-License-Identifier: GPL-3.0-or-later
// A learning platform for the tests: a real SCORM 1.2 run-time behind the strict checker, set as
// window.API, and the game in a frame of this page or in a window it opens. What the platform
// keeps of the last lesson, and the launch of a package it holds, come in the query's "lage", as
// JSON.
"use strict";

(function () {
  const lage = JSON.parse(new URLSearchParams(location.search).get("lage") ?? "{}");
  const laufzeit = new window.Scorm12API({ autocommit: false, logLevel: 5 });
  const behalten = {};
  if (lage.entry !== undefined) behalten["cmi.core.entry"] = lage.entry;
  if (lage.suspendData !== undefined) behalten["cmi.suspend_data"] = lage.suspendData;
  if (lage.launchData !== undefined) behalten["cmi.launch_data"] = lage.launchData;
  for (let i = 0; i < (lage.interaktionen ?? 0); ++i) {
    behalten[`cmi.interactions.${i}.id`] = `frueher-${i}`;
  }
  laufzeit.loadFromFlattenedJSON(behalten);
  const pruefer = window.Pruefer(laufzeit, {
    interaktionen: lage.interaktionen ?? 0,
    stoerung: lage.stoerung ?? "",
    dauer: lage.dauer ?? 0,
  });
  window.API = pruefer.api;
  window.pruefer = pruefer;
  window.laufzeit = laufzeit;
  // The game as it is built, or a package's launch within the platform's folder.
  const spiel = lage.start ?? `spiel/index.html${lage.link ?? ""}`;
  if (lage.weg === "fenster") {
    document.getElementById("StartB").addEventListener("click", () => {
      window.open(spiel, "minurix");
    });
    document.getElementById("StartB").hidden = false;
  } else {
    const rahmen = document.createElement("iframe");
    rahmen.id = "spielF";
    rahmen.title = "Minurix";
    rahmen.src = spiel;
    document.querySelector("main").append(rahmen);
  }
})();
