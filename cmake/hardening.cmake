# Hardening of the ELF builds, on by default so that what the tests run is
# what gets installed and packaged: position-independent executables, a stack
# protector, the C library's checked string and stdio functions (they need
# optimisation, so not in Debug builds), and relocations read-only from the
# start (relro with bind-now).
option(STEPPER_HARDENING "Build with hardening flags (not on Windows)" ON)
if(STEPPER_HARDENING AND NOT WIN32)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong "$<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
