// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "routen.h"

// The pupil's side of the API: the class link, the name picked, and the reports, by the
// device's Bearer token; no cookie counts here.
namespace minurix::klassenserver {

Antwort ZugangZeigen(Dienste&, const Anfrage&, const Pfadteile&);
Antwort NamenWaehlen(Dienste&, const Anfrage&, const Pfadteile&);
Antwort Ich(Dienste&, const Anfrage&, const Pfadteile&);
Antwort BerichteNehmen(Dienste&, const Anfrage&, const Pfadteile&);

} // namespace minurix::klassenserver
