# Shortcuts for players and CI. `make play` builds and starts the game in a window;
# `make test` builds and runs every test. Both install missing Debian packages first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra options for the game, e.g. make play ARGS="--scene GameScene --theme 2"
ARGS ?=
# The settings file `make play` starts the game with.
CONFIG ?= config/desktop.conf

.PHONY: all deps configure build play test sanitize

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

play: build
	$(BUILD_DIR)/src/app/slots --config $(CONFIG) $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j4

# Every test again in a build with AddressSanitizer and UBSan (in build-sanitize).
SANITIZE_DIR ?= build-sanitize
sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DSLOTS_SANITIZE=ON -DSLOTS_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j4
