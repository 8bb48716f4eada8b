/*
 * Cuts a font down to a character set by writing the code points to a temporary file, running
 * hb-subset on it and reading the result back.
 */
#include "fonts/FontSubset.h"

#include "Cache.h"
#include "Context.h"

#include <cstdio>
#include <mutex>

namespace assetgen {

std::string subsetFont(Context& ctx, const std::string& fontPath, const std::set<char32_t>& characters) {
    TempDir tmp(ctx.makeTempDir());
    std::string list;
    for (char32_t c : characters) {
        char hex[16];
        // One bare hex number per line: U+00E9 becomes "E9".
        std::snprintf(hex, sizeof hex, "%X\n", unsigned(c));
        list += hex;
    }
    writeFileAtomic(tmp.file("unicodes.txt"), list);
    ctx.run({"hb-subset", "--font-file=" + fontPath, "--face-index=0", "--unicodes-file=" + tmp.file("unicodes.txt"),
             "--layout-features=*", "--output-file=" + tmp.file("subset")});
    return readFile(tmp.file("subset"));
}

std::string subsetToolStamp(Context& ctx) {
    static std::once_flag once;
    static std::string stamp;
    // The tool is asked once per process; later calls reuse the answer.
    std::call_once(once, [&] { stamp = ctx.run({"hb-subset", "--version"}); });
    return stamp;
}

}  // namespace assetgen
