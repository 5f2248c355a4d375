# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
TEST_BUILD ?= build-test
# The browser build; its libraries are built once into PELLOWIN_WEB_DEPS and reused.
WEB_BUILD ?= build-web
PELLOWIN_WEB_DEPS ?= $(HOME)/.cache/pellowin-web
export PELLOWIN_WEB_DEPS
WEB_PREFIX = $(PELLOWIN_WEB_DEPS)/prefix
# Emscripten's linker scripts need Debian's acorn.
WEB_ENV = NODE_PATH=/usr/share/nodejs
PORT ?= 8080
# serve-web listens on this address; 0.0.0.0 lets a phone on the same network in.
HOST ?= 127.0.0.1

.PHONY: deps build run test bench headless clean fuzz soak web serve-web test-web screenshots tour \
  install uninstall package

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOWIN_TESTS=OFF -DPELLOWIN_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/pellowin $(ARGS)

# Installs the game for every user of the machine under PREFIX, with its menu entry and icon;
# `make uninstall` removes what that installed.
PREFIX ?= /usr/local
INSTALL_BUILD ?= build-install
install: deps
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLOWIN_TESTS=OFF \
	  -DPELLOWIN_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	cmake --install $(INSTALL_BUILD) --strip

uninstall:
	cmake --build $(INSTALL_BUILD) --target uninstall

# The Debian package, built for the prefix /usr with all of Debian's hardening flags (as lintian
# asks), then checked by lintian: pellowin_VERSION_ARCH.deb in this folder.
PACKAGE_BUILD ?= build-package
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	@tools/install-deps.sh --package
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DPELLOWIN_TESTS=OFF \
	  -DPELLOWIN_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/pellowin_*.deb
	cd $(PACKAGE_BUILD) && cpack
	@deb=$$(ls $(PACKAGE_BUILD)/pellowin_*.deb) && mv $$deb . && deb=$$(basename $$deb) && \
	  echo "== lintian $$deb" && lintian --fail-on error,warning $$deb && \
	  echo "$$deb: $$(du -k $$deb | cut -f1) KB"

# The README's screenshots, made by the screenshot tour (look at them before committing).
screenshots: build
	tools/readme_screenshots.sh $(BUILD)/app/pellowin

# Tests run under AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELLOWIN_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release
	cmake --build build-bench -j $(JOBS) --target benchmarks engine_benchmarks
	./build-bench/bench/engine_benchmarks
	./build-bench/bench/benchmarks

# libFuzzer targets (clang, ASan+UBSan), each run FUZZ_SECONDS on a copy of its seed corpus.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = scene_loader settings_store rate_popup_records config script_parser
fuzz:
	@tools/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPELLOWIN_FUZZ=ON -DPELLOWIN_TESTS=OFF -DPELLOWIN_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && cp -n fuzz/corpus/$$t/* build-fuzz/corpus/$$t/ 2>/dev/null; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  ./build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	    -artifact_prefix=build-fuzz/fuzz_$$t- build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The screenshot tour at every screen shape the game is laid out for, from 4:3 to 21:9:
# $(TOUR_DIR)/WxH/ holds each run's frames and tour.txt.
TOUR_DIR ?= /tmp/pellowin-tour
TOUR_SIZES ?= 1280x720 1024x768 800x600 2560x1080 1680x720
tour: build
	@status=0; for s in $(TOUR_SIZES); do \
	  echo "== tour at $$s"; \
	  ./$(BUILD)/app/pellowin --headless --size $$s --tour $(TOUR_DIR)/$$s || status=1; \
	done; exit $$status

# The monkey soak for longer than the test run does it (SOAK_SECONDS of game time per scene).
SOAK_SECONDS ?= 120
soak: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELLOWIN_SANITIZE=ON
	cmake --build $(TEST_BUILD) -j $(JOBS) --target pellowin_tests
	ASAN_OPTIONS=quarantine_size_mb=0 PELLOWIN_SOAK_SECONDS=$(SOAK_SECONDS) PELLOWIN_SOAK_LOADS=2000 \
	  ./$(TEST_BUILD)/tests/pellowin_tests --gtest_filter='Soak.*'

# The game for a web browser: page, script, WebAssembly and data in $(WEB_BUILD)/site.
web:
	@tools/install-deps.sh --web
	@JOBS=$(JOBS) tools/build-web-deps.sh
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_FIND_ROOT_PATH=$(WEB_PREFIX) -DCMAKE_PREFIX_PATH=$(WEB_PREFIX)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@web/sizes.sh $(WEB_BUILD)/site

# Serves the site (on this machine only unless HOST says otherwise); the address is printed.
serve-web: web
	python3 web/serve.py $(WEB_BUILD)/site --host $(HOST) --port $(PORT)

# Plays the first-run road in headless Chromium (not part of `make test`).
test-web: web
	@web/test/run.sh $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-bench build-fuzz $(WEB_BUILD) $(INSTALL_BUILD) $(PACKAGE_BUILD)
