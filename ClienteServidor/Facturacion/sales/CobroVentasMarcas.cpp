// The hand marks of a sales invoice or delivery note, the undo of a counter collection and the
// look at what was collected.
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CobrosVentas.h"
#include "ClienteServidor/Facturacion/sales/CobroVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// Only an Ok answer counts as yes; Cancel or any other answer from the dialog returns false.
bool Pregunta(const QString& texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel) == core::Respuesta::Ok;
}

// Logs the action and the document number with the exception text, then shows that text to the
// user as an error; every caller returns false right after.
void Fallo(const QString& que, const QString& numero, const std::exception& e) {
    qCWarning(lcVentas) << que << numero << ":" << e.what();
    core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
}

}  // namespace

// A Columna of "Factura" picks the invoice number, any other text picks the delivery note. The
// mark goes to CobrosVentas with the current period and today's date. An exception is reported
// through Fallo and gives false. The success notice is shown only when marking, never when
// unmarking.
bool CobroVentas::Marca(const QString& Columna, const QString& Numero, bool Marcar) {
    const bool factura = Columna == QLatin1String("Factura");
    try {
        CobrosVentas(DMFactu().DataFactu)
            .Marca(factura ? CobrosVentas::Numero::Factura : CobrosVentas::Numero::Albaran, Numero, TAp().Periodo,
                   Marcar, core::Reloj::hoy());
    } catch (const std::exception& e) {
        Fallo(factura ? "Marca de cobro de la factura" : "Marca de cobro del albarán", Numero, e);
        return false;
    }
    if (Marcar) core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Documento Marcado como Cobrado ..."));
    return true;
}

bool CobroVentas::MarcaFactura(const QString& Factura, const QString& CobradaActual) {
    // A blank number is refused before any question, so nothing reaches Marca.
    if (Factura.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("FActura ERRONEA ..."));
        return false;
    }
    // The value read before asking decides: one run either marks or unmarks.
    const bool marcar = CobradaActual.trimmed() != QLatin1String("Si");
    // For example, a CobradaActual of " Si " trims to "Si", so the prompt asks to unmark and
    // marcar is false. "No" or an empty value asks to mark.
    const QString pregunta = marcar ? QStringLiteral("Esta Ud. Seguro de MARCAR la FACTURA ") + Factura +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrada ...")
                                    : QStringLiteral("Esta Ud. Seguro de DESMARCAR la FACTURA ") + Factura +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrada ...");
    // On Cancel nothing is written and false is returned, so the screen does not refresh or move
    // the state combo.
    if (!Pregunta(pregunta)) return false;
    return Marca(QStringLiteral("Factura"), Factura, marcar);
}

// Follows the same rules as MarcaFactura, but for the delivery note. It passes "Albaran" so that
// Marca picks the delivery-note number.
bool CobroVentas::MarcaAlbaran(const QString& Albaran, const QString& CobradoAlbaranActual) {
    if (Albaran.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Albarán ERRONEO ..."));
        return false;
    }
    // A CobradoAlbaranActual that trims to "Si" unmarks; anything else marks.
    const bool marcar = CobradoAlbaranActual.trimmed() != QLatin1String("Si");
    const QString pregunta = marcar ? QStringLiteral("Esta Ud. Seguro de MARCAR el ALBARÁN ") + Albaran +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrada ...")
                                    : QStringLiteral("Esta Ud. Seguro de DESMARCAR el ALBARÁN ") + Albaran +
                                          QStringLiteral(" ") + QStringLiteral(" Como Cobrado ...");
    if (!Pregunta(pregunta)) return false;
    return Marca(QStringLiteral("Albaran"), Albaran, marcar);
}

// Gives true only when CobrosVentas cancels without throwing. It asks no confirmation.
bool CobroVentas::CancelaCobro(const QString& Factura, const QString& Contabilizada) {
    if (Factura.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Operación NO APLICABLE ..."));
        return false;
    }
    // A posted invoice (one whose trimmed Contabilizada is "Si") is refused; the user is told to
    // unpost it first.
    if (Contabilizada.trimmed() == QLatin1String("Si")) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Descontabilice FACTURA ..."));
        return false;
    }
    try {
        CobrosVentas(DMFactu().DataFactu).CancelaCobro(Factura, TAp().Periodo);
        return true;
    } catch (const std::exception& e) {
        Fallo("Cancelar el cobro de la factura", Factura, e);
        return false;
    }
}

// Builds the text of what was collected, with its lines separated by carriage returns. Nothing
// here catches an exception thrown by Cobrado; it goes to the caller.
QString CobroVentas::TextoCobrado(const QString& Factura, const QString& Contabilizada) {
    const QChar cr(u'\r');
    // The posted flag is passed to Cobrado and also decides the layout. An unposted invoice gives
    // four lines (Factura, Caja, Fecha, Cobrado); a posted one gives only Factura and Cobrado.
    const bool contabilizada = Contabilizada.trimmed() == QLatin1String("Si");
    const CobrosVentas::TCobrado c = CobrosVentas(DMFactu().DataFactu).Cobrado(Factura, TAp().Periodo, contabilizada);
    QString texto = QStringLiteral("Factura: ") + Factura + cr;
    if (!contabilizada)
        texto += QStringLiteral("Caja   : ") + c.CajaCobro + cr + QStringLiteral("Fecha  : ") + c.FechaCobro + cr;
    texto += QStringLiteral("Cobrado: ") + c.Cobrado;
    return texto;
}
