# Two commands for a fresh checkout: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run test install package clean fuzz bench bench-build bench-large bench-limits

all: build

# Installs the Debian packages that building and testing everything needs,
# those of tools/test-packages.txt that are missing; run by anyone but root,
# prints the apt-get line to run instead.
deps:
	@sh tools/install-test-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLIGONI_TESTS=ON -DPOLIGONI_PLOT=ON -DPOLIGONI_WEB=ON -DPOLIGONI_LEARN=ON

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The program alone, without the tests, GoogleTest, poligoni-plot's cairo or FANN;
# a build directory configured before stays as it is.
# The dialogue runs in the directory make was started from; its files go
# there. ARGS are passed to the program: make run ARGS="--seed 7".
ARGS ?=
run:
	@test -f $(BUILD_DIR)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLIGONI_TESTS=OFF -DPOLIGONI_PLOT=OFF -DPOLIGONI_WEB=OFF -DPOLIGONI_LEARN=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target poligoni
	@$(abspath $(BUILD_DIR))/poligoni $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD_DIR)

# A Debian package of the installed files, built without the tests in its
# own directory: $(PACKAGE_BUILD_DIR)/poligoni_VERSION_ARCH.deb.
PACKAGE_BUILD_DIR ?= build-package

package:
	cmake -S . -B $(PACKAGE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOLIGONI_TESTS=OFF -DPOLIGONI_PLOT=ON -DPOLIGONI_WEB=ON
	cmake --build $(PACKAGE_BUILD_DIR) -j $(JOBS) --target package

clean:
	rm -rf $(BUILD_DIR)

# libFuzzer targets, built with clang in their own directory and each run for
# FUZZ_SECONDS from the seeds: the test fixtures' polygon files, fuzz/corpus and
# the inputs in fuzz/regressions. A crash, hang, leak or sanitizer report fails
# the target and leaves its input in $(FUZZ_BUILD_DIR)/artifacts.
FUZZ_BUILD_DIR ?= fuzz-build
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := polygon_file polygon_console dialogue pattern_file web_request request_framing
# The dialogue target works in a scratch directory: every path it is given is absolute.
FUZZ_DIR = $(abspath $(FUZZ_BUILD_DIR))

fuzz:
	cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPOLIGONI_FUZZ=ON -DPOLIGONI_TESTS=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)
	@set -e; for target in $(FUZZ_TARGETS); do \
	  corpus=$(FUZZ_DIR)/corpus/$$target; \
	  mkdir -p $$corpus $(FUZZ_DIR)/artifacts; \
	  if [ $$target = polygon_file ]; then cp tests/fixtures/*.pol $$corpus/; fi; \
	  seeds=; for dir in $(CURDIR)/fuzz/corpus/$$target $(CURDIR)/fuzz/regressions/$$target; do \
	    if [ -d $$dir ]; then seeds="$$seeds $$dir"; fi; \
	  done; \
	  echo "fuzz_$$target: $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -max_len=4096 -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/artifacts/$$target- \
	    $$corpus $$seeds; \
	done

# The four pattern writers timed against the limit of writing the same bytes,
# then the program itself with scripted answers, then poligoni-plot reading
# and drawing a million patterns: a Release build in its own directory. The
# files (up to about 2 GB at a time) go to a temporary
# directory under $TMPDIR or /tmp and are removed as the run goes.
# Then the program's peak memory for each set and format up to 8,000 x 8,000,
# its files through links to /dev/null.
# bench-large writes a 10.8 GB training file against dd: it needs 11 GB free;
# then a 30,000 x 30,000 test set to /dev/null, its address space limited to
# BENCH_HUGE_AS (0: none), against dd writing its 24 GB to /dev/null and to
# the disk (fewer bytes, the time carried on, when the disk has not the room).
# bench-limits bisects the least address space each set needs.
BENCH_BUILD_DIR ?= build-bench
BENCH_ROUNDS ?= 5
BENCH_HUGE_AS ?= 4G
BENCH = $(abspath $(BENCH_BUILD_DIR))

bench-build:
	cmake -S . -B $(BENCH_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DPOLIGONI_BENCH=ON -DPOLIGONI_TESTS=OFF
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target poligoni poligoni_bench poligoni_memory_bench poligoni_limit_bench
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target poligoni-plot poligoni_plot_bench
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target poligoni-web poligoni_web_bench
	cmake --build $(BENCH_BUILD_DIR) -j $(JOBS) --target poligoni-learn poligoni_learn_bench

bench: bench-build
	$(BENCH_BUILD_DIR)/bench/poligoni_bench --rounds $(BENCH_ROUNDS) $(abspath $(BENCH_BUILD_DIR))/poligoni
	$(BENCH_BUILD_DIR)/bench/poligoni_plot_bench $(abspath $(BENCH_BUILD_DIR))/src/plot/poligoni-plot
	$(BENCH_BUILD_DIR)/bench/poligoni_learn_bench $(abspath $(BENCH_BUILD_DIR))/poligoni \
	  $(abspath $(BENCH_BUILD_DIR))/src/learn/poligoni-learn
	$(BENCH_BUILD_DIR)/bench/poligoni_web_bench $(abspath $(BENCH_BUILD_DIR))/src/web/poligoni-web \
	  $(abspath $(BENCH_BUILD_DIR))/poligoni --rounds $(BENCH_ROUNDS)
	/usr/bin/python3 bench/web_hostile_bench.py $(abspath $(BENCH_BUILD_DIR))/src/web/poligoni-web
	/usr/bin/python3 bench/web_training_bench.py $(abspath $(BENCH_BUILD_DIR))/src/web/poligoni-web
	$(BENCH_BUILD_DIR)/bench/poligoni_memory_bench --rounds $(BENCH_ROUNDS) $(BENCH)/poligoni

bench-large: bench-build
	$(BENCH_BUILD_DIR)/bench/poligoni_bench --rounds 3 --large $(abspath $(BENCH_BUILD_DIR))/poligoni
	$(BENCH_BUILD_DIR)/bench/poligoni_memory_bench --sides "" --huge --as $(BENCH_HUGE_AS) $(BENCH)/poligoni

bench-limits: bench-build
	$(BENCH_BUILD_DIR)/bench/poligoni_limit_bench $(BENCH)/poligoni
