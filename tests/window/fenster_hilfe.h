#pragma once

#include "engine/aufgabe.h"
#include "engine/term.h"
#include "tests/support/skript_zufall.h"
#include "window/minuru.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace minurix::testhilfe {

inline Aufgabe MacheAufgabe(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                            std::uint8_t op1, std::uint8_t op2, std::uint8_t op3,
                            std::uint8_t baumTyp) {
    Aufgabe aufgabe;
    aufgabe.a = a;
    aufgabe.b = b;
    aufgabe.c = c;
    aufgabe.d = d;
    aufgabe.op1 = op1;
    aufgabe.op2 = op2;
    aufgabe.op3 = op3;
    aufgabe.baumTyp = baumTyp;
    return aufgabe;
}

// The value of an exercise, computed by the engine on a copy.
inline std::int32_t WertVon(Aufgabe aufgabe) {
    std::string term;
    bool gueltig = true;
    return BaueTerm(aufgabe, term, gueltig);
}

// A shown window with a scripted random source. Every exercise must be scripted before it is
// asked for: running out of draws throws.
class Spiel {
public:
    Spiel() { fenster.show(); }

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
    TminurF fenster{zufall};
};

} // namespace minurix::testhilfe
