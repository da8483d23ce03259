# Sourced by the scripts: install_missing P... installs the Debian packages of the list that are not
# installed yet (without recommended packages), and nothing when all are there. A normal user's
# apt-get runs through sudo; nothing else does.
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local as=()
    [ "$(id -u)" -ne 0 ] && as=(sudo)
    "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
