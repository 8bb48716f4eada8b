# Runs the Java host with a fresh data folder and a fresh folder for its sounds. The library's
# own assets folder points nowhere: every asset must come through the host.
set(data ${WORK}/data)
set(sounds ${WORK}/sounds)
file(REMOVE_RECURSE ${data} ${sounds})
file(MAKE_DIRECTORY ${data} ${sounds})
set(env ${CMAKE_COMMAND} -E env PAVOLUNE_ASSETS=${WORK}/no-assets-on-disk)
if(PRELOAD)
  # The JVM handles SIGSEGV itself and keeps memory until exit.
  list(APPEND env LD_PRELOAD=${PRELOAD} "ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1")
endif()
execute_process(
  COMMAND ${env} ${JAVA} -Xcheck:jni -Djava.library.path=${LIBDIR} -cp ${CLASSES} JavaHostTest ${ASSETS} ${data} ${sounds}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Java host failed (${result})")
endif()
