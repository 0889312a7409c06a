// What happens to a header as it is posted: its dates completed, then the sales documents service
// saves it (a new one with its key and numbers taken with its row, an edited one again while
// another workstation holds the row).
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"

namespace {

// "dd/mm/yy" as completed for the period, in the period's century.
QDate FechaCompleta(const QString& completa, const QString& Periodo) {
    if (completa.size() != 8) return QDate();
    const int siglo = FuncionesTexto::TextoToEntero(Periodo.right(4)) / 100 * 100;
    return QDate(siglo + FuncionesTexto::TextoToEntero(completa.mid(6, 2)),
                 FuncionesTexto::TextoToEntero(completa.mid(3, 2)), FuncionesTexto::TextoToEntero(completa.left(2)));
}

}  // namespace

void CabeceraVentasPantalla::BCabVentasAntesValidarRegistro() {
    TCabeceraVentas c;
    c.Periodo = Insertando() || Texto(QStringLiteral("Periodo")).isEmpty() ? TAp().Periodo : Texto(QStringLiteral("Periodo"));
    c.Albaran = Texto(QStringLiteral("Albaran"));
    c.Factura = Texto(QStringLiteral("Factura"));
    c.Ticket = Texto(QStringLiteral("Ticket"));
    c.FechaDocumento = Texto(QStringLiteral("FechaDocumento"));
    if (c.FechaDocumento.isEmpty()) return;
    ReglasCabeceraVentas::CompletaFechas(c);
    auto ponFecha = [this, &c](const char* campo, const QString& completa) {
        const QDate f = FechaCompleta(completa, c.Periodo);
        if (fb::Field* campoFecha = Campo(QString::fromLatin1(campo)); campoFecha && f.isValid())
            campoFecha->setValue(fb::Value(f));
    };
    ponFecha("FechaFra", c.FechaFra);
    ponFecha("FechaAlb", c.FechaAlb);
    ponFecha("FechaTic", c.FechaTic);
}

void CabeceraVentasPantalla::GrabaCabecera() {
    DocumentosVentas ventas = DocumentosVentas::DelPrograma();
    if (!Insertando()) {
        ventas.GrabaCabeceraEditada(Cabecera());
        return;
    }
    try {
        ventas.GrabaCabeceraNueva(Cabecera(), TAp().Periodo);
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // The grid tells that the header was not saved; this says why.
        core::mensaje(core::TipoMensaje::Aviso, e.mensaje());
        throw;
    }
}
