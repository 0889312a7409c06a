/*
 * Reads and writes the monthly objectives of ObjetivoRef, kept per customer, reference and
 * article. Carga reopens the shared objectives dataset with statements that change or delete
 * exactly one row, because the table has no key. LeeGrafico uses one read transaction for three
 * reads: the reference's name, the period's sales per month, and the summed objectives. Actualiza
 * empties the table and refills it from the previous period's sales in one transaction, so a
 * failure keeps the old objectives.
 */
#include "ClienteServidor/Facturacion/prices/ObjetivosReferencias.h"

#include <map>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The columns that name an objective. CondicionFila and PonSentencias add the twelve month columns
// to these.
const QStringList kClaves = {QStringLiteral("Cliente"), QStringLiteral("Referencia"), QStringLiteral("Articulo")};

// The table has no key and may hold equal rows: a change or a delete addresses one row with the
// values it was read with, never every row that shares its customer, reference and article.
QString CondicionFila() {
    // Every column is compared with "is not distinct from", so a null stored value still matches
    // the null it was read with. A plain "=" would never match a null and would miss the row.
    QStringList c;
    for (const QString& campo :
         kClaves + QStringList(ObjetivosReferencias::Meses().begin(), ObjetivosReferencias::Meses().end()))
        c << campo + QStringLiteral(" is not distinct from :Old_") + campo;
    return QStringLiteral("where ") + c.join(QStringLiteral(" and "));
}

// Gives the dataset statements to insert, change and delete rows for its editing. The change and
// the delete end with "rows 1", so two equal rows lose or change only one of them.
void PonSentencias(TIBDataGet& d) {
    QStringList campos = kClaves;
    for (const QString& m : ObjetivosReferencias::Meses()) campos << m;
    QStringList valores, asignaciones;
    for (const QString& c : campos) {
        valores << QLatin1Char(':') + c;
        asignaciones << c + QStringLiteral(" = :") + c;
    }
    d.insertSql = QStringList{QStringLiteral("insert into ObjetivoRef ( ") + campos.join(QStringLiteral(", ")) +
                                  QStringLiteral(" )"),
                              QStringLiteral("values ( ") + valores.join(QStringLiteral(", ")) + QStringLiteral(" )")};
    d.modifySql = QStringList{QStringLiteral("update ObjetivoRef set ") + asignaciones.join(QStringLiteral(", ")),
                              CondicionFila(), QStringLiteral("rows 1")};
    d.deleteSql = QStringList{QStringLiteral("delete from ObjetivoRef"), CondicionFila(), QStringLiteral("rows 1")};
}

// A null amount or objective counts as 0, so sums and chart values are never null.
double Real(const fb::Value& v) { return v.isNull() ? 0.0 : v.asDouble(); }

}  // namespace

// Built once on the first call. The order is January to December, and index m is month m + 1, both
// in the table columns and in the chart arrays.
const std::array<QString, 12>& ObjetivosReferencias::Meses() {
    static const std::array<QString, 12> meses = {QStringLiteral("Enero"),      QStringLiteral("Febrero"),
                                                  QStringLiteral("Marzo"),      QStringLiteral("Abril"),
                                                  QStringLiteral("Mayo"),       QStringLiteral("Junio"),
                                                  QStringLiteral("Julio"),      QStringLiteral("Agosto"),
                                                  QStringLiteral("Septiembre"), QStringLiteral("Octubre"),
                                                  QStringLiteral("Noviembre"),  QStringLiteral("Diciembre")};
    return meses;
}

ObjetivosReferencias::ObjetivosReferencias(TDMFactu& dm, TIBDataGet& objetivos) : dm_(dm), objetivos_(objetivos) {}

// Always filters by customer. A reference of 0 adds no reference filter, so the list holds every
// reference of the customer.
SentenciaSQL ObjetivosReferencias::SentenciaCarga(qint32 cliente, qint32 referencia) {
    SentenciaSQL s;
    s << QStringLiteral("select * from ObjetivoRef") << QStringLiteral("where Cliente = :InCliente");
    s.Parametro(QStringLiteral("InCliente"), fb::Value(cliente));
    if (referencia != 0) {
        s << QStringLiteral("  and Referencia = :InReferencia");
        s.Parametro(QStringLiteral("InReferencia"), fb::Value(referencia));
    }
    s << QStringLiteral("order by Cliente, Referencia, Articulo");
    return s;
}

