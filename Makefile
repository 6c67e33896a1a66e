# SPDX-License-Identifier: GPL-3.0-or-later
# The entry points for a newcomer: every target installs what is missing, then builds.
.PHONY: deps release debug wasm web klassenraum scorm run test bench fuzz soak package screenshot

# CI turns warnings into errors.
WERROR := $(if $(CI),ON,OFF)
CONFIGURE = cmake --preset $(1) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) >/dev/null

# Seconds for each fuzz target: 60 for make fuzz; for make test 60 in CI and 10 elsewhere.
# FUZZ_SECONDS given on the command line or in the environment counts for both.
TEST_FUZZ_SECONDS := $(if $(filter undefined,$(origin FUZZ_SECONDS)),$(if $(CI),60,10),$(FUZZ_SECONDS))
FUZZ_SECONDS ?= 60

deps:
	@scripts/install-deps

release: deps
	@$(call CONFIGURE,release)
	cmake --build --preset release

debug: deps
	@$(call CONFIGURE,debug)
	cmake --build --preset debug

# Emscripten's optimiser needs Debian's acorn, which a Node.js from elsewhere does not find.
WASM_ENV = NODE_PATH=/usr/share/nodejs

# The core compiled to WebAssembly with its tests, and the page put together in build/web/.
wasm: deps
	@$(WASM_ENV) $(call CONFIGURE,wasm)
	$(WASM_ENV) cmake --build --preset wasm

run: release
	build/release/app/minurix

# The page, served by nginx with the shipped configuration until Ctrl+C.
WEB_PORT ?= 8080
web: wasm
	@echo "Minurix im Browser: http://localhost:$(WEB_PORT)/ (Ctrl+C beendet)"
	@web/nginx/diene build/web $(WEB_PORT)

# The class server on a data folder in build/klassenraum-daten/, and the page served by nginx in
# front of it, which passes /api/ on to the server; until Ctrl+C, which ends both.
KLASSENRAUM_PORT ?= 8090
klassenraum: release wasm
	@klassenserver/diene build/release/klassenserver/minurix-klassenraum build/klassenraum-daten \
	    build/web $(WEB_PORT) $(KLASSENRAUM_PORT)

# The game as a SCORM 1.2 package for a learning platform, in build/minurix-scorm.zip: the page's
# files as make web builds them, without the teachers' pages, and the manifest.
scorm: wasm
	node web/lernpaket.mjs build/web build/minurix-scorm.zip

test: release debug wasm
	ctest --preset release
	ctest --preset debug
	ctest --preset wasm
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)

# The engine's generation cost, then the real window: a generation offscreen and under a virtual
# X server, and start-up time and memory against the floor, a minimal Qt program; then the web
# page against a floor page of the same server, in Chromium, in Chromium slowed down as the
# pupils' oldest tablet on a school's Wi-Fi, and in WebKit, and its bytes on the wire; a
# generation at level 4 in the program and in the page's WebAssembly; and the class overview
# in Chromium, showing a results file of 1,000, of 10,000 and of 100,000 games that the game's
# code wrote; and the class server under a school's load, 900 pupils' devices and 30 teachers'
# live views for a minute.
# Each run under an X server of its own, on a display number that Xvfb chooses.
XVFB = scripts/mit-anzeige -screen 0 1280x1024x24 -br --
BENCH = build/release/bench
bench: release wasm
	$(BENCH)/minurix-bench
	QT_QPA_PLATFORM=offscreen $(BENCH)/minurix-genbench
	$(XVFB) $(BENCH)/minurix-genbench
	$(XVFB) $(BENCH)/minurix-startbench build/release/app/minurix $(BENCH)/minurix-floor 15
	$(XVFB) node bench/web/seitenbench.mjs 15
	node bench/kern/kernvergleich.mjs $(BENCH)/kern/minurix-kernzeit \
	    build/wasm/bench/kern/minurix-kernzeit.js 9
	node bench/web/klassenbench.mjs $(BENCH)/klasse/minurix-klassendatei 5
	node bench/klassenraum/klassenraumbench.mjs build/release/klassenserver/minurix-klassenraum

# The fuzz targets, built with clang in build/fuzz/, each run FUZZ_SECONDS from a copy of its
# seeds; a crash, leak or sanitizer report fails.
fuzz: deps
	@$(call CONFIGURE,fuzz)
	cmake --build --preset fuzz
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --preset fuzz

# Events of the long monkey run in make soak; make test runs 20000.
MONKEY_EVENTS ?= 300000

# The full engine soak, a million generations at each level, and a long monkey run of the window
# with the sanitizers (it prints its seed; MONKEY_SEED replays a run); make test runs short ones.
soak: release debug
	build/release/tests/soak/engine_soak
	MONKEY_EVENTS=$(MONKEY_EVENTS) QTEST_FUNCTION_TIMEOUT=3600000 QT_QPA_PLATFORM=offscreen \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    build/debug/tests/monkey/affe_test

# The Debian package of the optimised build, written to build/package/.
package: release
	cpack --config build/release/CPackConfig.cmake -B build/package

# The pictures in docs/: the real window after start-up, in the middle of a game, with a hint
# after a wrong answer and with the way to the value after a lost exercise, rendered offscreen;
# the game also at twice the size; the web page on a tablet across and upright and on a
# phone; the class overview of the tests' small class; the package page with a choice made; and
# a lesson on the class server behind nginx: the teacher's live view, the class with its link,
# QR code and devices, and the pupil's name pick on a tablet.
SCREENSHOT = QT_QPA_PLATFORM=offscreen build/release/tests/tools/minurix-screenshot
screenshot: release wasm
	node tests/tools/web-fotos.mjs docs
	MINURIX_KLASSENRAUM=build/release/klassenserver/minurix-klassenraum \
	    node tests/tools/klassenraum-fotos.mjs docs
	$(SCREENSHOT) --start docs/screenshot-start.png --spiel docs/screenshot-spiel.png \
	    --tipp docs/screenshot-tipp.png --weg docs/screenshot-weg.png
	QT_SCALE_FACTOR=2 $(SCREENSHOT) --spiel docs/screenshot-spiel@2x.png \
	    --tipp docs/screenshot-tipp@2x.png --weg docs/screenshot-weg@2x.png
