# Shortcuts for players and CI. `make play` builds and starts the game in a window;
# `make test` builds and runs every test. Both install missing Debian packages first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra options for the game, e.g. make play ARGS="--scene GameScene --theme 2"
ARGS ?=
# The settings file `make play` starts the game with.
CONFIG ?= config/desktop.conf

.PHONY: all deps configure build assets play test sanitize release web-deps web-libs web web-play \
  web-test-deps test-web bench-web web-screenshots

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

# The baked pictures and sounds alone (the browser build packs them).
assets: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target assets

play: build
	$(BUILD_DIR)/src/app/slots --config $(CONFIG) $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j4

# Every test again in a build with AddressSanitizer and UBSan (in build-sanitize), compiled by
# Clang, so the code is kept building with a second compiler too. Optimised as the sanitizers'
# own guides advise (-O1), with only line tables for their reports' stack traces: it compiles
# faster and finds the same faults.
SANITIZE_DIR ?= build-sanitize
SANITIZE_CC ?= clang
SANITIZE_CXX ?= clang++
SANITIZE_FLAGS = -O1 -gline-tables-only -DNDEBUG
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DSLOTS_SANITIZE=ON -DSLOTS_BUILD_BENCH=OFF \
	  -DCMAKE_C_COMPILER=$(SANITIZE_CC) -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$(SANITIZE_FLAGS)" \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(SANITIZE_FLAGS)"
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j4

# Everything compiled as a packager would (-O3, in build-release): the optimiser looks further
# and warns about more than the everyday build. RELEASE_OPTIONS adds CMake options, e.g.
# RELEASE_OPTIONS=-DSLOTS_BUILD_TESTS=OFF for the game and its tools without the tests.
RELEASE_DIR ?= build-release
RELEASE_OPTIONS ?=
release: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release $(RELEASE_OPTIONS)
	cmake --build $(RELEASE_DIR) -j$(JOBS)

# The browser build. web-deps builds its libraries for WebAssembly from Debian's sources, once,
# into a cache outside the tree (scripts/build-web-deps.sh says where and how); web-libs compiles
# the engine, the platform services and the game against them into build-web. Debian's
# emscripten reads its optimiser's JavaScript modules from /usr/share/nodejs (NODE_PATH), and
# emcmake's default node options are ones node 20 refuses, so node is named plainly.
WEB_DIR ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
web-deps: deps
	JOBS=$(JOBS) scripts/build-web-deps.sh

# Optimised without debug information: the page downloads the .wasm.
WEB_CONFIGURE = $(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -DSLOTS_TARGET=web \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node)
web-libs: web-deps
	$(WEB_CONFIGURE)
	$(WEB_ENV) cmake --build $(WEB_DIR) -j$(JOBS) --target slots_engine slots_services slots_game slots_web_platform

# The game for the browser: the program, the page (web/), the desktop's baked pictures and
# sounds packed for it, laid out in build-web/site as a web server serves it.
web: web-deps assets
	scripts/install-deps.sh python3-fonttools zopfli
	$(WEB_CONFIGURE)
	$(WEB_ENV) cmake --build $(WEB_DIR) -j$(JOBS) --target slots
	scripts/web-site.sh $(WEB_DIR)/src/web $(BUILD_DIR)/assets $(WEB_DIR)/site

# Builds the game for the browser and serves it on this machine only, on PORT (the address is
# printed). WEB_HOST=0.0.0.0 serves it to every network this machine is on, so a phone on the
# same network can play it; anyone else on those networks can reach it too (docs/web.md).
WEB_HOST ?= 127.0.0.1
PORT ?= 8000
web-play: web
	node scripts/web-serve.mjs $(WEB_DIR)/site --host $(WEB_HOST) --port $(PORT)

# The browser build played in headless Chromium (tests/web): Debian's chromium and node, the
# tests' npm packages exactly as tests/web/package-lock.json pins them (puppeteer-core, which
# never downloads a browser of its own), then every test against build-web/site, which each
# test file serves itself on a free loopback port. KILLS=N sets the kill test's ends (50). npm
# comes from Debian's `npm` package only where node came without it.
web-test-deps:
	scripts/install-deps.sh chromium
	command -v npm >/dev/null || scripts/install-deps.sh npm
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error

test-web: web web-test-deps
	cd tests/web && WEB_ROOT=$(CURDIR)/$(WEB_DIR)/site node --test --test-concurrency=2 test/

# The browser build's figures (bench/web/figures.js): download, start, frames, memory.
bench-web: web web-test-deps
	WEB_ROOT=$(CURDIR)/$(WEB_DIR)/site node bench/web/figures.js --json $(WEB_DIR)/figures.json

# Pictures of the browser build into docs/ (tests/web/screenshots.js), to be looked at.
web-screenshots: web web-test-deps
	cd tests/web && WEB_ROOT=$(CURDIR)/$(WEB_DIR)/site node screenshots.js $(CURDIR)/docs
