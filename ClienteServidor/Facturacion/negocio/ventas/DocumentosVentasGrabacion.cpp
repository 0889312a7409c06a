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

// The columns the dataset's own insert names ("insert into T (a, b, ...)"); empty without one.
QStringList ColumnasInsercion(const fb::DataSet& ds) {
    // The insert may span several list entries, so they are joined first. The text between the
    // first "(" and the first ")" is taken as the column list, so "insert into CabVentas
    // (Documento, Periodo) values (...)" gives ["Documento", "Periodo"].
    const QString sql = ds.insertSql.join(QLatin1Char(' '));
    const qsizetype abre = sql.indexOf(QLatin1Char('(')), cierra = sql.indexOf(QLatin1Char(')'));
    // This covers a missing "(" and a ")" that is missing or comes before the "(" (cierra is then
    // -1 or smaller than abre). Both give an empty list.
    if (abre < 0 || cierra < abre) return {};
    QStringList c = sql.mid(abre + 1, cierra - abre - 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& n : c) n = n.trimmed();
    return c;
}

// A number counts as absent when it is empty or only spaces.
bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

}  // namespace

// The key procedure runs in its own transaction. COD is read before the commit, and the commit
// comes before returning, so the key stays taken whatever happens to the line afterwards.
double DocumentosVentas::NuevaClaveLinea() {
    TProcedimiento& sp = m_.DMProcesos().SPNuevaLineaVentas;
    fb::TransactionGuard g(sp.Transaccion());
    sp.ExecProc();
    const double cod = sp.Salida(QStringLiteral("COD")).asDouble();
    g.commit();
    return cod;
}

