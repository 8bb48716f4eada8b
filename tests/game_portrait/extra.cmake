# The story's end is also played by a script through the pavolune program itself.
add_dependencies(test_game_portrait pavolune)
target_compile_definitions(test_game_portrait PRIVATE PAVOLUNE_EXE="$<TARGET_FILE:pavolune>"
  PORTRAIT_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts")
