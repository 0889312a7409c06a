/*
 * Registers factories for the code-table cards in the form registry, each under its class name.
 * Most names build their class with only a parent. The three tile-code names share
 * THAZULEJOCODIGO, and each registration fixes the Clase it passes to that one constructor.
 */
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/FichasEnteras.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THAGENCIASTTE.h"
#include "ClienteServidor/Facturacion/tables/THALMACENES.h"
#include "ClienteServidor/Facturacion/tables/THAZULEJOCODIGO.h"
#include "ClienteServidor/Facturacion/tables/THMODELO.h"

namespace {

template <typename T>
void Ficha(const char* clase) {
    RegistroFormularios::instancia().Registra(QString::fromLatin1(clase),
                                              [](QWidget* padre) -> QWidget* { return new T(padre); });
}

void Azulejo(const char* clase, THAZULEJOCODIGO::Clase tipo) {
    // tipo is captured by value, so each registered name keeps its own Clase.
    RegistroFormularios::instancia().Registra(QString::fromLatin1(clase), [tipo](QWidget* padre) -> QWidget* {
        return new THAZULEJOCODIGO(tipo, padre);
    });
}

}  // namespace

void RegistraFichasCodigos() {
    Ficha<THALMACENES>("THALMACENES");
    Ficha<THAGENCIASTTE>("THAGENCIASTTE");
    Ficha<THDIVISAS>("THDIVISAS");
    Ficha<THZONAVENTA>("THZONAVENTA");
    Ficha<THCENTROCOSTE>("THCENTROCOSTE");
    Azulejo("THFORMATO", THAZULEJOCODIGO::Clase::Formato);
    Azulejo("THCOLOR", THAZULEJOCODIGO::Clase::Color);
    Azulejo("THCALIDAD", THAZULEJOCODIGO::Clase::Calidad);
    Ficha<THMODELO>("THMODELO");
}
