# Runs the Java host with a fresh data folder.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(env "")
if(PRELOAD)
  # The JVM handles SIGSEGV itself and keeps memory until exit.
  set(env ${CMAKE_COMMAND} -E env LD_PRELOAD=${PRELOAD}
    "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()
execute_process(
  COMMAND ${env} ${JAVA} -Djava.library.path=${LIBDIR} -cp ${CLASSES} JavaHostTest ${ASSETS} ${DATA}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Java host failed (${result})")
endif()
