// SPDX-License-Identifier: GPL-3.0-or-later
// Starts two programs in turn under the X server of $DISPLAY and measures, for every run, the
// time from starting the process until its window is mapped and painted, and its resident (RSS)
// and proportional (PSS) memory once it has settled. Prints min, median and max of each figure
// and the median ratios of the first program to the second.
//
// "Painted" means the pixel in the middle of the new top-level window is no longer black; run the
// X server with a black root (Xvfb -br), and the programs must paint a non-black background.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

struct Messung {
    double startMs = 0;
    double rssKiB = 0;
    double pssKiB = 0;
};

struct Reihe {
    std::vector<double> werte;
    void Dazu(double wert) { werte.push_back(wert); }
    [[nodiscard]] double Median() const {
        std::vector<double> sortiert = werte;
        std::sort(sortiert.begin(), sortiert.end());
        const std::size_t n = sortiert.size();
        return n % 2 ? sortiert[n / 2] : (sortiert[n / 2 - 1] + sortiert[n / 2]) / 2;
    }
    [[nodiscard]] double Min() const { return *std::min_element(werte.begin(), werte.end()); }
    [[nodiscard]] double Max() const { return *std::max_element(werte.begin(), werte.end()); }
};

double KiBAus(const std::string& smaps, const std::string& feld) {
    const std::size_t pos = smaps.find("\n" + feld + ":");
    return pos == std::string::npos ? 0
                                    : std::strtod(smaps.c_str() + pos + feld.size() + 2, nullptr);
}

std::string Lies(const std::string& pfad) {
    std::ifstream datei(pfad);
    return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
}

// A window may vanish between its MapNotify and our look at it; that is no reason to stop.
int IgnoriereFehler(Display*, XErrorEvent*) {
    return 0;
}

bool MitteGemalt(Display* dpy, Window fenster) {
    XWindowAttributes attribute;
    if (!XGetWindowAttributes(dpy, fenster, &attribute) || attribute.map_state != IsViewable) {
        return false;
    }
    XImage* bild = XGetImage(dpy, fenster, attribute.width / 2, attribute.height / 2, 1, 1,
                             AllPlanes, ZPixmap);
    if (bild == nullptr) {
        return false;
    }
    const unsigned long pixel = XGetPixel(bild, 0, 0);
    XDestroyImage(bild);
    return (pixel & 0xffffff) != 0;
}

std::optional<Messung> EinLauf(Display* dpy, const std::string& programm, double settleMs,
                               double timeoutMs) {
    const Window wurzel = DefaultRootWindow(dpy);
    XSelectInput(dpy, wurzel, SubstructureNotifyMask);
    XSync(dpy, True);

    const auto start = Uhr::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // What the programs print would only mix with the table.
        if (FILE* stumm = std::freopen("/dev/null", "w", stdout)) {
            dup2(fileno(stumm), STDERR_FILENO);
        }
        execl(programm.c_str(), programm.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::vector<Window> gezeigt;
    std::optional<double> gemaltMs;
    auto vergangen = [&] {
        return std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
    };
    while (!gemaltMs && vergangen() < timeoutMs) {
        while (XPending(dpy)) {
            XEvent ereignis;
            XNextEvent(dpy, &ereignis);
            if (ereignis.type == MapNotify && ereignis.xmap.event == wurzel) {
                gezeigt.push_back(ereignis.xmap.window);
            }
        }
        for (Window fenster : gezeigt) {
            if (MitteGemalt(dpy, fenster)) {
                gemaltMs = vergangen();
                break;
            }
        }
        if (!gemaltMs) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    XSelectInput(dpy, wurzel, NoEventMask);

    std::optional<Messung> messung;
    if (gemaltMs) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(settleMs));
        const std::string smaps = Lies("/proc/" + std::to_string(pid) + "/smaps_rollup");
        messung = Messung{*gemaltMs, KiBAus(smaps, "Rss"), KiBAus(smaps, "Pss")};
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return messung;
}

void Zeile(const char* name, const Reihe& a, const Reihe& b, const char* einheit) {
    std::printf("%-16s %10.1f %10.1f %10.1f   %10.1f %10.1f %10.1f   %6.3f  %s\n", name, a.Median(),
                a.Min(), a.Max(), b.Median(), b.Min(), b.Max(), a.Median() / b.Median(), einheit);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM FLOOR [RUNS]\n", argv[0]);
        return 2;
    }
    const std::string programm = argv[1];
    const std::string boden = argv[2];
    const int laeufe = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;

    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr) {
        std::fprintf(stderr, "start_bench: no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoriereFehler);

    Reihe start[2], rss[2], pss[2];
    const std::string* programme[2] = {&programm, &boden};
    // One warm-up run of each fills the file cache, then the two alternate.
    for (int lauf = -1; lauf < laeufe; ++lauf) {
        for (int i = 0; i < 2; ++i) {
            const std::optional<Messung> m = EinLauf(dpy, *programme[i], 700, 10000);
            if (!m) {
                std::fprintf(stderr, "start_bench: %s showed no painted window\n",
                             programme[i]->c_str());
                return 1;
            }
            if (lauf >= 0) {
                start[i].Dazu(m->startMs);
                rss[i].Dazu(m->rssKiB / 1024);
                pss[i].Dazu(m->pssKiB / 1024);
            }
        }
    }
    XCloseDisplay(dpy);

    std::printf("Start-up, %d runs each, alternating (median, min, max)\n", laeufe);
    std::printf("%-16s %32s   %32s   %6s\n", "", "minurix", "floor", "ratio");
    Zeile("start to painted", start[0], start[1], "ms");
    Zeile("RSS settled", rss[0], rss[1], "MiB");
    Zeile("PSS settled", pss[0], pss[1], "MiB");
    return 0;
}
