#include "screens/stockreorder/ReorderCalculation.h"

namespace qz {

ReorderCalculation::ReorderCalculation(ReorderViews views, ReorderOptions options)
    : views_(views), options_(options) {}

ReorderLoadResult ReorderCalculation::LoadReorderRows(const ReorderSelection&,
                                                      const ReorderCallbacks&) {
    return {0, ReorderEnding::Failed};
}

bool ReorderCalculation::CalculateRow(ReorderRow&,
                                      const std::function<void(const ReorderMessage&)>&) {
    return false;
}

}  // namespace qz
