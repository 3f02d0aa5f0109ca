# The two entry points: `make run` starts the editor, `make test` runs every suite.
# Each does its own set-up (Debian packages, npm ci, interface bundle, host build).

.PHONY: run test build lint format clean

build:
	@scripts/setup.sh

run: build
	./build/uloeditor

test: build
	@scripts/test.sh

lint: build
	node_modules/.bin/tsc -p tsconfig.json --noEmit
	node_modules/.bin/eslint .
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build dist .cache test-results
