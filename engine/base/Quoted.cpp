#include "engine/base/Quoted.h"

namespace engine {

std::string quoteWord(std::string_view word) {
    size_t keep = word.size();
    if (keep > kMaxQuotedBytes) {
        // Back off continuation bytes so that a UTF-8 character is never cut in two.
        keep = kMaxQuotedBytes;
        while (keep > 0 && (static_cast<unsigned char>(word[keep]) & 0xC0) == 0x80) --keep;
    }
    std::string out;
    out.reserve(keep + 5);
    out.push_back('\'');
    out.append(word.data(), keep);
    if (keep < word.size()) out.append("...");
    out.push_back('\'');
    return out;
}

}  // namespace engine
