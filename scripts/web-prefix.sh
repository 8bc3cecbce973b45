#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_ttf, SDL2_image, FreeType, libpng, zlib,
# Bullet, Recast/Detour, GoogleTest) for WebAssembly from Debian's source packages, into a prefix
# kept in a cache folder outside the clone, so CI's fresh clones build it only once. Prints the
# prefix folder on standard output when it is ready.
#
# Exit codes: 0 ready; 3 the archive serves no usable source of a package (the message names it);
# anything else is a build failure.
set -euo pipefail
cd "$(dirname "$0")/.."

cache=${MERGELINGS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mergelings-web}
jobs=${JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs

# The machine's own Debian suite for everything but Recast/Detour, whose source only the unstable
# suite serves in a form that unpacks.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-stable}")
sources=(
    "libsdl2/$suite" "libsdl2-ttf/$suite" "libsdl2-image/$suite" "freetype/$suite"
    "libpng1.6/$suite" "zlib/$suite" "bullet/$suite" "recastnavigation/unstable"
)

# The prefix is named after this script and the compiler, so a change to either builds anew.
key=$( (cat "$0"; emcc --version 2>/dev/null | head -1) | sha256sum | cut -c1-16)
prefix=$cache/prefix-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log() { echo "web-prefix: $*" >&2; }

apt_options=(
    -o "Dir::Etc::SourceList=$cache/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt/cache"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root -qq
)

# A private apt index of source packages: the machine's own apt setup stays untouched.
update_source_index() {
    local archive
    archive=$(grep -hoE '^URIs: *[^ ]+' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1 \
        | sed 's/^URIs: *//')
    archive=${archive:-http://deb.debian.org/debian}
    mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
    printf 'deb-src %s %s main\ndeb-src %s unstable main\n' "$archive" "$suite" "$archive" \
        >"$cache/apt/sources.list"
    if ! apt-get "${apt_options[@]}" update >&2; then
        log "the archive $archive serves no index of source packages"
        return 3
    fi
}

# Fetches one source package's files and checks each against the index's SHA-256; the original
# tarballs must be there (the archive may lack a .dsc, which the build does not need).
fetch_source() {
    local wanted=$1 package=${1%%/*} uris line name hash found=0
    uris=$(apt-get "${apt_options[@]}" source --print-uris "$wanted" 2>/dev/null | grep "^'" || true)
    if [ -z "$uris" ]; then
        log "the archive serves no source package '$package' ($wanted)"
        return 3
    fi
    (cd "$cache/sources" && apt-get "${apt_options[@]}" source --download-only "$wanted" >/dev/null 2>&1) || true
    while read -r line; do
        name=$(echo "$line" | awk '{print $2}')
        hash=$(echo "$line" | awk '{print $4}' | sed 's/^SHA256://')
        [ -f "$cache/sources/$name" ] || continue
        if [ "$(sha256sum "$cache/sources/$name" | cut -d' ' -f1)" != "$hash" ]; then
            log "source package '$package': $name does not match the archive's checksum"
            rm -f "$cache/sources/$name"
            return 3
        fi
        case $name in *.asc) ;; *.orig.tar.*) found=1 ;; esac
    done <<<"$uris"
    if [ $found -eq 0 ]; then
        log "the archive serves no original tarball of source package '$package' ($wanted)"
        return 3
    fi
}

# Unpacks the main original tarball of a package into the work folder; prints the tree's path.
unpack() {
    local package=$1 tarball
    tarball=$(ls "$cache/sources/${package}"_*.orig.tar.* | grep -vE '\.asc$|orig-' | head -1)
    rm -rf "$work/$package" && mkdir -p "$work/$package"
    tar -xf "$tarball" -C "$work/$package" --strip-components=1
    echo "$work/$package"
}

cmake_install() {
    local source=$1 name=$2
    shift 2
    emcmake cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE="${build_type:-Release}" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 \
        || { tail -30 "$work/$name.log" >&2; return 1; }
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 \
        && cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 \
        || { tail -30 "$work/$name.log" >&2; return 1; }
}

build_zlib() {
    local tree
    tree=$(unpack zlib)
    (cd "$tree" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a \
        && emmake make install) >"$work/zlib.log" 2>&1 || { tail -30 "$work/zlib.log" >&2; return 1; }
}

# FreeType with only what a TrueType font needs: the TrueType driver, the sfnt tables and the
# smooth rasteriser (no other font formats, no auto-hinter: the game's font carries its own
# hints), and none of the options for variable, coloured, compressed or Mac fonts.
trim_freetype() {
    local tree=$1
    cat >"$tree/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
    sed -i -E 's@^#define ((FT_CONFIG_OPTION_(USE_LZW|USE_ZLIB|MAC_FONTS|GUESSING_EMBEDDED_RFORK|INCREMENTAL|SVG))|(TT_CONFIG_OPTION_(COLOR_LAYERS|GX_VAR_SUPPORT|BDF)))\b.*@/* #undef \1 */@' \
        "$tree/include/freetype/config/ftoption.h"
    echo "$tree"
}

build_all() {
    # What runs once at start-up or now and then (decoding images, opening and rasterising the
    # font, SDL's set-up and its per-frame glue) is built for size; the physics and the crowd,
    # which run every frame of a fight, for speed.
    CFLAGS="-Os -ffile-prefix-map=$work/=" build_zlib
    build_type=MinSizeRel cmake_install "$(unpack libpng1.6)" libpng -DPNG_SHARED=OFF \
        -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DSKIP_INSTALL_PROGRAMS=ON
    build_type=MinSizeRel cmake_install "$(trim_freetype "$(unpack freetype)")" freetype \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_ZLIB=ON
    # SDL without the subsystems the game never asks for (joysticks, force feedback, sensors,
    # the battery, locales, URLs), without YUV and run-length-encoded surfaces, and without the
    # generated blitters for tinted, blended or scaled copies: only the software renderer of the
    # captures makes those, and SDL's general blitter does them as well, if slower.
    CFLAGS="$CFLAGS -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0 -DSDL_HAVE_BLIT_AUTO=0" build_type=MinSizeRel \
        cmake_install "$(unpack libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
        -DSDL_LOCALE=OFF -DSDL_MISC=OFF
    build_type=MinSizeRel cmake_install "$(unpack libsdl2-ttf)" sdl2-ttf -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_DEPS_SHARED=OFF
    build_type=MinSizeRel cmake_install "$(unpack libsdl2-image)" sdl2-image \
        -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_PNG_SHARED=OFF
    cmake_install "$(unpack bullet)" bullet -DUSE_DOUBLE_PRECISION=OFF -DBUILD_DEMOS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
        -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
    cmake_install "$(unpack recastnavigation)" recast -DRECASTNAVIGATION_DEMO=OFF \
        -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
    # GoogleTest from Debian's googletest package (its sources live under /usr/src).
    cmake_install /usr/src/googletest gtest -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
    # Header-only libraries from the machine's own Debian packages: their headers linked in,
    # their CMake files copied so that they point into the prefix.
    ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
    ln -sfn /usr/include/glm "$prefix/include/glm"
    mkdir -p "$prefix/share/cmake"
    cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
    # SDL2_ttf and SDL2_image install no pkg-config files on this platform; the game finds
    # them that way.
    write_pc SDL2_ttf "-lSDL2_ttf -lfreetype"
    write_pc SDL2_image "-lSDL2_image -lpng16 -lz"
}

write_pc() {
    local name=$1 libs=$2
    [ -f "$prefix/lib/pkgconfig/$name.pc" ] && return
    printf 'prefix=%s\nName: %s\nDescription: %s for WebAssembly\nVersion: 2\nRequires: sdl2\nLibs: -L${prefix}/lib %s\nCflags: -I${prefix}/include/SDL2\n' \
        "$prefix" "$name" "$name" "$libs" >"$prefix/lib/pkgconfig/$name.pc"
}

# One build at a time: worktrees and CI runs on one machine share the cache.
mkdir -p "$cache/sources"
exec 9>"$cache/lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
update_source_index
for wanted in "${sources[@]}"; do
    fetch_source "$wanted"
done

work=$cache/work-$key
rm -rf "$prefix" "$work" && mkdir -p "$prefix" "$work"
# The libraries' own source paths (in their assertion messages) name the work folder, which is
# this machine's: mapped away, so that the page carries no path of the machine that built it.
export CFLAGS="-O3 -ffile-prefix-map=$work/=" CXXFLAGS="-O3 -ffile-prefix-map=$work/="
log "building the wasm libraries into $prefix (once; later runs reuse it)"
start=$(date +%s)
build_all
rm -rf "$work"
touch "$prefix/.complete"
log "libraries built in $(($(date +%s) - start)) s"
echo "$prefix"
