/*
 * Gathers what decides whether a sales document may be edited and turns it into a lock and a
 * message. The two EstadoBloqueo overloads fill the same TEstadoBloqueo: one from a screen's open
 * header and totals datasets plus the screen's own closed-period item, the other by reading the
 * header, its totals and the closed-period item from the database by document key. Both read the
 * posted and closed flags and the user's right, and they check collected bills only for an invoice
 * that is not posted. BloqueoDocumento and DocumentoBloqueado then pass the state to
 * EstadoDocumentoVentas, which decides the lock and the message.
 */
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/LecturasVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace ventas {

namespace {

QString Texto(const fb::DataSet& ds, const char* campo) {
    // Only an open, non-empty dataset is read; otherwise the text is empty, so a missing totals
    // row never equals "Si" and the bills are still checked.
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

bool TieneCobros(const QString& Factura, const QDate& FechaFra) {
    return ReglasCabeceraVentas(DMFactu(), DMProcesos()).FacturaConCobros(FechaFra, Factura);
}

bool TieneCobros(const QString& Factura, const QString& FechaFra) {
    QDate fecha;
    // Blank text skips parsing, so the QDate overload receives an invalid date.
    if (!FechaFra.trimmed().isEmpty()) {
        try {
            fecha = fb::Value::parseDateTime(FechaFra.trimmed()).date();
        } catch (const fb::Error& e) {
            // A date that does not read finds no bill; the lookup still runs on the number.
            qCWarning(lcVentas) << "Fecha de factura" << FechaFra << "no válida al buscar cobros:" << e.message();
        }
    }
    return TieneCobros(Factura, fecha);
}

bool DerechoModificarCerrada() {
    return DMFactu().TieneAcceso(TAp().PerfilUsuario, QStringLiteral("ModificaVentasCerrada"));
}

TEstadoBloqueo EstadoBloqueo(const fb::DataSet& Cabecera, const fb::DataSet& Totales, const QString& PeriodoCerrado) {
    TEstadoBloqueo e;
    e.PeriodoCerrado = PeriodoCerrado;
    e.Contabilizada = Texto(Totales, "Contabilizada");
    e.DocumentoCerrado = Texto(Totales, "DocumentoCerrado");
    e.DerechoCerrada = DerechoModificarCerrada();
    // Posted already says it all; the bills are only looked up for an invoice not posted.
    if (e.Contabilizada != QLatin1String("Si")) {
        // A missing or null FechaFra passes an invalid QDate rather than throwing.
        const fb::Field* fecha =
            Cabecera.active() && !Cabecera.isEmpty() ? Cabecera.findField(QStringLiteral("FechaFra")) : nullptr;
        e.ConCobros =
            TieneCobros(Texto(Cabecera, "Factura"), fecha && !fecha->isNull() ? fecha->asDateTime().date() : QDate());
    }
    return e;
}

TEstadoBloqueo EstadoBloqueo(double Documento) {
    TDMFactu& dm = DMFactu();
    TEstadoBloqueo e;
    const std::optional<DocumentosVentas::TEstadoCabecera> c = DocumentosVentas::DelPrograma().EstadoCabecera(Documento);
    // When the header has no row, the state keeps its defaults: empty flags, no collected bills
    // and no right, and the user's right is not looked up.
    if (!c) return e;
    e.Contabilizada = c->Contabilizada;
    e.DocumentoCerrado = c->DocumentoCerrado;
    QString periodo = c->Periodo;
    // A header without its own period is judged by the program's current period.
    if (periodo.isEmpty()) periodo = TAp().Periodo;
    LecturasVentas lee(dm.DataFactu);
    // The configuration key is "CIERRE" followed by the period, read under SYSDBA, and only its
    // first two characters are kept.
    e.PeriodoCerrado = lee.ItemConfiguracion(QStringLiteral("SYSDBA"), QStringLiteral("CIERRE") + periodo).left(2);
    e.DerechoCerrada = DerechoModificarCerrada();
    // Here FechaFra comes as text, so the string overload parses it.
    if (e.Contabilizada != QLatin1String("Si")) e.ConCobros = TieneCobros(c->Factura, c->FechaFra);
    return e;
}

BloqueoVentas BloqueoDocumento(double Documento) {
    return EstadoDocumentoVentas::BloqueoEdicion(EstadoBloqueo(Documento));
}

bool DocumentoBloqueado(double Documento, QWidget*) {
    try {
        const TEstadoBloqueo e = EstadoBloqueo(Documento);
        const TAvisoBloqueo aviso =
            EstadoDocumentoVentas::Aviso(EstadoDocumentoVentas::BloqueoEdicion(e), e.DerechoCerrada);
        // Empty text from Aviso means nothing stops the change, so no message is shown.
        if (aviso.Texto.isEmpty()) return false;
        core::mensaje(aviso.Tipo, aviso.Texto);
        return true;
    } catch (const std::exception& ex) {
        // Unknown state: nothing is changed on it.
        qCWarning(lcVentas) << "Estado del documento" << Documento << "sin leer:" << ex.what();
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(ex.what()));
        // Returning true makes the calling command stop, just as it would for a real lock.
        return true;
    }
}

}  // namespace ventas
