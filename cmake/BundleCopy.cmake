# brimblow_bundle_copy(<src_dir> <bundle_subdir> <glob>): copies every file of
# <src_dir> matching <glob> into ${BRIMBLOW_BUNDLE_DIR}/<bundle_subdir>, one
# build rule per file, so an unchanged file is never copied again. A file added
# to the folder is picked up at the next build (CONFIGURE_DEPENDS).
include_guard(GLOBAL)

function(brimblow_bundle_copy src_dir bundle_subdir glob)
  file(GLOB files CONFIGURE_DEPENDS ${src_dir}/${glob})
  set(outputs)
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    set(out ${BRIMBLOW_BUNDLE_DIR}/${bundle_subdir}/${name})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${BRIMBLOW_BUNDLE_DIR}/${bundle_subdir}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${out}
      DEPENDS ${file}
      COMMENT "Bundle: ${bundle_subdir}/${name}"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  file(RELATIVE_PATH id ${PROJECT_SOURCE_DIR} ${src_dir})
  string(MAKE_C_IDENTIFIER "bundle_copy_${id}_${bundle_subdir}" target)
  add_custom_target(${target} DEPENDS ${outputs})
  add_dependencies(bundle ${target})
endfunction()

# brimblow_copy_folder(<folder under assets/> <bundle_subdir> [glob ...]): the same
# for a folder of assets/, with *.json when no glob is given.
function(brimblow_copy_folder src_sub bundle_subdir)
  set(globs ${ARGN})
  if(NOT globs)
    set(globs "*.json")
  endif()
  foreach(glob ${globs})
    brimblow_bundle_copy(${PROJECT_SOURCE_DIR}/assets/${src_sub} ${bundle_subdir} "${glob}")
  endforeach()
endfunction()
