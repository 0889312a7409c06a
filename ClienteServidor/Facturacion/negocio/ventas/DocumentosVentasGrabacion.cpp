// The saves of a sales document: whole with no screen, and the screen's header and lines from
// their datasets. A new header takes its key and numbers the same way in all of them.
#include <algorithm>
#include <numeric>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/Procedimiento.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kPunto = QStringLiteral("CabeceraNueva");

void Ejecuta(fb::Transaction& t, const QString& sql) {
    fb::Statement s(t.database(), &t);
    s.setSql(sql);
    s.execQuery();
}

bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

}  // namespace

double DocumentosVentas::NuevaClaveLinea() {
    TProcedimiento& sp = m_.DMProcesos().SPNuevaLineaVentas;
    fb::TransactionGuard g(sp.Transaccion());
    sp.ExecProc();
    const double cod = sp.Salida(QStringLiteral("COD")).asDouble();
    g.commit();
    return cod;
}

double DocumentosVentas::PreparaCabecera(fb::Transaction& t, const QString& Periodo, TNumerosVentas& n) {
    using NumeracionSeries::Columna;
    const double clave = NuevaClaveCabecera(t);
    auto toma = [&](Columna c, QString& numero) {
        if (!Vacio(numero)) numero = TomaNumero(t, c, numero.trimmed(), Periodo);
    };
    toma(Columna::Albaran, n.Albaran);
    toma(Columna::Factura, n.Factura);
    toma(Columna::Ticket, n.Ticket);
    return clave;
}

