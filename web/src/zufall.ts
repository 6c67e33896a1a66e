// SPDX-License-Identifier: GPL-3.0-or-later
// The game's random source in the page: the browser's cryptographic generator, which needs no
// seed. A uniform integer in 0..n-1, n from 1 to 2^32: draws at or above the largest multiple of
// n below 2^32 are drawn again, so that no value comes up more often than another.
export function Ziehe(n: number): number {
  const bereich = 2 ** 32;
  const grenze = bereich - (bereich % n);
  const zahl = new Uint32Array(1);
  for (;;) {
    crypto.getRandomValues(zahl);
    const wert = zahl[0] ?? 0;
    if (wert < grenze) {
      return wert % n;
    }
  }
}
