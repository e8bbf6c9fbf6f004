/*
 * Decodes UTF-8 strictly in one pass, replacing what it can't accept and carrying on at the next
 * byte.
 */
#include "client/render/Utf8.h"

namespace client::render {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // Continuation bytes promised by the lead byte; 0 marks a stray continuation or invalid
        // lead.
        std::size_t extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
        bool ok = extra > 0 && i + extra < n;
        // Keeps the lead's payload bits: E2 82 AC starts with 2, then gives 0x82 and 0x20AC.
        char32_t cp = b & (0x3F >> extra);
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are as broken as bad bytes.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            // Skips one byte only, so a valid character after a truncated sequence survives.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace client::render
