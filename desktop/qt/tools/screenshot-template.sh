#!/bin/sh
# Takes a screenshot of one dialog template on a virtual X display, for a
# look at its layout (there is no window manager there, so no title bar).
#   desktop/qt/tools/screenshot-template.sh BUILD_DIR IDD_CONFIG out.png
set -eu
preview=$1/desktop/qt/tools/fernwick-template-preview
template=$2
out=$3

xvfb-run --auto-servernum --server-args="-screen 0 800x600x24 -nolisten tcp" sh -euc '
    QT_QPA_PLATFORM=xcb "$1" "$2" &
    shown=$!
    sleep 2
    /usr/bin/import -window root "$3"
    kill "$shown"
' screenshot "$preview" "$template" "$out"
