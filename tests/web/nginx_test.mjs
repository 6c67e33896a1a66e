// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped nginx configuration: the types the browser needs, compression, caching that lets
// a new version through, and nothing that the page would load from elsewhere.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { StarteServer } from "./hilfe.mjs";

let server;
before(async () => {
  server = await StarteServer();
});
after(async () => {
  await server?.Beende();
});

test("every file comes with its type and is checked again before it is used", async () => {
  const faelle = [
    ["", "text/html; charset=utf-8"],
    ["minurix.wasm", "application/wasm"],
    ["seite.js", "text/javascript; charset=utf-8"],
    ["sw.js", "text/javascript; charset=utf-8"],
    ["seite.css", "text/css; charset=utf-8"],
    ["manifest.webmanifest", "application/manifest+json; charset=utf-8"],
    ["minurix.txt", "text/plain; charset=utf-8"],
    ["minurix.svg", "image/svg+xml"],
    ["fonts/LiberationSans-Regular.woff2", "font/woff2"],
    ["klasse.html", "text/html; charset=utf-8"],
    ["klasse.js", "text/javascript; charset=utf-8"],
    ["klassenkern.js", "text/javascript; charset=utf-8"],
    ["klasse.css", "text/css; charset=utf-8"],
  ];
  for (const [datei, typ] of faelle) {
    const antwort = await fetch(server.adresse + datei);
    assert.equal(antwort.status, 200, datei);
    assert.equal(antwort.headers.get("content-type"), typ, datei);
    assert.match(antwort.headers.get("cache-control"), /no-cache/, datei);
    const etag = antwort.headers.get("etag");
    await antwort.arrayBuffer();
    // An unchanged file costs only a 304.
    const wieder = await fetch(server.adresse + datei, { headers: { "if-none-match": etag } });
    assert.equal(wieder.status, 304, datei);
  }
  const worker = await fetch(`${server.adresse}sw.js`);
  assert.match(worker.headers.get("cache-control"), /no-store/);
});

test("the pages' policy admits nothing from another host", async () => {
  for (const seite of ["", "klasse.html", "lernpaket.html", "klassenraum.html"]) {
    const antwort = await fetch(server.adresse + seite);
    const politik = antwort.headers.get("content-security-policy");
    assert.match(politik, /default-src 'self'/, seite);
    assert.doesNotMatch(politik, /https?:|\*/, seite);
    // The class overview's core fetches its own WebAssembly from a data: URI, which reaches
    // no host; no other directive takes one.
    assert.match(politik, /connect-src 'self' data:;/, seite);
    const html = await antwort.text();
    assert.doesNotMatch(html, /(src|href)="(https?:)?\/\//, seite);
    // The page opened from disk has the same policy from its meta element, which cannot say
    // who may frame it.
    const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
    assert.equal(meta?.[1], politik.replace(/ frame-ancestors [^;]*;/, ""), seite);
  }
});

// nginx drops the server's headers in a location that adds its own: every answer, the service
// worker's and a file not found under its name too, carries the same policy and headers.
test("every answer carries the policy, the referrer rule and no sniffing", async () => {
  const seite = await fetch(server.adresse);
  const politik = seite.headers.get("content-security-policy");
  assert.ok(politik);
  const faelle = [
    ["", 200], ["klasse.html", 200], ["sw.js", 200], ["minurix.wasm", 200],
    ["fehlt.html", 404], ["sw.js/", 404], ["fehlt/sw.js", 404], ["fonts/sw.js", 404],
    ["fonts", 301],
  ];
  for (const [datei, status] of faelle) {
    const antwort = await fetch(server.adresse + datei, { redirect: "manual" });
    await antwort.arrayBuffer();
    assert.equal(antwort.status, status, datei);
    assert.equal(antwort.headers.get("content-security-policy"), politik, datei);
    assert.equal(antwort.headers.get("referrer-policy"), "no-referrer", datei);
    assert.equal(antwort.headers.get("x-content-type-options"), "nosniff", datei);
    assert.match(antwort.headers.get("cache-control"),
      datei.endsWith("sw.js") ? /^no-cache, no-store$/ : /^no-cache$/, datei);
  }
});

test("the WebAssembly and the scripts go compressed", async () => {
  for (const datei of ["minurix.wasm", "seite.js", "klasse.js", "klassenkern.js"]) {
    const antwort = await fetch(server.adresse + datei, { headers: { "accept-encoding": "gzip" } });
    assert.equal(antwort.headers.get("content-encoding"), "gzip", datei);
  }
});
