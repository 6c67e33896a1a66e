// SPDX-License-Identifier: GPL-3.0-or-later
// Long work in steps: between two steps the browser handles input and draws, so that the page
// answers the teacher while a large file is read or a long table drawn. A message to itself
// comes back as the next task, without the least delay that a browser gives a timer called
// again and again.
const kanal = new MessageChannel();
const wartend: (() => void)[] = [];
kanal.port1.onmessage = () => wartend.shift()?.();

export function NaechsterSchritt(): Promise<void> {
  return new Promise((weiter) => {
    wartend.push(weiter);
    kanal.port2.postMessage(null);
  });
}
