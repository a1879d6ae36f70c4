#include "web/session/Embedding.h"

#include "trace/BoardSvg.h"

namespace gridwell::web {
namespace {

constexpr const char* kProgram = "Gridwell";
// Room for the board and, under it, the step controls and three lines of explanation.
constexpr const char* kFrameSize = "width=\"400\" height=\"400\"";

}  // namespace

std::string EmbeddedTitle(const std::string& figureName) {
    return figureName.empty() ? kProgram : figureName + " - " + kProgram;
}

std::string FrameSnippet(std::string_view page, std::string_view title) {
    return "<iframe src=\"" + trace::MarkupEscaped(page) + "\" title=\"" +
           trace::MarkupEscaped(title) + "\" " + kFrameSize + "></iframe>";
}

}  // namespace gridwell::web
