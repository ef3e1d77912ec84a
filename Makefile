# Entry points; see README.md.
JOBS ?= $(shell nproc)

.PHONY: deps build play test test-sanitize bench format clean

deps:
	scripts/install-deps

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

play: build
	build/release/apps/noggin-league $(ARGS)

# Every test: the release build (GCC), then the same tests under ASan + UBSan (clang) with the fuzz targets.
test: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	ctest --preset release -j $(JOBS)
	$(MAKE) test-sanitize

test-sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	for b in build/release/bench/bench_*; do $$b; done

format:
	clang-format -i $$(git ls-files "*.h" "*.cpp")

clean:
	rm -rf build
