# The pavolune program plays the shell by itself: a headless script from the splash through the
# start screen to the language picker, checked on its trace and its screenshots.
if(TARGET pavolune)
  add_test(NAME game_shell_tour
    COMMAND ${CMAKE_COMMAND} -DPAVOLUNE=$<TARGET_FILE:pavolune>
      -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/shell_tour.script
      -DASSETS=${PAVOLUNE_ASSETS_DIR} -DOUT=${CMAKE_BINARY_DIR}/game_shell_tour
      -P ${CMAKE_CURRENT_LIST_DIR}/tour.cmake)
  set_tests_properties(game_shell_tour PROPERTIES LABELS "game_shell" TIMEOUT 300)
endif()
