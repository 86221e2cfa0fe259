# make run   - install missing packages, build, start the program
# make test  - install missing packages, check the formatting, build and run
#              every test, build and test the Qt-free core on its own, then run
#              the tests again under AddressSanitizer + UndefinedBehaviorSanitizer
# make bench - build and run the benchmarks
# make install   - build the program (nothing else), then install it, its
#                  desktop entry and icon under PREFIX (default ~/.local;
#                  DESTDIR honoured); may be run again
# make uninstall - remove what `make install` put there
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
PREFIX ?= $(HOME)/.local
# Through the environment, so the shell never parses them (quotes or
# backquotes in a prefix); a `$` is written `$$` as anywhere in make.
export PREFIX DESTDIR
CORE_BUILD ?= build-core
BENCH_BUILD ?= build-bench

.PHONY: deps configure build run test check-format test-main test-core test-asan bench install uninstall clean

deps:
	@scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target run

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check-format: deps
	scripts/check-format

# The core without Qt: a Qt include in a *_core target fails here.
test-core: deps
	cmake -S . -B $(CORE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_BUILD_GUI=OFF
	cmake --build $(CORE_BUILD) -j $(JOBS)
	cd $(CORE_BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVRIN_SANITIZE=ON -DTAVRIN_BUILD_GUI=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -LE x11

test: check-format test-main test-core test-asan

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVRIN_BUILD_BENCH=ON -DTAVRIN_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	scripts/run-benchmarks $(BENCH_BUILD)

install: configure
	cmake --build $(BUILD) -j $(JOBS) --target tavrin tavrin_media
	scripts/install-program install $(BUILD) "$$PREFIX"

uninstall:
	scripts/install-program uninstall $(BUILD) "$$PREFIX"

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(CORE_BUILD) $(BENCH_BUILD)
