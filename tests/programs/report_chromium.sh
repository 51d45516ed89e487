#!/usr/bin/env bash
# The batch's report.html opened in a real browser: headless Chromium renders the report of a
# small batch (a seasonal series, a refused file) to a PNG, which must not be blank, and its
# page text must hold every file's name. The page must render with the network cut off.
# Usage: report_chromium.sh KESTRAN EXAMPLES WORKDIR
set -uo pipefail
kestran=$1 examples=$2 work=$3
rm -rf "$work" && mkdir -p "$work/in" "$work/home" || exit 1
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }
browser=$(command -v chromium || command -v chromium-browser) || {
  echo "chromium is not installed (./build.sh installs it)"; exit 77; }

cp "$examples/eu_electrical_equipment_monthly.csv" "$work/in/electrical.csv"
cp "$examples/us_real_gdp_quarterly_semicolon.csv" "$work/in/gdp.csv"
printf 'date,value\n2000-01,1\n' >"$work/in/tiny.csv"
cat >"$work/diagnose.recipe" <<'RECIPE'
# kestran recipe 1
hodrick-prescott lambda=14400
stopband
diagnose
RECIPE
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$kestran" --batch \
  "$work/diagnose.recipe" --out "$work/out" "$work/in" >"$work/stdout" 2>"$work/stderr"
[ $? -eq 1 ] || fail "the batch (one file refused) did not end with 1: $(cat "$work/stdout" "$work/stderr")"
report="$work/out/report.html"
[ -s "$report" ] || { echo "FAIL: no report.html"; exit 1; }
grep -q '<script\|src=\|@import\|url(' "$report" && fail "the report fetches or runs something"

# A fresh profile, no network (a proxy that answers nothing), no sandbox (the tests may run as
# root); one start of the browser makes the screenshot and dumps the page's text.
HOME="$work/home" timeout 60 "$browser" --headless --no-sandbox --disable-gpu \
  --disable-dev-shm-usage --no-first-run --no-default-browser-check \
  --user-data-dir="$work/home/profile" --proxy-server=127.0.0.1:9 --window-size=1000,1400 \
  --screenshot="$work/report.png" --dump-dom "file://$report" >"$work/dom.html" 2>"$work/chrome.log"
[ -s "$work/report.png" ] || fail "Chromium made no screenshot: $(tail -5 "$work/chrome.log")"
for name in electrical.csv gdp.csv tiny.csv; do
  grep -q "$name" "$work/dom.html" || fail "the rendered page does not name $name"
done
grep -q "residual seasonality\|none\|doubtful" "$work/dom.html" || fail "the page holds no verdict"

# Not blank: the screenshot, decoded, holds many colours and a share of pixels that are not
# white (the table, the figures' curves and frames).
python3 - "$work/report.png" <<'PY' || fail "the screenshot is blank"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
at, idat = 8, b''
while at < len(data):
    size, tag = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + size]
    if tag == b'IHDR':
        width, height, depth, kind = struct.unpack('>IIBB', body[:10])
    elif tag == b'IDAT':
        idat += body
    at += 12 + size
raw = zlib.decompress(idat)
bpp = {2: 3, 6: 4}[kind]
stride = width * bpp
prior = bytearray(stride)
colours, inked, seen = set(), 0, 0
for y in range(height):  # undo each row's filter (None, Sub, Up, Average, Paeth)
    f = raw[y * (stride + 1)]
    row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    if f == 1:
        for i in range(bpp, stride):
            row[i] = (row[i] + row[i - bpp]) & 255
    elif f == 2:
        row = bytearray((a + b) & 255 for a, b in zip(row, prior))
    elif f == 3:
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + ((left + prior[i]) >> 1)) & 255
    elif f == 4:
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b, c = prior[i], (prior[i - bpp] if i >= bpp else 0)
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    prior = row
    if y % 2 == 0:
        for x in range(0, stride, bpp * 2):
            px = bytes(row[x:x + 3])
            colours.add(px)
            seen += 1
            inked += px != b'\xff\xff\xff'
print('%d colours, %d of %d pixels not white' % (len(colours), inked, seen))
sys.exit(0 if len(colours) > 20 and inked > seen // 100 else 1)
PY

[ "$faults" -eq 0 ] && echo "the report renders in Chromium with every file named"
exit $((faults > 0))
