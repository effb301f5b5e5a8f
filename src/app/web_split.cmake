# Splits the bundle into the part the browser downloads first and the part it
# fetches once the first menu is up (web/later.txt lists the second part).
#
#   cmake -DBUNDLE=<bundle> -DLATER_LIST=<later.txt> -DOUT=<dir> -P web_split.cmake
#
# Writes <dir>/first and <dir>/later (copies, refreshed only where a file
# changed, stale ones removed), <dir>/first.md5 and <dir>/later.md5 (each
# part's files and their checksums, rewritten only when they change, so the
# packages are remade only then) and <dir>/later_names.txt: the resource
# names of the later part ("Fonts/Lobster", "Audio/music/..."), one a line,
# which the game treats as on their way until the part arrives.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${LATER_LIST} patterns REGEX "^[^#]")
file(GLOB_RECURSE all RELATIVE ${BUNDLE} ${BUNDLE}/*)
set(later)
foreach(pattern IN LISTS patterns)
  string(STRIP "${pattern}" pattern)
  if(pattern STREQUAL "")
    continue()
  endif()
  file(GLOB matched RELATIVE ${BUNDLE} "${BUNDLE}/${pattern}")
  if(NOT matched)
    message(FATAL_ERROR "web/later.txt: \"${pattern}\" matches no file of ${BUNDLE}")
  endif()
  list(APPEND later ${matched})
endforeach()
list(REMOVE_DUPLICATES later)

function(sync part files)
  set(wanted)
  set(sums "")
  foreach(f IN LISTS files)
    get_filename_component(dir ${f} DIRECTORY)
    file(MAKE_DIRECTORY ${OUT}/${part}/${dir})
    file(COPY_FILE ${BUNDLE}/${f} ${OUT}/${part}/${f} ONLY_IF_DIFFERENT)
    file(MD5 ${BUNDLE}/${f} sum)
    string(APPEND sums "${sum} ${f}\n")
    list(APPEND wanted ${f})
  endforeach()
  file(WRITE ${OUT}/${part}.md5.new "${sums}")
  file(COPY_FILE ${OUT}/${part}.md5.new ${OUT}/${part}.md5 ONLY_IF_DIFFERENT)
  file(REMOVE ${OUT}/${part}.md5.new)
  file(MAKE_DIRECTORY ${OUT}/${part})
  file(GLOB_RECURSE present RELATIVE ${OUT}/${part} ${OUT}/${part}/*)
  foreach(f IN LISTS present)
    if(NOT f IN_LIST wanted)
      file(REMOVE ${OUT}/${part}/${f})
    endif()
  endforeach()
endfunction()

set(first ${all})
list(REMOVE_ITEM first ${later})
sync(first "${first}")
sync(later "${later}")

# Resource names: the path without its extension, once each.
set(names)
foreach(f IN LISTS later)
  string(REGEX REPLACE "\\.[^./]*$" "" name "${f}")
  list(APPEND names ${name})
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(JOIN names "\n" text)
file(WRITE ${OUT}/later_names.new "${text}\n")
file(COPY_FILE ${OUT}/later_names.new ${OUT}/later_names.txt ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/later_names.new)
