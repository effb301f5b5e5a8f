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
