#!/usr/bin/env bash
# Builds the game as a packager would, from the source tarball alone (no git, no tests, no
# benchmarks, the distribution's hardening flags), installs it into a scratch DESTDIR and
# checks what a desktop gets: every installed file in its place and nothing else, the desktop
# entry, the metainfo and the manual page through their validators, the command line, the
# Debian package through lintian, two package builds byte for byte the same, and where an
# installed copy and a portable copy keep their records.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-install
# The package must come out the same without a time from the builder.
unset SOURCE_DATE_EPOCH
app_id=org.tessolin.Tessolin
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check-install: $*" >&2
  exit 1
}
expect_same() {  # what, expected file, actual file
  diff -u "$2" "$3" >&2 || fail "$1 differ from what is expected (- expected, + found)"
}
# lintian, with its informational tags too: no error, no warning and no hardening tag.
lintian_clean() {  # package, where it was built from
  lintian --display-info "$1" 2>&1 | grep -v '^running with root privileges' | tee "$scratch/lintian.out" || true
  ! grep -qE '^[EW]:' "$scratch/lintian.out" || fail "lintian warns of the package built $2"
  ! grep -q ' hardening-' "$scratch/lintian.out" || fail "lintian finds the package built $2 not hardened"
}
# What hardening-check looks for, read from the executable itself.
hardened() {  # executable, what it is
  local header segments dynamic symbols
  header=$(readelf -h "$1") segments=$(readelf -lW "$1") dynamic=$(readelf -d "$1") symbols=$(nm -D "$1")
  grep -qE 'Type: +DYN' <<<"$header" || fail "$2 is not a position-independent executable"
  grep -q GNU_RELRO <<<"$segments" || fail "$2 has no read-only relocations"
  grep -qE '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' <<<"$dynamic" || fail "$2 binds its symbols lazily"
  grep -qE ' U __stack_chk_fail(@|$)' <<<"$symbols" || fail "$2 has no stack protector"
  grep -qE ' U __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "$2 calls no checked string or memory function"
}

echo "== The source tarball"
# Exactly what git tracks, under tessolin-VERSION/; everything below is built from it, with
# no git to be found. Run from an unpacked tarball, the check builds that instead.
src=$root
if git -C "$root" rev-parse --show-toplevel 2>/dev/null | grep -qxF "$root"; then
  dist=$scratch/dist-tree
  cmake -S "$root" -B "$dist" -G Ninja -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$dist" --target dist >"$scratch/dist.out" 2>&1 || { cat "$scratch/dist.out"; exit 1; }
  name=tessolin-$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dist/CMakeCache.txt")
  tarball=$dist/$name.tar.gz
  (cd "$root" && git ls-files --cached | while read -r f; do [ ! -e "$f" ] || echo "$name/$f"; done) |
    LC_ALL=C sort >"$scratch/tracked"
  tar -tzf "$tarball" | LC_ALL=C sort >"$scratch/packed"
  expect_same "The tarball's files and what git tracks" "$scratch/tracked" "$scratch/packed"
  mkdir "$scratch/src"
  tar -xzf "$tarball" -C "$scratch/src"
  src=$scratch/src/$name
  mkdir "$scratch/no-git"
  printf '#!/bin/sh\necho "git is not there for a build from the tarball" >&2\nexit 1\n' >"$scratch/no-git/git"
  chmod +x "$scratch/no-git/git"
  export PATH=$scratch/no-git:$PATH
  # Trees configured from another source folder before cannot take this one.
  rm -rf "$build" "$root/build-install-plain"
else
  echo "not a git checkout: building $root itself"
fi

# The flags Debian builds its packages with, so lintian judges the binary a package would hold.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
configure() {  # install prefix, ON to build the tests' programs too
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DBUILD_TESTING="$2" -DTESSOLIN_BENCH=OFF -DTESSOLIN_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_INSTALL_PREFIX="$1" >/dev/null
}
build() {  # targets; the output only when the build fails
  cmake --build "$build" --target "$@" >"$scratch/build.out" 2>&1 || { cat "$scratch/build.out"; exit 1; }
}

echo "== Install into a DESTDIR (prefix /usr)"
configure /usr OFF
# The one version the build sets, which everything installed shows.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "the build sets no version: '$version'"
build tessolin
dest=$scratch/dest
DESTDIR=$dest cmake --install "$build" >/dev/null

