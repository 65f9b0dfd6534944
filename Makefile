# Entry points: make run, make test, make build, make bench, make fuzz, make asan, make soak.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench fuzz asan soak clean format

all: build

deps:
	@scripts/deps

$(BUILD_DIR)/build.ninja: | deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	cd $(BUILD_DIR)/game && ./merrow

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j2

bench: build
	cmake --build $(BUILD_DIR) --target benchmarks
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done

# The libFuzzer harnesses, built with clang in a folder of their own (see
# fuzz/README.md). For each: NAME_IN is its folder under fuzz/, NAME_SEEDS its
# seed corpus there, NAME_FLAGS its own libFuzzer options (-close_fd_mask=1
# hides the log lines of the code under test).
FUZZ_DIR ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_ABS = $(abspath $(FUZZ_DIR))
FUZZ_SANITIZE = -fsanitize=fuzzer-no-link,address,undefined
FUZZERS = fuzz_cfgfile fuzz_textdecode fuzz_gui fuzz_b3d fuzz_save
fuzz_cfgfile_IN = datafiles
fuzz_cfgfile_SEEDS = corpus/cfgfile
fuzz_cfgfile_FLAGS = -close_fd_mask=1
fuzz_textdecode_IN = datafiles
fuzz_textdecode_SEEDS = corpus/textdecode
fuzz_gui_IN = gui
fuzz_gui_SEEDS = corpus
fuzz_gui_FLAGS = -close_fd_mask=1 -dict=$(CURDIR)/fuzz/gui/gui.dict
fuzz_b3d_IN = engine3d
fuzz_b3d_SEEDS = corpus/b3d
fuzz_b3d_FLAGS = -close_fd_mask=1
fuzz_save_IN = progress
fuzz_save_SEEDS = corpus/save
fuzz_save_FLAGS = -close_fd_mask=1

$(FUZZ_DIR)/build.ninja: | deps
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMERROW_FUZZ=ON -DMERROW_TESTS=OFF -DMERROW_BENCH=OFF \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS="$(FUZZ_SANITIZE)" -DCMAKE_CXX_FLAGS="$(FUZZ_SANITIZE)"

# One harness for FUZZ_TIME seconds: new inputs go to a scratch copy of its
# corpus under FUZZ_DIR/corpus, the seeds are read as they are, and a failing
# input is left in FUZZ_DIR/artifacts.
# Paths are absolute: a harness may change the current folder as it starts.
define fuzz_run
mkdir -p $(FUZZ_ABS)/corpus/$(1)
cp -R $(CURDIR)/fuzz/$($(1)_IN)/$($(1)_SEEDS)/. $(FUZZ_ABS)/corpus/$(1)/
mkdir -p $(FUZZ_ABS)/artifacts/$(1)
$(FUZZ_ABS)/fuzz/$($(1)_IN)/$(1) $(FUZZ_ABS)/corpus/$(1) $(CURDIR)/fuzz/$($(1)_IN)/$($(1)_SEEDS) \
  -max_total_time=$(FUZZ_TIME) -timeout=20 -print_final_stats=1 \
  -artifact_prefix=$(FUZZ_ABS)/artifacts/$(1)/ $($(1)_FLAGS)

endef

fuzz: $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) --target $(FUZZERS)
	$(foreach f,$(FUZZERS),$(call fuzz_run,$(f)))

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of its own.
ASAN_DIR ?= build-asan
asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERROW_SANITIZE=ON -DMERROW_BENCH=OFF
	cmake --build $(ASAN_DIR)
	cd $(ASAN_DIR) && ctest --output-on-failure -j2

# Thirty game days played headless by the sanitizer build, its memory watched (scripts/soak).
soak: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERROW_SANITIZE=ON -DMERROW_BENCH=OFF
	cmake --build $(ASAN_DIR) --target merrow content
	scripts/soak --game $(ASAN_DIR)/game/merrow

format:
	find src tools tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
