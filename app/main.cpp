// SPDX-License-Identifier: GPL-3.0-or-later
#include "befehlszeile.h"
#include "bericht/berichtsdatei.h"
#include "bericht/berichtsordner.h"
#include "bericht/sammlung.h"
#include "engine/zufall.h"
#include "signalende.h"
#include "spiel/spielleitung.h"
#include "spielende.h"
#include "window/minuru.h"

#include <QApplication>
#include <QPixmapCache>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

// Without a display the platform plugin would abort with a message about xcb; say plainly
// what is missing instead. QT_QPA_PLATFORM or Qt's option -platform may name a platform that
// needs no display.
bool HatBildschirm(const QStringList& argumente) {
    // Qt takes the word after either spelling as the platform's name.
    const qsizetype platform = std::max(argumente.indexOf(QStringLiteral("-platform")),
                                        argumente.indexOf(QStringLiteral("--platform")));
    return (platform >= 0 && platform + 1 < argumente.size()) ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void Schreibe(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

// The results file's sentences are UTF-8 already and may quote a path's bytes as they are, so
// they go out unconverted.
void Melde(std::string_view meldung) {
    std::fprintf(stderr, "minurix: %.*s\n", static_cast<int>(meldung.size()), meldung.data());
}

// The class folder's records as one CSV on standard output: 0, 1 where a file or a line was
// left out, 2 where the folder cannot be read or the collection not written whole, as to a full
// disk, which a teacher would otherwise take for the whole class.
int Sammle(const std::string& ordner) {
    const minurix::Sammelziel ziel{
        [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); },
        [](const std::string& satz) { Melde(satz); }};
    const auto gesammelt = minurix::Sammle(ordner, ziel);
    if (const auto* fehler = std::get_if<std::string>(&gesammelt)) {
        Melde(*fehler);
        return 2;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        Melde(std::string("Die Sammlung lie\u00df sich nicht ganz ausgeben: ") +
              std::strerror(errno) + ".");
        return 2;
    }
    return std::get<std::size_t>(gesammelt) == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    const QStringList argumente = minurix::Argumente(argc, argv);
    // --help and --version answer before Qt is started, so they need no display.
    const minurix::Befehlszeile gefragt = minurix::LiesBefehlszeile(argumente);
    if (gefragt.hilfe) {
        Schreibe(minurix::HilfeText());
        return 0;
    }
    if (gefragt.version) {
        Schreibe(minurix::VersionText());
        return 0;
    }
    // The teacher's collection needs no display either, and takes none of Qt's options.
    if (gefragt.sammle) {
        if (!gefragt.fehler.isEmpty()) {
            std::fprintf(stderr, "minurix: %s\n", gefragt.fehler.toLocal8Bit().constData());
            return 2;
        }
        return Sammle(*gefragt.sammle);
    }

    if (!HatBildschirm(argumente)) {
        std::fputs("minurix: Kein Bildschirm gefunden \u2013 das Spiel braucht eine grafische "
                   "Oberfl\u00e4che (DISPLAY oder WAYLAND_DISPLAY ist nicht gesetzt).\n",
                   stderr);
        return 1;
    }

    // Before Qt starts, so that no message of Qt's can end the game unrecorded.
    if (gefragt.bericht) {
        minurix::NimmMeldungenAn();
    }
    QApplication app(argc, argv);
    // The style keeps a picture of every button face it drew, one for each size and state: five
    // of some 40 KiB each on the first screen, kept for good. Drawing a face again costs far
    // less than a frame, so the style draws each one anew.
    QPixmapCache::setCacheLimit(0);
    // QApplication has taken Qt's options out of argv; anything left is an error.
    const minurix::Befehlszeile befehlszeile =
        minurix::LiesBefehlszeile(minurix::Argumente(argc, argv));
    if (!befehlszeile.fehler.isEmpty()) {
        std::fprintf(stderr, "minurix: %s\n", befehlszeile.fehler.toLocal8Bit().constData());
        return 2;
    }
    // A path that cannot take the record is told now, before the pupil plays a game for nothing.
    const std::optional<std::string>& bericht = befehlszeile.bericht;
    const bool ordner = bericht && minurix::IstBerichtsordner(*bericht);
    if (bericht) {
        const auto fehler = ordner ? minurix::PruefeBerichtsordner(*bericht)
                                   : minurix::PruefeBerichtsdatei(*bericht);
        if (fehler) {
            Melde(*fehler);
            return 2;
        }
    }

    minurix::UhrZufall zufall;
    minurix::Spielleitung spiel(zufall, befehlszeile.stufe, befehlszeile.uebung);
    minurix::TminurF minurF(spiel);
    // Only a game with a record ends by the window on a signal; otherwise the signals keep
    // their default.
    std::optional<minurix::Signalende> signalende;
    if (bericht) {
        signalende.emplace(minurF);
        // From here on the record is written however the program ends, also where it never
        // comes back from the event loop.
        minurix::KuendigeSpielendeAn(*bericht, ordner, spiel, std::time(nullptr));
    }
    minurF.show();
    // Closing the window is the last window closed, which ends the event loop.
    const int status = QApplication::exec();
    if (!minurix::BeendeSpiel()) {
        return 1;
    }
    return status;
}
