#pragma once
// The texts of Phase 1's sign in the game's eleven languages.

namespace phase1 {

// By language index; any value outside 0..10 means English.
const char* firstMessage(int languageId);
const char* secondMessage(int languageId);

}  // namespace phase1
