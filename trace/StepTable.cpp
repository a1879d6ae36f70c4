/*
 * Turns a recorded run into a table with one row for the initialisation and one for each step, as
 * CSV or Markdown. RowOf folds a group's host calls into the text of one row, StepRows adds the
 * why and error kept beside the steps, and the two writers differ only in how they escape and join
 * the fields.
 */
#include "trace/StepTable.h"

namespace gridwell::trace {
namespace {

// ASCII, with every CR LF written as LF.
std::string PlainText(const std::wstring& text) {
    std::string out = Narrow(text);
    // Erasing the CR leaves `at` on its LF, so the search goes on from there. A CR without an LF
    // stays.
    std::string::size_type at = 0;
    while ((at = out.find("\r\n", at)) != std::string::npos) out.erase(at, 1);
    return out;
}

std::string CsvField(const std::string& text) {
    // Only a field with a comma, a quote or a line break is quoted; quotes inside are doubled, so
    // a"b becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// A line break becomes <br>; |, < and > are escaped so that they show as themselves.
std::string MarkdownCell(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\r':
        // CR and LF each give a break. One CR LF would show as two, but PlainText has already made
        // it a single LF.
        case '\n': out += "<br>"; break;
        case '|': out += "\\|"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace

StepRow RowOf(int step, const CallGroup& group) {
    StepRow row;
    row.step = step;
    // A flag, not a test for an empty explanation, so that an empty first status text still counts
    // as the first.
    bool explained = false;
    for (const HostCall& call : group.calls) {
        switch (call.kind) {
        case HostCall::PlotCell:
            if (!row.cells.empty()) row.cells += ';';
            row.cells += std::to_string(call.x) + ' ' + std::to_string(call.y);
            break;
        case HostCall::SetStatusText:
            // The closing "Finished" of the last step comes after its explanation.
            if (!explained) row.explanation = PlainText(call.text);
            explained = true;
            break;
        case HostCall::AddParameter:
            if (!row.parameters.empty()) row.parameters += '\n';
            row.parameters += PlainText(call.text);
            break;
        // Lines already gathered stay: the row lists what was added, not what the program shows
        // afterwards.
        case HostCall::ResetParameters: break;
        }
    }
    return row;
}

std::vector<StepRow> StepRows(const Run& run) {
    std::vector<StepRow> rows{RowOf(0, run.init)};
    for (size_t i = 0; i < run.steps.size(); ++i) {
        rows.push_back(RowOf(static_cast<int>(i + 1), run.steps[i]));
        // whys and errors run parallel to steps, so index i belongs to row i + 1.
        rows.back().why = run.whys[i];
        rows.back().error = StepErrorText(run.request.algorithm, run.errors[i]);
    }
    return rows;
}

std::string ToCsv(const Run& run, bool why) {
    std::string out = why ? "step,cells,explanation,parameters,why,error\n"
                          : "step,cells,explanation,parameters\n";
    for (const StepRow& row : StepRows(run)) {
        out += std::to_string(row.step) + ',' + CsvField(row.cells) + ',' +
               CsvField(row.explanation) + ',' + CsvField(row.parameters);
        // The error needs no quoting: StepErrorText gives a number with three decimals or nothing.
        if (why) out += ',' + CsvField(row.why) + ',' + row.error;
        out += '\n';
    }
    return out;
}

std::string ToMarkdown(const Run& run, bool why) {
    std::string out = why ? "| step | cells | explanation | parameters | why | error |\n"
                            "|---|---|---|---|---|---|\n"
                          : "| step | cells | explanation | parameters |\n|---|---|---|---|\n";
    for (const StepRow& row : StepRows(run)) {
        out += "| " + std::to_string(row.step) + " | " + MarkdownCell(row.cells) + " | " +
               MarkdownCell(row.explanation) + " | " + MarkdownCell(row.parameters) + " |";
        if (why) out += " " + MarkdownCell(row.why) + " | " + row.error + " |";
        out += '\n';
    }
    return out;
}

}  // namespace gridwell::trace
