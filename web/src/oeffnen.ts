// SPDX-License-Identifier: GPL-3.0-or-later
// The files the teacher opens, by the dialogs or by dropping files and folders on the page, read
// as bytes in the browser: nothing is uploaded, kept or sent.

export interface Gelesen {
  name: string; // the path within a folder opened, else the file's name
  bytes: Uint8Array | null; // none where the browser could not read the file
}

// Asked before a file is read whether it is to be read at all, by its name and size.
export type Zulassung = (name: string, groesse: number) => boolean;

// A file of a class folder may go between the choice and the reading: a game renames its
// record into place, or the teacher may not read one.
async function Lies(datei: File, name: string, zulassen: Zulassung): Promise<Gelesen[]> {
  if (!zulassen(name, datei.size)) {
    return [];
  }
  try {
    return [{ name, bytes: new Uint8Array(await datei.arrayBuffer()) }];
  } catch {
    return [{ name, bytes: null }];
  }
}

// The files of a dialog: a folder's with their path in it.
export async function LiesAuswahl(dateien: FileList, zulassen: Zulassung): Promise<Gelesen[]> {
  const teile = await Promise.all(Array.from(dateien, (datei) =>
    Lies(datei, datei.webkitRelativePath || datei.name, zulassen)));
  return teile.flat();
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

async function LiesEintrag(eintrag: FileSystemEntry, zulassen: Zulassung): Promise<Gelesen[]> {
  const name = eintrag.fullPath.replace(/^\//, "");
  let datei: File;
  try {
    if (eintrag.isDirectory) {
      const teile = await Inhalt(eintrag as FileSystemDirectoryEntry);
      return (await Promise.all(teile.map((teil) => LiesEintrag(teil, zulassen)))).flat();
    }
    datei = await new Promise<File>((fertig, fehler) =>
      (eintrag as FileSystemFileEntry).file(fertig, fehler));
  } catch {
    return [{ name, bytes: null }];
  }
  return Lies(datei, name, zulassen);
}

// What was dropped: files, and folders with all the files in them. The entries are taken at
// once, while the drop's data can still be read; the files are read afterwards.
export function LiesAbgelegtes(daten: DataTransfer, zulassen: Zulassung): Promise<Gelesen[]> {
  const warten: Promise<Gelesen[]>[] = [];
  for (const ding of Array.from(daten.items)) {
    if (ding.kind !== "file") {
      continue;
    }
    const eintrag = ding.webkitGetAsEntry();
    const datei = ding.getAsFile();
    if (eintrag) {
      warten.push(LiesEintrag(eintrag, zulassen));
    } else if (datei) {
      warten.push(Lies(datei, datei.name, zulassen));
    }
  }
  return Promise.all(warten).then((teile) => teile.flat());
}
