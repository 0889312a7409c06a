/*
 * Asks the user for treasury data through modal dialogs and writes the answers back through
 * reference parameters. Each function returns true only when the user confirms. On a cancel, the
 * parameters keep the values they had on entry.
 */
#include "ClienteServidor/Facturacion/treasury/PeticionesTesoreria.h"

#include <QDialog>
#include <QInputDialog>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaDocumento.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace PeticionesTesoreria {

bool Texto(QWidget* Padre, const QString& Titulo, const QString& Prompt, QString& Texto) {
    bool ok = false;
    // The current Texto is offered as the default, and it is replaced only on OK.
    const QString t = QInputDialog::getText(Padre, Titulo, Prompt, QLineEdit::Normal, Texto, &ok);
    if (ok) Texto = t;
    return ok;
}

bool DocumentoRecibido(QWidget* Padre, QString& Numero, QString& Vencimiento) {
    const int r = RegistroFormularios::instancia().EjecutaModal(
        QStringLiteral("THVARIOSFACTURACION"), Padre, [Numero, Vencimiento](QDialog& d) {
            auto* v = qobject_cast<THVARIOSFACTURACION*>(&d);
            // If the dialog built is not a THVARIOSFACTURACION, it opens without being prefilled.
            if (!v) return;
            d.resize(386, 250);
            v->Muestra(v->TabDocumento);
            v->TabDocumento->EDocumento->setText(Numero);
            v->TabDocumento->EVencimiento->setText(Vencimiento);
        });
    if (r != QDialog::Accepted) return false;
    // After acceptance, the answers are read from DMFactu's search fields, not from the dialog.
    Numero = DMFactu().TextoBusqueda;
    Vencimiento = DMFactu().VencimientoBusqueda;
    return true;
}

}  // namespace PeticionesTesoreria
