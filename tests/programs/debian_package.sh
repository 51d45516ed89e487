#!/usr/bin/env bash
# The Debian package of both programs, made by CPack from a build folder as `./build.sh package`
# makes it, holds its copyright file, its changelog and compressed manual pages, and lintian
# finds no error and no warning in it. Skipped (77) where lintian is not installed.
# Usage: debian_package.sh BUILD_DIR OUTPUT_DIR
set -euo pipefail
build=$1
out=$2
if ! command -v lintian >/dev/null 2>&1; then
  echo "lintian is not installed: the package is not checked"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
if ! (cd "$build" && cpack -G DEB -B "$out") >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"
  exit 1
fi
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "no package made"; cat "$out/cpack.log"; exit 1; }
deb=${debs[0]}

failed=0
contents=$(dpkg-deb -c "$deb")
doc=./usr/share/doc/kestran
for file in $doc/copyright $doc/changelog.gz ./usr/share/man/man1/kestran.1.gz \
            ./usr/share/man/man1/brixold.1.gz; do
  if ! grep -q " $file\$" <<<"$contents"; then
    echo "the package lacks $file"
    failed=1
  fi
done
# The compressed files are gzip -9n: no name and no time in their headers.
dpkg-deb -x "$deb" "$out/root"
for gz in "$out/root/usr/share/man/man1/"*.gz "$out/root/usr/share/doc/kestran/changelog.gz"; do
  if [ "$(od -An -tu4 -j4 -N4 "$gz" | tr -d ' ')" != 0 ] || [ $(( $(od -An -tu1 -j3 -N1 "$gz") & 8 )) != 0 ]; then
    echo "$gz carries a name or a time"
    failed=1
  fi
done

# Every error and warning fails the package; notes and pedantic remarks are not asked for.
lintian --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || true
cat "$out/lintian.log"
if grep -qE '^(E|W): ' "$out/lintian.log"; then
  failed=1
fi
exit $failed
