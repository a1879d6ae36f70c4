#pragma once
#include <string>

#include "core/CellPoint.h"
#include "core/Colour.h"
#include "core/NumberRules.h"

namespace gridwell {

// The window a drawer reports to. None of the calls redraws anything.
class DrawerHost {
public:
    virtual void PlotCell(int x, int y, COLORREF colour) = 0;
    virtual void SetStatusText(const std::wstring& text) = 0;
    virtual void ResetParameters() = 0;
    virtual void AddParameter(const std::wstring& text) = 0;

protected:
    ~DrawerHost() = default;
};

constexpr COLORREF kDefaultDrawerColour = 0x00309CEE;  // red 238, green 156, blue 48

class TakesFigureInput;

class GeneralDrawer {
public:
    constexpr GeneralDrawer() = default;

    virtual bool NextStep();
    virtual bool Initialize(CellPoint first, CellPoint second);

    void SetHost(DrawerHost& newHost) { host = &newHost; }
    void SetColor(COLORREF colour) { color = colour; }
    // The drawer as it takes what it needs beyond two points (see FigureInput.h), or null.
    TakesFigureInput* InputTaker() const { return inputTaker; }

protected:
    ~GeneralDrawer() = default;

    // The host calls, skipped while no host is attached, so that a drawer used
    // out of order can never reach through a null host.
    void PlotCell(int x, int y) const;
    // The same in a colour of the cell's own: an anti-aliased cell's share of `color`.
    void PlotCell(int x, int y, COLORREF colour) const;
    // The three calls every Initialize ends with.
    void Announce(const wchar_t* message, const std::wstring& initLine) const;
    // How every step that did work ends: its explanation, its Parameters line and, on the
    // step that completes the figure, "Finished". Returns whether another step follows.
    bool ReportStep(const std::wstring& explanation, const std::wstring& parameters,
                    bool completed) const;

    DrawerHost* host = nullptr;

public:
    CellPoint start;  // the figure's first point as fitted; read by the board
    CellPoint end;    // the figure's second point as fitted; read by the board

protected:
    float X = 0.0f;  // the current point, reported in the Parameters lines
    float Y = 0.0f;

public:
    COLORREF color = kDefaultDrawerColour;

protected:
    // Set by a drawer that takes an input: a field rather than a virtual operation of the
    // drawers, and found without run-time type information, which the page's build lacks.
    TakesFigureInput* inputTaker = nullptr;
};

}  // namespace gridwell
