#include "web/session/Embedding.h"

namespace gridwell::web {
namespace {

constexpr const char* kProgram = "Gridwell";
// Room for the board and, under it, the step controls and three lines of explanation.
constexpr const char* kFrameSize = "width=\"400\" height=\"400\"";

std::string AttributeValue(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

std::string EmbeddedTitle(const std::string& figureName) {
    return figureName.empty() ? kProgram : figureName + " - " + kProgram;
}

std::string FrameSnippet(std::string_view page, std::string_view title) {
    return "<iframe src=\"" + AttributeValue(page) + "\" title=\"" + AttributeValue(title) +
           "\" " + kFrameSize + "></iframe>";
}

}  // namespace gridwell::web
