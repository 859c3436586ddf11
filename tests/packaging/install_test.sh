#!/usr/bin/env bash
# Builds the .deb from a configured build tree, unpacks it into a fresh root and checks that the
# installed game finds its data and plays, and that its desktop entry and metadata validate.
#   install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/pkg/mischief_*.deb)
info=$(dpkg-deb --info "$deb")
[[ $info == *"Depends:"*libsdl2* ]] || { echo "no SDL2 runtime dependency in $deb"; exit 1; }
dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr

for f in bin/mischief share/mischief/assets/scenes/build.json share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/icons/hicolor/256x256/apps/$app_id.png; do
    [ -e "$root/$f" ] || { echo "missing in package: $f"; exit 1; }
done

# The installed binary must find the installed data, not the source tree's.
unset MISCHIEF_ASSETS
version=$("$root/bin/mischief" --version)
[[ $version == "mischief "[0-9]* ]] || { echo "--version: no version in '$version'"; exit 1; }
[[ $version == *"assets: $root/share/mischief/assets"* ]] || { echo "the installed game uses other data: $version"; exit 1; }
(cd "$work" && "$root/bin/mischief" --validate >"$work/validate.log" 2>&1) || { cat "$work/validate.log"; exit 1; }
(cd "$work" && "$root/bin/mischief" --headless --seconds 3 --trace "$work/trace.jsonl" >/dev/null 2>&1)
grep -q '"ev":"scene"' "$work/trace.jsonl" || { echo "the installed game loaded no scene"; exit 1; }

desktop-file-validate "$root/share/applications/$app_id.desktop"
appstreamcli validate --no-net --explain "$root/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 || {
    cat "$work/as.log"; exit 1; }
echo "package ok: $(basename "$deb")"