sizes="16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256"
installed_files() {  # prefix, executable folder: what an install holds, sorted
  {
    echo "$1/$2/tessolin"
    echo "$1/share/applications/$app_id.desktop"
    echo "$1/share/doc/tessolin/LICENSE"
    for s in $sizes; do echo "$1/share/icons/hicolor/$s/apps/$app_id.png"; done
    echo "$1/share/icons/hicolor/scalable/apps/$app_id.svg"
    echo "$1/share/icons/hicolor/symbolic/apps/$app_id-symbolic.svg"
    echo "$1/share/man/man6/tessolin.6.gz"
    echo "$1/share/metainfo/$app_id.metainfo.xml"
  } | LC_ALL=C sort
}
installed_files usr games >"$scratch/expected"
(cd "$dest" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/found"
expect_same "The installed files" "$scratch/expected" "$scratch/found"
[ -z "$(find "$dest" -type d -empty)" ] || fail "empty folders installed"
[ "$(stat -c %a "$dest/usr/games/tessolin")" = 755 ] || fail "the executable is not mode 755"
[ -z "$(find "$dest/usr/share" -type f ! -perm 644)" ] || fail "a data file is not mode 644"
# Each size with its transparency, so the icon stands on any panel without a square of its own.
for s in $sizes; do
  [[ "$(file -b "$dest/usr/share/icons/hicolor/$s/apps/$app_id.png")" == "PNG image data, ${s/x/ x }, 8-bit/color RGBA,"* ]] ||
    fail "the $s icon is not a PNG of that size with transparency"
done

echo "== The same application id everywhere"
desktop=$dest/usr/share/applications/$app_id.desktop
metainfo=$dest/usr/share/metainfo/$app_id.metainfo.xml
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's Icon is not $app_id"
grep -qx "Exec=/usr/games/tessolin" "$desktop" || fail "the desktop entry does not start /usr/games/tessolin"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo id is not $app_id"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
strings -el "$dest/usr/games/tessolin" | grep -qx "$app_id" || fail "the window does not carry $app_id"

echo "== desktop-file-validate"
desktop-file-validate "$desktop" | tee "$scratch/desktop.out"
[ ! -s "$scratch/desktop.out" ] || fail "desktop-file-validate has remarks"

echo "== What a Chinese reader's launcher shows and finds"
# GLib's own lookup, as a launcher makes it: zh_TW and zh_HK never fall back to zh_CN, so
# each needs its own texts, and the genre's name finds the game in either script.
mkdir -p "$scratch/launcher/applications"
# GLib lists only entries whose program is there: the one in the DESTDIR.
sed -e "s|Exec=/usr/games/|Exec=$dest/usr/games/|" "$desktop" >"$scratch/launcher/applications/$app_id.desktop"
launcher() {  # locale, search word: the entry found by the word, and what the entry reads
  env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$1" XDG_DATA_HOME="$scratch/launcher" XDG_DATA_DIRS=/nonexistent \
    /usr/bin/python3 - "$2" "$scratch/launcher/applications/$app_id.desktop" <<'PY'
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
word, path = sys.argv[1:]
print(" ".join(entry for group in Gio.DesktopAppInfo.search(word) for entry in group))
entry = Gio.DesktopAppInfo.new_from_filename(path)
print(entry.get_generic_name())
print(entry.get_description())
PY
}
check_launcher() {  # locale, search word, generic name, comment
  launcher "$1" "$2" >"$scratch/launcher.out"
  expect_same "The launcher under $1" <(printf '%s\n' "$app_id.desktop" "$3" "$4") <(head -3 "$scratch/launcher.out")
}
traditional_comment="用不多於 3 根直線連接兩張相同字母的牌，把整盤牌消除"
check_launcher zh_TW.UTF-8 連連看 字母配對遊戲 "$traditional_comment"
check_launcher zh_HK.UTF-8 連連看 字母配對遊戲 "$traditional_comment"
check_launcher zh_CN.UTF-8 连连看 字母配对游戏 "用不多于 3 根直线连接两张相同字母的牌，把整盘牌消除"
for lang in zh_TW zh_HK; do
  for part in '<summary xml:lang="LANG">' '<p xml:lang="LANG">' '<ul xml:lang="LANG">' '<name xml:lang="LANG">'; do
    grep -qF "${part/LANG/$lang}" "$metainfo" || fail "the metainfo has no ${part/LANG/$lang}"
  done
done

echo "== appstreamcli validate --pedantic"
validated() {  # metainfo, what it is, options
  local file=$1 what=$2
  shift 2
  appstreamcli validate --pedantic "$@" "$file" | tee "$scratch/appstream.out" ||
    fail "appstreamcli refuses $what"
  ! grep -qE '^[EW]:' "$scratch/appstream.out" || fail "appstreamcli warns of $what"
  # A software centre shows the summary on one line: Flathub asks for 35 characters at most.
  sed -n 's|.*<summary[^>]*>\(.*\)</summary>.*|\1|p' "$file" >"$scratch/summaries"
  [ "$(wc -l <"$scratch/summaries")" = 4 ] || fail "$what has not one English summary and one for zh_CN, zh_TW and zh_HK each"
  while read -r summary; do
    [ "$(printf %s "$summary" | LC_ALL=C.UTF-8 wc -m)" -le 35 ] || fail "the summary '$summary' is too long"
  done <"$scratch/summaries"
}
# With no web address set there is nothing to fetch, so the network checks run too.
validated "$metainfo" "the metainfo with no web address"
! grep -qE '<(url|screenshots)' "$metainfo" || fail "the metainfo names web addresses nobody set"
# A software centre shows the icon on the brand colours: each sets off the icon's main
# colours, the line's yellow and the cards' white, by at least 3:1.
svg=$dest/usr/share/icons/hicolor/scalable/apps/$app_id.svg
contrast() {  # two colours as rrggbb: the WCAG contrast ratio
  awk -v a="$((16#${1:0:2})) $((16#${1:2:2})) $((16#${1:4:2}))" -v b="$((16#${2:0:2})) $((16#${2:2:2})) $((16#${2:4:2}))" '
    function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    function lum(rgb, v) { split(rgb, v, " "); return 0.2126 * lin(v[1]) + 0.7152 * lin(v[2]) + 0.0722 * lin(v[3]) }
    BEGIN { la = lum(a); lb = lum(b); hi = la > lb ? la : lb; lo = la > lb ? lb : la
      printf "%.2f", (hi + 0.05) / (lo + 0.05) }'
}
for scheme in light dark; do
  brand=$(sed -n "s|.*<color type=\"primary\" scheme_preference=\"$scheme\">#\([0-9a-f]\{6\}\)</color>.*|\1|p" "$metainfo")
  [ -n "$brand" ] || fail "the metainfo has no $scheme brand colour"
  for colour in ffff00 ffffff; do
    grep -q "fill=\"#$colour\"" "$svg" || fail "the icon has no #$colour: which are its main colours now?"
    ratio=$(contrast "$brand" "$colour")
    awk -v r="$ratio" 'BEGIN { exit !(r >= 3) }' ||
      fail "the $scheme brand colour #$brand sets off the icon's #$colour by only $ratio:1"
  done
done
# The icon casts no shadow of its own: nothing in it is translucent.
! grep -qE 'opacity|rgba' "$svg" || fail "the scalable icon has translucent parts (a baked-in shadow?)"

# A distributor's addresses; an ampersand in one must come out as XML.
distributor=$scratch/distributor
site=https://games.example.org/tessolin
cmake -S "$src" -B "$distributor" -G Ninja -DBUILD_TESTING=OFF -DTESSOLIN_HOMEPAGE_URL="$site" \
  -DTESSOLIN_BUGTRACKER_URL="$site/issues?state=open&sort=new" -DTESSOLIN_SCREENSHOT_BASE_URL="$site/docs/" \
  >/dev/null
distributed=$distributor/packaging/$app_id.metainfo.xml
validated "$distributed" "the metainfo with a distributor's web addresses" --no-net
grep -qx "  <url type=\"homepage\">$site</url>" "$distributed" || fail "the metainfo has no homepage"
grep -qx "  <url type=\"bugtracker\">$site/issues?state=open&amp;sort=new</url>" "$distributed" ||
  fail "the metainfo has no bug tracker, or not in XML"
# The screenshots are the files of docs/ that the README shows, each with both captions.
sed -n "s|^ *<image>$site/docs/\(.*\)</image>\$|\1|p" "$distributed" >"$scratch/shots"
[ "$(wc -l <"$scratch/shots")" = 3 ] || fail "the metainfo does not show three screenshots in $site/docs"
while read -r shot; do
  [ -f "$src/docs/$shot" ] || fail "the metainfo shows $shot, which docs/ does not hold"
  grep -qF "(docs/$shot)" "$src/README.md" || fail "the README does not show docs/$shot"
done <"$scratch/shots"
for caption in '<caption>' '<caption xml:lang="zh_CN">' '<caption xml:lang="zh_TW">' '<caption xml:lang="zh_HK">'; do
  [ "$(grep -c "^ *$caption" "$distributed")" = 3 ] || fail "a screenshot lacks its caption $caption"
done

echo "== The manual page"
page=$dest/usr/share/man/man6/tessolin.6.gz
zcat "$page" >"$scratch/tessolin.6"
mandoc -Tlint "$scratch/tessolin.6" || fail "mandoc -Tlint has remarks"
groff -ww -z -k -Tutf8 -man "$scratch/tessolin.6" 2>&1 | tee "$scratch/groff.out"
[ ! -s "$scratch/groff.out" ] || fail "groff warns"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man.err" >"$scratch/man.out"
[ ! -s "$scratch/man.err" ] || { cat "$scratch/man.err" >&2; fail "man warns"; }
grep -q "^\.TH TESSOLIN 6 \"[0-9-]*\" \"字母Tessolin $version\"" "$scratch/tessolin.6" ||
  fail "the manual page is not that of $version"
for heading in SYNOPSIS DESCRIPTION OPTIONS KEYS FILES "EXIT STATUS"; do
  grep -q "^$heading" "$scratch/man.out" || fail "the manual page has no $heading"
done
lexgrog "$page" | grep -q 'tessolin - ' || fail "lexgrog finds no NAME line"

echo "== The command line, without a display"
home=$scratch/home
mkdir "$home"
quiet_env=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb HOME="$home" XDG_DATA_HOME="$home/data")
run() {  # expected status, arguments...
  local want=$1 status=0
  shift
  "${quiet_env[@]}" "$dest/usr/games/tessolin" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
  [ "$status" = "$want" ] || fail "tessolin $* ended with $status, not $want: $(cat "$scratch/err")"
}
run 0 --help
grep -q "^用法：tessolin \[选项\]" "$scratch/out" || fail "--help shows no usage line"
grep -q -- "-v, --version" "$scratch/out" || fail "--help does not list --version"
grep -qx "记录文件：$dest/usr/games/score.ini" "$scratch/out" ||
  fail "--help names the wrong record file for a copy outside /usr/games"
