# Sourced by the other scripts: where things are, and what Wine needs to know about a lane.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Holds the 32-bit Wine loader under an emulator: for kernels that run no i386 programs, and to test old processors.
emulated_wine=$root/build/emulated-wine

die() {
    echo "${0##*/}: $*" >&2
    exit 1
}

# packaged PACKAGE NAME: the path of the file called NAME in an installed package.
packaged() {
    dpkg -L "$1" 2>/dev/null | grep -m1 "/lib/wine/$2\$" || die "package $1 is missing; run scripts/setup"
}

kernel_runs_i386() {
    "$(packaged wine32:i386 wine)" --version &>/dev/null
}

# build PRESET [TARGET...]
build() {
    (cd "$root" && cmake --preset "$1" --log-level=WARNING >/dev/null &&
        cmake --build --preset "$1" ${2:+--target "${@:2}"})
}

# use_lane LANE: points Wine at the lane's own prefix, and sets the array `wine` to the command that starts a program.
use_lane() {
    case $1 in
    win64)
        export WINEARCH=win64
        wine=("$(packaged wine64 wine64)")
        ;;
    win32)
        export WINEARCH=win32
        # QEMU_CPU asks for a particular processor, which only the emulator can be.
        if [[ -z ${QEMU_CPU-} ]] && kernel_runs_i386; then
            wine=("$(packaged wine32:i386 wine)")
        else
            wine=("$emulated_wine/lib/wine/wine-preloader" "$emulated_wine/lib/wine/wine")
            [[ -x ${wine[0]} ]] || die "the i386 emulator is missing; run scripts/setup"
            export WINELOADERNOEXEC=1
        fi
        ;;
    *) die "'$1' is not a Wine lane (win32, win64)" ;;
    esac
    unset WINELOADER WINEDLLPATH
    WINESERVER=$(packaged wine64 wineserver64)
    export WINESERVER
    export WINEPREFIX=$root/build/$1/wine-prefix
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe,winealsa.drv,winepulse.drv='
    export GST_REGISTRY=$WINEPREFIX/gstreamer-registry.bin # Wine's AVI splitter is built on GStreamer
}
