#!/usr/bin/env bash
# Runs every suite and ends with one line "N passed, N failed"; exits non-zero on any failure.
# Expects a built tree (make test runs setup first).
set -uo pipefail
cd "$(dirname "$0")/.."
reports=.cache/test-reports
rm -rf "$reports" && mkdir -p "$reports"

failures="$reports/failures.txt"
passed=0
failed=0

# A check that either holds or not (type check, lint, formatting).
check() {
  local name=$1
  shift
  echo "== $name"
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "!! $name failed"
    echo "  check: $name" >>"$failures"
    failed=$((failed + 1))
  fi
}

# A suite whose report counts its tests.
suite() {
  local name=$1 kind=$2 report=$3
  shift 3
  echo "== $name"
  "$@"
  local counts
  counts=$(node scripts/count-results.mjs "$kind" "$report" "$failures")
  passed=$((passed + ${counts% *}))
  failed=$((failed + ${counts#* }))
  [ "${counts#* }" = 0 ] || echo "!! $name: ${counts#* } failed"
}

check "type check" node_modules/.bin/tsc -p tsconfig.json --noEmit
check "lint" node_modules/.bin/eslint .
check "C++ formatting" bash -c 'git ls-files "*.cpp" "*.hpp" | xargs clang-format --dry-run --Werror'
check "shipped bundle without test hook" node scripts/check-shipped-bundle.mjs dist
check "licence list covers what is shipped" node scripts/check-licence-list.mjs dist build/uloeditor

suite "host unit tests" junit "$reports/ctest.xml" \
  ctest --test-dir build --output-on-failure -j "$(nproc)" --output-junit "$PWD/$reports/ctest.xml"

suite "interface unit tests" vitest "$reports/vitest.json" \
  node_modules/.bin/vitest run --reporter=default --reporter=json --outputFile.json="$reports/vitest.json"

PLAYWRIGHT_JSON_OUTPUT_FILE="$reports/playwright-ui.json" \
  suite "interface browser tests" playwright "$reports/playwright-ui.json" \
  node_modules/.bin/playwright test --reporter=list,json

# Xvfb starts over whenever its last client leaves, and a client that connects meanwhile (a batch
# run right after a window closed, say) is refused the display. -noreset keeps one server throughout.
PLAYWRIGHT_JSON_OUTPUT_FILE="$reports/playwright-host.json" \
  suite "editor end-to-end tests" playwright "$reports/playwright-host.json" \
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" node_modules/.bin/playwright test -c e2e/host/playwright.config.ts \
  --reporter=list,json

# The editor started and ended under AddressSanitizer (build-asan/).
check "memory-checked build" scripts/build-asan.sh
PLAYWRIGHT_JSON_OUTPUT_FILE="$reports/playwright-memory.json" \
  suite "memory-checked start and end" playwright "$reports/playwright-memory.json" \
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" node_modules/.bin/playwright test -c e2e/host/memoryChecker.config.ts \
  --reporter=list,json

if [ -s "$failures" ]; then
  echo "Failed:"
  cat "$failures"
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
