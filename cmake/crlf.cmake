# Text for Windows, with CRLF line ends as its editors expect them.
#
# Run as a script, copies IN to OUT with CRLF line ends:
#   cmake -DIN=<file> -DOUT=<file> -P crlf.cmake
# Included, defines stepper_crlf(SOURCE OUTPUT LIST): a build rule that makes
# OUTPUT (in the build folder) from SOURCE (in the source folder), and OUTPUT
# appended to LIST.
if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${IN}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${OUT}" "${text}")
  return()
endif()

set(STEPPER_CRLF_SCRIPT ${CMAKE_CURRENT_LIST_FILE})
function(stepper_crlf source output list)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/${source} -DOUT=${output}
            -P ${STEPPER_CRLF_SCRIPT}
    DEPENDS ${source} ${STEPPER_CRLF_SCRIPT}
    VERBATIM)
  set(${list} ${${list}} ${output} PARENT_SCOPE)
endfunction()
