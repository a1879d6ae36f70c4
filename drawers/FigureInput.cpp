/*
 * Passes a figure's extra input to a drawer that registered itself as a taker.
 */
#include "drawers/FigureInput.h"

namespace gridwell {

void GiveInput(GeneralDrawer& drawer, const FigureInput& input) {
    if (TakesFigureInput* taker = drawer.InputTaker()) taker->TakeInput(input);
}

}  // namespace gridwell
