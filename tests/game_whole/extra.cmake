# The whole story is played by a script through the pavolune program itself.
add_dependencies(test_game_whole pavolune)
target_compile_definitions(test_game_whole PRIVATE PAVOLUNE_EXE="$<TARGET_FILE:pavolune>"
  STORY_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts")
