// A list opened from a start value (a where line on its first order field, as the hubs' loaders
// and the cards' saves open theirs) holds no row before that value: after adding the last code a
// list showed that row alone. The page before is read in too and the cursor stays on the start
// row; the rows further back come as the user pages up.
#pragma once

class TIBDataGet;

namespace core {

// The dataset must have been opened through AbrePaginado, which keeps the statement's parts.
// Nothing when there is no row before, or the dataset is closed, empty, a detail or not browsing.
void IncluyeAnteriores(TIBDataGet& d);

}  // namespace core
