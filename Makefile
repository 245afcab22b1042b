# Coravelle: `make run` plays the game, `make test` runs every test.
# Both first install what is missing (see tools/setup.sh), then configure and build.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# make fuzz: each target runs FUZZ_TIME seconds, FUZZ_PARALLEL at a time (FUZZ_TARGETS: some only).
FUZZ_TIME     ?= 60
FUZZ_PARALLEL ?= 4
FUZZ_TARGETS  ?=
# make crash-trials: how many times a saving game is killed.
CRASH_TRIALS  ?= 1000
JOBS       ?= $(shell nproc)
ARGS       ?=
# CI builds treat warnings as errors.
WERROR     := $(if $(CI),ON,OFF)
CMAKE_FLAGS = -G Ninja -DCORAVELLE_WERROR=$(WERROR)

.PHONY: all setup build run test unit asan e2e bench fuzz crash-trials soak soak-asan format clean

all: build

setup:
	@bash tools/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DCORAVELLE_SANITIZE=ON

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/coravelle $(ARGS)

unit: build
	ctest --test-dir $(BUILD) -L unit --output-on-failure -j $(JOBS)

asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) -L unit --output-on-failure -j $(JOBS)

e2e: build
	ctest --test-dir $(BUILD) -L tour --output-on-failure -j $(JOBS)
	tests/e2e/run.sh $(BUILD)
	tests/e2e/game.sh $(BUILD)
	tests/e2e/back_key.sh $(BUILD)
	tests/e2e/playthrough.sh $(BUILD)

test: unit asan e2e

bench: build
	$(BUILD)/tests/bench/coravelle_bench $(ARGS)
	tests/bench/game_figures.sh $(BUILD)

# The fuzz build: clang, with every library instrumented for libFuzzer and the sanitizers.
$(FUZZ_BUILD)/build.ninja:
	@bash tools/setup.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORAVELLE_FUZZ=ON

fuzz: $(FUZZ_BUILD)/build.ninja
	@bash tools/setup.sh fuzz
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target coravelle_fuzzers
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_TIME) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

# Kills a saving game CRASH_TRIALS times and reads each store back (make test runs a few).
crash-trials: build
	CORAVELLE_CRASH_TRIALS=$(CRASH_TRIALS) $(BUILD)/tests/platform_tests --gtest_filter='StoreCrash.*'

# The soak: a bot plays 10,000 levels headless and fails when memory or the stores grow
# (ARGS=--levels=N for another count); soak-asan plays a shorter one under the sanitizers.
SOAK_LEVELS ?= 10000
SOAK_ASAN_LEVELS ?= 300

soak: build
	SDL_AUDIODRIVER=dummy $(BUILD)/tests/bench/coravelle_soak --levels=$(SOAK_LEVELS) $(ARGS)

soak-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target coravelle_soak
	SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(ASAN_BUILD)/tests/bench/coravelle_soak --levels=$(SOAK_ASAN_LEVELS) --warmup=100 --every=100 $(ARGS)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