// The header key is drawn first, then the numbers in the order delivery note, invoice, ticket. A
// blank number is left untouched; a typed one is trimmed and replaced by the first free number
// from it.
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
    // The database comes from the processes module's TProcesos. Without a connection the method
    // throws before any check or write.
    fb::Attachment* db = Procesos.TProcesos.database();
    if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));

    // Nothing is written when one amount is not a number or does not fit its column.
    core::CompruebaImporte(Documento.TantoGeneral, QStringLiteral("TantoGeneral"), QStringLiteral("Cabecera"));
    // Lines are labelled from 1 with the trimmed article, for example "Línea 2 (A01)". The first
    // bad amount throws and nothing is written.
    for (size_t i = 0; i < Documento.Lineas.size(); ++i) {
        const TLineaDocumentoVentas& L = Documento.Lineas[i];
        core::CompruebaImportes({{"Unidades", L.Unidades}, {"Precio", L.Precio}, {"Descuento", L.Descuento},
                                 {"Iva", L.Iva}},
                                QStringLiteral("Línea %1 (%2)").arg(i + 1).arg(L.Articulo.trimmed()));
    }

    TDocumentoGrabado Grabado;
    // Orden holds the line indexes sorted by article, and the stable sort keeps equal articles in
    // document order. Articles B, A, B give Orden {1, 0, 2}.
    std::vector<size_t> Orden(Documento.Lineas.size());
    std::iota(Orden.begin(), Orden.end(), size_t{0});
    std::stable_sort(Orden.begin(), Orden.end(),
                     [&](size_t a, size_t b) { return Documento.Lineas[a].Articulo < Documento.Lineas[b].Articulo; });

    TDMFactu::TAjustesLinea Ajustes = TDMFactu::AjustesLineaVentas();
    // A setting of 0 decimals for amounts is taken as 2.
    if (Ajustes.DecimalImporte == 0) Ajustes.DecimalImporte = 2;

    auto Graba = [&](fb::Transaction& t) {
        // Key and numbers drawn again on each attempt: a run given up leaves only a gap. The look-up
        // after a lost connection asks for the key of the last run.
        TNumerosVentas n{Documento.Albaran, QString(), QString()};
        // n starts from the delivery-note number given, with no invoice and no ticket, so only the
        // delivery note can take a number.
        Grabado.Documento = PreparaCabecera(t, Documento.Periodo, n);
        Grabado.Albaran = n.Albaran;
        std::vector<double> Primarios;
        // Line keys are drawn in document order before any insert, so Primarios[i] belongs to the
        // i-th line as given.
        for (size_t i = 0; i < Documento.Lineas.size(); ++i) Primarios.push_back(NuevaClaveLinea(t));

        // A blank delivery note and an invalid date are stored as null instead of as an empty
        // string or a default date.
        InsercionVentas(t, InsercionVentas::Tabla::Cabeceras)
            .Inserta({{QStringLiteral("Documento"), fb::Value(Grabado.Documento)},
                      {QStringLiteral("Periodo"), fb::Value(Documento.Periodo)},
                      {QStringLiteral("Almacen"), fb::Value(Documento.Almacen)},
                      {QStringLiteral("Codigo"), fb::Value(Documento.Codigo)},
                      {QStringLiteral("Albaran"), Vacio(n.Albaran) ? fb::Value() : fb::Value(n.Albaran)},
                      {QStringLiteral("FechaAlb"),
                       Documento.FechaAlb.isValid() ? fb::Value(Documento.FechaAlb) : fb::Value()},
                      {QStringLiteral("TantoGeneral"), fb::Value(Documento.TantoGeneral)}});

        // One inserter serves every line, and every line brings the same columns, so the line
        // insert is prepared once per attempt.
        InsercionVentas Lin(t, InsercionVentas::Tabla::Lineas);
        for (size_t i : Orden) {
            const TLineaDocumentoVentas& L = Documento.Lineas[i];
            TDMFactu::TLineaImportes Importes;
            Importes.Unidades = L.Unidades;
            Importes.Precio = L.Precio;
            Importes.Descuento = L.Descuento;
            Importes.Iva = L.Iva;
            // ImportesLineaVentas fills the derived amounts of Importes from units, price,
            // discount and VAT under Ajustes. The stored price is taken from Importes after this
            // call, not from L.
            TDMFactu::ImportesLineaVentas(Importes, Ajustes);
            // Within range one by one, the product may still overflow.
            core::CompruebaImportes({{"TotalUnidades", Importes.TotalUnidades}, {"Importe", Importes.Importe},
                                     {"CuotaIva", Importes.CuotaIva}, {"Total", Importes.Total},
                                     {"PrecioConIva", Importes.PrecioConIva}, {"TotalIvaIncluido", Importes.TotalIvaIncluido},
                                     {"Retencion", Importes.Retencion}},
                                    QStringLiteral("Línea %1 (%2)").arg(i + 1).arg(L.Articulo.trimmed()));
            // Lines go in by article, but each one takes the key of its original index. With Orden
            // {1, 0, 2}, line A is inserted first with the second key drawn.
            Lin.Inserta({{QStringLiteral("Primario"), fb::Value(Primarios[i])},
                         {QStringLiteral("Documento"), fb::Value(Grabado.Documento)},
                         {QStringLiteral("Periodo"), fb::Value(Documento.Periodo)},
                         {QStringLiteral("Articulo"), fb::Value(L.Articulo)},
                         {QStringLiteral("Denominacion"), fb::Value(L.Denominacion)},
                         {QStringLiteral("TipoIva"), fb::Value(L.TipoIva)},
                         {QStringLiteral("Iva"), fb::Value(L.Iva)},
                         {QStringLiteral("Unidades"), fb::Value(L.Unidades)},
                         {QStringLiteral("Precio"), fb::Value(Importes.Precio)},
                         {QStringLiteral("Descuento"), fb::Value(L.Descuento)},
                         {QStringLiteral("TotalUnidades"), fb::Value(Importes.TotalUnidades)},
                         {QStringLiteral("Importe"), fb::Value(Importes.Importe)},
                         {QStringLiteral("CuotaIva"), fb::Value(Importes.CuotaIva)},
                         {QStringLiteral("Total"), fb::Value(Importes.Total)},
                         {QStringLiteral("PrecioConIva"), fb::Value(Importes.PrecioConIva)},
                         {QStringLiteral("TotalIvaIncluido"), fb::Value(Importes.TotalIvaIncluido)},
                         {QStringLiteral("Retencion"), fb::Value(Importes.Retencion)}});
        }
    };
    // The look-up reads Grabado.Documento, which each run of Graba overwrites, so after a lost
    // connection it checks the key of the last attempt.
    auto YaEsta = [&](fb::Transaction& t) {
        fb::Statement s(db, &t);
        s.setSql(QStringLiteral("select count(*) from CabVentas where Documento = :Documento"));
        s.param(QStringLiteral("Documento")).setDouble(Grabado.Documento);
        s.execQuery();
        return s.field(0).asInteger() > 0;
    };
    // The write's outcome is returned with the key and stored delivery note, and a failure
    // propagates as an exception.
    Grabado.Grabacion = fb::runWrite(*db, Graba, YaEsta, Politica);
    return Grabado;
}

