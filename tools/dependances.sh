#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quiltar need; does nothing
# when they are all there already.
set -euo pipefail

paquets=(
    build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
    # A faster linker: the tests are some seventy programs, each linking every library.
    lld
    # The format check (tools/format.sh --verifier).
    clang-format
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # The administrator password's key derivation (PBKDF2).
    libssl-dev
    fonts-liberation fonts-dejavu-core
    poppler-utils
    # The tool bar docks on X11 through xcb; its desktop test runs on Xvfb with a small window
    # manager.
    libxcb1-dev xvfb openbox x11-utils xdotool
    # The desktop tests find the windows' controls by their accessible names (AT-SPI).
    dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
    # LibreOffice's SDK: the UNO headers and libraries the OpenOffice driver is built with.
    libreoffice-dev
)

installe() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

manquants=()
for p in "${paquets[@]}"; do
    installe "$p" || manquants+=("$p")
done
# Writer: the full one everywhere, whether a display is there at install time or not. Quiltar
# shows documents in it on a desktop, and the tests open documents on an X server of their own;
# the Writer without user interface cannot show any. It takes the place of that one.
if ! installe libreoffice-writer; then
    manquants+=(libreoffice-writer)
    installe libreoffice-writer-nogui &&
        echo "LibreOffice Writer sans interface graphique sera remplacé par le Writer complet."
fi
[ ${#manquants[@]} -eq 0 ] && exit 0

sudo_si_besoin=()
[ "$(id -u)" -ne 0 ] && sudo_si_besoin=(sudo)
echo "Installation des paquets : ${manquants[*]}"
"${sudo_si_besoin[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_si_besoin[@]}" apt-get install -y -qq --no-install-recommends "${manquants[@]}"
