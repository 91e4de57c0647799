#!/usr/bin/env bash
# The release as a teacher gets it. Builds the Debian package from a finished build
# directory and checks what it ships (desktop entry, AppStream entry, lintian, icons,
# version); then installs it for real, starts the installed program in a real X server,
# checks that the desktop takes .tvk files for Tarvik programs and opens them in Tarvik,
# and removes the package again, together with anything the installation brought in.
#
# Usage: package_test.sh BUILD-DIR
# Installing needs root or password-free sudo. Without them that half is skipped with a
# message, except under CI (CI=true), where it must run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "${1:?usage: package_test.sh BUILD-DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "building the package"
(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.out" 2>&1) ||
  { cat "$work/cpack.out"; fail "cpack"; }
debs=("$work"/deb/tarvik_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one tarvik_*.deb, got: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
echo "$(basename "$deb")"
[ "$(basename "$deb")" = "tarvik_${version}_${arch}.deb" ] || fail "file name does not match the package"
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "architecture $arch, the machine is another"

step "control fields"
control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = tarvik ] || fail "package name"
[ -n "$(control Maintainer)" ] || fail "no maintainer"
control Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(control Depends)"
control Recommends | grep -q 'qt6-translations-l10n' || fail "qt6-translations-l10n not recommended"
if dpkg-deb -f "$deb" Depends Recommends | grep -q avrdude; then fail "avrdude is not needed"; fi
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends

step "contents"
root=$work/root
dpkg-deb -x "$deb" "$root"
shipped=(
  usr/bin/tarvik
  usr/share/applications/tarvik.desktop
  usr/share/applications/tarvik-auswertung.desktop
  usr/share/metainfo/example.tarvik.Tarvik.metainfo.xml
  usr/share/mime/packages/tarvik.xml
  usr/share/icons/hicolor/scalable/apps/tarvik.svg
  usr/share/icons/hicolor/scalable/mimetypes/application-x-tarvik-experiment.svg
  usr/share/man/man1/tarvik.1.gz
  usr/share/doc/tarvik/copyright
  usr/share/doc/tarvik/changelog.gz
)
for size in 48 128 256; do shipped+=("usr/share/icons/hicolor/${size}x${size}/apps/tarvik.png"); done
for file in "${shipped[@]}"; do [ -s "$root/$file" ] || fail "$file missing"; done
for size in 48 128 256; do
  got=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/tarvik.png")
  [ "$got" = "${size}x${size}" ] || fail "icon for ${size}x${size} is $got"
done
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/example.tarvik.Tarvik.metainfo.xml" ||
  fail "the metainfo names another release than $version"

step "the packaged program prints the package's version"
out=$(env -u DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/tarvik" --version) || fail "--version failed"
[ "${out%%$'\n'*}" = "tarvik $version" ] || fail "--version printed '$out', the package is $version"

step "desktop-file-validate (its hints fail too: two main categories show Tarvik twice)"
out=$(desktop-file-validate "$root/usr/share/applications/tarvik.desktop" \
  "$root/usr/share/applications/tarvik-auswertung.desktop" 2>&1) ||
  { echo "$out"; fail "desktop entry"; }
[ -z "$out" ] || { echo "$out"; fail "desktop-file-validate has hints or warnings"; }

step "appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.tarvik.Tarvik.metainfo.xml" ||
  fail "metainfo"

step "lintian (errors fail, warnings are listed)"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"

# --- Installing for real ----------------------------------------------------------------
if [ "$(id -u)" -eq 0 ]; then
  as_root() { "$@"; }
elif sudo -n true 2>/dev/null; then
  as_root() { sudo "$@"; }
else
  [ "${CI:-}" = true ] && fail "CI must install the package, but is neither root nor sudoer"
  echo "SKIPPED: installing the package needs root or password-free sudo;" \
    "the package itself was built and checked."
  exit 0
fi
if dpkg-query -W -f='${Status}' tarvik 2>/dev/null | grep -q "ok installed"; then
  [ "${CI:-}" = true ] && fail "a tarvik package is already installed; remove it first"
  echo "SKIPPED: a tarvik package is installed on this machine; the test leaves it alone."
  exit 0
fi

# What the installation adds (the package, and any dependency still missing) is what
# goes again at the end, also when a check fails; nothing else is touched, so packages
# that others install meanwhile on a shared machine stay.
apt-get install -s -q --no-install-recommends "$deb" >"$work/plan.out" 2>&1 || true
mapfile -t added < <(awk '/^Inst / {print $2}' "$work/plan.out")
printf '%s\n' "${added[@]}" | grep -qx tarvik ||
  { cat "$work/plan.out"; fail "apt-get would not install the package"; }
apt_wait=(-o DPkg::Lock::Timeout=300)
remove_package() {
  echo "removing: ${added[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${apt_wait[@]}" "${added[@]}" \
    >"$work/purge.out" 2>&1 || { cat "$work/purge.out"; return 1; }
}
trap 'remove_package || true; rm -rf "$work"' EXIT

step "apt-get install $(basename "$deb") (adds: ${added[*]})"
as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "${apt_wait[@]}" "$deb" >"$work/install.out" 2>&1 ||
  { cat "$work/install.out"; fail "apt-get install"; }
[ -x /usr/bin/tarvik ] || fail "/usr/bin/tarvik not installed"

step "installed tarvik --version"
out=$(env -u DISPLAY QT_QPA_PLATFORM=xcb /usr/bin/tarvik --version) || fail "--version failed"
[ "${out%%$'\n'*}" = "tarvik $version" ] || fail "installed --version printed '$out'"

step "installed tarvik in a real window"
"$source_dir/tests/ui/real_window_smoke.sh" /usr/bin/tarvik "$build/tools/x11-close-window" \
  "$work/smoke" || fail "real-window smoke test of /usr/bin/tarvik"

step "file types and the program that opens them"
# A clean environment: the plain freedesktop lookup, no desktop's or user's own choices.
home=$work/home
mkdir -p "$home"
xdg() { env -i PATH=/usr/bin:/bin HOME="$home" xdg-mime "$@"; }
files=$work/files
mkdir -p "$files"
program_lines=$'PROGRAMM\n Schreibe Hallo Welt, Analog A = A-Eingang\nENDE.\n'
saved_header=$'[RuVi]\nDatei=\nDatum=\nKlasse=\nInfo=\nDelay=0\nVersion=1.10\nAutor=Tarvik\nLine=10\n'
printf '%s%s' "$saved_header" "$program_lines" >"$files/Hallo.tvk"
printf '%s%s' "$saved_header" "$program_lines" >"$files/Hallo-ohne-Endung"
printf '[Dokument]\n%s' "$program_lines" >"$files/Altes-Programm"
printf 'Einkaufsliste\nMilch\n' >"$files/Notiz"
# An experiment is an SQLite database with Tarvik's application id; another is not one.
sqlite3 "$files/Versuch-ohne-Endung" 'PRAGMA application_id = 1417050161; CREATE TABLE t(a);'
cp "$files/Versuch-ohne-Endung" "$files/Versuch.tvx"
sqlite3 "$files/Andere-Datenbank" 'CREATE TABLE t(a);'
# file : expected type (why)
cases=(
  "Hallo.tvk:application/x-tarvik-program"          # a saved program, by its name
  "Hallo-ohne-Endung:application/x-tarvik-program"  # without the extension, by "[RuVi]"
  "Altes-Programm:application/x-tarvik-program"     # an older file, by "[Do"
  "Notiz:text/plain"                                # other text stays text
  "Versuch.tvx:application/x-tarvik-experiment"     # an experiment, by its name
  "Versuch-ohne-Endung:application/x-tarvik-experiment"  # without it, by the application id
  "Andere-Datenbank:application/vnd.sqlite3"        # other databases stay databases
)
for entry in "${cases[@]}"; do
  file=${entry%%:*} expected=${entry#*:}
  got=$(xdg query filetype "$files/$file")
  echo "$file: $got"
  [ "$got" = "$expected" ] || fail "$file is $got, expected $expected"
done
for type in application/x-tarvik-program application/x-tarvik-experiment; do
  got=$(xdg query default $type)
  echo "$type opens with: $got"
  [ "$got" = tarvik.desktop ] || fail "$type opens with '$got'"
done
# CSV files are offered to the analysis window ("Öffnen mit"); which program opens them by
# default stays the desktop's and the user's choice.
grep -q '^text/csv=.*tarvik-auswertung\.desktop' /usr/share/applications/mimeinfo.cache ||
  fail "text/csv is not offered to tarvik-auswertung.desktop"

step "removing the package"
remove_package || fail "apt-get purge"
[ ! -e /usr/bin/tarvik ] || fail "/usr/bin/tarvik left behind"
for type in program experiment; do
  [ ! -e /usr/share/mime/application/x-tarvik-$type.xml ] || fail "the $type file type was left behind"
done
for package in "${added[@]}"; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    fail "$package is still installed"
  fi
done
trap 'rm -rf "$work"' EXIT
echo "Package test passed: $(basename "$deb") built, checked, installed, run and removed."
