# Settings of the web build (Emscripten). The asset tools are host programs,
# so the bundle comes from a native build (BRIMBLOW_BUNDLE_DIR points at it).
#
# The header-only libraries live in the host's /usr/include. The compiler must
# not see the whole of that folder (its C library headers are the host's), so
# a folder of links to just those libraries stands in for it.
include_guard(GLOBAL)

set(BRIMBLOW_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${BRIMBLOW_WEB_INCLUDE})
foreach(dir nlohmann rapidxml stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${BRIMBLOW_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()

# The targets the native build gets from find_package and pkg-config.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${BRIMBLOW_WEB_INCLUDE})
add_library(PkgConfig::STB INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${BRIMBLOW_WEB_INCLUDE})

if(NOT EXISTS ${BRIMBLOW_BUNDLE_DIR}/Atlas)
  message(FATAL_ERROR "No bundle at ${BRIMBLOW_BUNDLE_DIR}: build the native release first "
                      "(scripts/web does both)")
endif()
# Nothing to bake here; the game's target still names it.
add_custom_target(bundle)

# The page test (src/app/web.cmake) runs under CTest in this build folder.
enable_testing()

# The third-party headers silence GCC warnings that clang does not know.
add_compile_options(-Wno-unknown-warning-option)
