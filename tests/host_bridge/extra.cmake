# The host bridge through a real JVM: the Java test host loads a small JNI library that makes
# host calls through the engine's bridge; both sides check what arrived.
if(JNI_FOUND)
  find_package(Java COMPONENTS Development Runtime)
endif()
if(JNI_FOUND AND Java_JAVAC_EXECUTABLE AND Java_JAVA_EXECUTABLE)
  set(_hb_dir ${CMAKE_CURRENT_LIST_DIR})
  set(_hb_classes ${CMAKE_CURRENT_BINARY_DIR}/host_bridge_classes)
  add_custom_command(OUTPUT ${_hb_classes}/testhost/Host.class
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_hb_classes}
    COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -d ${_hb_classes} ${_hb_dir}/Host.java
    DEPENDS ${_hb_dir}/Host.java
    COMMENT "Compiling the Java test host")
  add_custom_target(host_bridge_java ALL DEPENDS ${_hb_classes}/testhost/Host.class)

  add_library(host_bridge_native SHARED ${_hb_dir}/host_bridge_native.cc)
  pavolune_warnings(host_bridge_native)
  target_link_libraries(host_bridge_native PRIVATE pavolune_engine)
  add_dependencies(host_bridge_native host_bridge_java)

  # A sanitized library inside the (unsanitized) java program needs the runtime loaded first;
  # the JVM handles SIGSEGV itself and its own allocations are not ours to check for leaks.
  set(_hb_env "")
  if(PAVOLUNE_SANITIZE MATCHES "address")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE _hb_asan OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(_hb_preload ${_hb_asan})
    if(PAVOLUNE_SANITIZE MATCHES "undefined")
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
        OUTPUT_VARIABLE _hb_ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
      set(_hb_preload "${_hb_preload}:${_hb_ubsan}")
    endif()
    list(APPEND _hb_env "LD_PRELOAD=${_hb_preload}"
      "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1:use_sigaltstack=0")
  endif()
  add_test(NAME host_bridge.jvm
    COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -cp ${_hb_classes} testhost.Host $<TARGET_FILE:host_bridge_native>)
  set_tests_properties(host_bridge.jvm PROPERTIES LABELS host_bridge TIMEOUT 300
    PASS_REGULAR_EXPRESSION "host bridge: all calls arrived" FAIL_REGULAR_EXPRESSION "FAILED|ERROR: AddressSanitizer|runtime error"
    ENVIRONMENT "${_hb_env}")
endif()
