// Texts reach the page as UTF-8 in whole words, whatever the width of wchar_t.
#include <gtest/gtest.h>

#include "tests/web/PageModel.h"
#include "web/session/OutputQueue.h"

namespace gridwell::web {
namespace {

TEST(OutputQueue, WritesTextsAsTheirUtf8LengthAndBytesPaddedToWords) {
    OutputQueue queue;
    queue.Text(std::wstring(L"Ready.\n"));
    EXPECT_EQ(queue.Words(), (std::vector<std::uint32_t>{7, 0x64616552, 0x000A2E79}));
    queue.Clear();
    queue.Text(std::wstring(L"abcd"));
    EXPECT_EQ(queue.Words(), (std::vector<std::uint32_t>{4, 0x64636261}));
}

TEST(OutputQueue, EncodesEveryCharacterAsUtf8) {
    EXPECT_EQ(OutputQueue::ToUtf8(L"\x00B0"), "\xC2\xB0");  // the degree sign
    EXPECT_EQ(OutputQueue::ToUtf8(L"\x20AC"), "\xE2\x82\xAC");
    const std::wstring clef = sizeof(wchar_t) == 2 ? std::wstring{wchar_t(0xD834), wchar_t(0xDD1E)}
                                                   : std::wstring{wchar_t(0x1D11E)};
    EXPECT_EQ(OutputQueue::ToUtf8(clef), "\xF0\x9D\x84\x9E");
    // A surrogate on its own is no character.
    EXPECT_EQ(OutputQueue::ToUtf8(std::wstring{wchar_t(0xD800)}), "\xEF\xBF\xBD");
}

TEST(OutputQueue, ReadsBackAsThePageReadsIt) {
    OutputQueue queue;
    queue.Begin(Op::Status);
    queue.Text(std::wstring(L" DDA Initialized.\r\n"));
    queue.Begin(Op::Coordinates);
    queue.Text(std::string_view(""));
    test::PageModel page;
    page.Play(queue);
    EXPECT_EQ(page.status, " DDA Initialized.\r\n");
    EXPECT_EQ(page.coordinates, "");
}

}  // namespace
}  // namespace gridwell::web
