# Sourced by the run_*.sh scripts: install_peers PACKAGE... installs the
# Debian packages of the peer tools that are missing when run as root, and
# otherwise says which are missing (their result lines will say so too).
install_peers() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Peers missing (their lines will say so): ${missing[*]}" >&2
  fi
}
