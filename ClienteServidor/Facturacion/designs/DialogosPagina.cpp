// The page and label dialogs as the designer opens them: modal, and the values change only
// after "Grabar".
#include <QDialog>

#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADESCONFIGURACION.h"
#include "ClienteServidor/Facturacion/designs/THPROPIEDADETIQUETA.h"

namespace DialogosDiseno {

bool ConfiguracionPagina(QWidget* padre, ValoresPagina& pagina, OpcionesDiseno& opciones) {
    return THPROPIEDADESCONFIGURACION::Edita(padre, pagina, opciones, [](THPROPIEDADESCONFIGURACION& d) {
        return d.exec() == QDialog::Accepted;
    });
}

bool ConfiguracionEtiqueta(QWidget* padre, ValoresEtiqueta& etiqueta) {
    // Qt centres a modal dialog on its parent's window, as the label dialog wants.
    return THPROPIEDADETIQUETA::Edita(padre, etiqueta,
                                      [](THPROPIEDADETIQUETA& d) { return d.exec() == QDialog::Accepted; });
}

}  // namespace DialogosDiseno
