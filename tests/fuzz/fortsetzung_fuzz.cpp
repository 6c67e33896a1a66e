// SPDX-License-Identifier: GPL-3.0-or-later
#include "lernplattform/fortsetzung.h"
#include "lernplattform/lernbericht.h"
#include "uebung/uebungsplan.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace minurix;

void Verlange(bool bedingung, const char* regel, std::size_t groesse) {
    if (!bedingung) {
        std::fprintf(stderr, "%s (a text of %zu bytes)\n", regel, groesse);
        std::abort();
    }
}

// The characters of a well-formed UTF-8 text, or -1 where it is none, or holds a control.
long DruckbareZeichen(std::string_view text) {
    long zeichen = 0;
    for (std::size_t i = 0; i < text.size(); ++zeichen) {
        const auto erstes = static_cast<unsigned char>(text[i]);
        const std::size_t laenge = erstes < 0x80 ? 1 : erstes >= 0xF0 ? 4 : erstes >= 0xE0 ? 3 : 2;
        if (erstes < 0x20 || erstes == 0x7F || (erstes >= 0x80 && erstes < 0xC2) || erstes > 0xF4 ||
            i + laenge > text.size()) {
            return -1;
        }
        for (std::size_t k = 1; k < laenge; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return -1;
            }
        }
        i += laenge;
    }
    return zeichen;
}

} // namespace

// The input is what a learning platform hands back as suspend data, and what a pupil typed.
// A text read back as a plan is the very text its plan writes, and the plan it gives plans
// exercises at every level without breaking a rule of its own; the typed text goes out printable
// and cut.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    if (const std::optional<Fortsetzung> gelesen = FortsetzungAus(text)) {
        Verlange(FortsetzungAlsText(*gelesen) == text, "a plan read back writes another text",
                 groesse);
        Uebungsplan plan({}, gelesen->plan);
        for (std::int32_t stufe = 1; stufe <= 4; ++stufe) {
            const Vorhaben vorhaben = plan.Naechstes(stufe, 2);
            plan.Gestellt(vorhaben);
            plan.ErsterVersuch(stufe % 2 == 0);
        }
        Verlange(FortsetzungAus(FortsetzungAlsText({gelesen->sitzung, plan.Stand()})).has_value(),
                 "a plan taken up and played on writes a text it cannot read", groesse);
    }
    const std::string antwort = DruckbareAntwort(text);
    const long zeichen = DruckbareZeichen(antwort);
    Verlange(zeichen >= 0, "a typed text went out with a control or as no UTF-8", groesse);
    Verlange(zeichen <= 255, "a typed text went out longer than 255 characters", groesse);
    return 0;
}
