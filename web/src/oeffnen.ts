// SPDX-License-Identifier: GPL-3.0-or-later
// The files the teacher opens, by the dialogs or by dropping files and folders on the page, read
// as bytes in the browser: nothing is uploaded, kept or sent.

export interface Gelesen {
  name: string; // the path within a folder opened, else the file's name
  bytes: Uint8Array;
}

async function Lies(datei: File, name: string): Promise<Gelesen> {
  return { name, bytes: new Uint8Array(await datei.arrayBuffer()) };
}

// The files of a dialog: a folder's with their path in it.
export async function LiesAuswahl(dateien: FileList): Promise<Gelesen[]> {
  return Promise.all(
    Array.from(dateien, (datei) => Lies(datei, datei.webkitRelativePath || datei.name)),
  );
}

function Inhalt(ordner: FileSystemDirectoryEntry): Promise<FileSystemEntry[]> {
  const leser = ordner.createReader();
  const alle: FileSystemEntry[] = [];
  // A reader gives a folder's entries in batches, until an empty one.
  return new Promise((fertig, fehler) => {
    const weiter = () =>
      leser.readEntries((teil) => {
        if (teil.length === 0) {
          fertig(alle);
          return;
        }
        alle.push(...teil);
        weiter();
      }, fehler);
    weiter();
  });
}

async function LiesEintrag(eintrag: FileSystemEntry): Promise<Gelesen[]> {
  if (eintrag.isDirectory) {
    const teile = await Inhalt(eintrag as FileSystemDirectoryEntry);
    return (await Promise.all(teile.map(LiesEintrag))).flat();
  }
  const datei = await new Promise<File>((fertig, fehler) =>
    (eintrag as FileSystemFileEntry).file(fertig, fehler));
  return [await Lies(datei, eintrag.fullPath.replace(/^\//, ""))];
}

// What was dropped: files, and folders with all the files in them. The entries are taken at
// once, while the drop's data can still be read; the files are read afterwards.
export function LiesAbgelegtes(daten: DataTransfer): Promise<Gelesen[]> {
  const warten: Promise<Gelesen[]>[] = [];
  for (const ding of Array.from(daten.items)) {
    if (ding.kind !== "file") {
      continue;
    }
    const eintrag = ding.webkitGetAsEntry();
    const datei = ding.getAsFile();
    if (eintrag) {
      warten.push(LiesEintrag(eintrag));
    } else if (datei) {
      warten.push(Lies(datei, datei.name).then((gelesen) => [gelesen]));
    }
  }
  return Promise.all(warten).then((teile) => teile.flat());
}
