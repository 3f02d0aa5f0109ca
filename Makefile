# The two entry points: `make run` starts the editor, `make test` runs every suite.
# Each does its own set-up (Debian packages, npm ci, interface bundle, host build).

.PHONY: run test build lint format clean fonts bench install uninstall

# The Node.js that setup installs when the machine has none new enough comes first for every command.
export PATH := $(CURDIR)/.cache/node/bin:$(PATH)

build:
	@scripts/setup.sh

run: build
	./build/uloeditor

test: build
	@scripts/test.sh

# Installs the editor as a desktop program under PREFIX (CMake's, /usr/local, unless given); a
# DESTDIR in the environment stages the files there instead. Uninstall takes them away again.
install: build
	cmake --install build $(if $(PREFIX),--prefix "$(PREFIX)")

uninstall:
	@test -f build/uninstall.cmake || scripts/setup.sh
	cmake $(if $(PREFIX),-D ULO_PREFIX="$(PREFIX)") -P build/uninstall.cmake

lint: build
	node_modules/.bin/tsc -p tsconfig.json --noEmit
	node_modules/.bin/eslint .
	git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run --Werror

# Benchmarks (every bench/*.bench.ts; `make bench NAME=flatten` picks some). Not part of `make test`.
# Those that drive the real window need a display: without one they run under Xvfb.
bench: build
	$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24 -noreset") node scripts/run-benchmarks.mjs $(NAME)

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build dist .cache test-results

# Rebuilds the bitmap fonts' glyph data from the Debian packages xfonts-base and
# fonts-misaki. The generated modules are committed; only a change of the
# converter or the fonts needs this.
fonts:
	node --input-type=module -e "const { runnerImport } = await import('vite'); \
	  const { module } = await runnerImport('./tools/bitmapFonts/convertBitmapFonts.ts'); \
	  console.log(module.convertBitmapFonts().join('\n'));"
