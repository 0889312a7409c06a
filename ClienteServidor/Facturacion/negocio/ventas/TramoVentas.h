// One command's work on a dataset of the sales screen, whose transaction stays open for the
// screen's life: kept with a retaining commit when it all went well, undone back to where it began
// otherwise (the dataset reread and the error thrown on), so that no half of it is kept.
#pragma once

#include <functional>

namespace fb {
class DataSet;
}

namespace ventas {

void EnTramo(fb::DataSet& ds, const std::function<void()>& trabajo);

}  // namespace ventas
