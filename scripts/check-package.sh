#!/usr/bin/env bash
# Inspects the Debian package without installing it or running a program of
# it: the file name against the control fields, every file it installs and
# its mode, the dependencies found from the libraries, the programs
# stripped, each manual page rendered by man without a warning, the bash
# completion read by bash, the changelog's version, lintian's verdict, and
# what apt would do to install it here.
#
#   scripts/check-package.sh build/release/fernwick_<version>_amd64.deb
set -euo pipefail
[ $# = 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")

for tool in dpkg-deb:dpkg man:man-db nroff:groff-base readelf:binutils apt-get:apt \
  dpkg-parsechangelog:dpkg-dev lintian:lintian; do
  command -v "${tool%%:*}" >/dev/null || {
    echo "check-package: ${tool%%:*} is missing: install the package ${tool#*:}" >&2
    exit 1
  }
done

failures=0
fail() {
  echo "check-package: FAILED: $*" >&2
  failures=$((failures + 1))
}

# The name apt and dpkg expect: Package_Version_Architecture.deb.
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = fernwick ] || fail "the package is called $(field Package), not fernwick"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "the architecture is $(field Architecture), not $(dpkg --print-architecture)"
expected_name="$(field Package)_$(field Version)_$(field Architecture).deb"
[ "$(basename "$deb")" = "$expected_name" ] || fail "the file is not called $expected_name"

# Every file, its owner and mode; a file more or less is a failure too.
programs="fernwick fernwick-devsim fernwick-locator"
expected_files=$(
  for program in $programs; do echo "-rwxr-xr-x root/root ./usr/bin/$program"; done
  for file in \
    applications/fernwick-locator.desktop \
    bash-completion/completions/fernwick \
    doc/fernwick/changelog.gz \
    doc/fernwick/copyright \
    doc/fernwick/examples/three-devices.json \
    icons/hicolor/16x16/apps/fernwick-locator.png \
    icons/hicolor/32x32/apps/fernwick-locator.png \
    man/man1/fernwick-devsim.1.gz \
    man/man1/fernwick-locator.1.gz \
    man/man1/fernwick.1.gz; do
    echo "-rw-r--r-- root/root ./usr/share/$file"
  done
)
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort)
if [ "$files" != "$(sort <<<"$expected_files")" ]; then
  fail "the files differ from those expected (< in the package, > expected):"
  diff <(echo "$files") <(sort <<<"$expected_files") >&2 || true
fi
dirs_elsewhere=$(dpkg-deb --contents "$deb" | awk '$1 ~ /^d/ && $6 !~ /^\.\/usr\// && $6 != "./" { print $6 }')
[ -z "$dirs_elsewhere" ] || fail "directories outside /usr: $dirs_elsewhere"

# Dependencies read off the linked libraries, and no sanitizer's run time.
depends=$(field Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends" == *", $library "* ]] || fail "Depends lacks $library: $depends"
done
[[ $depends != *libasan* && $depends != *libubsan* ]] ||
  fail "Depends names a sanitizer's library (a sanitized build was packaged): $depends"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work/root"

for program in $programs; do
  if readelf --section-headers --wide "$work/root/usr/bin/$program" | grep -q '\.symtab'; then
    fail "/usr/bin/$program is not stripped"
  fi
done

# Each page as man shows it, at a fixed width and without a pager; groff's
# warnings are failures.
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
  name=$(basename "$page" .1.gz)
  text="$work/$name.txt"
  if ! MANWIDTH=80 man --warnings --local-file "$page" >"$text" 2>"$work/warnings"; then
    fail "man cannot render $name(1): $(cat "$work/warnings")"
    continue
  fi
  [ ! -s "$work/warnings" ] || fail "man warns on $name(1): $(cat "$work/warnings")"
  for heading in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" FILES EXAMPLES "SEE ALSO"; do
    grep -qx "$heading" "$text" || fail "$name(1) has no section $heading"
  done
  grep -q "^       $name - " "$text" || fail "$name(1) does not name $name in NAME"
done

bash -n "$work/root/usr/share/bash-completion/completions/fernwick" ||
  fail "bash cannot read the completion"

# A new version needs its own entry in the changelog (cmake/debian/changelog).
gunzip -c "$work/root/usr/share/doc/fernwick/changelog.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog --file "$work/changelog" --show-field Version)
[ "$changelog_version" = "$(field Version)" ] ||
  fail "the changelog's last entry is for $changelog_version, the package is $(field Version)"

# Debian's own rules, the copyright's machine-readable format among them: no
# error and no warning. What lintian --info adds, left as it is and why:
#  - binary-has-unneeded-section .comment, hardening-no-bindnow,
#    hardening-no-fortify-functions: the programs are built with the
#    release preset's flags, not with dpkg-buildflags; they parse
#    hostile datagrams under the tests' sanitizers instead.
#  - desktop-entry-lacks-keywords-entry: the entry's Name and Comment say
#    what a menu search finds it by.
#  - spelling-error-in-binary succesfully: the devices' own text, shown as
#    they send it; ment: no word of ours, a piece of a string that the
#    compiler laid out in fernwick-devsim.
if ! lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1; then
  fail "lintian: $(grep -v 'running with root privileges' "$work/lintian")"
fi

# What apt would do to install it on this system, dependencies included.
if ! apt-get install --simulate --quiet "$deb" >"$work/apt" 2>&1; then
  fail "apt cannot install the package here: $(cat "$work/apt")"
fi

if [ "$failures" != 0 ]; then
  echo "check-package: $failures check(s) failed for $deb" >&2
  exit 1
fi
echo "check-package: $deb"
echo "  $(wc -l <<<"$files") files, each in its place; Depends: $depends"
echo "  manual pages render: $(cd "$work/root/usr/share/man/man1" && ls | tr '\n' ' ')"
echo "  changelog $changelog_version; lintian: no error, no warning"
echo "  apt: $(grep -E '^[0-9]+ upgraded' "$work/apt")"
