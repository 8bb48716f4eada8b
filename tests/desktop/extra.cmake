# The windowed runner on a virtual X display: a synthetic click and the Escape key must reach the
# demo scene as a touch at the right point and as the Back key.
add_test(NAME desktop_window_input
  COMMAND xvfb-run -a -s "-screen 0 1024x1024x24" bash ${CMAKE_CURRENT_LIST_DIR}/window_input.sh
          $<TARGET_FILE:pavolune>)
# The X, D-Bus and GL driver libraries of a virtual display keep allocations until exit (and
# unload modules that cannot be symbolised), so this test checks no leaks; the headless tests of
# the same code paths do.
set_tests_properties(desktop_window_input PROPERTIES LABELS "desktop" TIMEOUT 600
  ENVIRONMENT "PAVOLUNE_ASSETS=${PAVOLUNE_ASSETS_DIR};SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=0")
