# Joins files into one, in the order given (the page's script of crypto-js's
# DES modules); the output is rewritten only when its contents change.
#
#   cmake -DOUT=<file> "-DFILES=<a>;<b>;..." -P web_concat.cmake
cmake_minimum_required(VERSION 3.25)
file(WRITE ${OUT}.part "")
foreach(f IN LISTS FILES)
  file(READ ${f} part)
  file(APPEND ${OUT}.part "${part}\n")
endforeach()
file(COPY_FILE ${OUT}.part ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.part)
