#!/usr/bin/env bash
# Builds the host with AddressSanitizer in build-asan/, for the test run that starts and ends the
# editor under the memory checker. Only the executable is built, and only for the tests: `make run`
# never needs it. Tools that run during the build keep what they allocate until they end, which is
# no error here.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "setup: building the host with AddressSanitizer"
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DULO_BUILD_TESTS=OFF \
    -DCMAKE_C_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS="-fsanitize=address -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
fi
export ASAN_OPTIONS=detect_leaks=0
ninja -C build-asan --quiet uloeditor 2>/dev/null || ninja -C build-asan uloeditor
