# Shared by the scripts: finds the project root, brings in missing Debian packages and
# configures a build folder. Sourced, not run.

GRIDLY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# Installs the named Debian packages that are missing, when this user may (root, or sudo
# without a password); otherwise names them and stops.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo -n"
    else
      echo "GRIDLY needs these Debian packages: ${missing[*]}" >&2
      echo "Install them with: sudo apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing ${missing[*]} ..."
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null ||
    { $sudo apt-get update -q >/dev/null &&
      $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >/dev/null; } ||
    { echo "Could not install: ${missing[*]}" >&2; exit 1; }
}

BUILD_PACKAGES=(cmake g++ make libncurses-dev libgtest-dev libxlsxwriter-dev zlib1g-dev)

# configure_build DIR [cmake options...]
configure_build() {
  local dir=$1
  shift
  cmake -S "$GRIDLY_ROOT" -B "$dir" "$@" >/dev/null
}