[ ! -s "$scratch/err" ] || fail "--help wrote to standard error"
run 0 --version
[ "$(cat "$scratch/out")" = "字母Tessolin $version" ] || fail "--version shows '$(cat "$scratch/out")'"
run 2 --bogus
grep -q "未知选项“--bogus”" "$scratch/err" || fail "a bad option is not named: $(cat "$scratch/err")"
[ ! -s "$scratch/out" ] || fail "a bad option wrote to standard output"
run 2 stray
run 1  # no option: the game itself starts, and finds no display
[ -z "$(ls -A "$home")" ] || fail "the command line made files in HOME"
[ "$(ls "$dest/usr/games")" = tessolin ] || fail "the command line made files beside the executable"

echo "== The Debian package"
(cd "$build" && cpack >/dev/null)
deb=$build/tessolin_${version}_amd64.deb
[ "$(dpkg-deb -f "$deb" Package)" = tessolin ] || fail "the package is not named tessolin"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/tessolin/changelog.gz | zcat | head -1 |
  grep -qF "tessolin ($version) " ||
  fail "the package's changelog does not begin with $version"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-wqy-zenhei fonts-dseg libqt6widgets6 libc6; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "the package does not depend on $p: $depends"
done
# The package holds the same files, with Debian's copyright and changelog for the licence.
{
  grep -v '^usr/share/doc/tessolin/LICENSE$' "$scratch/expected"
  echo usr/share/doc/tessolin/changelog.gz
  echo usr/share/doc/tessolin/copyright
} | LC_ALL=C sort >"$scratch/expected-deb"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | LC_ALL=C sort >"$scratch/found-deb"
expect_same "The package's files" "$scratch/expected-deb" "$scratch/found-deb"
echo "== lintian"
lintian_clean "$deb" "with Debian's build flags"

