// The special-price mode of the sales screen switched off: its lines go back to their normal price.
#pragma once

#include <functional>

namespace fb {
class DataSet;
}

namespace PrecioBVentas {

// Every line of the lines dataset sold at the special price (PrecioB not 0) takes PrecioA as its
// price, worked out again by `calcula` while in edit, all in the dataset's transaction, all or
// none. The dataset is then read again on the row it was on; after a failure that undid the work
// as well, so that the grid never keeps prices that were not saved, and the failure is thrown on.
void VuelvePrecioNormal(fb::DataSet& lin, const std::function<void(fb::DataSet&)>& calcula);

}  // namespace PrecioBVentas
