# The entry points for a newcomer: every target installs what is missing, then builds.
.PHONY: deps release debug run test bench

# CI turns warnings into errors.
WERROR := $(if $(CI),ON,OFF)
CONFIGURE = cmake --preset $(1) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) >/dev/null

deps:
	@scripts/install-deps

release: deps
	@$(call CONFIGURE,release)
	cmake --build --preset release

debug: deps
	@$(call CONFIGURE,debug)
	cmake --build --preset debug

run: release
	build/release/app/minurix

test: release debug
	ctest --preset release
	ctest --preset debug

bench: release
	build/release/bench/minurix-bench
