# Roots and work folders that the scripts and tests make, and how they go away again without
# touching the machine. Sourced, not run.
#
# A Debian root gets the machine's /dev bound into it. Removing that root while the bind is
# still there would walk into the machine's own /dev and empty it, so:
# - the processes that ran inside the root are ended first, found by the root they run in;
# - every mount below the root is undone, deepest first, lazily where a plain unmount is refused
#   (something still holds it: the holders are named);
# - a folder is removed only when the mount table shows nothing mounted beneath it, and never
#   across a file-system boundary (rm --one-file-system);
# - whatever could not be cleaned is said, and left in place.

# The mount points at or below DIR, deepest first.
mounts_below() {
    local dir
    dir="$(realpath -m "$1")"
    awk -v d="$dir" '{
            p = $5; gsub(/\\040/, " ", p)
            if (p == d || index(p, d "/") == 1) print length(p) "\t" p
        }' /proc/self/mountinfo | sort -rn | cut -f2-
}

# The processes whose root directory is ROOT: what was started inside it with chroot.
processes_in_root() {
    local root pid
    root="$(realpath -m "$1")"
    for pid in /proc/[0-9]*; do
        [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && echo "${pid#/proc/}"
    done
    return 0
}

# The processes holding something at or below DIR: their working folder, root or an open file.
processes_holding() {
    local dir pid link
    dir="$(realpath -m "$1")"
    for pid in /proc/[0-9]*; do
        for link in "$pid/cwd" "$pid/root" "$pid"/fd/*; do
            case "$(readlink "$link" 2>/dev/null)" in
                "$dir" | "$dir"/*)
                    echo "${pid#/proc/} ($(tr '\0' ' ' <"$pid/cmdline" 2>/dev/null | cut -c1-60))"
                    break
                    ;;
            esac
        done
    done
    return 0
}

# end_processes_in_root ROOT: TERM to every process running inside ROOT, then KILL to those
# still there after five seconds.
end_processes_in_root() {
    local root="$1" pids tries
    pids="$(processes_in_root "$root")"
    [ -n "$pids" ] || return 0
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null
    for tries in $(seq 50); do
        pids="$(processes_in_root "$root")"
        [ -n "$pids" ] || return 0
        sleep 0.1
    done
    # shellcheck disable=SC2086
    kill -KILL $pids 2>/dev/null
    sleep 0.2
    pids="$(processes_in_root "$root")"
    [ -z "$pids" ] || echo "roots: processes still running in $root: $pids" >&2
    [ -z "$pids" ]
}

# unmount_below DIR: every mount at or below DIR, deepest first. A mount that a plain unmount
# cannot undo is detached lazily and its holders are named; the return value is then 1, so
# that the caller leaves the folder alone this time.
unmount_below() {
    local dir="$1" m rc=0
    while IFS= read -r m; do
        [ -n "$m" ] || continue
        umount "$m" 2>/dev/null && continue
        echo "roots: $m is busy; held by:" >&2
        processes_holding "$m" | sed 's/^/roots:   /' >&2
        if umount -l "$m" 2>/dev/null; then
            echo "roots: $m detached lazily" >&2
        else
            echo "roots: $m could not be unmounted" >&2
        fi
        rc=1
    done < <(mounts_below "$dir")
    return $rc
}

# remove_tree DIR: removes DIR only when nothing is mounted at or below it, and only on its own
# file system.
remove_tree() {
    local dir="$1"
    [ -e "$dir" ] || return 0
    if [ "$(realpath -m "$dir")" = / ]; then
        echo "roots: refusing to remove /" >&2
        return 1
    fi
    if [ -n "$(mounts_below "$dir")" ]; then
        echo "roots: not removing $dir: still mounted there: $(mounts_below "$dir" | tr '\n' ' ')" >&2
        return 1
    fi
    rm -rf --one-file-system "$dir"
}

# mount_root ROOT [DEV]: what a command inside ROOT needs of the machine: /proc, DEV (the
# machine's /dev by default) with its pts, a /dev/shm and a /tmp of its own. The bound DEV is a
# slave of the machine's: what is mounted on it inside the root never reaches the machine.
mount_root() {
    local root="$1" dev="${2:-/dev}"
    mount -t proc proc "$root/proc" &&
        mount --bind "$dev" "$root/dev" &&
        mount --make-rslave "$root/dev" &&
        mount --bind "$dev/pts" "$root/dev/pts" &&
        mount -t tmpfs tmpfs "$root/dev/shm" &&
        mount -t tmpfs tmpfs "$root/tmp"
}

# clean_root ROOT: ends what runs inside ROOT, unmounts what is mounted below it and removes it.
# Says what it could not clean and returns 1, leaving the root in place, when anything is left.
clean_root() {
    local root="$1" ok=0
    [ -e "$root" ] || return 0
    end_processes_in_root "$root" || ok=1
    unmount_below "$root" || ok=1
    if [ $ok -ne 0 ]; then
        echo "roots: $root left in place; remove it when nothing holds it any more" >&2
        return 1
    fi
    remove_tree "$root"
}
