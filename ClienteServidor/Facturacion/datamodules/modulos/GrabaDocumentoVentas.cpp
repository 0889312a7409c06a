/*
 * Saves a sales document through one writing closure handed to fb::runWrite, together with a
 * look-up closure and the caller's policy. Each run draws the header key and one key per line,
 * inserts the header, then inserts the lines in article order with amounts from the main module.
 * The line order, the insert texts and the amount settings are prepared once, before the first
 * run, and every retry shares them.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/GrabaDocumentoVentas.h"

#include <algorithm>
#include <numeric>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"

namespace {

// A key from the module's key procedure, drawn inside the save: generators stand outside
// transactions, so a run given up leaves only a gap, and no commit is spent on each key.
double NuevaClave(fb::Transaction& t, const TProcedimiento& Procedimiento) {
    // The statement is bound to the run's own transaction, so a retried run draws its keys again.
    fb::Statement s(t.database(), &t);
    s.setSql(QStringLiteral("execute procedure ") + Procedimiento.StoredProcName);
    s.execQuery();
    // This is the procedure's COD output, read as a double because the save carries every key as a
    // double.
    return s.field(QStringLiteral("COD")).asDouble();
}

}  // namespace

TDocumentoGrabado GrabaDocumentoVentas(TDMProcesos& Procesos, const TDocumentoVentas& Documento,
                                       const fb::WritePolicy& Politica) {
    fb::Attachment* db = Procesos.TProcesos.database();
    // Checked before any key is drawn, so nothing reaches the database when there is no
    // attachment.
    if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));

    TDocumentoGrabado Grabado;
    // Orden holds line indexes sorted by article, and stable_sort keeps equal articles in document
    // order: articles B, A, B give 1, 0, 2.
    std::vector<size_t> Orden(Documento.Lineas.size());
    std::iota(Orden.begin(), Orden.end(), size_t{0});
    std::stable_sort(Orden.begin(), Orden.end(),
                     [&](size_t a, size_t b) { return Documento.Lineas[a].Articulo < Documento.Lineas[b].Articulo; });

    // Built once here, so each retried run reuses the same insert texts.
    QStringList InsertCabecera, InsertLinea;
    Procesos.MontaInsertCabVentas(InsertCabecera);
    Procesos.MontaInsertLinVentas(InsertLinea);
    TDMFactu::TAjustesLinea Ajustes = TDMFactu::AjustesLineaVentas();
    // Zero amount decimals are taken as 2 for the line amounts.
    if (Ajustes.DecimalImporte == 0) Ajustes.DecimalImporte = 2;

    auto Graba = [&](fb::Transaction& t) {
        // The look-up after a lost connection asks for the key of the last run.
        Grabado.Documento = NuevaClave(t, Procesos.SPNuevaCabeceraVentas);
        // Every line key is drawn before any insert, in document position, so Primarios[i] stays
        // with line i whatever order the inserts take.
        std::vector<double> Primarios;
        for (size_t i = 0; i < Documento.Lineas.size(); ++i)
            Primarios.push_back(NuevaClave(t, Procesos.SPNuevaLineaVentas));

        fb::Statement Cab(db, &t);
        Cab.setSql(InsertCabecera);
        Cab.param(QStringLiteral("InDocumento")).setDouble(Grabado.Documento);
        Cab.param(QStringLiteral("InPeriodo")).setString(Documento.Periodo);
        Cab.param(QStringLiteral("InAlmacen")).setInteger(Documento.Almacen);
        Cab.param(QStringLiteral("InCodigo")).setInteger(Documento.Codigo);
        Cab.param(QStringLiteral("InAlbaran")).setString(Documento.Albaran);
        // An invalid date sets nothing on InFechaAlb.
        if (Documento.FechaAlb.isValid()) Cab.param(QStringLiteral("InFechaAlb")).setValue(Documento.FechaAlb);
        Cab.param(QStringLiteral("InTantoGeneral")).setDouble(Documento.TantoGeneral);
        Cab.execQuery();

        // One statement, prepared once, runs for every line, with its parameters set again each
        // time.
        fb::Statement Lin(db, &t);
        Lin.setSql(InsertLinea);
        for (size_t i : Orden) {
            const TLineaDocumentoVentas& L = Documento.Lineas[i];
            TDMFactu::TLineaImportes Importes;
            Importes.Unidades = L.Unidades;
            Importes.Precio = L.Precio;
            Importes.Descuento = L.Descuento;
            Importes.Iva = L.Iva;
            // Fills the line's derived amounts from units, price, discount and VAT under Ajustes;
            // the price written is Importes.Precio after this call, not L.Precio.
            TDMFactu::ImportesLineaVentas(Importes, Ajustes);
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
    // Counts the headers that carry the key of the last run; a count above zero means that run's
    // commit reached the database.
    auto YaEsta = [&](fb::Transaction& t) {
        fb::Statement s(db, &t);
        s.setSql(QStringLiteral("select count(*) from CabVentas where Documento = :Documento"));
        s.param(QStringLiteral("Documento")).setDouble(Grabado.Documento);
        s.execQuery();
        return s.field(0).asInteger() > 0;
    };
    // When this returns, Grabado.Documento holds the key drawn by the last run of Graba.
    Grabado.Grabacion = fb::runWrite(*db, Graba, YaEsta, Politica);
    return Grabado;
}
