# The browser's brimblow, in build/web/src/app:
#   brimblow.html, .js, .wasm   the page and the engine
#   brimblow.data + brimblow-data.js   the first download: what the first menu
#       and a Day-theme match need, with the bundle's scene and layout; loaded
#       into the file system before main runs
#   brimblow-more.data + brimblow-more.js   the rest of the bundle
#       (web/later.txt), fetched once the first menu is up
#   crypto-des.js   crypto-js's DES modules, for the save file's cipher
#   brimblow.webmanifest, icon-*.png   the installable app's manifest and
#       icons (baked by the native build beside its bundle, in web_icons/)
#   sw.js   the service worker that keeps this build's files for offline play
# and a brotli and a gzip copy of each, which the page's server sends in its
# place as a web host would.
set(web_dir ${PROJECT_SOURCE_DIR}/web)
set(crypto_dir ${web_dir}/node_modules/crypto-js)
if(NOT EXISTS ${crypto_dir}/tripledes.js)
  message(FATAL_ERROR "crypto-js is missing: run `npm ci` in web/ (scripts/web does)")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(BRIMBLOW_NODE node REQUIRED)
set(file_packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
set(out ${CMAKE_CURRENT_BINARY_DIR})
set(parts ${CMAKE_BINARY_DIR}/bundle_parts)

add_executable(brimblow web_main.cpp)
brimblow_target(brimblow)
set_target_properties(brimblow PROPERTIES SUFFIX ".html")
target_link_libraries(brimblow PRIVATE brimblow_game brimblow_web)
target_link_options(brimblow PRIVATE
  --shell-file ${web_dir}/index.html
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0)
set_property(TARGET brimblow APPEND PROPERTY LINK_DEPENDS ${web_dir}/index.html)

# The bundle's two parts: copied apart at every build (cheap), packaged and
# compressed only when a part's files changed.
add_custom_target(web_bundle_split
  COMMAND ${CMAKE_COMMAND} -DBUNDLE=${BRIMBLOW_BUNDLE_DIR} -DLATER_LIST=${web_dir}/later.txt
          -DOUT=${parts} -P ${CMAKE_CURRENT_SOURCE_DIR}/web_split.cmake
  BYPRODUCTS ${parts}/first.md5 ${parts}/later.md5 ${parts}/later_names.txt
  VERBATIM)
add_custom_command(OUTPUT ${out}/brimblow.data ${out}/brimblow-data.js
  COMMAND ${Python3_EXECUTABLE} ${file_packager} brimblow.data --no-node
          --preload ${parts}/first@/bundle ${parts}/later_names.txt@/bundle-later.txt
          --js-output=brimblow-data.js
  COMMAND ${BRIMBLOW_NODE} ${web_dir}/compress.mjs brimblow.data brimblow-data.js
  DEPENDS ${parts}/first.md5 ${parts}/later_names.txt ${web_dir}/compress.mjs
  WORKING_DIRECTORY ${out}
  COMMENT "The browser's first download"
  VERBATIM)
add_custom_command(OUTPUT ${out}/brimblow-more.data ${out}/brimblow-more.js
  COMMAND ${Python3_EXECUTABLE} ${file_packager} brimblow-more.data --no-node
          --preload ${parts}/later@/bundle --js-output=brimblow-more.js
  COMMAND ${BRIMBLOW_NODE} ${web_dir}/compress.mjs brimblow-more.data brimblow-more.js
  DEPENDS ${parts}/later.md5 ${web_dir}/compress.mjs
  WORKING_DIRECTORY ${out}
  COMMENT "The browser's second download"
  VERBATIM)
# The save file's DES-CBC: crypto-js's core, Base64, the key derivation its
# cipher core needs, the cipher core (CBC, PKCS#7) and DES, in that order.
set(crypto_modules core enc-base64 md5 sha1 hmac evpkdf cipher-core tripledes pad-nopadding)
list(TRANSFORM crypto_modules PREPEND ${crypto_dir}/)
list(TRANSFORM crypto_modules APPEND .js)
add_custom_command(OUTPUT ${out}/crypto-des.js
  COMMAND ${CMAKE_COMMAND} -DOUT=${out}/crypto-des.js "-DFILES=${crypto_modules}"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web_concat.cmake
  COMMAND ${BRIMBLOW_NODE} ${web_dir}/compress.mjs crypto-des.js
  DEPENDS ${crypto_modules} ${web_dir}/compress.mjs
  WORKING_DIRECTORY ${out}
  VERBATIM)
set(icons icon-48.png icon-192.png icon-512.png icon-maskable-512.png)
set(icon_dir ${BRIMBLOW_BUNDLE_DIR}/../web_icons)
foreach(icon IN LISTS icons)
  if(NOT EXISTS ${icon_dir}/${icon})
    message(FATAL_ERROR "No ${icon_dir}/${icon}: build the native release's bundle first")
  endif()
endforeach()
list(TRANSFORM icons PREPEND ${icon_dir}/ OUTPUT_VARIABLE icon_files)
# The page's own loading screen shows the studio's logo until the game's is drawn.
set(studio_logo ${PROJECT_SOURCE_DIR}/assets/art/Logos/Studio.svg)
add_custom_command(OUTPUT ${out}/brimblow.webmanifest ${out}/loading.svg
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon_files} ${out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${studio_logo} ${out}/loading.svg
  COMMAND ${BRIMBLOW_NODE} ${web_dir}/compress.mjs loading.svg
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_dir}/brimblow.webmanifest ${out}
  COMMAND ${BRIMBLOW_NODE} ${web_dir}/compress.mjs brimblow.webmanifest
  DEPENDS ${icon_files} ${web_dir}/brimblow.webmanifest ${studio_logo}
  WORKING_DIRECTORY ${out}
  VERBATIM)
