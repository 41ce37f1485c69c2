#!/usr/bin/env bash
# Builds what the Windows build needs and Debian has no MinGW-w64 package of: Qt's qtbase, SQLite,
# libmdb and GoogleTest, each from Debian's own source, into a cache outside the clone
# (~/.cache/kelvaran/windows), one folder per version. A folder counts as built only when its
# stamp, written last, names its version and every file in it still has the checksum the stamp
# lists; anything else (a build cut short, a file lost or changed) is removed and built again.
# Prints the prefixes, separated by ';', for KELVARAN_WINDOWS_PREFIXES.
#
# The sources come through apt source lists of our own in the cache folder; the machine's own apt
# configuration is never changed. apt checks each source file against the archive's signed index.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${KELVARAN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kelvaran}/windows
jobs=${KELVARAN_WINDOWS_JOBS:-$(nproc)}
toolchain_file=$here/mingw-w64-x86_64.cmake
# Raised whenever a build's options below change, so that a cache built the old way is not used.
declare -A recipe=([qtbase]=1 [sqlite]=1 [mdbtools]=3 [googletest]=1)

# Qt's host tools (moc, rcc, uic) are Debian's own, so the cross-built Qt is the same version;
# SQLite is the version the Linux build links.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
sqlite_version=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
# The tests' framework, from the source Debian's libgtest-dev ships.
googletest_version=$(dpkg-query -W -f='${Version}' googletest)
# Debian 12's own mdbtools source is gone from the archive; the next release's is the same
# library with fixes.
mdbtools_release=trixie
mdbtools_upstream=1.0.1

log() { echo "toolchain: $*" >&2; }

# --- the private apt configuration -------------------------------------------------------------
apt_for() { # release-list-name, then apt-get's arguments
    local name=$1
    shift
    local dir=$cache/apt/$name
    apt-get -o Dir::Etc::SourceList="$dir/sources.list" -o Dir::Etc::SourceParts="$cache/apt/no-parts" \
        -o Dir::State::Lists="$dir/lists" -o Dir::Cache="$dir/cache" -o Debug::NoLocking=1 \
        -o APT::Sandbox::User="$(id -un)" "$@"
}

prepare_sources() { # release name
    local name=$1 dir=$cache/apt/$1 suites=("$1")
    [ "$name" = bookworm ] && suites=(bookworm bookworm-updates bookworm-security)
    mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$cache/apt/no-parts"
    : >"$dir/sources.list"
    for suite in "${suites[@]}"; do
        local archive=http://deb.debian.org/debian
        [[ $suite == *-security ]] && archive=http://deb.debian.org/debian-security
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $archive $suite main" \
            >>"$dir/sources.list"
    done
    [ -n "$(ls "$dir/lists" | grep -v -x -e partial -e lock)" ] || apt_for "$name" update -q >&2
}

# The apt folders are shared by the builds, which may run at the same time: one at a time here.
# apt keeps a downloaded file only when its checksum is the one the archive's signed index gives.
# The archive has lost some .dsc files (mdbtools'), so a fetch that fails counts as done when the
# caller finds the file it needs.
fetch_source() { # list name, package, version (or empty for the newest), target folder
    local name=$1 package=$2 version=$3 target=$4
    rm -rf "$target"
    mkdir -p "$target"
    (
        flock 8
        prepare_sources "$name"
        cd "$target" && apt_for "$name" source --download-only -q "$package${version:+=$version}" >&2
    ) 8>"$cache/apt.lock" || log "apt could not fetch all of $package's source"
}

# --- the cache stamps --------------------------------------------------------------------------
stamp_of() { echo "$1/.kelvaran-complete"; }

is_complete() { # prefix, key
    local stamp
    stamp=$(stamp_of "$1")
    [ -f "$stamp" ] && [ "$(head -n 1 "$stamp")" = "$2" ] || return 1
    (cd "$1" && tail -n +2 "$stamp" | sha256sum --check --quiet --strict >/dev/null 2>&1) || return 1
    # A file added after the stamp was written is as suspect as one changed.
    [ "$(find "$1" -type f ! -name '.kelvaran-complete*' | wc -l)" -eq "$(($(wc -l <"$stamp") - 1))" ]
}

write_stamp() { # prefix, key
    local stamp
    stamp=$(stamp_of "$1")
    {
        echo "$2"
        (cd "$1" && find . -type f ! -name '.kelvaran-complete*' -print0 | sort -z | xargs -0 sha256sum)
    } >"$stamp.new"
    mv "$stamp.new" "$stamp"
}

# Runs build_<what> into a fresh prefix unless the cached one is complete.
ensure() { # what, version
    local what=$1 key="$1 $2 recipe ${recipe[$1]}"
    local prefix=$cache/$what-$2-r${recipe[$1]} lock
    exec {lock}>"$cache/$what.lock"
    flock "$lock"
    if ! is_complete "$prefix" "$key"; then
        log "building $what $2 (into $prefix)"
        rm -rf "$prefix" "$cache/work/$what"
        mkdir -p "$prefix" "$cache/work/$what"
        "build_$what" "$prefix" "$cache/work/$what"
        write_stamp "$prefix" "$key"
        rm -rf "$cache/work/$what"
    fi
    exec {lock}>&-
    prefixes+=("$prefix")
}

