# The minigames are also played by scripts through the pavolune program itself.
add_dependencies(test_game_minigames pavolune)
target_compile_definitions(test_game_minigames PRIVATE PAVOLUNE_EXE="$<TARGET_FILE:pavolune>"
  MINIGAME_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts")
