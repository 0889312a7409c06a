// The sales document screen's header list (by invoice, delivery note or ticket, paged on the
// indexed period and number), its totals and the document-state combo.
#include <QComboBox>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LecturasVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ListasCabecerasVentas.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LecturasVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"

// Statement: the period and the first number travel as parameters, so that the order's index on
// (Periodo, number) serves the first page whatever the size of the table.
QString THALBARANESFACTURAS::AbreCabeceras(const QString& columna, const QString& pedido, bool restricciones) {
    const TRegistroAp& ap = TAp();
    ListasCabecerasVentas::TRestricciones r;
    if (restricciones) {
        const int almacen = TIBFunciones::TextoToEntero(ap.AlmacenUsuario);
        if (almacen != 0 && FuncionesTexto::EsSi(ap.MultiAlmacenUsuario)) r.Almacen = almacen;
        r.SinTickets = FuncionesTexto::EsSi(OpVentas().NoVerTicketsCV);
    }
    QString desde = pedido;
    try {
        desde = ListasCabecerasVentas::AbreCabeceras(Contexto().Conjuntos().FCabVentas, columna, pedido, r, ap.Periodo);
    } catch (const std::exception& e) {
        // An empty list must not pass for an empty period.
        qCWarning(lcVentas, "Ventas: no se pudo abrir la lista de cabeceras por %s: %s", qUtf8Printable(columna),
                  e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return desde;
}

void THALBARANESFACTURAS::AbreCabecerasFactura() {
    TDMFactu& f = Contexto().Factu();
    const QString factura = f.FacturaActual;
    const QString albaran = f.AlbaranActual;
    // A delivery note without an invoice number opens the list by delivery note.
    if (factura.trimmed().isEmpty() && !albaran.trimmed().isEmpty()) {
        AbreCabeceras(QStringLiteral("Albaran"), albaran, false);
        return;
    }
    // The period's last invoice, when none was asked for, becomes the invoice in hand.
    f.FacturaActual = AbreCabeceras(QStringLiteral("Factura"), factura, true);
}

void THALBARANESFACTURAS::AbreCabecerasAlbaran() {
    AbreCabeceras(QStringLiteral("Albaran"), Contexto().Factu().AlbaranActual, true);
}

void THALBARANESFACTURAS::AbreCabecerasTicket() {
    // The ticket list ends the earlier read by rollback: it writes nothing.
    ListasCabecerasVentas::TerminaLectura(Contexto().Conjuntos().FCabVentas);
    AbreCabeceras(QStringLiteral("Ticket"), Contexto().Factu().TicketActual, false);
}

void THALBARANESFACTURAS::NDocumentosAlDesHacerFiltro() {
    TDMFactu& f = Contexto().Factu();
    TIBDataGet& cab = f.FCabVentas;
    if (cab.active() && !cab.isEmpty()) {
        f.FacturaActual = cab.fieldByName(QStringLiteral("Factura")).asString().trimmed();
        f.AlbaranActual = cab.fieldByName(QStringLiteral("Albaran")).asString().trimmed();
    } else {
        f.FacturaActual = QString();
        f.AlbaranActual = QString();
    }
    cab.SoloLectura = false;
    f.FLinVentas.SoloLectura = false;
    AbreCabecerasFactura();
}

void THALBARANESFACTURAS::RefrescaTotales() {
    TIBDataGet& tot = Contexto().Conjuntos().FTotVentas;
    try {
        ListasCabecerasVentas::RefrescaTotales(tot, Contexto().Conjuntos().FCabVentas.active());
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    PintaEstadoDocumento();
}

// The value list beside the captions, from the totals row: the combo draws it as ticks.
void THALBARANESFACTURAS::PintaEstadoDocumento() {
    if (!CEstadoDocumento || CEstadoDocumento->count() == 0) return;
    const QStringList valores = EstadoDocumentoVentas::Valores(Contexto().Conjuntos().FTotVentas);
    // Entry 0 keeps no value: it never shows a box.
    for (int i = 1; i < CEstadoDocumento->count() && i < valores.size(); ++i)
        CEstadoDocumento->setItemData(i, valores[i], Qt::UserRole);
    CEstadoDocumento->update();
}

void THALBARANESFACTURAS::CargaSeriesTPV() {
    LecturasVentas lee(Contexto().Conexion().DataFactu);
    const TSeriesAlmacen a = lee.SeriesAlmacen(TAp().AlmacenUsuario);
    // A warehouse without its row (or a failed read) keeps the installation's series.
    if (!a.Encontrado) return;
    Estado.SerieFacturaTPV = a.SerieFacturaTPV.left(1);
    Estado.SerieTicketTPV = a.SerieTicketTPV.left(1);
    Estado.CuentaTPV = a.CuentaTPV.left(9);
    // The warehouse's counter series and account hold for the rest of the run.
    OpcionesVentas& o = OpVentas();
    o.SerieTPVFraCV = Estado.SerieFacturaTPV;
    o.SerieTPVCV = Estado.SerieTicketTPV;
    o.CtaTpvCV = Estado.CuentaTPV;
}