# --- the three builds --------------------------------------------------------------------------
build_qtbase() { # prefix, work folder
    local prefix=$1 work=$2
    fetch_source bookworm qt6-base "$qt_version" "$work/download"
    dpkg-source --no-check --extract "$work"/download/qt6-base_*.dsc "$work/source" >&2
    # No wintab.h in Debian's source: no tablet events. The program uses neither D-Bus, the
    # network, OpenGL nor Qt's SQL module.
    cmake -G Ninja -S "$work/source" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF \
        -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_system_zlib=OFF >&2
    cmake --build "$work/build" -j "$jobs" >&2
    cmake --install "$work/build" >&2
}

build_sqlite() {
    local prefix=$1 work=$2
    fetch_source bookworm sqlite3 "$sqlite_version" "$work/download"
    dpkg-source --no-check --extract "$work"/download/sqlite3_*.dsc "$work/source" >&2
    # The amalgamation is made by SQLite's own build, with the host's compiler and tclsh.
    (cd "$work/source" && ./configure -q >&2 && make -s sqlite3.c sqlite3.h >&2)
    mkdir -p "$prefix/include" "$prefix/lib"
    # The options of Debian's own libsqlite3, so that both builds read a calendar alike.
    local options
    options=$(sed -n '/^export CFLAGS *+=/,/[^\\]$/p' "$work/source/debian/rules" |
        tr ' \t\\' '\n\n\n' | grep -E '^-DSQLITE_' | tr '\n' ' ')
    log "SQLite options: $options"
    # shellcheck disable=SC2086
    x86_64-w64-mingw32-gcc-posix -O2 -c $options -o "$work/sqlite3.o" "$work/source/sqlite3.c"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
    cp "$work/source/sqlite3.h" "$work/source/sqlite3ext.h" "$prefix/include/"
    echo "$options" >"$prefix/options.txt"
}

build_mdbtools() {
    local prefix=$1 work=$2
    fetch_source "$mdbtools_release" mdbtools "" "$work/download"
    local tarball=$work/download/mdbtools_$mdbtools_upstream.orig.tar.gz
    [ -f "$tarball" ] || { log "no $tarball in $mdbtools_release's mdbtools source"; return 1; }
    mkdir -p "$work/source"
    tar -xzf "$tarball" -C "$work/source" --strip-components=1
    # For MinGW, mdbtools 1.0.1 names the C library's locale type as for glibc, renames a
    # function that today's MinGW-w64 declares itself, and gives the compiler a flag of libtool's,
    # which fails every link test of configure (iconv's too): its later releases mend the first
    # two, and a static library needs no such flag.
    sed -i 's/\[LDFLAGS="$LDFLAGS -no-undefined" CFLAGS="$CFLAGS -D_spawnv=spawnv"\]/[LOCALE_T=_locale_t]/' \
        "$work/source/configure.ac"
    grep -q '\[LOCALE_T=_locale_t\]' "$work/source/configure.ac"
    # MinGW-w64 has no iconv: a small one of ours on Windows' own conversions, so that libmdb
    # reads Jet 4's UTF-16 and Jet 3's code pages as on Linux.
    mkdir -p "$prefix/include" "$prefix/lib"
    cp "$here/iconv/iconv.h" "$prefix/include/"
    x86_64-w64-mingw32-gcc-posix -O2 -Wall -c -I"$here/iconv" -o "$work/kelvaran_iconv.o" "$here/iconv/iconv.c"
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libiconv.a" "$work/kelvaran_iconv.o"
    # Only the library is needed: no GLib (mdbtools has a small stand-in), no manuals.
    (cd "$work/source" &&
        autoreconf -i -f >&2 &&
        ./configure -q --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
            --prefix="$prefix" --disable-glib --disable-man --enable-static --disable-shared \
            CPPFLAGS="-I$prefix/include" LDFLAGS="-L$prefix/lib" --with-libiconv-prefix="$prefix" >&2 &&
        grep -q '^#define MDBTOOLS_H_HAVE_ICONV_H 1' include/mdbtools.h &&
        make -s -C src/libmdb -j "$jobs" >&2 && make -s -C src/libmdb install >&2 &&
        make -s -C include install >&2)
    # libmdb.a holds the iconv it needs, so that it links alone, as pkg-config says.
    x86_64-w64-mingw32-ar rs "$prefix/lib/libmdb.a" "$work/kelvaran_iconv.o"
    # The pkg-config file (the build looks libmdb up the same way on both platforms).
    if [ -f "$work/source/libmdb.pc" ]; then
        mkdir -p "$prefix/lib/pkgconfig"
        sed "s|^prefix=.*|prefix=$prefix|" "$work/source/libmdb.pc" >"$prefix/lib/pkgconfig/libmdb.pc"
    fi
}

build_googletest() {
    local prefix=$1 work=$2
    cmake -G Ninja -S /usr/src/googletest -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=ON \
        -Dgtest_disable_pthreads=OFF >&2
    cmake --build "$work/build" -j "$jobs" >&2
    cmake --install "$work/build" >&2
}

mkdir -p "$cache"
prefixes=()
case "${1:-all}" in
all)
    ensure qtbase "$qt_version"
    ensure sqlite "$sqlite_version"
    ensure mdbtools "$mdbtools_upstream"
    ensure googletest "$googletest_version"
    ;;
qtbase) ensure qtbase "$qt_version" ;;
sqlite) ensure sqlite "$sqlite_version" ;;
mdbtools) ensure mdbtools "$mdbtools_upstream" ;;
googletest) ensure googletest "$googletest_version" ;;
*)
    echo "usage: $0 [all|qtbase|sqlite|mdbtools|googletest]" >&2
    exit 2
    ;;
esac
(IFS=';' && echo "${prefixes[*]}")
