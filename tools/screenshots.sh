#!/usr/bin/env bash
# Remakes the screenshots of the README's first adjustment: runs kestran under a virtual X
# server and walks the steps with xdotool, as a user would, on examples/elnino_monthly_table.txt.
# Usage, from anywhere:  tools/screenshots.sh [KESTRAN [DISPLAY]]
#   KESTRAN  the program (default: build/release/pages/kestran of this checkout)
#   DISPLAY  a free display number for the virtual server (default :77)
# Needs Xvfb (xvfb), xdotool and ImageMagick's import (imagemagick). The pictures are written
# to doc/screenshots/. The page positions below are those of the pages' layouts at the
# default font; a page that changes its layout may need them changed too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kestran=$(realpath "${1:-$root/build/release/pages/kestran}")
export DISPLAY=${2:-:77}
out=$root/doc/screenshots
work=$(mktemp -d)
# A private runtime folder keeps Qt from warning that none is named.
export XDG_RUNTIME_DIR=$work
mkdir -p "$out"

Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
kestran_pid=
finish() {
  [ -n "$kestran_pid" ] && kill "$kestran_pid" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# kestran starts in the checkout's root, so that its file dialogs open there.
(cd "$root" && exec "$kestran") &
kestran_pid=$!

# The newest visible window whose title is exactly $1, once it is there.
window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -1) && [ -n "$id" ] && {
      echo "$id"
      return
    }
    sleep 0.1
  done
  echo "screenshots: no window \"$1\" appeared" >&2
  exit 1
}
# Gives the window the keyboard (there is no window manager to do it), then types keys.
keys() {
  local id
  id=$(window "$1")
  shift
  xdotool windowfocus --sync "$id"
  sleep 0.3
  xdotool key --delay 60 "$@"
  sleep 0.7
}
# Clicks a point of a window (in the window's own pixels) and types text there.
field() {
  local id
  id=$(window "$1")
  xdotool mousemove --window "$id" "$2" "$3" click 1
  sleep 0.2
  [ -n "${4:-}" ] && xdotool key ctrl+a && xdotool type --delay 40 "$4"
  sleep 0.3
}
shot() {
  sleep 0.8
  import -window "$(window "$1")" "$out/$2"
  echo "wrote doc/screenshots/$2"
}
filename() {  # types a file name into the open file dialog and accepts it
  sleep 1
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 1
}

keys "TITLE PAGE" alt+p                                   # PROCEED
keys "MAIN PAGE" 1                                        # 1. Page Parameters
field "Page Parameters" 470 303 15                        # width 15 cm
field "Page Parameters" 470 353 10                        # height 10 cm
keys "Page Parameters" alt+r                              # RETURN
keys "MAIN PAGE" 2                                        # 2. Get the Data
keys "Get the Data" 1                                     # 1. Read the Data
filename examples/elnino_monthly_table.txt
xdotool key alt+y                                         # join the lines: Yes
sleep 1
field "Read the Data" 63 294                              # Monthly
field "Read the Data" 709 188 1971                        # Beginning Year
field "Read the Data" 729 273 January                     # Beginning Month
field "Read the Data" 460 511 "El Nino sea surface temperature"
shot "Read the Data" 1-data-parameters.png
keys "Read the Data" alt+r                                # RETURN
keys "Get the Data" 6                                     # 6. Polynomial Regression
field "Polynomial Regression" 86 140                      # ordinary least squares
field "Polynomial Regression" 450 263 2                   # degree 2
keys "Polynomial Regression" alt+c                        # CONTINUE: the trend
keys "FplotScreen" alt+c                                  # CLOSE
keys "FplotScreen" alt+c                                  # the residuals; CLOSE
keys "Polynomial Regression" alt+r
keys "Get the Data" alt+r
keys "MAIN PAGE" 6                                        # 6. Apply a Time Domain ... Filter
field "Time-Domain Seasonal-Adjustment Filters" 127 365   # The Basic Filter
keys "Time-Domain Seasonal-Adjustment Filters" alt+c
field "The Basic Filter" 530 463 0.9                      # Pole Parameter
keys "The Basic Filter" alt+c                             # CONTINUE
keys "FplotScreen" f                                      # fit to the page
shot "FplotScreen" 2-filter-gain.png
keys "FplotScreen" alt+c                                  # the seasonal component
keys "FplotScreen" f
keys "FplotScreen" alt+c                                  # the adjusted data
keys "FplotScreen" f
shot "FplotScreen" 3-adjusted-data.png
keys "FplotScreen" alt+c
keys "The Basic Filter" alt+r
keys "Time-Domain Seasonal-Adjustment Filters" alt+r
keys "MAIN PAGE" 8                                        # 8. Save and Exit
keys "SAVE AND EXIT" a                                    # a. Save the Seasonally-Adjusted Data
filename "$work/adjusted.txt"
[ "$(wc -l < "$work/adjusted.txt")" -eq 480 ] || { echo "screenshots: the save went wrong" >&2; exit 1; }
keys "SAVE AND EXIT" alt+c                                # CLOSE ends the program
for _ in $(seq 50); do kill -0 "$kestran_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$kestran_pid" 2>/dev/null; then echo "screenshots: kestran did not end" >&2; exit 1; fi
kestran_pid=
