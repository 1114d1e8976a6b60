#!/bin/sh
# package_test.sh: the Debian package of scripts/package-deb as a packager
# and a user meet it. It is built twice from a clean build-deb/ and must come
# out the same bytes; no file in it names the folder it was built in;
# lintian finds no error or warning; its Depends name the package of every shared
# library its objects load; and it installs with dpkg into a new root (whose
# package database is this machine's, so that dpkg checks the Depends), runs
# there, and is removed again. VANTRY_PACKAGE_TEST_REUSE=1 keeps build-deb/
# between the builds: quicker while working on it, but no proof of a clean
# build.
set -eu
cd "$(dirname "$0")/../.."
source_dir="$(pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/vantry-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM

fail() {
  echo "package_test: $*" >&2
  exit 1
}

scripts/install-packages lintian dpkg-dev

[ -n "${VANTRY_PACKAGE_TEST_REUSE:-}" ] || rm -rf build-deb
deb="$(scripts/package-deb | tail -n 1)"
cp "$deb" "$work/first.deb"
[ -n "${VANTRY_PACKAGE_TEST_REUSE:-}" ] || rm -rf build-deb
deb="$(scripts/package-deb | tail -n 1)"
if ! cmp -s "$work/first.deb" "$deb"; then
  mkdir "$work/a" "$work/b"
  dpkg-deb -R "$work/first.deb" "$work/a"
  dpkg-deb -R "$deb" "$work/b"
  diff -r "$work/a" "$work/b" >&2 || true
  fail "two clean builds of the package differ"
fi
echo "package_test: two clean builds gave the same $(basename "$deb")"

dpkg-deb -x "$deb" "$work/files"
if grep -rl -F "$source_dir" "$work/files" >&2; then
  fail "these files name the build folder $source_dir"
fi

lintian --fail-on error,warning "$deb" >&2 2>/dev/null || fail "lintian found errors or warnings"

# Every shared library that the package's objects link (their NEEDED
# entries) comes from a package its Depends names, the package's own
# libraries aside.
depends="$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')"
for object in "$work/files/usr/bin/vantry" "$work/files/usr/lib/vantry/"*.so; do
  for needed in $(readelf -d "$object" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
    [ ! -e "$work/files/usr/lib/vantry/$needed" ] || continue
    # "name => /path (address)", or "/path (address)" for the dynamic loader.
    library="$(ldd "$object" | awk -v name="$needed" '
      $1 == name && $3 ~ /^\// { print $3 }
      $1 ~ /^\// && substr($1, length($1) - length(name)) == "/" name { print $1 }')"
    [ -n "$library" ] || fail "$(basename "$object") needs $needed, which is not found"
    owner="$(dpkg -S "$(readlink -f "$library")" 2>/dev/null || dpkg -S "$library")"
    owner="$(echo "$owner" | head -n 1 | cut -d: -f1)"
    echo "$depends" | grep -qx "$owner" ||
      fail "$(basename "$object") links $library of $owner, which Depends does not name"
  done
done

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
dpkg_root() {
  dpkg --root="$root" --force-not-root --force-script-chrootless --log="$work/dpkg.log" "$@"
}
dpkg_root -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg -i"; }
export VANTRY_REGISTRY="$work/registry.txt"
"$root/usr/bin/vantry" --version | grep -Eqx 'vantry [0-9.]+' || fail "vantry --version"
"$root/usr/bin/vantry" reply --plain samples/outlook-reply.eml >"$work/reply.txt" 2>"$work/reply.err" ||
  fail "vantry reply: $(cat "$work/reply.err")"
grep -q "registered the add-in module \"$root/usr/lib/vantry/libvantry.so\"" "$work/reply.err" ||
  fail "vantry reply used another module: $(cat "$work/reply.err")"
grep -q '^> The new chart is right, thanks' "$work/reply.txt" || fail "the reply is not quoted"
dpkg_root -r vantry >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg -r"; }
left="$(find "$root/usr" -type f 2>/dev/null || true)"
[ -z "$left" ] || fail "dpkg -r left files: $left"
echo "package_test: $(basename "$deb") installs, runs and is removed"
