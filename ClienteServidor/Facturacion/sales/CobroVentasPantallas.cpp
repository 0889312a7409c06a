// The windows the collection opens by default: the end-of-ticket screen, the collections screen
// and the listing's output dialog. Both screens belong to other areas and open through the
// registry; an absent one is told to the user there.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMetaObject>

#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/db/Value.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/ControlesComunesCombo.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

namespace {

// The entry of the method's code: the combo's code list, else its item data; entry 0 without one.
int EntradaFormaPago(QComboBox& c, qint32 codigo) {
    // Searches the ComboGet code list for the code as decimal text, so 3 is looked up as "3". A
    // plain combo, or a code not in the list, is looked up in the item data. When neither finds
    // it, the result is entry 0.
    int i = -1;
    if (auto* g = qobject_cast<ComboGet*>(&c)) i = g->ListaCodigos.indexOf(QString::number(codigo));
    if (i < 0) i = c.findData(codigo);
    return i < 0 ? 0 : i;
}

}  // namespace

// Installs the default callbacks. Each captures this, so Padre is read when a callback runs, not
// when CobroVentas is built.
CobroVentas::CobroVentas() {
    // Opens THFINTICKETS modally and fills it before showing it. A missing widget is only logged
    // and the dialog still opens. The result is true only when the user accepts.
    FinTicket = [this](const TPeticionFinTicket& p) {
        const int r =
            RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THFINTICKETS"), Padre, [&](QDialog& f) {
                if (auto* e = f.findChild<QLineEdit*>(QStringLiteral("EImporte")))
                    e->setText(fb::Value::formatDouble(p.Importe));
                else
                    qCWarning(lcVentas) << "THFINTICKETS sin EImporte: importe no puesto";
                // Invoked by name through the meta-object, only for a mixed payment. It runs on
                // the spot with the invoice number. The call returns false when the dialog has no
                // such invokable method.
                if (p.Mixto &&
                    !QMetaObject::invokeMethod(&f, "PreparaPagoMixto", Qt::DirectConnection, Q_ARG(QString, p.Factura)))
                    qCWarning(lcVentas) << "THFINTICKETS sin PreparaPagoMixto: recibos sin listar";
                if (auto* c = f.findChild<QComboBox*>(QStringLiteral("CFormaPago")))
                    c->setCurrentIndex(EntradaFormaPago(*c, p.FormaPago));
                else
                    qCWarning(lcVentas) << "THFINTICKETS sin CFormaPago: forma de pago no puesta";
            });
        return r == QDialog::Accepted;
    };
    // Whatever the dialog returns is ignored; the callback only opens the collections screen
    // already filtered.
    CobroTesoreria = [this](const QString& Factura) {
        RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THCOBROPAGO"), Padre, [&](QDialog& f) {
            if (auto* mc = f.findChild<TIBMenuCombo*>(QStringLiteral("MCCobroPago"))) {
                // Selects the first entry of the menu-combo list, if it has any, before running
                // its "Cobros" action.
                if (mc->Lista()->count() > 0) mc->Lista()->setCurrentIndex(0);
                mc->EjecutaAccion(QStringLiteral("Cobros"));
            } else {
                qCWarning(lcVentas) << "THCOBROPAGO sin MCCobroPago";
            }
            // Both fields the loop calls limits get the same invoice number.
            for (const char* limite : {"EFacturaCobroD", "EFacturaCobroH"}) {
                if (auto* e = f.findChild<QLineEdit*>(QLatin1String(limite)))
                    e->setText(Factura);
                else
                    qCWarning(lcVentas) << "THCOBROPAGO sin" << limite;
            }
            // The search is clicked last, after the action and both fields are set, so it runs
            // with those values.
            if (auto* b = f.findChild<QAbstractButton*>(QStringLiteral("BBuscarCobros")))
                b->click();
            else
                qCWarning(lcVentas) << "THCOBROPAGO sin BBuscarCobros: cobros sin buscar";
        });
    };
    // True unless the user cancelled the choice of output.
    EligeSalida = [](IBQReportGet& l) {
        l.SeleccionaSalida();
        return !l.Cancelado();
    };
}
