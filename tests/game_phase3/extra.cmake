# The Phase 3 script that the play-through test runs chunk by chunk.
target_compile_definitions(test_game_phase3 PRIVATE PHASE3_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/scripts/phase3.script")
