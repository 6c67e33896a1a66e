// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "routen.h"

// The teacher's side of the API: login, her classes, their pupils and devices, the live view.
// Every handler but the login answers 401 without a session, and 404 for a class of another.
namespace minurix::klassenserver {

Antwort Anmelden(Dienste&, const Anfrage&, const Pfadteile&);
Antwort Abmelden(Dienste&, const Anfrage&, const Pfadteile&);
Antwort Klassenliste(Dienste&, const Anfrage&, const Pfadteile&);
Antwort KlasseAnlegen(Dienste&, const Anfrage&, const Pfadteile&);
Antwort KlasseZeigen(Dienste&, const Anfrage&, const Pfadteile&);
Antwort KlasseLoeschen(Dienste&, const Anfrage&, const Pfadteile&);
Antwort SchuelerLoeschen(Dienste&, const Anfrage&, const Pfadteile&);
Antwort GeraetSperren(Dienste&, const Anfrage&, const Pfadteile&);
Antwort LiveStrom(Dienste&, const Anfrage&, const Pfadteile&);

} // namespace minurix::klassenserver
