# The C++ that only an Android build compiles, checked without an NDK: clang++ -fsyntax-only with
# __ANDROID__ and Android's jni.h, and the project configured as an Android build.
find_program(PAVOLUNE_CLANGXX clang++)
if(PAVOLUNE_CLANGXX)
  add_test(NAME android_sources
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/android/check-sources.sh ${CMAKE_BINARY_DIR}/android_sources)
  set_tests_properties(android_sources PROPERTIES LABELS android_sources TIMEOUT 300)
endif()
