#!/usr/bin/env bash
# The programs as installed: `cmake --install --strip` into a temporary
# prefix, the man pages through groff with every warning on, the Debian
# package's contents and stated dependencies, lintian on the package (where it
# is installed), and the README's recipe for a search that runs by itself.
set -euo pipefail
build=$1
source=$2
hardening=${3:-hardened}  # or unhardened: a build that leaves some of it out
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
passed=0
skipped=0

# Installed tree, stripped as the README shows.
cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
for f in bin/sudoku-stepper bin/sudoku-puzzle share/man/man1/sudoku-stepper.1.gz share/man/man1/sudoku-puzzle.1.gz \
         share/doc/sudoku-stepper/README.md share/doc/sudoku-stepper/data4_6.txt \
         share/doc/sudoku-stepper/copyright share/doc/sudoku-stepper/changelog.gz \
         share/bash-completion/completions/sudoku-puzzle; do
  [ -f "$work/prefix/$f" ] || fail "not installed: $f"
done
# The completion loads in bash and offers the commands.
offered=$(bash -c 'source "$1"; COMP_WORDS=(sudoku-puzzle ""); COMP_CWORD=1; _sudoku_puzzle; echo "${COMPREPLY[*]}"' \
  _ "$work/prefix/share/bash-completion/completions/sudoku-puzzle")
for command in import check trace survey watch; do
  grep -qw "$command" <<<"$offered" || fail "the installed completion does not offer $command: $offered"
done
for program in sudoku-stepper sudoku-puzzle; do
  readelf -S "$work/prefix/bin/$program" | grep -qE '\.(symtab|debug_info)' && fail "installed $program not stripped"
done
mkdir "$work/run"
cp "$work/prefix/share/doc/sudoku-stepper/data4_6.txt" "$work/run/"
(cd "$work/run" && "$work/prefix/bin/sudoku-puzzle" check > check.txt 2>&1) || fail "installed check refused the sample"
grep -qx 'steps: 383' "$work/run/check.txt" || fail "installed check: $(cat "$work/run/check.txt")"
grep -qx 'solutions: 5' "$work/run/check.txt" || fail "installed sample: $(cat "$work/run/check.txt")"
cmp -s "$source/data4_6.txt" "$work/prefix/share/doc/sudoku-stepper/data4_6.txt" ||
  fail "the installed sample is not the repository's"
# With no puzzle file where it runs, the installed check says where the sample is.
mkdir "$work/empty"
(cd "$work/empty" && "$work/prefix/bin/sudoku-puzzle" check > /dev/null 2> check.err) && fail "check without a file"
grep -qF "sudoku-puzzle: note: the sample puzzle is $(realpath "$work/prefix/share/doc/sudoku-stepper/data4_6.txt");" \
  "$work/empty/check.err" || fail "no word of the sample: $(cat "$work/empty/check.err")"
(cd "$work/run" && head -c 384 /dev/zero | tr '\0' k | "$work/prefix/bin/sudoku-stepper" > out.txt) ||
  fail "installed stepper did not finish the sample"
grep -q 'Total 5 solutions' "$work/run/out.txt" || fail "installed stepper: no summary"
passed=$((passed + 1))

# Man pages: they render, and groff has nothing to warn about.
for page in "$work"/prefix/share/man/man1/*.1.gz; do
  warnings=$(gzip -dc "$page" | groff -man -ww -Tutf8 -z 2>&1)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  text=$(gzip -dc "$page" | groff -man -Tutf8 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES; do
    grep -q "^$section" <<<"$text" || fail "$(basename "$page") has no $section"
  done
done
grep -q 'KEYS' <<<"$(gzip -dc "$work/prefix/share/man/man1/sudoku-stepper.1.gz" | groff -man -Tutf8 | col -b)" ||
  fail "sudoku-stepper.1 has no KEYS"
passed=$((passed + 1))

# The Debian package: everything installed, and the libraries it needs named.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack -G DEB"
deb=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/sudoku-stepper ./usr/bin/sudoku-puzzle ./usr/share/man/man1/sudoku-stepper.1.gz \
         ./usr/share/man/man1/sudoku-puzzle.1.gz ./usr/share/doc/sudoku-stepper/README.md \
         ./usr/share/doc/sudoku-stepper/data4_6.txt ./usr/share/doc/sudoku-stepper/copyright \
         ./usr/share/doc/sudoku-stepper/changelog.gz ./usr/share/bash-completion/completions/sudoku-puzzle; do
  grep -qx "$f" <<<"$contents" || fail "not in the package: $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')  # the package names alone
for program in sudoku-stepper sudoku-puzzle; do
  for library in $(objdump -p "$build/$program" | awk '/NEEDED/ {print $2}'); do
    owners=$(dpkg -S "*/$library" 2>/dev/null | cut -d: -f1 | sort -u || true)
    [ -n "$owners" ] || fail "no package owns $library"
    named=no
    for package in $owners; do
      grep -qxF "$package" <<<"$depended" && named=yes
    done
    [ "$named" = yes ] || fail "Depends ($depends) names none of $owners, for $library"
  done
