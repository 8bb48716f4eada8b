# The phases are also played by scripts through the pavolune program itself.
add_dependencies(test_game_phases pavolune)
target_compile_definitions(test_game_phases PRIVATE PAVOLUNE_EXE="$<TARGET_FILE:pavolune>"
  PHASE_SCRIPTS="${CMAKE_CURRENT_LIST_DIR}/scripts" DEMO_SCRIPT="${PROJECT_SOURCE_DIR}/tools/demo.script")
