/*
 * Builds the variable-length part of the page's operations: text as UTF-8, packed into 32-bit
 * words. ToUtf8 decodes wide characters to code points and AppendUtf8 encodes each one; Text
 * writes the byte count and then the bytes into the same word list that takes the operation's code
 * and numbers.
 */
#include "web/session/OutputQueue.h"

namespace gridwell::web {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    // A surrogate on its own or a value past 0x10FFFF has no UTF-8 form; the replacement keeps the
    // output well formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | c >> 6));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | c >> 12));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | c >> 18));
        out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

std::string OutputQueue::ToUtf8(const std::wstring& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            c &= 0xFFFF;
            // A high surrogate followed by a low one is one character.
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
                const char32_t low = static_cast<char32_t>(text[i + 1]) & 0xFFFF;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // 0xD83D, 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra ++i skips
                    // the low half, which would otherwise come out as a replacement character.
                    c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

void OutputQueue::Text(std::string_view utf8) {
    words.push_back(static_cast<std::uint32_t>(utf8.size()));
    for (std::size_t i = 0; i < utf8.size(); i += 4) {
        std::uint32_t word = 0;
        // The first byte goes lowest: "Hello" becomes 5, 0x6C6C6548, 0x0000006F. An empty text is
        // the single word 0.
        for (std::size_t k = 0; k < 4 && i + k < utf8.size(); ++k)
            word |= static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[i + k])) << (8 * k);
        words.push_back(word);
    }
}

}  // namespace gridwell::web