void DocumentosVentas::GrabaCabeceraNueva(fb::DataSet& ds, const QString& Periodo, const fb::WritePolicy& Politica) {
    fb::Attachment* db = ds.database();
    if (!db) throw fb::Error(QStringLiteral("La base de datos no está conectada"));
    core::CompruebaImportesFila(ds, QStringLiteral("Cabecera"));
    ds.postWritten([&](fb::DataSet& d) {
        // A missing or null field reads as an empty string, and any other value is trimmed.
        auto texto = [&d](const char* nombre) {
            const fb::Field* f = d.findField(QString::fromLatin1(nombre));
            return f && !f->isNull() ? f->asString().trimmed() : QString();
        };
        // A missing field gives a default fb::Value, so the restore after a failure writes nothing
        // in its place.
        auto valor = [&d](const char* nombre) {
            const fb::Field* f = d.findField(QString::fromLatin1(nombre));
            return f ? f->value() : fb::Value();
        };
        // Fields the dataset lacks are skipped. Documento is set through fieldByName below, so it
        // is required.
        auto pon = [&d](const char* nombre, const fb::Value& v) {
            if (fb::Field* f = d.findField(QString::fromLatin1(nombre))) f->setValue(v);
        };
        // What the user typed comes back if the save fails.
        const fb::Value documento = valor("Documento"), periodo = valor("Periodo"), albaran = valor("Albaran"),
                        factura = valor("Factura"), ticket = valor("Ticket");
        const TNumerosVentas tecleados{texto("Albaran"), texto("Factura"), texto("Ticket")};
        // The row goes in with the columns the dataset's own insert names.
        QStringList columnas = ColumnasInsercion(d);
        // Without a readable insert, every field that is not calculated is inserted.
        if (columnas.isEmpty())
            for (int i = 0; i < d.fieldCount(); ++i)
                if (!d.field(i).isCalculated()) columnas << d.field(i).name();
        try {
            // Another workstation storing the same series or rows: the whole save runs again from
            // the numbers as typed.
            fb::runWrite(
                *db,
                [&](fb::Transaction& t) {
                    // Each attempt starts again from the numbers as typed, not from those a failed
                    // attempt took.
                    TNumerosVentas n = tecleados;
                    const double clave = PreparaCabecera(t, Periodo, n);
                    d.fieldByName(QStringLiteral("Documento")).setFloat(clave);
                    pon("Periodo", fb::Value(Periodo));
                    pon("Albaran", fb::Value(n.Albaran));
                    pon("Factura", fb::Value(n.Factura));
                    pon("Ticket", fb::Value(n.Ticket));
                    filas::Columnas c;
                    c.reserve(size_t(columnas.size()));
                    // The values are read after the key and numbers have been put into the fields,
                    // so the inserted row carries what was taken. A listed column with no field
                    // goes in as a default fb::Value.
                    for (const QString& nombre : columnas) {
                        const fb::Field* f = d.findField(nombre);
                        c.emplace_back(nombre, f ? f->value() : fb::Value());
                    }
                    InsercionVentas(t, InsercionVentas::Tabla::Cabeceras).Inserta(c);
                },
                {}, Politica);
        } catch (...) {
            // The typed values are put back only while the dataset is still inserting.
            if (d.state() == fb::DataSetState::Insert) {
                pon("Documento", documento);
                pon("Periodo", periodo);
                pon("Albaran", albaran);
                pon("Factura", factura);
                pon("Ticket", ticket);
            }
            // The original exception is rethrown unchanged after the restore.
            throw;
        }
    });
}

// Nothing happens unless the dataset is editing, and no amounts are checked in that case.
void DocumentosVentas::GrabaCabeceraEditada(fb::DataSet& ds, const fb::WritePolicy& Politica) {
    if (ds.state() != fb::DataSetState::Edit) return;
    core::CompruebaImportesFila(ds, QStringLiteral("Cabecera"));
    fb::retryOnConflict([&ds] { ds.post(); }, Politica);
    // commitRetaining keeps the work and leaves the dataset's transaction open. Nothing is
    // committed when the transaction is missing or inactive.
    if (fb::Transaction* tr = ds.transaction(); tr && tr->active()) tr->commitRetaining();
}

void DocumentosVentas::GrabaLinea(fb::DataSet& ds, const fb::WritePolicy& Politica) {
    // The state is taken before the post, because the post moves the dataset out of Edit.
    const bool editada = ds.state() == fb::DataSetState::Edit;
    // A NaN kept here would make the document's totals and the article's stock NaN for good.
    if (ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert)
        core::CompruebaImportesFila(ds, core::LineaDe(ds));
    // The statement of a post that met another's lock undid itself: the same post runs again.
    fb::retryOnConflict([&ds] { ds.post(); }, Politica);
    // Only a TIBDataGet says how its save ends. Any other dataset, or a missing or inactive
    // transaction, leaves the post uncommitted.
    const TIBDataGet* dg = qobject_cast<const TIBDataGet*>(&ds);
    fb::Transaction* t = ds.transaction();
    if (!dg || !t || !t->active()) return;
    // As the dataset's own save ends it: an insert waits for the after-post.
    if (dg->TipoTransaccion == ttCommit) t->commit();
    else if (dg->TipoTransaccion == ttCommitRetaining || editada) t->commitRetaining();
}

// Both updates run in one write under the policy, with no look-up after a lost connection. Each
// changes its column only where z() of it is 0, so a value already set stays as it is.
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
