#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and fuzzes each for a while.
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]     (default 60 s, every target)
# The build has the Qt layers, so that every form target paints its inputs (and form_render
# and datafile are built at all); FUZZ_PURE=1 builds the pure layers only, where the form
# targets check the filer alone. Findings land in build-fuzz/findings/<target>/; the
# corpus grows in build-fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
pure=OFF
[ "${FUZZ_PURE:-0}" = 1 ] && pure=ON
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORVIK_BUILD_FUZZ=ON -DBUILD_TESTING=OFF -DORVIK_BUILD_BENCH=OFF \
    -DORVIK_PURE_ONLY=$pure -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
elif [ "$(sed -n 's/^ORVIK_PURE_ONLY:BOOL=//p' build-fuzz/CMakeCache.txt)" != "$pure" ]; then
  cmake -S . -B build-fuzz -DORVIK_PURE_ONLY=$pure >/dev/null
fi
# The targets that start Qt meet fontconfig's caches at exit; the suppressions name only
# system libraries (see the file).
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/*/target.cmake; do targets+=("$(basename "$(dirname "$d")")"); done
fi
for t in "${targets[@]}"; do
  cmake --build build-fuzz --target "fuzz_$t"
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t"
  echo "== fuzz_$t for ${seconds}s"
  ( cd "build-fuzz/findings/$t" &&
    ../../fuzz/fuzz_"$t" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 ../../corpus/"$t" "$PWD/../../../fuzz/$t/corpus" )
done
