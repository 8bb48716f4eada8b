# Phases 4 and 5 are also played by a script through the pavolune program itself.
add_dependencies(test_game_phase45 pavolune)
target_compile_definitions(test_game_phase45 PRIVATE PAVOLUNE_EXE="$<TARGET_FILE:pavolune>"
  PHASE45_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts")
