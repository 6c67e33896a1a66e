// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/aufgabe.h"
#include "spiel/spielleitung.h"
#include "tests/support/bekannte_aufgaben.h"
#include "tests/support/skript_zufall.h"
#include "window/minuru.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMetaType>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace minurix::testhilfe {

// Makes a fresh temporary folder the working directory, so that no explanation file lies there
// but the test's own. False when the folder cannot be made or entered.
[[nodiscard]] inline bool WechsleInLeerenOrdner(std::unique_ptr<QTemporaryDir>& ordner) {
    ordner = std::make_unique<QTemporaryDir>();
    return ordner->isValid() && QDir::setCurrent(ordner->path());
}

// A shown window with a scripted random source. Every exercise must be scripted before it is
// asked for: running out of draws throws.
class Spiel {
public:
    // A game from the given start level, 1..4, as --stufe starts one, with every exercise drawn
    // as the plain game draws it; uebung sets practice after mistakes and a focus.
    explicit Spiel(std::int32_t startStufe = 1, Uebungseinstellung uebung = {false, {}})
        : leitung(zufall, startStufe, std::move(uebung)), fenster(leitung) {
        fenster.show();
    }

    // A control by its objectName; a control that is missing ends the test program.
    template <typename T = QWidget> T* Kontrolle(const char* name) const {
        T* kontrolle = fenster.findChild<T*>(QString::fromLatin1(name));
        if (kontrolle == nullptr) {
            std::fprintf(stderr, "no control %s of that kind in the window\n", name);
            std::abort();
        }
        return kontrolle;
    }

    QPushButton* Knopf(const char* name) const { return Kontrolle<QPushButton>(name); }
    QLineEdit* Feld() const { return Kontrolle<QLineEdit>("ErgebnisE"); }

    // Scripts the draws of the exercise for one pass at the given level.
    void Skripte(const Aufgabe& aufgabe, std::int32_t stufe) {
        zufall.Dazu(WuerfeFuer(aufgabe, stufe));
    }

    // Clicks "neue Aufgabe" for an exercise that is accepted in its first pass.
    void NeueAufgabe(const Aufgabe& aufgabe, std::int32_t stufe) {
        Skripte(aufgabe, stufe);
        QTest::mouseClick(Knopf("AufgabeB"), Qt::LeftButton);
    }

    // Types the answer into the field and presses Enter there.
    void Antworte(const QString& antwort) {
        Feld()->selectAll();
        QTest::keyClicks(Feld(), antwort);
        QTest::keyClick(Feld(), Qt::Key_Return);
    }

    void AntworteRichtig(const Aufgabe& aufgabe) { Antworte(QString::number(WertVon(aufgabe))); }

    void AntworteFalsch(const Aufgabe& aufgabe) { Antworte(QString::number(WertVon(aufgabe) + 1)); }

    SkriptZufall zufall;
    Spielleitung leitung;
    TminurF fenster;
};

enum class Zustand {
    Start,
    Offen,           // first attempt
    OffenNachEinem,  // after one wrong answer
    OffenNachZweien, // after two wrong answers
    Geloest,
    Verloren,
    Gewonnen,        // the winning answer checked with Enter in the answer field
    GewonnenPerMaus, // the winning answer checked with a mouse click on "Prüfen"
};

inline void ErreicheStufe2(Spiel& spiel) {
    for (const Aufgabe& aufgabe : minusSechs) {
        spiel.NeueAufgabe(aufgabe, 1);
        spiel.AntworteRichtig(aufgabe);
    }
}

// Plays a fresh game into the state, with the exercise fuenf where one is open.
inline void BringeIn(Spiel& spiel, Zustand zustand) {
    switch (zustand) {
    case Zustand::Start:
        return;
    case Zustand::Offen:
        spiel.NeueAufgabe(fuenf, 1);
        return;
    case Zustand::OffenNachEinem:
        spiel.NeueAufgabe(fuenf, 1);
        spiel.AntworteFalsch(fuenf);
        return;
    case Zustand::OffenNachZweien:
        spiel.NeueAufgabe(fuenf, 1);
        spiel.AntworteFalsch(fuenf);
        spiel.AntworteFalsch(fuenf);
        return;
    case Zustand::Geloest:
        spiel.NeueAufgabe(fuenf, 1);
        spiel.AntworteRichtig(fuenf);
        return;
    case Zustand::Verloren:
        spiel.NeueAufgabe(fuenf, 1);
        for (int i = 0; i < 3; ++i) {
            spiel.AntworteFalsch(fuenf);
        }
        return;
    case Zustand::Gewonnen:
        ErreicheStufe2(spiel);
        spiel.NeueAufgabe(riesig, 2);
        spiel.AntworteRichtig(riesig);
        return;
    case Zustand::GewonnenPerMaus:
        ErreicheStufe2(spiel);
        spiel.NeueAufgabe(riesig, 2);
        spiel.Feld()->setText(QString::number(WertVon(riesig)));
        QTest::mouseClick(spiel.Knopf("CheckB"), Qt::LeftButton);
        return;
    }
}

} // namespace minurix::testhilfe

Q_DECLARE_METATYPE(minurix::testhilfe::Zustand)
