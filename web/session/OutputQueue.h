#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "web/session/Vocabulary.h"

namespace gridwell::web {

// The queue of operations the page plays after each input (see Vocabulary.h): a run of
// 32-bit words.
class OutputQueue {
public:
    void Clear() { words.clear(); }
    const std::vector<std::uint32_t>& Words() const { return words; }

    void Begin(Op op) { words.push_back(static_cast<std::uint32_t>(op)); }
    void Code(SceneCode code) { words.push_back(static_cast<std::uint32_t>(code)); }
    void Word(std::uint32_t value) { words.push_back(value); }
    void Int(int value) { words.push_back(static_cast<std::uint32_t>(value)); }
    void Text(std::string_view utf8);
    void Text(const std::wstring& text) { Text(ToUtf8(text)); }

    // wchar_t holds UTF-32 on most systems and UTF-16 on Windows; both are read here.
    static std::string ToUtf8(const std::wstring& text);

private:
    std::vector<std::uint32_t> words;
};

}  // namespace gridwell::web
