#include "drawers/FigureInput.h"

namespace gridwell {

void GiveInput(GeneralDrawer& drawer, const FigureInput& input) {
    if (auto* taker = dynamic_cast<TakesFigureInput*>(&drawer)) taker->TakeInput(input);
}

}  // namespace gridwell
