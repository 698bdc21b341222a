# Shared by run.sh and test.sh: installs the missing Debian packages, then configures and
# builds into build/. Sourced, not run.

PARTILO_PAQUETS=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins
  fonts-liberation fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev file
  xvfb xauth dbus-x11 at-spi2-core python3-pyatspi
  libxcb1-dev openbox xfwm4 xdotool
)

paquets_manquants() {
  local p
  for p in "$@"; do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
      printf '%s\n' "$p"
    fi
  done
}

installer_paquets() {
  local manquants
  mapfile -t manquants < <(paquets_manquants "$@")
  [ "${#manquants[@]}" -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "Missing packages and no root rights to install them. Run as root:" >&2
      echo "  apt-get update && apt-get install -y ${manquants[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing: ${manquants[*]}"
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
     ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manquants[@]}"; then
    echo "Could not install the packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y ${manquants[*]}" >&2
    exit 1
  fi
}

construire() {
  local dossier=${1:-build}
  shift || true
  if [ ! -f "$dossier/CMakeCache.txt" ]; then
    cmake -S . -B "$dossier" -G Ninja "$@" >/dev/null || exit 1
  fi
  cmake --build "$dossier" || exit 1
}