// Steps run in this order: a pending edit is dropped, the dataset is closed, and its transaction
// is rolled back. Only then are the statements set and the dataset opened, so the list reads on a
// fresh transaction.
void ObjetivosReferencias::Carga(qint32 cliente, qint32 referencia) {
    TIBDataGet& d = objetivos_;
    try {
        if (AyudasPrecios::EnEdicion(d)) d.cancel();
        d.close();
        // Ending any open transaction drops uncommitted work, and the new read sees other users'
        // committed changes.
        if (fb::Transaction* tr = d.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
        PonSentencias(d);
        AsignaSentencia(d, SentenciaCarga(cliente, referencia));
        d.open();
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Cargando los objetivos del cliente" << cliente << "referencia" << referencia << ":"
                             << e.what();
        // The list stays empty; the user is told why.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

// All three reads share one transaction, which commits only after the last one. An exception from
// any read passes to the caller, as the header says.
ObjetivosReferencias::Grafico ObjetivosReferencias::LeeGrafico(int modo, qint32 cliente, qint32 referencia,
                                                               const QString& articulo, const QString& periodo) {
    Grafico g;
    // The mode picks the filters. Mode 0 filters by reference, mode 1 by reference and article,
    // mode 2 by neither, and mode 3 by article only.
    const bool deReferencia = modo == GraficoReferencia || modo == GraficoArticuloReferencia;
    const bool deArticulo = modo == GraficoArticuloReferencia || modo == GraficoArticuloCliente;
    fb::TransactionGuard lectura(dm_.DataFactu);
    fb::Statement q(&dm_.DataFactu, &lectura.transaction());

    if (deReferencia) {
        SentenciaSQL s;
        s << QStringLiteral("select Denominacion from ReferenciasClientes")
          << QStringLiteral("where CodigoReferenciasClientes = :InReferenciaCliente");
        s.Parametro(QStringLiteral("InReferenciaCliente"), fb::Value(referencia));
        AsignaSentencia(q, s);
        q.execQuery();
        // A reference that is not found gives an empty name, not an error.
        const QString nombre = q.eof() ? QString() : q.field(0).asString().trimmed();
        q.close();
        // In mode 1 the title is the article then the reference's name, for example "A100 Obra
        // Centro". Modes 0 and 1 give only the name.
        g.Titulo = modo == GraficoArticuloReferencia ? articulo.trimmed() + QLatin1Char(' ') + nombre : nombre;
    }

    SentenciaSQL ventas;
    // Only documents with a delivery note or an invoice number count. The customer and period are
    // always filters, and the reference and article are added below by mode.
    ventas << QStringLiteral("select Mes, Sum( LV.Importe ) as Importe from CabVentas CV, LinVentas LV")
           << QStringLiteral("where ( TrimM( CV.Albaran ) <> '' or TrimM( CV.Factura ) <> '' ) ")
           << QStringLiteral("  and TrimM( CV.Periodo ) = :InPeriodo")
           << QStringLiteral("  and LV.Documento = CV.Documento") << QStringLiteral("  and CV.Codigo = :InCliente");
    ventas.Parametro(QStringLiteral("InPeriodo"), fb::Value(periodo.trimmed()));
    ventas.Parametro(QStringLiteral("InCliente"), fb::Value(cliente));
    if (deReferencia) {
        ventas << QStringLiteral("  and CV.ReferenciaCliente = :InReferenciaCliente");
        ventas.Parametro(QStringLiteral("InReferenciaCliente"), fb::Value(referencia));
    }
    if (deArticulo) {
        ventas << QStringLiteral("and LV.Articulo = :InArticulo");
        ventas.Parametro(QStringLiteral("InArticulo"), fb::Value(articulo));
    }
    ventas << QStringLiteral(" group by CV.Mes");
    AsignaSentencia(q, ventas);
    // Each row is one month's total. A month text outside 1 to 12 still adds to Total but goes
    // into no month bar, so Total can exceed the sum of Ventas.
    for (q.execQuery(); !q.eof(); q.next()) {
        const int mes = FuncionesTexto::TextoToEntero(q.field(0).asString());
        const double importe = Real(q.field(1));
        if (mes >= 1 && mes <= 12) g.Ventas[static_cast<size_t>(mes - 1)] += importe;
        g.Total += importe;
    }
    q.close();

    SentenciaSQL objetivos;
    QStringList sumas;
    for (const QString& m : Meses()) sumas << QStringLiteral("Sum( %1 ) as %1").arg(m);
    // One aggregate row sums every month over the selected objectives. Null sums become 0 through
    // Real.
    objetivos << QStringLiteral("select ") + sumas.join(QStringLiteral(", ")) << QStringLiteral("from ObjetivoRef")
              << QStringLiteral("where Cliente = :InCliente");
    objetivos.Parametro(QStringLiteral("InCliente"), fb::Value(cliente));
    // Reference 1 stands for the customer's own work: its objectives are all the customer's.
    if (referencia > 1) {
        objetivos << QStringLiteral("  and Referencia = :InReferencia");
        objetivos.Parametro(QStringLiteral("InReferencia"), fb::Value(referencia));
    }
    // Only mode 1 narrows the objectives to the article. Mode 3 filters sales by article but sums
    // the objectives of the whole customer, or of the reference when it is above 1.
    if (modo == GraficoArticuloReferencia) {
        objetivos << QStringLiteral("  and Articulo = :InArticulo");
        objetivos.Parametro(QStringLiteral("InArticulo"), fb::Value(articulo));
    }
    AsignaSentencia(q, objetivos);
    q.execQuery();
    // With no row every month keeps its zero from the Grafico defaults.
    if (!q.eof())
        for (int m = 0; m < 12; ++m) g.Objetivos[static_cast<size_t>(m)] = Real(q.field(m));
    q.close();
    lectura.commit();
    return g;
}

// The lookup runs in its own read transaction. The code is trimmed before the query, so trailing
// blanks typed in the grid still find the article.
std::optional<QString> ObjetivosReferencias::NombreArticulo(const QString& articulo) {
    try {
        fb::TransactionGuard lectura(dm_.DataFactu);
        fb::Statement q(&dm_.DataFactu, &lectura.transaction());
        SentenciaSQL s;
        s << QStringLiteral("select Denominacion from Articulos")
          << QStringLiteral(" where CodigoArticulos = :InCodigoArticulos");
        s.Parametro(QStringLiteral("InCodigoArticulos"), fb::Value(articulo.trimmed()));
        AsignaSentencia(q, s);
        q.execQuery();
        std::optional<QString> nombre;
        // Nothing is returned when no article has the code, and also when the read fails (see
        // below). A found article whose name is blank returns an empty text.
        if (!q.eof()) nombre = q.field(0).asString().trimmed();
        q.close();
        lectura.commit();
        return nombre;
    } catch (const std::exception& e) {
        // A lookup that only reads: the name stays blank.
        qCWarning(lcPrecios) << "Nombre del articulo" << articulo << ":" << e.what();
        return std::nullopt;
    }
}

// A blank code returns false without asking the database.
bool ObjetivosReferencias::ExisteArticulo(const QString& articulo) {
    return !articulo.trimmed().isEmpty() && dm_.ExisteArticulo(articulo.trimmed());
}

// The previous period comes from the working period, for example the period after "2024" gives
// sales of "2023" when AnoAnterior takes one year off. The delete, the read and every insert share
// one guard, so they commit together or not at all.
bool ObjetivosReferencias::Actualiza(const QString& periodo) {
    const QString anterior = FuncionesFechas::AnoAnterior(periodo.trimmed());
    try {
        fb::TransactionGuard guard(dm_.DataFactu);
        fb::Statement q(&dm_.DataFactu, &guard.transaction());
        // Every objective of every customer is removed, not just one customer's.
        q.setSql(QStringLiteral("delete from ObjetivoRef"));
        q.execQuery();

        // Last period's sales per article, customer, reference and month; the table has just been
        // emptied, so each objective is written once with its months.
        using Clave = std::tuple<QString, qint32, qint32>;  // article, customer, reference
        // The map keeps one set of twelve months per article, customer and reference, in key
        // order, so each key becomes one inserted row.
        std::map<Clave, std::array<fb::Value, 12>> objetivos;
        SentenciaSQL s;
        s << QStringLiteral("select LV.Articulo, CV.Codigo, CV.ReferenciaCliente, CV.Mes, Sum( LV.Importe ) as Importe")
          << QStringLiteral("  from LinVentas LV, CabVentas CV")
          << QStringLiteral(" where CV.Documento = LV.Documento ") << QStringLiteral("   and CV.Periodo = :InPeriodo")
          << QStringLiteral(" group by LV.Articulo, CV.Codigo, CV.ReferenciaCliente, CV.Mes");
        s.Parametro(QStringLiteral("InPeriodo"), fb::Value(anterior));
        AsignaSentencia(q, s);
        for (q.execQuery(); !q.eof(); q.next()) {
            const int mes = FuncionesTexto::TextoToEntero(q.field(3).asString());
            // A sales row whose month is not 1 to 12 is logged and left out, instead of indexing
            // outside the array.
            if (mes < 1 || mes > 12) {
                qCWarning(lcPrecios) << "Objetivos: mes" << q.field(3).asString() << "fuera de rango, no se cuenta";
                continue;
            }
            // A null article becomes an empty text and a null customer or reference becomes 0.
            // Rows differing only by null or 0 therefore fall under one key.
            const Clave clave{q.field(0).isNull() ? QString() : q.field(0).asString(),
                              q.field(1).isNull() ? 0 : static_cast<qint32>(q.field(1).asInteger()),
                              q.field(2).isNull() ? 0 : static_cast<qint32>(q.field(2).asInteger())};
            // No reference and reference 0 are the same objective.
            fb::Value& importe = objetivos[clave][static_cast<size_t>(mes - 1)];
            // Amounts under one key and month add up. For example, March 120 with a null reference
            // and March 30 with reference 0 give 150.
            importe = fb::Value(Real(importe) + Real(q.field(4)));
        }
        q.close();

        // One insert statement is prepared once and run for each key with new parameter values.
        QStringList campos = {QStringLiteral("Articulo"), QStringLiteral("Referencia"), QStringLiteral("Cliente")};
        for (const QString& m : Meses()) campos << m;
        QStringList parametros;
        for (const QString& c : campos) parametros << QLatin1Char(':') + c;
        q.setSql(
            QStringList{QStringLiteral("insert into ObjetivoRef ( ") + campos.join(QStringLiteral(", ")) +
                            QStringLiteral(" )"),
                        QStringLiteral("values ( ") + parametros.join(QStringLiteral(", ")) + QStringLiteral(" )")});
        for (const auto& [clave, meses] : objetivos) {
            const auto& [articulo, cliente, referencia] = clave;
            // The empty text from a null article goes back as null, so the stored article matches
            // what the sales held.
            q.param(QStringLiteral("Articulo")) = articulo.isEmpty() ? fb::Value() : fb::Value(articulo);
            q.param(QStringLiteral("Referencia")).setInteger(referencia);
            q.param(QStringLiteral("Cliente")).setInteger(cliente);
            // A month with no sales for the key keeps the default fb::Value, the same value used
            // for a null article above.
            for (size_t m = 0; m < 12; ++m) q.param(Meses()[m]) = meses[m];
            q.execQuery();
        }
        // The commit is reached only after every insert, so the old objectives are gone only once
        // the new ones are written.
        guard.commit();
        return true;
    } catch (const std::exception& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        qCWarning(lcPrecios) << "Actualizando los objetivos con el periodo" << anterior << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        // The failure was already told to the user, so callers need only check the result.
        return false;
    }
}