TDocumentoGrabado DocumentosVentas::GrabaDocumento(const TDocumentoVentas& Documento, const fb::WritePolicy& Politica) {
    TDMProcesos& Procesos = m_.DMProcesos();
    fb::Attachment* db = Procesos.TProcesos.database();
    if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));

    // Nothing is written when one amount is not a number or does not fit its column.
    core::CompruebaImporte(Documento.TantoGeneral, QStringLiteral("TantoGeneral"), QStringLiteral("Cabecera"));
    for (size_t i = 0; i < Documento.Lineas.size(); ++i) {
        const TLineaDocumentoVentas& L = Documento.Lineas[i];
        core::CompruebaImportes({{"Unidades", L.Unidades}, {"Precio", L.Precio}, {"Descuento", L.Descuento},
                                 {"Iva", L.Iva}},
                                QStringLiteral("Línea %1 (%2)").arg(i + 1).arg(L.Articulo.trimmed()));
    }

    TDocumentoGrabado Grabado;
    std::vector<size_t> Orden(Documento.Lineas.size());
    std::iota(Orden.begin(), Orden.end(), size_t{0});
    std::stable_sort(Orden.begin(), Orden.end(),
                     [&](size_t a, size_t b) { return Documento.Lineas[a].Articulo < Documento.Lineas[b].Articulo; });

    QStringList InsertCabecera, InsertLinea;
    Procesos.MontaInsertCabVentas(InsertCabecera);
    Procesos.MontaInsertLinVentas(InsertLinea);
    TDMFactu::TAjustesLinea Ajustes = TDMFactu::AjustesLineaVentas();
    if (Ajustes.DecimalImporte == 0) Ajustes.DecimalImporte = 2;

    auto Graba = [&](fb::Transaction& t) {
        // Key and numbers drawn again on each attempt: a run given up leaves only a gap. The look-up
        // after a lost connection asks for the key of the last run.
        TNumerosVentas n{Documento.Albaran, QString(), QString()};
        Grabado.Documento = PreparaCabecera(t, Documento.Periodo, n);
        Grabado.Albaran = n.Albaran;
        std::vector<double> Primarios;
        for (size_t i = 0; i < Documento.Lineas.size(); ++i) Primarios.push_back(NuevaClaveLinea(t));

        fb::Statement Cab(db, &t);
        Cab.setSql(InsertCabecera);
        Cab.param(QStringLiteral("InDocumento")).setDouble(Grabado.Documento);
        Cab.param(QStringLiteral("InPeriodo")).setString(Documento.Periodo);
        Cab.param(QStringLiteral("InAlmacen")).setInteger(Documento.Almacen);
        Cab.param(QStringLiteral("InCodigo")).setInteger(Documento.Codigo);
        if (!Vacio(n.Albaran)) Cab.param(QStringLiteral("InAlbaran")).setString(n.Albaran);
        if (Documento.FechaAlb.isValid()) Cab.param(QStringLiteral("InFechaAlb")).setValue(Documento.FechaAlb);
        Cab.param(QStringLiteral("InTantoGeneral")).setDouble(Documento.TantoGeneral);
        Cab.execQuery();

        fb::Statement Lin(db, &t);
        Lin.setSql(InsertLinea);
        for (size_t i : Orden) {
            const TLineaDocumentoVentas& L = Documento.Lineas[i];
            TDMFactu::TLineaImportes Importes;
            Importes.Unidades = L.Unidades;
            Importes.Precio = L.Precio;
            Importes.Descuento = L.Descuento;
            Importes.Iva = L.Iva;
            TDMFactu::ImportesLineaVentas(Importes, Ajustes);
            // Within range one by one, the product may still overflow.
            core::CompruebaImportes({{"TotalUnidades", Importes.TotalUnidades}, {"Importe", Importes.Importe},
                                     {"CuotaIva", Importes.CuotaIva}, {"Total", Importes.Total},
                                     {"PrecioConIva", Importes.PrecioConIva}, {"Retencion", Importes.Retencion}},
                                    QStringLiteral("Línea %1 (%2)").arg(i + 1).arg(L.Articulo.trimmed()));
            Lin.param(QStringLiteral("InPrimario")).setDouble(Primarios[i]);
            Lin.param(QStringLiteral("InDocumento")).setDouble(Grabado.Documento);
            Lin.param(QStringLiteral("InPeriodo")).setString(Documento.Periodo);
            Lin.param(QStringLiteral("InArticulo")).setString(L.Articulo);
            Lin.param(QStringLiteral("InDenominacion")).setString(L.Denominacion);
            Lin.param(QStringLiteral("InTipoIva")).setString(L.TipoIva);
            Lin.param(QStringLiteral("InIva")).setDouble(L.Iva);
            Lin.param(QStringLiteral("InUnidades")).setDouble(L.Unidades);
            Lin.param(QStringLiteral("InPrecio")).setDouble(Importes.Precio);
            Lin.param(QStringLiteral("InDescuento")).setDouble(L.Descuento);
            Lin.param(QStringLiteral("InTotalUnidades")).setDouble(Importes.TotalUnidades);
            Lin.param(QStringLiteral("InImporte")).setDouble(Importes.Importe);
            Lin.param(QStringLiteral("InCuotaIva")).setDouble(Importes.CuotaIva);
            Lin.param(QStringLiteral("InTotal")).setDouble(Importes.Total);
            Lin.param(QStringLiteral("InPrecioConIva")).setDouble(Importes.PrecioConIva);
            Lin.param(QStringLiteral("InRetencion")).setDouble(Importes.Retencion);
            Lin.execQuery();
        }
    };
    auto YaEsta = [&](fb::Transaction& t) {
        fb::Statement s(db, &t);
        s.setSql(QStringLiteral("select count(*) from CabVentas where Documento = :Documento"));
        s.param(QStringLiteral("Documento")).setDouble(Grabado.Documento);
        s.execQuery();
        return s.field(0).asInteger() > 0;
    };
    Grabado.Grabacion = fb::runWrite(*db, Graba, YaEsta, Politica);
    return Grabado;
}

