# Writes a maskable variant of an app icon's SVG: the icon shrunk into the
# central safe zone (80 %) on a full-bleed sky, so a launcher's mask of any
# shape crops only sky.
#
#   cmake -DIN=<icon.svg> -DOUT=<maskable.svg> -P maskable_icon.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${IN} svg)
string(FIND "${svg}" "<svg" open)
string(SUBSTRING "${svg}" ${open} -1 svg)
string(FIND "${svg}" ">" head_end)
math(EXPR body_start "${head_end} + 1")
string(FIND "${svg}" "</svg>" close REVERSE)
math(EXPR body_length "${close} - ${body_start}")
string(SUBSTRING "${svg}" ${body_start} ${body_length} body)
file(WRITE ${OUT}.new
"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">
  <defs><linearGradient id=\"maskable_sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#5fd0ff\"/><stop offset=\"1\" stop-color=\"#1f6fff\"/></linearGradient></defs>
  <rect width=\"512\" height=\"512\" fill=\"url(#maskable_sky)\"/>
  <g transform=\"translate(51.2 51.2) scale(0.8)\">${body}</g>
</svg>
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
