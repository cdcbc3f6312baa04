# Files installed compressed, as man reads them and Debian ships them: gzip -9n,
# the best compression and no name or time in the header, so the same input
# always gives the same bytes.
find_program(GZIP_PROGRAM gzip)
if(NOT GZIP_PROGRAM)
  message(FATAL_ERROR "gzip is needed to compress the man pages and the changelog")
endif()

# Adds a build rule that compresses SOURCE (in the source folder) to
# OUTPUT.gz (in the build folder), and appends OUTPUT.gz to LIST.
function(stepper_gzip source output list)
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${output}
    COMMAND ${GZIP_PROGRAM} -9nf ${output}
    DEPENDS ${source}
    VERBATIM)
  set(${list} ${${list}} ${output}.gz PARENT_SCOPE)
endfunction()