echo "== An application id of a packager's own"
# Lower case and the package's name, as deepin's store asks: every installed file named by
# it, and the package too. Built with the project's flags, as the other builds below are.
other_id=org.example.lettermatch
other=$scratch/other-id
cmake -S "$src" -B "$other" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF \
  -DTESSOLIN_APP_ID="$other_id" >/dev/null
cmake --build "$other" >"$scratch/build.out" 2>&1 || { cat "$scratch/build.out"; exit 1; }
DESTDIR=$scratch/other-dest cmake --install "$other" >/dev/null
sed -e "s|/$app_id|/$other_id|; s|/tessolin/LICENSE\$|/$other_id/LICENSE|" "$scratch/expected" | LC_ALL=C sort >"$scratch/expected-other"
(cd "$scratch/other-dest" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/found-other"
expect_same "The files installed under $other_id" "$scratch/expected-other" "$scratch/found-other"
grep -qx "Icon=$other_id" "$scratch/other-dest/usr/share/applications/$other_id.desktop" ||
  fail "the desktop entry's Icon is not $other_id"
other_metainfo=$scratch/other-dest/usr/share/metainfo/$other_id.metainfo.xml
grep -q "<id>$other_id</id>" "$other_metainfo" || fail "the metainfo id is not $other_id"
grep -q "<launchable type=\"desktop-id\">$other_id.desktop</launchable>" "$other_metainfo" ||
  fail "the metainfo does not launch $other_id.desktop"
strings -el "$scratch/other-dest/usr/games/tessolin" | grep -qx "$other_id" || fail "the window does not carry $other_id"
! strings -el "$scratch/other-dest/usr/games/tessolin" | grep -qx "$app_id" || fail "the window still carries $app_id"
(cd "$other" && cpack >/dev/null)
other_deb=$other/${other_id}_${version}_amd64.deb
[ "$(dpkg-deb -f "$other_deb" Package)" = "$other_id" ] || fail "the package is not named $other_id"
dpkg-deb -c "$other_deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | LC_ALL=C sort >"$scratch/found-other-deb"
sed -e "s|/$app_id|/$other_id|; s|/doc/tessolin/|/doc/$other_id/|" "$scratch/expected-deb" | LC_ALL=C sort >"$scratch/expected-other-deb"
expect_same "The files of the package $other_id" "$scratch/expected-other-deb" "$scratch/found-other-deb"
lintian_clean "$other_deb" "under $other_id"

echo "== The Flatpak manifest and the layout it installs"
# No runtime can be fetched here: the manifest must parse, ask for no more than a window,
# and a build configured exactly as flatpak-builder configures it must install into /app
# what Flatpak exports: the executable in bin and the id-named entry, metainfo and icons.
manifest=$src/packaging/$app_id.json
/usr/bin/python3 - "$manifest" "$app_id" >"$scratch/flatpak-options" <<'PY' || fail "the Flatpak manifest does not hold"
import json, sys
manifest, app_id = sys.argv[1:]
with open(manifest, encoding="utf-8") as f:
    m = json.load(f)
def need(ok, what):
    if not ok:
        sys.exit(f"{manifest}: {what}")
need(m.get("app-id") == app_id, f"app-id is not {app_id}")
need(m.get("runtime") == "org.kde.Platform" and m.get("sdk") == "org.kde.Sdk", "not the KDE runtime")
need(m.get("command") == "tessolin", "the command is not tessolin")
need(sorted(m.get("finish-args", [])) ==
     sorted(["--socket=wayland", "--socket=fallback-x11", "--share=ipc", "--device=dri"]),
     "the permissions are not a window's alone")
module = m["modules"][-1]
need(module.get("buildsystem") == "cmake-ninja", "the game is not built with cmake-ninja")
need([s.get("type") for s in module.get("sources", [])] == ["dir"], "the game is not built from this tree")
print("\n".join(module.get("config-opts", [])))
PY
flat=$scratch/flatpak
mapfile -t flatpak_options <"$scratch/flatpak-options"
cmake -G Ninja -DCMAKE_INSTALL_PREFIX:PATH=/app "${flatpak_options[@]}" -S "$src" -B "$flat" >/dev/null
cmake --build "$flat" >"$scratch/build.out" 2>&1 || { cat "$scratch/build.out"; exit 1; }
DESTDIR=$scratch/flatpak-dest cmake --install "$flat" >/dev/null
installed_files app bin >"$scratch/expected-flatpak"
(cd "$scratch/flatpak-dest" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/found-flatpak"
expect_same "The files the Flatpak build installs" "$scratch/expected-flatpak" "$scratch/found-flatpak"
grep -qx "Exec=/app/bin/tessolin" "$scratch/flatpak-dest/app/share/applications/$app_id.desktop" ||
  fail "the Flatpak's desktop entry does not start /app/bin/tessolin"
desktop-file-validate "$scratch/flatpak-dest/app/share/applications/$app_id.desktop" || fail "the Flatpak's desktop entry"
validated "$scratch/flatpak-dest/app/share/metainfo/$app_id.metainfo.xml" "the Flatpak's metainfo" --no-net
# Run from /app/bin it is the installed copy, whose records go to the data folder, of which
# Flatpak gives the sandbox its own.
grep -qF 'TESSOLIN_INSTALLED_BIN_FOLDER=\"/app/bin\"' "$flat/build.ninja" ||
  fail "the Flatpak's executable does not know itself installed in /app/bin"

echo "== The README's install into /usr/local, its uninstall and its packages"
# Exactly as the README builds: no flags of the builder's own, so the project's hardening.
plain=$root/build-install-plain
plain_configure() {  # install prefix
  cmake -S "$src" -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$1" \
    -DBUILD_TESTING=OFF >/dev/null
}
rm -rf "$plain"
CXXFLAGS='' LDFLAGS='' plain_configure /usr/local
cmake --build "$plain" >"$scratch/build.out" 2>&1 || { cat "$scratch/build.out"; exit 1; }
readme=$scratch/readme
# A folder that was there before the install, as Debian's /usr/local/share/man is.
mkdir -p "$readme/usr/local/share/man"
DESTDIR=$readme cmake --install "$plain" >/dev/null
hardened "$readme/usr/local/games/tessolin" "the executable built as the README says"
grep -qx "Exec=/usr/local/games/tessolin" "$readme/usr/local/share/applications/$app_id.desktop" ||
  fail "the desktop entry installed in /usr/local does not start /usr/local/games/tessolin"
# A path in the manual page is never broken over two lines, whatever the width.
for width in 60 66 72 80 90 100 120; do
  LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$readme/usr/local/share/man/man6/tessolin.6.gz" >"$scratch/man-width.out"
  for path in /usr/local/games/tessolin '$XDG_DATA_HOME/tessolin/score.ini' '~/.local/share'; do
    grep -qF -- "$path" "$scratch/man-width.out" || fail "the manual page $width columns wide breaks $path"
  done
done
# The manifest names the files as installed, without DESTDIR.
sed "s|^|$readme|" "$plain/install_manifest.txt" | xargs rm
sed "s|^|$readme|" "$plain/install_folders.txt" | xargs -r rmdir
left=$(cd "$readme" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "./usr ./usr/local ./usr/local/share ./usr/local/share/man " ] ||
  fail "the README's uninstall should leave only the folder it found; there is: $left"
# A tree for another prefix still packages what /usr needs: the package's tree is one for /usr,
# and the package is the one a tree configured for /usr makes.
package() {  # where the package is kept
  (cd "$plain" && cpack >"$scratch/cpack.out" 2>&1) || { cat "$scratch/cpack.out"; exit 1; }
  mv "$plain/tessolin_${version}_amd64.deb" "$1"
}
package "$scratch/from-usr-local.deb"
plain_configure /usr
cmake --build "$plain" >"$scratch/build.out" 2>&1 || { cat "$scratch/build.out"; exit 1; }
package "$scratch/from-usr.deb"
for from in usr usr-local; do
  lintian_clean "$scratch/from-$from.deb" "from a tree configured for /${from/-//}"
  dpkg-deb -x "$scratch/from-$from.deb" "$scratch/unpacked-$from"
done
diff -r "$scratch/unpacked-usr" "$scratch/unpacked-usr-local" >&2 ||
  fail "the packages from trees configured for /usr and /usr/local differ"
# The two were built in two folders ($plain/package-usr, then $plain) minutes apart, with no
# SOURCE_DATE_EPOCH: the same to the byte, every file time the release day's.
if ! cmp "$scratch/from-usr.deb" "$scratch/from-usr-local.deb"; then
  for from in usr usr-local; do dpkg-deb -c "$scratch/from-$from.deb" >"$scratch/listing-$from"; done
  diff -u "$scratch/listing-usr" "$scratch/listing-usr-local" >&2 || true
  fail "two builds of one tree give packages that differ"
fi
release_day=$(sed -n 's|^ *<release version="[^"]*" date="\([0-9-]*\)">$|\1|p' "$metainfo")
times=$(dpkg-deb --fsys-tarfile "$scratch/from-usr.deb" | tar -tv --utc | awk '{print $4 " " $5}' | sort -u)
[ "$times" = "$release_day 00:00" ] || fail "the package's file times are not the release day $release_day: $times"
grep -qx "Exec=/usr/games/tessolin" "$scratch/unpacked-usr/usr/share/applications/$app_id.desktop" ||
  fail "the README's package does not start /usr/games/tessolin"
hardened "$scratch/unpacked-usr/usr/games/tessolin" "the README's packaged executable"

echo "== The builder's own hardening flags win"
own=$scratch/own-flags
CXXFLAGS="-O2 -fno-stack-protector -U_FORTIFY_SOURCE" LDFLAGS="-Wl,-z,norelro -Wl,-z,lazy -no-pie" \
  cmake -S "$src" -B "$own" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wl,-z,relro -Wl,-z,now -pie; do
  ! grep -qE -- "(^| )$flag( |$)" "$own/build.ninja" || fail "$flag is added to the builder's own flags"
done
# The packager's flags, the same choices as the project's, are not given twice.
grep -E '^ +(FLAGS|DEFINES|LINK_FLAGS) = ' "$build/build.ninja" | sort -u >"$scratch/flags"
for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wl,-z,relro -Wl,-z,now; do
  ! grep -qE -- "$flag .*$flag( |$)" "$scratch/flags" || fail "$flag is given twice"
done

echo "== An installed copy keeps its records in the data folder"
prefix=$build/prefix
rm -rf "$prefix"
configure "$prefix" ON
build tessolin record_probe
cmake --install "$build" >/dev/null
bin=$prefix/games
# The records tests' probe finds, reads and writes the record file exactly as the game beside
# it would; the game itself could only be made to write one by playing a game to its end.
cp "$build/tests/records/record_probe" "$bin/"
data=$scratch/data
player_env=(env HOME="$home" XDG_DATA_HOME="$data" QT_QPA_PLATFORM=offscreen)
started() {  # folder of the executable; the game is started and left running for a while
  local status=0
  "${player_env[@]}" timeout 3 "$1/tessolin" >/dev/null 2>&1 || status=$?
  [ "$status" = 124 ] || fail "the game in $1 ended by itself with status $status"
}
started "$bin"
[ ! -e "$data" ] || fail "starting the installed copy made $(find "$data" | head -1)"
[ "$(ls "$bin")" = "$(printf 'record_probe\ntessolin')" ] || fail "the installed copy made files beside itself"
"${player_env[@]}" "$bin/record_probe" 测试者 420 >"$scratch/out"
[ "$(head -1 "$scratch/out")" = "$data/tessolin/score.ini" ] || fail "the installed copy writes to $(head -1 "$scratch/out")"
iconv -f GBK -t UTF-8 "$data/tessolin/score.ini" | grep -qx "name=测试者" || fail "the record's name is not in the data folder"
"${player_env[@]}" "$bin/record_probe" | grep -qx "测试者 420" || fail "the installed copy does not read its record back"
[ "$(stat -c %a "$data/tessolin")" = 700 ] || fail "the data folder is not private"
[ "$(ls "$bin")" = "$(printf 'record_probe\ntessolin')" ] || fail "the installed copy wrote beside itself"
"${player_env[@]}" "$bin/tessolin" --help | grep -qx "记录文件：$data/tessolin/score.ini" ||
  fail "--help of the installed copy names another record file"
env -u XDG_DATA_HOME HOME="$home" "$bin/record_probe" | head -1 | grep -qx "$home/.local/share/tessolin/score.ini" ||
  fail "without XDG_DATA_HOME the records are not in ~/.local/share"
env XDG_DATA_HOME=relative/data HOME="$home" "$bin/record_probe" | head -1 |
  grep -qx "$home/.local/share/tessolin/score.ini" || fail "a relative XDG_DATA_HOME is not ignored"
# With no usable HOME the installed copy says so, plays on, and writes its records nowhere.
nowhere=$scratch/nowhere
mkdir "$nowhere"
at_root=$(ls -d /.local/share/tessolin 2>/dev/null || true)
for no_home in unset empty relative; do
  case $no_home in
    unset) home_env=(-u HOME) ;;
    empty) home_env=(HOME=) ;;
    relative) home_env=(HOME=home) ;;
  esac
  status=0
  (cd "$nowhere" && env -u XDG_DATA_HOME "${home_env[@]}" "$bin/record_probe" 乙 5) >"$scratch/out" || status=$?
  [ "$status" = 2 ] || fail "with HOME $no_home the record was not refused: $(cat "$scratch/out")"
  grep -qxF "Unable to write to \$HOME/.local/share/tessolin/score.ini" "$scratch/out" ||
    fail "with HOME $no_home the refusal reads: $(cat "$scratch/out")"
  (cd "$nowhere" && env -u XDG_DATA_HOME "${home_env[@]}" "$bin/tessolin" --help) |
    grep -qx "记录文件：无处可存：HOME 与 XDG_DATA_HOME 都不是绝对路径，记录不会保存" ||
    fail "--help with HOME $no_home does not say the records have no place"
