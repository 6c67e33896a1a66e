// SPDX-License-Identifier: GPL-3.0-or-later
// The core's WebAssembly compiled as it streams in where the server sends it as
// application/wasm, and from its bytes under any other type, as a learning platform may send
// it (one sends unknown files as "document/unknown"): one request either way.
type Imports = WebAssembly.Imports;
type Empfang = (instanz: WebAssembly.Instance, modul: WebAssembly.Module) => void;

export function LadeWasm(adresse: string): (imports: Imports, empfange: Empfang) => object {
  return (imports, empfange) => {
    void (async () => {
      const antwort = await fetch(adresse, { credentials: "same-origin" });
      if (!antwort.ok) {
        throw new Error(`${adresse}: ${antwort.status}`);
      }
      const typ = antwort.headers.get("Content-Type")?.split(";")[0]?.trim().toLowerCase();
      const { instance, module } =
        typ === "application/wasm"
          ? await WebAssembly.instantiateStreaming(antwort, imports)
          : await WebAssembly.instantiate(await antwort.arrayBuffer(), imports);
      empfange(instance, module);
    })();
    // The exports come later, through empfange.
    return {};
  };
}
