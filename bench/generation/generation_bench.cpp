// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of "neue Aufgabe" in the real window: a typical generation at each level and the
// worst case of 2001 passes, each pass with its real work (draw, build, draw the tree, let
// events run), beside the cost of one bare repaint of the tree. The ratio
// generation time / (passes x one repaint) says how much a pass costs beyond its repaint.
//
// It drives the window as a pupil would, through its buttons and the answer field, on
// whatever platform QT_QPA_PLATFORM names.
#include "engine/zufall.h"
#include "spiel/spielleitung.h"
#include "window/minuru.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

namespace minurix {
namespace {

// Counts the passes of every generation: each pass draws exactly one tree shape, out of 5.
class ZaehlendeQuelle final : public Zufallsquelle {
public:
    // Worst case: every number 0, so every pass repeats the value 0.
    bool nurNullen = false;
    long long durchlaeufe = 0;

    void SaeAusUhr() override { echt_.SaeAusUhr(); }
    std::int32_t Zufall(std::int32_t n) override {
        if (n == 5) {
            ++durchlaeufe;
        }
        if (!nurNullen) {
            return echt_.Zufall(n);
        }
        // The middle of a number's span is 0; in an operator's span it is a minus.
        return n == 5 ? 0 : n / 2;
    }

private:
    UhrZufall echt_;
};

struct Statistik {
    std::vector<double> werte;
    [[nodiscard]] double Median() const {
        std::vector<double> s = werte;
        std::sort(s.begin(), s.end());
        return s.size() % 2 ? s[s.size() / 2] : (s[s.size() / 2 - 1] + s[s.size() / 2]) / 2;
    }
    [[nodiscard]] double Min() const { return *std::min_element(werte.begin(), werte.end()); }
    [[nodiscard]] double Max() const { return *std::max_element(werte.begin(), werte.end()); }
    [[nodiscard]] double Summe() const { return std::accumulate(werte.begin(), werte.end(), 0.0); }
};

class Spieler {
public:
    explicit Spieler(ZaehlendeQuelle& quelle) : quelle_(quelle) { NeuesFenster(); }

    void NeuesFenster() {
        fenster_.reset();
        spiel_ = std::make_unique<minurix::Spielleitung>(quelle_);
        fenster_ = std::make_unique<TminurF>(*spiel_);
        fenster_->show();
        if (!QTest::qWaitForWindowExposed(fenster_.get())) {
            std::fprintf(stderr, "the window was never shown\n");
            std::exit(1);
        }
    }

    template <typename T> T* Kontrolle(const char* name) const {
        return fenster_->findChild<T*>(QString::fromLatin1(name));
    }

    [[nodiscard]] int Stufe() const { return Kontrolle<QLabel>("LevelL")->text().toInt(); }
    [[nodiscard]] bool Gewonnen() const { return Kontrolle<QWidget>("superP")->isVisible(); }

    // Milliseconds of one click on "neue Aufgabe" and the passes it took.
    std::pair<double, long long> NeueAufgabe() {
        const long long vorher = quelle_.durchlaeufe;
        QElapsedTimer uhr;
        uhr.start();
        Kontrolle<QPushButton>("AufgabeB")->click();
        const double ms = static_cast<double>(uhr.nsecsElapsed()) / 1e6;
        return {ms, quelle_.durchlaeufe - vorher};
    }

    // Types the value that the hidden correct-value panel holds and checks it.
    void AntworteRichtig() {
        Kontrolle<QLineEdit>("ErgebnisE")->setText(Kontrolle<QLabel>("KorrP")->text());
        Kontrolle<QPushButton>("CheckB")->click();
    }

    // Plays correct answers, in fresh games where needed, until the level is the one asked for.
    void SpieleBisStufe(int stufe) {
        while (Stufe() != stufe || Gewonnen()) {
            if (Stufe() > stufe || Gewonnen()) {
                NeuesFenster();
                continue;
            }
            NeueAufgabe();
            AntworteRichtig();
        }
    }

    double EineWiederholung(int anzahl) {
        QWidget* baum = Kontrolle<QWidget>("BaumPB");
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < anzahl; ++i) {
            baum->repaint();
        }
        return static_cast<double>(uhr.nsecsElapsed()) / 1e6 / anzahl;
    }

private:
    ZaehlendeQuelle& quelle_;
    std::unique_ptr<minurix::Spielleitung> spiel_; // outlives the window that shows it
    std::unique_ptr<TminurF> fenster_;
};

void Zeile(const char* name, const Statistik& zeit, double durchlaeufe, double wiederholungMs) {
    const double verhaeltnis = zeit.Summe() / (durchlaeufe * wiederholungMs);
    std::printf("%-12s %9.3f %9.3f %9.3f %10.2f %14.2f\n", name, zeit.Median(), zeit.Min(),
                zeit.Max(), durchlaeufe / static_cast<double>(zeit.werte.size()), verhaeltnis);
}

} // namespace
} // namespace minurix

int main(int argc, char** argv) {
    using namespace minurix;
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    constexpr int generationen = 200;
    constexpr int schlimmsteFaelle = 20;

    ZaehlendeQuelle quelle;
    Spieler spieler(quelle);
    spieler.NeueAufgabe(); // a tree to repaint
    Statistik wiederholung;
    for (int i = 0; i < 25; ++i) {
        wiederholung.werte.push_back(spieler.EineWiederholung(200));
    }
    const double repaintMs = wiederholung.Median();

    std::printf("Generation in the real window, platform %s\n",
                qPrintable(QGuiApplication::platformName()));
    std::printf("one bare repaint of the tree: median %.4f ms (min %.4f, max %.4f)\n", repaintMs,
                wiederholung.Min(), wiederholung.Max());
    std::printf("%-12s %9s %9s %9s %10s %14s\n", "generation", "median", "min", "max", "passes",
                "time/(p*rep)");
    spieler.NeuesFenster();
    for (int stufe = 1; stufe <= 4; ++stufe) {
        Statistik zeit;
        long long durchlaeufe = 0;
        while (static_cast<int>(zeit.werte.size()) < generationen) {
            spieler.SpieleBisStufe(stufe);
            const auto [ms, n] = spieler.NeueAufgabe();
            zeit.werte.push_back(ms);
            durchlaeufe += n;
            spieler.AntworteRichtig();
        }
        char name[16];
        std::snprintf(name, sizeof name, "level %d", stufe);
        Zeile(name, zeit, static_cast<double>(durchlaeufe), repaintMs);
    }

    // Every pass gives 0; after the first exercise of a game, whose value 0 differs from the
    // starting 2, each generation runs all 2001 passes.
    quelle.nurNullen = true;
    spieler.NeuesFenster();
    spieler.NeueAufgabe();
    spieler.AntworteRichtig();
    Statistik zeit;
    long long durchlaeufe = 0;
    for (int i = 0; i < schlimmsteFaelle; ++i) {
        const auto [ms, n] = spieler.NeueAufgabe();
        if (n != 2001) {
            std::fprintf(stderr, "the worst case ran %lld passes instead of 2001\n", n);
            return 1;
        }
        zeit.werte.push_back(ms);
        durchlaeufe += n;
        spieler.AntworteRichtig();
    }
    Zeile("worst case", zeit, static_cast<double>(durchlaeufe), repaintMs);
    std::printf("(times in ms; passes per generation; the ratio is summed generation time over "
                "passes times one repaint)\n");
    return 0;
}
