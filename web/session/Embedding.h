#pragma once
#include <string>
#include <string_view>

namespace gridwell::web {

// The page in another page's frame: what it is called there, and the markup a course page
// frames it with.

// The document's title of an embedded page: the figure's name and the program's,
// "Line:DDA from (2,3) to (9,6) - Gridwell", or "Gridwell" for a board without a figure.
std::string EmbeddedTitle(const std::string& figureName);

// An <iframe> of 400 x 400 pixels showing `page` (an absolute address with its fragment)
// under `title`, the values escaped for an HTML attribute.
std::string FrameSnippet(std::string_view page, std::string_view title);

}  // namespace gridwell::web
