#!/usr/bin/env bash
# The desktop files and the Debian package, checked without installing anything: the desktop
# entry and the AppStream metainfo validate, and the package holds the program, its menu entry,
# its metainfo and its icon, and declares what it needs to run.
set -euo pipefail
source_dir="$1"
build_dir="$2"
fail() { echo "$*" >&2; exit 1; }

desktop-file-validate "$source_dir/packaging/tabella.desktop"
# The metainfo as built, by this release's own validator: no error and no warning.
metainfo="$build_dir/packaging/org.tabella.Tabella.metainfo.xml"
report="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || { echo "$report"; fail "metainfo non valido"; }
if grep -E '^[EW]:' <<<"$report"; then
    fail "il validatore di AppStream avverte"
fi
# Every screenshot it names is in the source tree, a real PNG picture.
shots="$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|.*/\([^/<]*\)</image>|\1|')"
[ "$(wc -w <<<"$shots")" -ge 3 ] || fail "meno di tre immagini nel metainfo: $shots"
for shot in $shots; do
    file="$source_dir/packaging/screenshots/$shot"
    [ -f "$file" ] || fail "manca l'immagine $file"
    [ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$file non è un PNG"
done

. "$source_dir/scripts/roots.sh"
work="$(mktemp -d)"
trap 'remove_tree "$work"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
deb="$(ls "$work"/*.deb)"

files="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/tabella ./usr/share/applications/tabella.desktop \
         ./usr/share/metainfo/org.tabella.Tabella.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/tabella.svg; do
    grep -qF " $f" <<<"$files" || fail "il pacchetto non contiene $f"
done
depends="$(dpkg-deb -f "$deb" Depends)"
# Debian 13 names some of these libraries with a t64 suffix; shlibdeps gives the release's names.
for d in libqt6widgets6 libqt6gui6 libcups2 fonts-liberation fonts-urw-base35; do
    grep -qEw -- "${d}(t64)?" <<<"$depends" || fail "il pacchetto non dipende da $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = tabella ] || fail "nome del pacchetto"
echo "1 passed, 0 failed"
