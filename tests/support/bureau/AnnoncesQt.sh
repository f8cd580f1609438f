#!/usr/bin/env bash
# A window test program run where Qt tells assistive tools what it tells them: on a real X server
# (Xvfb) with a window manager and the accessibility bus. The offscreen platform, where window
# tests run, has no bridge to those tools and Qt tells it nothing; here the tests' recorder of
# announcements (tests/support/FocusSuccessifs.h) hears them, and fails when it cannot.
# QUILTAR_ECRAN may name the X display to use.
# Arguments: the test program, then its own arguments (the test functions to run).
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
source "$ici/bureau.sh"
bureau_session_accessibilite "$@"
travail=$(mktemp -d)
pids=()
trap bureau_nettoyer EXIT
export HOME="$travail/maison" XDG_RUNTIME_DIR="$travail/run" TMPDIR="$travail/tmp"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
bureau_demarrer 1280x1024 accessibilite
QT_QPA_PLATFORM=xcb QUILTAR_ANNONCES_QT=1 "$@"
