// SPDX-License-Identifier: GPL-3.0-or-later
// The game as a SCORM 1.2 package for a school's learning platform: the page's files in a zip,
// with the manifest at its root that names the game's page, with the teacher's choice as its
// link's query, as the one SCO of the package. The one writer of the package: make scorm runs
// it under Node.js, the package page in the browser.
import { zipSync, type Zippable } from "fflate";

// The list of the package's files that the page's build writes beside them, and the game's page.
export const paketliste = "lernpaket.json";
export const spielseite = "index.html";
export const paketname = "minurix-scorm.zip";
export const manifestname = "imsmanifest.xml";

// The namespaces of a SCORM 1.2 manifest: IMS Content Packaging 1.1.2 and ADL's extension.
const imscp = "http://www.imsproject.org/xsd/imscp_rootv1p1p2";
const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";

function AlsXml(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;");
}

// start: the query of the game's link without "?", empty for the game as it starts by itself;
// dateien: every file of the package but the manifest, by its path within the package.
export function ImsManifest(start: string, dateien: readonly string[]): string {
  const href = start === "" ? spielseite : `${spielseite}?${start}`;
  const zeilen = [
    '<?xml version="1.0" encoding="UTF-8"?>',
    `<manifest identifier="minurix" xmlns="${imscp}" xmlns:adlcp="${adlcp}">`,
    "  <metadata>",
    "    <schema>ADL SCORM</schema>",
    "    <schemaversion>1.2</schemaversion>",
    "  </metadata>",
    '  <organizations default="minurix-kurs">',
    '    <organization identifier="minurix-kurs">',
    "      <title>Minurix</title>",
    '      <item identifier="minurix-spiel" identifierref="minurix-seite" isvisible="true">',
    "        <title>Minurix</title>",
    "      </item>",
    "    </organization>",
    "  </organizations>",
    "  <resources>",
    `    <resource identifier="minurix-seite" type="webcontent" adlcp:scormtype="sco" href="${AlsXml(href)}">`,
    ...dateien.map((datei) => `      <file href="${AlsXml(datei)}"/>`),
    "    </resource>",
    "  </resources>",
    "</manifest>",
    "",
  ];
  return zeilen.join("\n");
}

// The zip of the files, each by its path, and of their manifest, which comes first. Every entry
// carries the same time, so that the same files make the same bytes wherever they are packed;
// the date is read in the packer's own time zone, as a zip's times are.
export function Lernpaket(start: string, dateien: readonly [string, Uint8Array][]): Uint8Array {
  const inhalt: Zippable = {
    [manifestname]: new TextEncoder().encode(ImsManifest(start, dateien.map(([name]) => name))),
  };
  for (const [name, bytes] of dateien) {
    inhalt[name] = bytes;
  }
  return zipSync(inhalt, { level: 9, mtime: new Date(2026, 0, 1) });
}