add_custom_target(web_page_files ALL
  DEPENDS ${out}/brimblow.data ${out}/brimblow-more.data ${out}/crypto-des.js
          ${out}/brimblow.webmanifest)
add_dependencies(web_page_files web_bundle_split)
add_dependencies(brimblow web_page_files)
# The engine's files, compressed after every link.
add_custom_command(TARGET brimblow POST_BUILD
  COMMAND ${BRIMBLOW_NODE} ${web_dir}/compress.mjs brimblow.html brimblow.js brimblow.wasm
  WORKING_DIRECTORY ${out}
  VERBATIM)
# The service worker of this build's files, checked at every build (it is
# rewritten only when a file changed).
set(page_files brimblow.html brimblow.js brimblow.wasm brimblow-data.js brimblow.data
    brimblow-more.js brimblow-more.data crypto-des.js brimblow.webmanifest loading.svg ${icons})
add_custom_target(web_worker ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${out} -DIN=${web_dir}/sw.js.in "-DFILES=${page_files}"
          -P ${CMAKE_CURRENT_SOURCE_DIR}/web_worker.cmake
  BYPRODUCTS ${out}/sw.js
  VERBATIM)
add_dependencies(web_worker brimblow web_page_files)

# The page in headless Chromium: the main menu is drawn, Classic starts a
# match, quitting leaves the enciphered save in the browser's store. Run by
# `ctest --preset web` (scripts/test does, after the other tests). About four
# minutes on a busy machine; the limit leaves room for a slower one.
add_test(NAME web_page COMMAND ${BRIMBLOW_NODE} --test ${web_dir}/test/page.test.mjs)
set_tests_properties(web_page PROPERTIES LABELS web TIMEOUT 480 ENVIRONMENT
  "BRIMBLOW_WEB_DIR=${CMAKE_CURRENT_BINARY_DIR};BRIMBLOW_WEB_SHOT=${CMAKE_BINARY_DIR}/main_menu.png;BRIMBLOW_WEB_WAITING_SHOT=${CMAKE_BINARY_DIR}/theme_waiting.png;BRIMBLOW_WEB_ARRIVED_SHOT=${CMAKE_BINARY_DIR}/theme_arrived.png;BRIMBLOW_SAVE_KEY_PREFIX=${BRIMBLOW_SAVE_KEY_PREFIX};BRIMBLOW_STORE_URLS=${BRIMBLOW_GOOGLE_PLAY_URL} ${BRIMBLOW_APP_STORE_URL}")
