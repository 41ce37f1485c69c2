#!/usr/bin/env bash
# Cross-builds the program, the Jet reader, the calendars and the tests for Windows x86-64 in
# build/windows, against the toolchain cache that toolchain.sh fills. Programs the build runs
# (the calendar writer) and the tests run through Wine.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$source_dir/build/windows
jobs=${KELVARAN_JOBS:-$(nproc)}

prefixes=$("$here/toolchain.sh")
mdb_prefix=$(tr ';' '\n' <<<"$prefixes" | grep /mdbtools-)
# pkg-config looks only at the cross-built libmdb, never at the machine's own.
export PKG_CONFIG_LIBDIR=$mdb_prefix/lib/pkgconfig PKG_CONFIG_PATH=
"$here/wine.sh" prepare "$build_dir/wine"

# A toolchain rebuilt into other folders makes CMake's cached findings (libmdb's flags) stale.
fresh=()
if [ -f "$build_dir/CMakeCache.txt" ] &&
    ! grep -qxF "KELVARAN_WINDOWS_PREFIXES:UNINITIALIZED=$prefixes" "$build_dir/CMakeCache.txt"; then
    fresh=(--fresh)
fi
cmake "${fresh[@]}" -G Ninja -S "$source_dir" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" -DKELVARAN_WINDOWS_PREFIXES="$prefixes" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine.sh;run;$build_dir/wine" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DKELVARAN_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" -j "$jobs"
