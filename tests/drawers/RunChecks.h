#pragma once
// Shared checks of one recorded figure: the calls every drawer makes in the same shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace/Trace.h"

namespace gridwell::test {

using trace::HostCall;
using Figure = trace::Run;

inline std::string Narrow(const std::wstring& w) { return std::string(w.begin(), w.end()); }

inline Figure Trace(const char* algorithm, CellPoint first, CellPoint second,
                 COLORREF colour = kDefaultDrawerColour) {
    return trace::RunFigure({algorithm, first, second, colour});
}

// The cells one step plotted, as "(x,y)" joined by spaces, off-board ones included.
inline std::string PlottedCells(const std::vector<HostCall>& calls) {
    std::string out;
    for (const HostCall& c : calls)
        if (c.kind == HostCall::PlotCell)
            out += (out.empty() ? "(" : " (") + std::to_string(c.x) + "," +
                   std::to_string(c.y) + ")";
    return out;
}

// Checks the order every drawer keeps: Initialize makes three calls and plots nothing;
// each step plots, explains once, appends one line; the last one also says
// "Finished\r\n" and returns false; afterwards nothing happens.
inline void ExpectProtocol(const Figure& run, const wchar_t* initMessage) {
    ASSERT_FALSE(run.capped);
    ASSERT_EQ(run.init.calls.size(), 3u);
    EXPECT_TRUE(run.init.result);
    EXPECT_EQ(run.init.calls[0].kind, HostCall::ResetParameters);
    EXPECT_EQ(run.init.calls[1].kind, HostCall::SetStatusText);
    EXPECT_EQ(run.init.calls[1].text, initMessage);
    EXPECT_EQ(run.init.calls[2].kind, HostCall::AddParameter);
    EXPECT_EQ(run.init.calls[2].text.rfind(L"[Init]:", 0), 0u);
    ASSERT_FALSE(run.steps.empty());
    for (size_t i = 0; i < run.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        const auto& calls = run.steps[i].calls;
        const bool last = i + 1 == run.steps.size();
        EXPECT_EQ(run.steps[i].result, !last);
        size_t k = 0;
        while (k < calls.size() && calls[k].kind == HostCall::PlotCell) ++k;
        EXPECT_GT(k, 0u) << "a step lights its cells first";
        ASSERT_EQ(calls.size(), k + (last ? 3 : 2));
        EXPECT_EQ(calls[k].kind, HostCall::SetStatusText);
        EXPECT_EQ(calls[k + 1].kind, HostCall::AddParameter);
        if (last) {
            EXPECT_EQ(calls[k + 2].kind, HostCall::SetStatusText);
            EXPECT_EQ(calls[k + 2].text, L"Finished\r\n");
        }
    }
    EXPECT_FALSE(run.after.result);
    EXPECT_TRUE(run.after.calls.empty());
}

inline std::wstring StepText(const Figure& run, size_t step, HostCall::Kind kind) {
    for (const HostCall& c : run.steps.at(step).calls)
        if (c.kind == kind) return c.text;
    return L"<none>";
}
inline std::string Explanation(const Figure& run, size_t step) {
    return Narrow(StepText(run, step, HostCall::SetStatusText));
}
inline std::string ParameterLine(const Figure& run, size_t step) {
    return Narrow(StepText(run, step, HostCall::AddParameter));
}
inline std::string InitLine(const Figure& run) { return Narrow(run.init.calls.at(2).text); }

}  // namespace gridwell::test
