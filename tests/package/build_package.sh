#!/usr/bin/env bash
# Builds the Debian package once for the package tests, as scripts/package builds it for a
# user, and unpacks it: WORK/dist holds the .deb, WORK/root what it installs. Where the
# package cannot be built here, WORK/skipped says why, the tests skip with that reason, and
# this ends with 77 (skipped).
#
#   build_package.sh SOURCE_ROOT WORK
set -euo pipefail
source_root=$1
work=$2

rm -rf "$work/root" "$work/dist" "$work/skipped" "$work/build"
mkdir -p "$work"

skip() {
  printf '%s\n' "$1" >"$work/skipped"
  echo "Skipped: $1"
  exit 77
}

command -v dpkg-buildpackage >/dev/null ||
  skip "dpkg-buildpackage is not installed (Debian package dpkg-dev)"
# The other tools scripts/package brings in itself when this user may install packages.
source "$source_root/scripts/lib/common.sh"
if ! (ensure_packages debhelper fakeroot lintian) >"$work/setup.log" 2>&1; then
  skip "$(tr '\n' ' ' <"$work/setup.log")"
fi

# The package build works on a copy of the tree; the tree itself must come out as it went in.
tree_state() {
  git -C "$source_root" status --porcelain --untracked-files=all 2>/dev/null || true
}
before=$(tree_state)
JOBS=${GRIDLY_PACKAGE_JOBS:-4} "$source_root/scripts/package" --work "$work/build" \
  --dist "$work/dist"
after=$(tree_state)
if [ "$before" != "$after" ]; then
  echo "The package build changed the source tree:" >&2
  diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") >&2 || true
  exit 1
fi

debs=("$work"/dist/gridly_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "Expected one package in $work/dist, found: ${debs[*]}" >&2
  exit 1
fi
dpkg -x "${debs[0]}" "$work/root"
echo "Unpacked ${debs[0]} into $work/root"
