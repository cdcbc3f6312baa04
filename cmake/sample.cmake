# The sample puzzle, data4_6.txt, installed as the repository holds it (5
# solutions, 383 steps). The README's recipes work in a folder of the user's
# own; should the file here have been written over all the same, installing
# (and so packaging) stops rather than ship another puzzle as the sample.
# A change to the sample itself comes with its new SHA-256 here.
set(STEPPER_SAMPLE_SHA256 5e25bc2df2f8a9c891f8490e466895047603e927e2462856dd5e1f81da9fd46b)

function(stepper_install_sample destination)
  set(sample ${PROJECT_SOURCE_DIR}/data4_6.txt)
  install(CODE "
    file(SHA256 \"${sample}\" found)
    if(NOT found STREQUAL \"${STEPPER_SAMPLE_SHA256}\")
      message(FATAL_ERROR \"${sample} is no longer the sample puzzle the repository holds; \"
        \"restore it (git checkout -- data4_6.txt) and install again\")
    endif()")
  install(FILES ${sample} DESTINATION ${destination})
endfunction()
