#pragma once
#include <string>
#include <vector>

#include "trace/Trace.h"

namespace gridwell::trace {

// One row of a figure's step table: row 0 is the initialisation, row k the k-th step.
// Texts are narrowed to ASCII with each CR LF made a single LF.
struct StepRow {
    int step = 0;
    std::string cells;        // every cell plotted, in call order, as "x y" joined by ";"
    std::string explanation;  // the first status text the row set
    std::string parameters;   // the Parameters lines it added, one per line
    std::string why;          // a step's: what it did with its numbers
    std::string error;        // a step's: how far its cells lie from the ideal figure, "0.354"
};

// The row of one group of calls: the initialisation's (step 0) or a step's, without its why.
StepRow RowOf(int step, const CallGroup& group);
std::vector<StepRow> StepRows(const Run& run);

// RFC 4180 CSV with LF row ends: header step,cells,explanation,parameters, with `why` also
// why,error (both empty in row 0).
std::string ToCsv(const Run& run, bool why = false);
// A Markdown pipe table of the same rows, each line ended by LF.
std::string ToMarkdown(const Run& run, bool why = false);

}  // namespace gridwell::trace
