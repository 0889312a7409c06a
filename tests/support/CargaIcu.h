#pragma once

namespace pruebas {

// Notes the installed ICU version before the test program starts any thread (see CargaIcu.cpp).
void PreparaCargaIcu();

}  // namespace pruebas
