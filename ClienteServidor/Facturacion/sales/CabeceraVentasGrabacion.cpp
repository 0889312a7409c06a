// What happens to a header as it is posted: its dates completed and, for a new one, its key and
// numbers taken inside the same transaction as its row, so that two workstations never store the
// same number; an edited one is written again while another workstation holds the row.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

namespace {

const QString kPunto = QStringLiteral("CabeceraNueva");

void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const QString& sql) {
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    s.execQuery();
}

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
    if (Insertando()) GrabaNueva();
    else GrabaEditada();
}

void CabeceraVentasPantalla::GrabaNueva() {
    fb::DataSet& ds = Cabecera();
    fb::Attachment* db = ds.database();
    fb::Transaction* tr = ds.transaction();
    if (!db || !tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    const QString periodo = TAp().Periodo;
    // What the user typed comes back if the save fails.
    const QString albaran = Texto(QStringLiteral("Albaran")), factura = Texto(QStringLiteral("Factura")),
                  ticket = Texto(QStringLiteral("Ticket"));
    const fb::Value documento = Campo(QStringLiteral("Documento")) ? Campo(QStringLiteral("Documento"))->value()
                                                                   : fb::Value();
    const fb::Value periodoAntes = Campo(QStringLiteral("Periodo")) ? Campo(QStringLiteral("Periodo"))->value()
                                                                    : fb::Value();
    tr->startIfNeeded();
    // The dataset's transaction may hold other work; only this save is undone on failure.
    Ejecuta(*db, *tr, QStringLiteral("savepoint ") + kPunto);
    try {
        fb::Statement clave(db, tr);
        clave.setSql(QStringLiteral("execute procedure ") + DMProcesos().SPNuevaCabeceraVentas.StoredProcName);
        clave.execQuery();
        const double nuevo = clave.field(QStringLiteral("COD")).asDouble();
        clave.close();
        QString a = albaran, f = factura, t = ticket;
        ReglasCabeceraVentas::TomaNumerosLibres(*db, *tr, periodo, a, f, t);
        ds.fieldByName(QStringLiteral("Documento")).setFloat(nuevo);
        Pon(QStringLiteral("Periodo"), periodo);
        Pon(QStringLiteral("Albaran"), a);
        Pon(QStringLiteral("Factura"), f);
        Pon(QStringLiteral("Ticket"), t);
        ds.post();
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Cabecera nueva sin grabar:" << e.what();
        try {
            Ejecuta(*db, *tr, QStringLiteral("rollback to savepoint ") + kPunto);
        } catch (const std::exception& r) {
            qCWarning(lcVentas) << "Sin deshacer la cabecera nueva:" << r.what();
        }
        if (Insertando()) {
            if (fb::Field* d = Campo(QStringLiteral("Documento"))) d->setValue(documento);
            if (fb::Field* p = Campo(QStringLiteral("Periodo"))) p->setValue(periodoAntes);
            Pon(QStringLiteral("Albaran"), albaran);
            Pon(QStringLiteral("Factura"), factura);
            Pon(QStringLiteral("Ticket"), ticket);
        }
        if (const auto* agotada = dynamic_cast<const FuncionesTexto::ErrorSerieAgotada*>(&e))
            core::mensaje(core::TipoMensaje::Aviso, agotada->mensaje());
        throw;
    }
    tr->commitRetaining();
}

void CabeceraVentasPantalla::GrabaEditada() {
    fb::DataSet& ds = Cabecera();
    if (ds.state() != fb::DataSetState::Edit) return;
    // Another workstation holding the row: the edit stays and is written again shortly.
    try {
        fb::retryOnConflict([&ds] { ds.post(); });
    } catch (const fb::Error& e) {
        qCWarning(lcVentas) << "Cabecera sin grabar:" << e.message();
        throw;
    }
    if (fb::Transaction* tr = ds.transaction(); tr && tr->active()) tr->commitRetaining();
}
