#!/usr/bin/env bash
# scripts/test-debian.sh [SUITE]: runs the README's test command (scripts/test.sh: its fast
# default, then two of its long runs) on the committed HEAD of this checkout inside a brand-new
# Debian root of that release: bookworm (Debian 12) or trixie (Debian 13, the default), as a
# school's new computer would have it. Needs root (it uses mmdebstrap and chroot) and Debian's package mirror, which it
# takes from this machine's apt configuration. Prints 'test-debian: SUITE rc=N secs=S' last;
# the whole log is in /tmp/tabella-debian-SUITE/test.log.
set -uo pipefail
suite="${1:-trixie}"
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi

source "$top/scripts/roots.sh"
work="/tmp/tabella-debian-$suite"
root="$work/root"
mkdir -p "$work"
# Whatever happens, what ran in the root ends and the root is unmounted before this script
# does; a root something still holds is left in place, with a message.
finish() {
    clean_root "$root" || echo "test-debian: could not clean $root (see above)"
}
trap finish EXIT
if ! clean_root "$root"; then
    echo "test-debian: $suite rc=1 (the root of an earlier run is still in use: $root)"
    exit 1
fi

command -v mmdebstrap >/dev/null || {
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mmdebstrap >/dev/null
}
# The mirror this machine's apt uses (deb822 or one-line sources); mmdebstrap's own otherwise.
mirror="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null)"
[ -n "$mirror" ] || mirror="$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null)"

# The fast default; then, in full, one switch on X with a key in automatic scanning and the
# held keys (the other one-switch ways are the same code, and run in full on this machine's
# long stage).
COMANDO="scripts/test.sh veloce && scripts/test.sh lunghe -R '^(un_sensore_automatica_tasto|tasti_tenuti_x_venti)\$'"
t0=$(date +%s)
echo "test-debian: a new $suite root in $root"
if ! mmdebstrap --variant=minbase --include=git,ca-certificates "$suite" "$root" \
        ${mirror:+"$mirror"} >"$work/mmdebstrap.log" 2>&1; then
    tail -n 20 "$work/mmdebstrap.log"
    echo "test-debian: $suite rc=1 secs=$(($(date +%s) - t0)) (mmdebstrap failed)"
    exit 1
fi
git clone -q "$top" "$root/root/tabella"
mount_root "$root" || {
    echo "test-debian: $suite rc=1 (could not mount /proc, /dev and /tmp in $root)"
    exit 1
}
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null

echo "test-debian: $COMANDO"
# The root's lines as they come (CTest's, the builds'), and all of them in the log.
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    /bin/bash -c "cd /root/tabella && $COMANDO" 2>&1 |
    tee "$work/test.log" | grep --line-buffered -vE '^\[[0-9]+/[0-9]+\] |^(Get|Selecting|Preparing|Unpacking|Setting up|Processing)'
rc=${PIPESTATUS[0]}
[ $rc -eq 0 ] || tail -n 60 "$work/test.log"
echo "test-debian: $suite rc=$rc secs=$(($(date +%s) - t0)) (log: $work/test.log)"
exit $rc
