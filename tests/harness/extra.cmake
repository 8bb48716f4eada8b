# The player's tests also run the pavolune program itself.
add_dependencies(test_harness pavolune)
target_compile_definitions(test_harness PRIVATE PAVOLUNE_EXE="$<TARGET_FILE:pavolune>")
