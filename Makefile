# Shortcuts for players and CI. `make play` builds and starts the game in a window;
# `make test` builds and runs every test. Both install missing Debian packages first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra options for the game, e.g. make play ARGS="--scene GameScene --theme 2"
ARGS ?=

.PHONY: all deps configure build play test

all: build

deps:
	scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

play: build
	$(BUILD_DIR)/src/app/slots $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j4
