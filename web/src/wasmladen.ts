// SPDX-License-Identifier: GPL-3.0-or-later
// The core's WebAssembly, fetched and compiled from the moment the page's script runs, while
// Emscripten's loader and the page still set up: compiled as it streams in where the server
// sends it as application/wasm, and from its bytes under any other type, as a learning platform
// may send it (one sends unknown files as "document/unknown"). The page's head preloads the same
// request, so that it is under way before the script has even arrived: one request either way.
type Imports = WebAssembly.Imports;
type Empfang = (instanz: WebAssembly.Instance, modul: WebAssembly.Module) => void;

async function Kompiliere(adresse: string): Promise<WebAssembly.Module> {
  const antwort = await fetch(adresse, { credentials: "same-origin" });
  if (!antwort.ok) {
    throw new Error(`${adresse}: ${antwort.status}`);
  }
  const typ = antwort.headers.get("Content-Type")?.split(";")[0]?.trim().toLowerCase();
  return typ === "application/wasm"
    ? WebAssembly.compileStreaming(antwort)
    : WebAssembly.compile(await antwort.arrayBuffer());
}

// Starts at once; the loader's instantiateWasm makes the instance once the module is compiled.
export function LadeWasm(adresse: string): (imports: Imports, empfange: Empfang) => object {
  const modul = Kompiliere(adresse);
  return (imports, empfange) => {
    void (async () => {
      const fertig = await modul;
      empfange(await WebAssembly.instantiate(fertig, imports), fertig);
    })();
    // The exports come later, through empfange.
    return {};
  };
}
