#!/bin/sh
# install_test.sh BUILD SOURCE: installs the build folder BUILD with
# `cmake --install` into a new prefix, moves that tree elsewhere and runs the
# moved vantry on the samples of SOURCE: each file is where the install
# rules put it, every run path is relative to its object, and the moved
# program finds its own libraries and add-in module, not the build's.
set -eu
build="$1"
source="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/vantry-install.XXXXXX")"
trap 'rm -rf "$work"' EXIT INT TERM

fail() {
  echo "install_test: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}
mv "$work/prefix" "$work/moved"
root="$work/moved"

for file in bin/vantry bin/vantry-editor \
  lib/vantry/libvantry.so lib/vantry/libvantry_platform.so \
  lib/vantry/libvantry_formats.so lib/vantry/libvantry_fonts.so \
  share/vantry/neomuttrc \
  share/doc/vantry/LICENSE share/doc/vantry/THIRD_PARTY_NOTICES share/doc/vantry/README.md \
  share/man/man1/vantry.1 share/man/man1/vantry-reformat.1 share/man/man1/vantry-editor.1 \
  share/bash-completion/completions/vantry share/zsh/vendor-completions/_vantry; do
  [ -e "$root/$file" ] || fail "$file is not installed"
done
[ -x "$root/bin/vantry-editor" ] || fail "bin/vantry-editor is not executable"

# Every run path of the installed objects starts at the object itself.
for object in "$root/bin/vantry" "$root"/lib/vantry/*.so; do
  runpath="$(readelf -d "$object" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')"
  case "$runpath" in
    '$ORIGIN'|'$ORIGIN/../lib/vantry') ;;
    *) fail "$(basename "$object") has the run path \"$runpath\"" ;;
  esac
done

# The moved program loads the moved platform library...
ldd "$root/bin/vantry" | grep -q "libvantry_platform.so => $root/bin/../lib/vantry/" ||
  fail "vantry does not load its own libvantry_platform.so: $(ldd "$root/bin/vantry")"

# ... and registers and loads the moved add-in module.
export VANTRY_REGISTRY="$work/registry/registry.txt"
unset VANTRY_MODULE EMAIL || true
vantry="$root/bin/vantry"
"$vantry" --version | grep -Eqx 'vantry [0-9]+\.[0-9]+\.[0-9]+' || fail "vantry --version"
"$vantry" reply --plain "$source/samples/outlook-reply.eml" >"$work/reply.txt" 2>"$work/reply.err" ||
  fail "vantry reply failed: $(cat "$work/reply.err")"
grep -q "registered the add-in module \"$root/lib/vantry/libvantry.so\"" "$work/reply.err" ||
  fail "vantry reply did not register the installed module: $(cat "$work/reply.err")"
grep -q '^Subject: RE: Quarterly report draft$' "$work/reply.txt" || fail "no reply subject"
grep -q '^> The new chart is right, thanks' "$work/reply.txt" || fail "the reply is not quoted"

# The formats library (a message file) and the fonts library (the Options
# dialog's font list) load from the moved tree too.
# Whether running vantry with the arguments after $1 loads the installed
# library $1 (named through the run path or found beside the platform's).
loads() {
  library="$1"
  shift
  LD_DEBUG=files "$vantry" "$@" 2>&1 >/dev/null | sed -n 's/.*calling init: //p' |
    grep -qx -e "$root/lib/vantry/$library" -e "$root/bin/../lib/vantry/$library"
}
loads libvantry_formats.so message "$source/samples/german-reply.eml" ||
  fail "vantry message does not load the installed formats library"
loads libvantry_fonts.so options || fail "vantry options does not load the installed fonts library"
echo "install_test: the installed tree runs from $root"