void DocumentosVentas::GrabaCabeceraNueva(fb::DataSet& ds, const QString& Periodo, const fb::WritePolicy& Politica) {
    fb::Transaction* tr = ds.transaction();
    if (!ds.database() || !tr) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    auto texto = [&ds](const char* nombre) {
        const fb::Field* f = ds.findField(QString::fromLatin1(nombre));
        return f && !f->isNull() ? f->asString().trimmed() : QString();
    };
    auto valor = [&ds](const char* nombre) {
        const fb::Field* f = ds.findField(QString::fromLatin1(nombre));
        return f ? f->value() : fb::Value();
    };
    auto pon = [&ds](const char* nombre, const fb::Value& v) {
        if (fb::Field* f = ds.findField(QString::fromLatin1(nombre))) f->setValue(v);
    };
    // What the user typed comes back if the save fails.
    const fb::Value documento = valor("Documento"), periodo = valor("Periodo"), albaran = valor("Albaran"),
                    factura = valor("Factura"), ticket = valor("Ticket");
    const TNumerosVentas tecleados{texto("Albaran"), texto("Factura"), texto("Ticket")};
    core::CompruebaImportesFila(ds, QStringLiteral("Cabecera"));
    tr->startIfNeeded();
    // Another workstation storing the same series or rows: this save alone is undone and run
    // again, under the policy the runs have, from the numbers as typed.
    const auto graba = [&] {
        TNumerosVentas n = tecleados;
        Ejecuta(*tr, QStringLiteral("savepoint ") + kPunto);
        try {
            const double clave = PreparaCabecera(*tr, Periodo, n);
            ds.fieldByName(QStringLiteral("Documento")).setFloat(clave);
            pon("Periodo", fb::Value(Periodo));
            pon("Albaran", fb::Value(n.Albaran));
            pon("Factura", fb::Value(n.Factura));
            pon("Ticket", fb::Value(n.Ticket));
            ds.post();
        } catch (...) {
            try {
                Ejecuta(*tr, QStringLiteral("rollback to savepoint ") + kPunto);
            } catch (const std::exception& r) {
                // The save's own failure is the one the user must see; this one goes to the log.
                qCWarning(lcNegocio) << "Sin deshacer la cabecera nueva:" << r.what();
            }
            if (ds.state() == fb::DataSetState::Insert) {
                pon("Documento", documento);
                pon("Periodo", periodo);
                pon("Albaran", albaran);
                pon("Factura", factura);
                pon("Ticket", ticket);
            }
            throw;
        }
    };
    fb::retryOnConflict(graba, Politica);
    tr->commitRetaining();
}

void DocumentosVentas::GrabaCabeceraEditada(fb::DataSet& ds, const fb::WritePolicy& Politica) {
    if (ds.state() != fb::DataSetState::Edit) return;
    core::CompruebaImportesFila(ds, QStringLiteral("Cabecera"));
    fb::retryOnConflict([&ds] { ds.post(); }, Politica);
    if (fb::Transaction* tr = ds.transaction(); tr && tr->active()) tr->commitRetaining();
}

void DocumentosVentas::GrabaLinea(fb::DataSet& ds, const fb::WritePolicy& Politica) {
    const bool editada = ds.state() == fb::DataSetState::Edit;
    // A NaN kept here would make the document's totals and the article's stock NaN for good.
    if (ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert)
        core::CompruebaImportesFila(ds, core::LineaDe(ds));
    // The statement of a post that met another's lock undid itself: the same post runs again.
    fb::retryOnConflict([&ds] { ds.post(); }, Politica);
    const TIBDataGet* dg = qobject_cast<const TIBDataGet*>(&ds);
    fb::Transaction* t = ds.transaction();
    if (!dg || !t || !t->active()) return;
    // As the dataset's own save ends it: an insert waits for the after-post.
    if (dg->TipoTransaccion == ttCommit) t->commit();
    else if (dg->TipoTransaccion == ttCommitRetaining || editada) t->commitRetaining();
}

void DocumentosVentas::CompletaCabeceraAridos(double Documento, const fb::WritePolicy& Politica) {
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        for (const char* sql : {"update CabVentas set Vehiculo = 1 where Documento = :InDocumento and z(Vehiculo) = 0",
                                "update CabVentas set ReferenciaCliente = 1 where Documento = :InDocumento and "
                                "z(ReferenciaCliente) = 0"}) {
            fb::Statement s(t.database(), &t);
            s.setSql(QString::fromLatin1(sql));
            s.param(QStringLiteral("InDocumento")).setDouble(Documento);
            s.execQuery();
        }
    }, {}, Politica);
}
