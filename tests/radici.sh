#!/usr/bin/env bash
# A root like the ones scripts/test-debian.sh makes, with a stand-in for the machine's /dev
# bound into it, cleaned by the scripts' own clean_root:
# - a process started inside the root (its working folder the root's /dev) is ended by the root
#   it runs in, everything is unmounted and the root removed;
# - a process that is none of the root's holds the root's /dev: the root is left in place with
#   a message naming the holder, and the stand-in /dev keeps every file; once the holder has
#   gone, the next clean removes the root;
# - a folder with something still mounted beneath it is never removed.
# The stand-in is a folder of this test's, so a fault here empties nothing of the machine's.
# Needs root and mounts: skipped (77) otherwise.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/../scripts/roots.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "serve l'utente root: la prova della pulizia delle radici è saltata"
    exit 77
fi
work="$(mktemp -d /tmp/tabella-radici.XXXXXX)"
probe="$work/probe"
mkdir -p "$probe/a" "$probe/b"
if ! mount --bind "$probe/a" "$probe/b" 2>/dev/null; then
    echo "non si può montare qui: la prova della pulizia delle radici è saltata"
    rm -rf --one-file-system "$work"
    exit 77
fi
umount "$probe/b"

holder=""
finish() {
    [ -n "$holder" ] && kill "$holder" 2>/dev/null
    clean_root "$work/root" >/dev/null 2>&1
    unmount_below "$work" >/dev/null 2>&1
    remove_tree "$work"
}
trap finish EXIT

failures=0
check() { # check NAME CONDITION...
    local name="$1"
    shift
    if "$@"; then echo "ok   $name"; else echo "FAIL $name"; failures=$((failures + 1)); fi
}

# The machine's /dev as the root sees it: files, a pts folder, a character device.
dev="$work/dev-della-macchina"
mkdir -p "$dev/pts" "$dev/shm"
for f in null tty zero random; do echo "$f" >"$dev/$f"; done
mknod "$dev/nullo" c 1 3
dev_listing() { (cd "$dev" && find . -printf '%p %y\n' | sort); }
before="$(dev_listing)"
dev_intact() { [ "$(dev_listing)" = "$before" ]; }
machine_dev_intact() { [ -c /dev/null ] && [ -c /dev/zero ]; }

# A root with the machine's programs (bound read-only) and the usual mount points.
make_root() {
    root="$work/root"
    mkdir -p "$root"/{usr,proc,dev,tmp,etc}
    local d
    for d in bin sbin lib lib64; do
        if [ -L "/$d" ]; then ln -s "$(readlink "/$d")" "$root/$d"; else mkdir -p "$root/$d"; fi
    done
    mount --bind /usr "$root/usr" && mount -o remount,bind,ro "$root/usr"
    for d in bin sbin lib lib64; do
        [ -L "/$d" ] || [ ! -d "/$d" ] || mount --bind "/$d" "$root/$d"
    done
    mount_root "$root" "$dev"
}
mounted_count() { mounts_below "$work/root" | grep -c .; }

# 1. A process inside the root, its working folder the root's /dev.
make_root
chroot "$root" /bin/sh -c 'cd /dev && exec sleep 600' &
inside=$!
for _ in $(seq 50); do [ -n "$(processes_in_root "$root")" ] && break; sleep 0.1; done
check "the process runs inside the root" [ "$(processes_in_root "$root")" = "$inside" ]
check "the root has its mounts" [ "$(mounted_count)" -ge 6 ]
clean_root "$root" 2>"$work/messages"
rc=$?
check "cleaned: success" [ $rc -eq 0 ]
check "cleaned: the process inside has ended" bash -c "! kill -0 $inside 2>/dev/null"
check "cleaned: nothing mounted there" [ -z "$(mounts_below "$work/root")" ]
check "cleaned: the root is gone" [ ! -e "$root" ]
check "cleaned: the stand-in /dev has every file" dev_intact
check "cleaned: the machine's /dev has its devices" machine_dev_intact

# 2. A process that is none of the root's holds its /dev.
make_root
(cd "$root/dev" && exec sleep 600) &
holder=$!
for _ in $(seq 50); do [ "$(readlink /proc/$holder/cwd)" = "$root/dev" ] && break; sleep 0.1; done
clean_root "$root" 2>"$work/messages"
rc=$?
check "held: failure" [ $rc -ne 0 ]
check "held: the message names the busy mount" grep -q "$root/dev is busy" "$work/messages"
check "held: the message names the holder" grep -q "roots:   $holder (sleep 600" "$work/messages"
check "held: the message says the root is left" grep -q "$root left in place" "$work/messages"
check "held: the root is left in place" [ -d "$root/etc" ]
check "held: nothing of the root is mounted any more" [ -z "$(mounts_below "$root")" ]
check "held: the stand-in /dev has every file" dev_intact
check "held: the machine's /dev has its devices" machine_dev_intact
check "held: the holder still runs" kill -0 "$holder"
kill "$holder"
wait "$holder" 2>/dev/null
holder=""
clean_root "$root" 2>"$work/messages"
check "released: the next clean removes the root" [ ! -e "$root" ]
check "released: the stand-in /dev has every file" dev_intact

# 3. A folder with something mounted beneath it is refused, whatever is there.
mkdir -p "$work/cartella/dentro"
mount --bind "$dev" "$work/cartella/dentro"
remove_tree "$work/cartella" 2>"$work/messages"
rc=$?
check "mounted beneath: refused" [ $rc -ne 0 ]
check "mounted beneath: said so" grep -q "not removing $work/cartella" "$work/messages"
check "mounted beneath: the stand-in /dev has every file" dev_intact
umount "$work/cartella/dentro"

[ $failures -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "1 passed, 0 failed"
