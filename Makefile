# The same commands as ./pelko, for those who have make (./pelko needs only
# a shell; see it for what each does):
# make run    - install what the game needs, build it, start it
# make test   - install what the tests need, build everything, run every test
# make bench  - the benchmarks
# make asan   - the tests built with AddressSanitizer + UBSan, and run
# make fuzz   - the fuzz targets (clang, libFuzzer), run for FUZZ_TIME seconds in total
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 120
FUZZ_CC ?= clang-16
FUZZ_CXX ?= clang++-16
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
export BUILD ASAN_BUILD FUZZ_BUILD FUZZ_TIME FUZZ_CC FUZZ_CXX JOBS CMAKE_FLAGS

.PHONY: run test bench asan fuzz deps clean

run test bench asan fuzz:
	@./pelko $@

deps:
	@scripts/install-deps

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
