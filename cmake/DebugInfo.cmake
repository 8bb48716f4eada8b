# Debug information is written compressed: a sanitizer tree holds some twenty test programs and
# the objects they are linked from, and uncompressed they take several gigabytes of disk.
# gdb, addr2line and the sanitizers' symbolizer all read compressed sections.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
if(NOT ANDROID)
  check_cxx_compiler_flag(-gz PAVOLUNE_COMPILES_GZ)
  check_linker_flag(CXX -gz PAVOLUNE_LINKS_GZ)
  if(PAVOLUNE_COMPILES_GZ AND PAVOLUNE_LINKS_GZ)
    add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
    add_link_options($<$<CONFIG:Debug,RelWithDebInfo>:-gz>)
  endif()
endif()