done
status=0
(cd "$nowhere" && env -u HOME -u XDG_DATA_HOME QT_QPA_PLATFORM=offscreen timeout 3 "$bin/tessolin") \
  >/dev/null 2>"$scratch/err" || status=$?
[ "$status" = 124 ] || fail "the game without HOME ended by itself with status $status"
grep -q "记录文件无处可存" "$scratch/err" || fail "the game without HOME does not say the records have no place"
[ -z "$(ls -A "$nowhere")" ] || fail "without HOME records went to the working folder"
[ "$(ls -d /.local/share/tessolin 2>/dev/null || true)" = "$at_root" ] || fail "without HOME records went under /"

echo "== A portable copy keeps its records beside itself"
portable=$scratch/portable
mkdir "$portable"
cp "$bin/tessolin" "$bin/record_probe" "$portable/"
printf '[easy]\nname=\xbc\xd7\nscore=77\n' >"$portable/score.ini"  # 甲 in GBK
started "$portable"
"${player_env[@]}" "$portable/record_probe" 乙 90 >"$scratch/out"
[ "$(head -1 "$scratch/out")" = "$portable/score.ini" ] || fail "the portable copy writes to $(head -1 "$scratch/out")"
grep -qx "甲 77" "$scratch/out" || fail "the portable copy did not read the record beside it"
iconv -f GBK -t UTF-8 "$portable/score.ini" | grep -v '^$' | tr '\n' ' ' >"$scratch/portable.ini"
[ "$(cat "$scratch/portable.ini")" = "[easy] name=乙 score=90 " ] ||
  fail "the portable copy's file holds $(cat "$scratch/portable.ini")"
[ "$(find "$data" -type f)" = "$data/tessolin/score.ini" ] || fail "the portable copy touched the data folder"
[ "$(ls "$portable")" = "$(printf 'record_probe\nscore.ini\ntessolin')" ] || fail "the portable copy left other files"

# Archives made on Chinese systems name folders in GBK: --help still names the file readably.
gbk_folder=$scratch/$(printf '\xd7\xd6\xc4\xb8')  # 字母 in GBK
mkdir "$gbk_folder"
cp "$bin/tessolin" "$gbk_folder/"
"$gbk_folder/tessolin" --help >"$scratch/help"
grep -qx "记录文件：$scratch/字母/score.ini" "$scratch/help" ||
  fail "--help of a copy in a GBK-named folder does not name its record file readably"
[ "$(ls "$gbk_folder")" = tessolin ] || fail "--help touched the GBK-named folder"

echo "Install checks passed."
