// Closing a purchase document screen with typing not yet saved.
#pragma once

#include <functional>

// With a header or a line pending the user stays (false), drops them, or saves the line and then
// the header (false when a save fails). Once it may close nothing is left pending.
bool PermiteCerrarCompras(bool& CabeceraPendiente, bool& LineaPendiente, const std::function<bool()>& GrabaLinea,
                          const std::function<bool()>& GrabaCabecera);
