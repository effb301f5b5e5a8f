# The browser's brimblow: brimblow.html (the page), .js, .wasm and .data (the
# bundle and the scene, preloaded into the file system before main runs).
set(web_dir ${PROJECT_SOURCE_DIR}/web)
set(crypto_js ${web_dir}/node_modules/crypto-js/crypto-js.js)
if(NOT EXISTS ${crypto_js})
  message(FATAL_ERROR "crypto-js is missing: run `npm ci` in web/ (scripts/web does)")
endif()

add_executable(brimblow web_main.cpp)
brimblow_target(brimblow)
set_target_properties(brimblow PROPERTIES SUFFIX ".html")
target_link_libraries(brimblow PRIVATE brimblow_game brimblow_web)
target_link_options(brimblow PRIVATE
  --shell-file ${web_dir}/index.html
  "SHELL:--preload-file ${BRIMBLOW_BUNDLE_DIR}@/bundle"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/scenes@/assets/scenes"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets/layout@/assets/layout"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0)
set_property(TARGET brimblow APPEND PROPERTY LINK_DEPENDS ${web_dir}/index.html)
add_dependencies(brimblow bundle)

# The page loads crypto-js beside the game for the save file's cipher.
add_custom_command(TARGET brimblow POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${crypto_js} $<TARGET_FILE_DIR:brimblow>/crypto-js.js
  VERBATIM)

# The page in headless Chromium: the main menu is drawn, Classic starts a
# match, quitting leaves the enciphered save in the browser's store. Run by `ctest --preset web` (scripts/test does, after the other tests).
find_program(BRIMBLOW_NODE node REQUIRED)
add_test(NAME web_page COMMAND ${BRIMBLOW_NODE} --test ${web_dir}/test/page.test.mjs)
set_tests_properties(web_page PROPERTIES LABELS web TIMEOUT 300 ENVIRONMENT
  "BRIMBLOW_WEB_DIR=${CMAKE_CURRENT_BINARY_DIR};BRIMBLOW_WEB_SHOT=${CMAKE_BINARY_DIR}/main_menu.png;BRIMBLOW_SAVE_KEY_PREFIX=${BRIMBLOW_SAVE_KEY_PREFIX};BRIMBLOW_STORE_URLS=${BRIMBLOW_GOOGLE_PLAY_URL} ${BRIMBLOW_APP_STORE_URL}")
