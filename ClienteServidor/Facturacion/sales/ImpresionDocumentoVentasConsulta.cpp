// The line query of each printed sales document, the option check before a print, the copies, and
// the shared readers of the print row.
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace impresion_ventas {

// Unlike Texto and Numero, this needs no current row, so it also answers for an empty dataset.
bool HayColumna(const fb::DataSet* ds, const QString& Campo) {
    return ds && ds->active() && ds->findField(Campo) != nullptr;
}

QString Texto(const fb::DataSet* ds, const QString& Campo) {
    const fb::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(Campo) : nullptr;
    // A null field gives an empty text. The text is not trimmed, so callers trim where they
    // compare.
    return f && !f->isNull() ? f->asString() : QString();
}

double Numero(const fb::DataSet* ds, const QString& Campo) {
    const fb::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(Campo) : nullptr;
    if (!f || f->isNull()) return 0;
    // Numeric columns are read directly. A text column is trimmed and parsed, so "12,5" in a text
    // field still sums as a number, depending on TextoToReal.
    if (f->isNumeric()) return f->asFloat();
    return FuncionesTexto::TextoToReal(f->asString().trimmed());
}

}  // namespace impresion_ventas

using namespace impresion_ventas;

// Motivo goes on its own line after the fixed heading.
QString ImpresionDocumentoVentas::MensajeOpcionNoValida(const QString& Motivo) {
    return QStringLiteral("Opción de Diseño No Valida ...\n%1").arg(Motivo);
}

// Builds the same line query that AlCambioCabecera opens, only to collect its error. A refused
// option warns the user and returns false, so the caller can stop before printing.
bool ImpresionDocumentoVentas::CompruebaOpciones() {
    fb::DataSet* cab = Cabecera();
    QString error;
    ConsultasImpresionVentas::Lineas(DMFactu(), Texto(cab, QStringLiteral("Factura")),
                                     Texto(cab, QStringLiteral("Albaran")), QString(OpVentas().AcumularLV),
                                     QString(DMFactu().OrdenarLineas), &error, Reglas.OrdenTipoArticulo);
    if (error.isEmpty()) return true;
    core::mensaje(core::TipoMensaje::Aviso, MensajeOpcionNoValida(error));
    return false;
}

void ImpresionDocumentoVentas::AlCambioCabecera() {
    // The hook runs first, even when the header turns out to be unusable.
    if (AntesCambioCabecera) AntesCambioCabecera();
    fb::DataSet* cab = Cabecera();
    // An inactive header or one without fields leaves the line query as it was.
    if (!cab || !cab->active() || cab->fieldNames().isEmpty()) return;
    const QString factura = Texto(cab, QStringLiteral("Factura")).trimmed();
    const QString albaran = Texto(cab, QStringLiteral("Albaran")).trimmed();
    // A new invoice resets the last-printed trackers, so the heading checks in
    // LineaVirtualAntesLineas see a change on its first line. Without an invoice, the trackers
    // keep the previous document's values.
    if (!factura.isEmpty()) {
        UltimoAlbaranImpreso = UltimoContenedorImpreso = QStringLiteral("x");
        UltimaReferenciaImpresa = 0;
    }
    const QString acumular = QString(OpVentas().AcumularLV).trimmed();
    fb::DataSet* lin = Lineas();
    if (!lin) return;
    const QString error =
        ConsultasImpresionVentas::AbreLineas(DMFactu(), *lin, factura, albaran, acumular,
                                             QString(DMFactu().OrdenarLineas), Reglas.OrdenTipoArticulo);
    // An error leaves the lines unopened and cancels the print.
    if (!error.isEmpty()) {
        // The print entry refuses such options first; any other caller prints no lines.
        qCWarning(lcVentas) << "Impresión sin líneas:" << error;
        r_.Cancelado = true;
    }
    // Only in "No Acumular" mode does the first line's delivery note become AlbaranEnCurso.
    // LineaVirtualDespuesLineas later compares each line against it.
    if (acumular == QLatin1String("No Acumular"))
        AlbaranEnCurso = Texto(lin, QStringLiteral("AlbaranCabecera")).trimmed();
}

// Copies follow the invoice when there is one, and the delivery note only when there is no
// invoice. With neither, r_.Copias keeps its previous value.
void ImpresionDocumentoVentas::AlCargarNumeroCopias() {
    fb::DataSet* cab = Cabecera();
    const qint32 codigo = static_cast<qint32>(Numero(cab, QStringLiteral("Codigo")));
    if (!Texto(cab, QStringLiteral("Factura")).trimmed().isEmpty())
        r_.Copias = DMProcesos().SacaCopiasFacturas(codigo);
    else if (!Texto(cab, QStringLiteral("Albaran")).trimmed().isEmpty())
        r_.Copias = DMProcesos().SacaCopiasAlbaranes(codigo);
    // A count of 0 becomes 1, so at least one copy prints.
    if (r_.Copias == 0) r_.Copias = 1;
}
