# Writes the page's service worker (web/sw.js.in) for this build: the files it
# caches and a version made of their checksums, so that any change to a file
# makes a new worker, which replaces the old build's cache.
#
#   cmake -DDIR=<page dir> -DIN=<sw.js.in> "-DFILES=<a>;<b>;..." -P web_worker.cmake
cmake_minimum_required(VERSION 3.25)
set(sums "")
set(names "")
foreach(f IN LISTS FILES)
  file(MD5 ${DIR}/${f} sum)
  string(APPEND sums "${sum} ${f}\n")
  list(APPEND names "\"${f}\"")
endforeach()
string(MD5 VERSION "${sums}")
string(SUBSTRING ${VERSION} 0 16 VERSION)
list(JOIN names ", " FILES)
configure_file(${IN} ${DIR}/sw.js @ONLY)
