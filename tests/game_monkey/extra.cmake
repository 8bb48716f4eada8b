# The monkey plays the pavolune program itself, from every scene it can start in.
add_dependencies(test_game_monkey pavolune)
target_compile_definitions(test_game_monkey PRIVATE PAVOLUNE_EXE="$<TARGET_FILE:pavolune>")
