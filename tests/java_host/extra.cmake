# The Java host on the desktop JVM: compiles the host's own game driver and natives classes, the
# desktop implementations of the engine's host classes and the test's stand-ins for the
# activities, and runs them against libpavolune (the JNI library).
find_package(Java COMPONENTS Development Runtime QUIET)
if(TARGET pavolune_jni AND Java_JAVAC_EXECUTABLE AND Java_JAVA_EXECUTABLE)
  set(_jh_dir ${CMAKE_CURRENT_LIST_DIR})
  set(_jh_host ${CMAKE_SOURCE_DIR}/android/app/src/main/java/com/zelvaro/pavolune)
  set(_jh_desktop ${CMAKE_SOURCE_DIR}/android/desktop/java/org/pavolune/engine)
  set(_jh_out ${CMAKE_BINARY_DIR}/java_host/classes)
  set(_jh_sources
    ${_jh_host}/PavoluneNative.java
    ${_jh_host}/PavoluneBridge.java
    ${_jh_host}/PavoluneGame.java
    ${_jh_desktop}/PavoluneAssets.java
    ${_jh_desktop}/PavoluneAudio.java
    ${_jh_dir}/java/com/zelvaro/pavolune/pavolune.java
    ${_jh_dir}/java/com/zelvaro/pavolune/HostRecorder.java
    ${_jh_dir}/java/org/pavolune/engine/PavoluneActivity.java
    ${_jh_dir}/java/JavaHostTest.java)
  add_custom_command(
    OUTPUT ${_jh_out}/JavaHostTest.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_jh_out}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -d ${_jh_out} ${_jh_sources}
    DEPENDS ${_jh_sources}
    COMMENT "Compiling the Java host")
  add_custom_target(java_host ALL DEPENDS ${_jh_out}/JavaHostTest.class pavolune_jni)
  # A sanitized library needs its runtime loaded first; the JVM's own signal handling stays.
  set(_jh_preload "")
  if(PAVOLUNE_SANITIZE MATCHES "address")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE _jh_preload OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  add_test(NAME java_host
    COMMAND ${CMAKE_COMMAND} -DPRELOAD=${_jh_preload}
      -DJAVA=${Java_JAVA_EXECUTABLE} -DCLASSES=${_jh_out} -DLIBDIR=$<TARGET_FILE_DIR:pavolune_jni>
      -DASSETS=${PAVOLUNE_ASSETS_DIR} -DWORK=${CMAKE_BINARY_DIR}/java_host
      -P ${_jh_dir}/run.cmake)
  set_tests_properties(java_host PROPERTIES LABELS "java_host" TIMEOUT 300)
endif()