done
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
"$work/unpacked/usr/bin/sudoku-puzzle" --version | grep -q '^sudoku-puzzle ' || fail "packaged sudoku-puzzle"
cmp -s "$source/data4_6.txt" "$work/unpacked/usr/share/doc/sudoku-stepper/data4_6.txt" ||
  fail "the package's sample is not the repository's"
passed=$((passed + 1))

# lintian: no error and no warning. Its hardening tags, mostly informational,
# are looked for apart: a hardened build's programs are to carry all of it,
# and in another build they are not counted.
if command -v lintian >/dev/null; then
  status=0  # 2 when it reports an error or a warning, 1 when it could not run
  # lintian leaves cache files in TMPDIR: ours goes with the test.
  report=$(TMPDIR="$work" lintian --fail-on error,warning --display-info "$deb" 2>"$work/lintian.err") || status=$?
  [ "$status" -ne 1 ] || fail "lintian did not run: $(cat "$work/lintian.err")"
  if [ "$hardening" = unhardened ]; then
    echo "note: a build without all of the hardening; lintian's hardening tags are not counted"
    report=$(grep -v ' hardening-' <<<"$report" || true)
  else
    grep -qE ' hardening-' <<<"$report" && fail "lintian: $report"
  fi
  grep -qE '^[EW]: ' <<<"$report" && fail "lintian: $report"
  passed=$((passed + 1))
else
  echo "note: lintian is not installed, so the package was not checked by it (apt-get install lintian)"
  skipped=1
fi

# The README's recipe: keys from a pipe at a steady pace run the search by itself.
cp "$source/data4_6.txt" "$work/run/"
set +o pipefail
(cd "$work/run" && timeout 120 bash -c "while sleep 0.01; do printf k; done | '$work/prefix/bin/sudoku-stepper' > paced.txt"
 ) || true
set -o pipefail
grep -q 'Total 5 solutions found in' "$work/run/paced.txt" || fail "paced keys: $(tail -c 200 "$work/run/paced.txt")"
grep -q 'Press any key to continue...$' "$work/run/paced.txt" || fail "paced keys: no final prompt"
passed=$((passed + 1))

# The README's "bring your own puzzle" recipe, as written, from a fresh
# clone: it works in a folder of the user's own, and the clone's sample
# stays as it was.
mkdir -p "$work/clone" "$work/home"
cp "$source/data4_6.txt" "$work/clone/"
ln -s "$(realpath "$build")" "$work/clone/build"
recipe=$(awk '/^## Bring your own puzzle/ {in_section = 1} in_section && /^```sh$/ {in_block = 1; next}
              in_block && /^```$/ {exit} in_block {print}' "$source/README.md")
[ -n "$recipe" ] || fail "no recipe in the README's 'Bring your own puzzle'"
(cd "$work/clone" && head -c 5000 /dev/zero | tr '\0' k | HOME="$work/home" bash -e -c "$recipe" > recipe.out 2>&1) ||
  fail "the README's recipe: $(tail -n 5 "$work/clone/recipe.out")"
cmp -s "$source/data4_6.txt" "$work/clone/data4_6.txt" || fail "the README's recipe changed the clone's sample"
grep -q 'Total 1 solutions found' "$work/clone/recipe.out" || fail "the recipe's puzzle: $(tail -n 3 "$work/clone/recipe.out")"
[ "$(ls "$work/home")" = sudoku ] || fail "the recipe's own folder: $(ls "$work/home")"
passed=$((passed + 1))

echo "install: $passed passed, 0 failed, $skipped skipped"
