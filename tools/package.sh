#!/usr/bin/env bash
# Builds the Debian package (a Release build in build-package, cpack -G DEB)
# and checks it:
#  - it holds the program, the desktop entry, the icon at every size, the
#    AppStream metadata, the copyright file, the changelog and the manual
#    page, and the desktop entry and the metadata pass their validators;
#  - it depends on the runtime libraries' packages and the font the layouts
#    are drawn for, and on no test tool;
#  - lintian finds no error and no warning, and the program is hardened
#    (stack protector, bind now, read-only relocations) and stripped;
#  - the program extracted from it (dpkg-deb -x) answers --version, and says
#    in one line that it needs a graphical session when there is none, or
#    that it cannot reach the one named;
#  - installed with cmake --install into a prefix and started with a fresh
#    HOME from another folder, it creates its results file in that home's
#    data folder, in the edition of the user's language, and nowhere else;
#    removing the files of the install manifest leaves none behind.
# Installs what is missing first: the build's packages and dpkg-dev, file,
# desktop-file-utils, appstream, lintian (tools/setup.sh package).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh package
id=example.zuva.brisko2008

cmake --preset package
cmake --build --preset package -j"$(nproc)"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB)
deb=$(ls build-package/*.deb)

work=$(mktemp -d)
program_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package: $*" >&2; exit 1; }

echo "== contents of $deb"
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's#^\./#/#' >"$work/contents"
expected=(/usr/bin/brisko2008 "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"
          "/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/doc/brisko2008/copyright
          /usr/share/doc/brisko2008/changelog.gz /usr/share/man/man1/brisko2008.1.gz)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "$path is missing"
done
if grep -E '\.tdb$|/tests?/|bench|fuzz|screenshots' "$work/contents"; then
  fail "holds files that are not the program's"
fi

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
for needed in libqt6widgets6 libqt6network6 libqt6keychain1 libsecret-1-0 fonts-liberation2; do
  [[ "$depends" == *"$needed"* ]] || fail "does not depend on $needed"
done
# Judged by whole package names: Qt's own D-Bus library (libqt6dbus6) is the
# program's, the bus daemon and the keyring are the tests'.
for package in $(echo "$depends" | sed -E 's/\([^)]*\)//g; s/[|,]/ /g'); do
  if [[ "$package" =~ ^(libgtest.*|googletest|libbenchmark.*|tinyproxy.*|clang.*|libclang.*|libasan.*|libubsan.*|gnome-keyring.*|dbus|dbus-daemon|dbus-bin|dbus-x11|dbus-user-session|xvfb|at-spi2-core)$ ]]; then
    fail "depends on $package, a test tool"
  fi
done
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "recommends: $recommends"
for wanted in qt6-translations-l10n qt6-wayland; do
  [[ "$recommends" == *"$wanted"* ]] || fail "does not recommend $wanted"
done

echo "== lintian"
# Errors and warnings fail; of the infos, those that say the program is not
# hardened or not stripped fail too.
lintian --display-info --fail-on error,warning "$deb" 2>&1 | tee "$work/lintian" ||
  fail "lintian finds errors or warnings"
if grep -E ': (hardening-no-[a-z-]+|binary-has-unneeded-section|unstripped-binary-or-object) ' "$work/lintian"; then
  fail "the program is not hardened or not stripped"
fi

echo "== extracted"
dpkg-deb -x "$deb" "$work/extracted"
x="$work/extracted"
file -b "$x/usr/bin/brisko2008" | grep -q 'ELF 64-bit' || fail "the program is not an executable"
readelf --dyn-syms -W "$x/usr/bin/brisko2008" | grep ' __stack_chk_fail' >/dev/null ||
  fail "the program is built without the stack protector"
# The flags' licence travels in full with every copy.
licence=$(sed -n '/^The MIT License/,$p' resources/LICENSE-flags.txt | sed 's/^$/./; s/^/ /')
[[ "$(cat "$x/usr/share/doc/brisko2008/copyright")" == *"$licence"* ]] ||
  fail "the copyright file does not hold the flags' licence in full"
for size in 16 22 24 32 48 64 128 256; do
  file -b "$x/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done
# Validators: errors and warnings fail; hints and infos are shown only.
desktop-file-validate "$x/usr/share/applications/$id.desktop" | tee "$work/desktop-check"
! grep -qE ': (error|warning):' "$work/desktop-check" || fail "the desktop entry does not validate"
grep -qx "Exec=/usr/bin/brisko2008" "$x/usr/share/applications/$id.desktop" ||
  fail "the desktop entry does not start /usr/bin/brisko2008"
grep -q '^Comment\[it\]=' "$x/usr/share/applications/$id.desktop" || fail "the desktop entry has no Italian comment"
appstreamcli validate --no-net "$x/usr/share/metainfo/$id.metainfo.xml"

# Started as anyone would, without a display.
bare=(env -i PATH=/usr/bin:/bin HOME="$work/bare-home" ASAN_OPTIONS=detect_leaks=0)
version=$("${bare[@]}" "$x/usr/bin/brisko2008" --version)
[ "$version" = "Brisko 2008 1.0" ] || fail "--version answered \"$version\""
# The changelog and the AppStream releases name the version packaged.
package_version=$(dpkg-deb -f "$deb" Version)
zcat "$x/usr/share/doc/brisko2008/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$package_version" ] ||
  fail "the changelog's latest entry is not version $package_version"
grep -qF "<release version=\"$package_version\"" "$x/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metadata has no release $package_version"
set +e
no_display=$("${bare[@]}" "$x/usr/bin/brisko2008" 2>&1)
status=$?
set -e
[ $status -eq 1 ] && [ "$(printf '%s\n' "$no_display" | wc -l)" -eq 1 ] && [[ "$no_display" == *"graphical session"* ]] ||
  fail "without a display it answered ($status) \"$no_display\""
# A display number no X server holds here.
for n in $(seq 180 400); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
set +e
dead_display=$("${bare[@]}" DISPLAY=":$n" "$x/usr/bin/brisko2008" 2>&1)
status=$?
set -e
[ $status -eq 1 ] && [ "$dead_display" = "Brisko 2008 cannot reach the graphical session: nothing answers at DISPLAY=:$n." ] ||
  fail "with a display that does not answer it answered ($status) \"$dead_display\""
[ ! -e "$work/bare-home" ] || fail "--version or a refused start wrote into the home folder"

echo "== installed into a prefix"
prefix="$work/prefix"
cmake --install build-package --prefix "$prefix" >/dev/null
find "$prefix" -type f | sort >"$work/installed-before"
grep -qx "Exec=$prefix/bin/brisko2008" "$prefix/share/applications/$id.desktop" ||
  fail "the installed desktop entry does not start $prefix/bin/brisko2008"

# start LANG FILE: the installed program, with a fresh HOME, from an empty
# folder, until its results file appears in that home's data folder.
start() {
  local lang=$1 name=$2 home="$work/home-$1" here="$work/here-$1"
  mkdir -p "$home" "$here"
  (cd "$here" && exec env -i PATH=/usr/bin:/bin HOME="$home" LANG="$lang" QT_QPA_PLATFORM=offscreen \
     "$prefix/bin/brisko2008" >"$work/out-$lang" 2>&1) &
  program_pid=$!
  local results="$home/.local/share/Brisko/Brisko 2008/$name"
  for _ in $(seq 300); do
    [ -s "$results" ] && break
    kill -0 "$program_pid" 2>/dev/null || { cat "$work/out-$lang" >&2; fail "the program ended early ($lang)"; }
    sleep 0.1
  done
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
  [ -s "$results" ] || fail "no results file in the data folder ($lang)"
  [ "$(wc -l <"$results")" -eq 165 ] || fail "the new results file does not hold 165 rows ($lang)"
  [ -z "$(ls -A "$here")" ] || fail "the program wrote into its working folder ($lang)"
  [ "$(find "$home" -name '*.tdb' | wc -l)" -eq 1 ] || { find "$home" -type f >&2; fail "other results files in HOME ($lang)"; }
  echo "created: $results"
}
start C.UTF-8 "Brisko 2008 DB (EN).tdb"
start it_IT.UTF-8 "Brisko 2008 DB (ITA).tdb"
find "$prefix" -type f | sort | diff "$work/installed-before" - || fail "the program wrote beside itself"

echo "== uninstalled with the install manifest"
# CMake has no uninstall target: the README removes what the manifest lists.
xargs -d '\n' rm -f -- <build-package/install_manifest.txt
[ -z "$(find "$prefix" -type f)" ] || { find "$prefix" -type f >&2; fail "files are left after removing the manifest's"; }

echo "package: $deb checked"
