/*
 * RecuperaTextos reads the order's line texts and the bill-of-materials rows of its products in
 * one transaction, then pairs them by position before writing. PreparaListado fills a report
 * object in three steps. It reads the first row of the listing query for the customer headings and
 * hands the same query to the report. It then installs two callbacks that run while the report
 * prints: one names each row from Articulos, and one appends ObservacionesTecnicas after the
 * totals. The callbacks keep pointers to the report and the attachment, so both must outlive the
 * printing.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/EscandallosPedidos.h"

#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

using filas::Texto;

// The document whose lines are listed: the quote the order came from when it has one.
double DocumentoListado(const EscandallosPedidos::TPedido& p) {
    // An origin key of zero or below means the order has no quote behind it.
    return p.DocumentoOrigen > 0 ? p.DocumentoOrigen : p.Documento;
}

// The same query serves the heading read and the report. Its Codigo, Cliente and FormatoPro
// columns must therefore suit both.
SentenciaSQL ConsultaListado(double documento) {
    SentenciaSQL s;
    // A format's name of the article for the order's customer; the line's name is not a format.
    s << QStringLiteral("select CV.Proforma, CV.Presupuesto, CV.Codigo,")
      << QStringLiteral("       CV.Denominacion as Cliente,  CV.FechaPedido,")
      << QStringLiteral("       LV.Partida, LV.Producto, LV.Denominacion, LV.Unidades,")
      << QStringLiteral("       ( select Max( Denominacion ) from FormatosPro FP")
      << QStringLiteral("          where CodigoFormato = Ar.FormatoPro")
      << QStringLiteral("            and Cliente = CV.Codigo ) as FormatoPro")
      << QStringLiteral("  from CabPedidosVentas CV, LinPedidosVentas LV,") << QStringLiteral("       Articulos AR")
      << QStringLiteral(" where LV.Documento = CV.Documento")
      << QStringLiteral("   and ( LV.Producto = AR.CodigoArticulos or")
      << QStringLiteral("         LV.Partida = AR.CodigoArticulos )")
      << QStringLiteral("   and CV.Documento = :InDocumento") << QStringLiteral(" order by LV.Primario");
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(documento));
    return s;
}

// An unset date prints empty; any other prints as two-digit day, month and year.
QString Fecha(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

}  // namespace

int EscandallosPedidos::RecuperaTextos(double Documento) {
    // Reads and writes share this one guard's transaction.
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard tr(db);
    fb::Statement q(&db, &tr.transaction());
    // Text lines ("$") and articles containing "A" give no text. The rest keep key order, and a
    // null text counts as empty so that positions stay aligned.
    q.setSql(QStringList{QStringLiteral("select Texto from LinPedidosVentas"),
                         QStringLiteral(" where Documento = :InDocumento"), QStringLiteral("   and Articulo <> '$'"),
                         QStringLiteral("   and Articulo not containing 'A'"), QStringLiteral(" order by Primario")});
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    QStringList textos;
    for (q.execQuery(); !q.eof(); q.next()) textos << (q.field(0).isNull() ? QString() : q.field(0).asString());
    q.close();
    q.setSql(QStringList{QStringLiteral("select Primario from Escandallos"),
                         QStringLiteral(" where Producto in ( select Producto from LinPedidosVentas"),
                         QStringLiteral("                      where Documento = :InDocumento )"),
                         QStringLiteral(" order by Producto, Primario")});
    q.param(QStringLiteral("InDocumento")).setDouble(Documento);
    std::vector<qint64> filas;
    // Reading stops once there are as many rows as texts.
    for (q.execQuery(); !q.eof() && filas.size() < static_cast<size_t>(textos.size()); q.next())
        filas.push_back(q.field(0).asInt64());
    q.close();
    fb::Statement u(&db, &tr.transaction());
    u.setSql(QStringList{QStringLiteral("update Escandallos set Denominacion = :InTexto"),
                         QStringLiteral(" where Primario = :InPrimario")});
    // Texts and rows pair by position. With 3 texts and 5 rows, the first 3 rows are written; with
    // 4 texts and 2 rows, only 2 are.
    for (size_t i = 0; i < filas.size(); ++i) {
        // The row's name holds 60 characters.
        u.param(QStringLiteral("InTexto")).setString(textos.at(static_cast<qsizetype>(i)).left(60));
        u.param(QStringLiteral("InPrimario")).setInteger(filas[i]);
        u.execQuery();
        u.close();
    }
    // One commit covers all the updates; a throw before it writes none.
    tr.commit();
    return static_cast<int>(filas.size());
}

QStringList EscandallosPedidos::ObservacionesTecnicas(fb::Attachment& Db, const TPedido& Pedido) {
    fb::TransactionGuard tr(Db);
    fb::Statement q(&Db, &tr.transaction());
    QStringList sql{QStringLiteral("select Descripcion from Tecnicas"), QStringLiteral("where Nombre containing 'TObservaciones'")};
    // With an origin, a sheet may match either column. The origin key is bound to InDocumento, and
    // the order's own key to InDocumentoOrigen.
    const bool origen = Pedido.DocumentoOrigen > 0;
    if (origen)
        sql << QStringLiteral("  and ( z(Documento) = :InDocumento or Z(OtroDoc) = :InDocumentoOrigen )");
    else
        sql << QStringLiteral("  and z(Documento) = :InDocumento");
    sql << QStringLiteral("  Order by Primario");
    q.setSql(sql);
    q.param(QStringLiteral("InDocumento")).setDouble(origen ? Pedido.DocumentoOrigen : Pedido.Documento);
    if (origen) q.param(QStringLiteral("InDocumentoOrigen")).setDouble(Pedido.Documento);
    QStringList lineas;
    // Read in key order, with no commit, since the transaction only reads.
    for (q.execQuery(); !q.eof(); q.next())
        lineas << (q.field(0).isNull() ? QString() : q.field(0).asString()) + QString(13, QLatin1Char(' '));
    return lineas;
}

void EscandallosPedidos::PreparaListado(IBQReportGet& Listado, fb::Attachment& Db, const TPedido& Pedido,
                                        const QString& Empresa) {
    // The order's quote when it has one, else the order itself.
    const double documento = DocumentoListado(Pedido);
    // The customer heading: the first row's customer and format.
    QString codigo, cliente, formato;
    {
        // The heading read runs in its own transaction, which closes at the block's end before the
        // report is set up.
        fb::TransactionGuard tr(Db);
        fb::Statement q(&Db, &tr.transaction());
        AsignaSentencia(q, ConsultaListado(documento));
        q.execQuery();
        if (!q.eof()) {
            codigo = Texto(q.field(QStringLiteral("Codigo")));
            cliente = Texto(q.field(QStringLiteral("Cliente")));
            formato = Texto(q.field(QStringLiteral("FormatoPro")));
        }
    }
    Listado.PonBaseDatos(&Db);
    Listado.DataBase = QStringLiteral("DataFactu");
    Listado.PreparaConsulta();
    AsignaSentencia(*Listado.Consulta, ConsultaListado(documento));
    // Field, title, picture and width of each column, in print order. Titles are read as UTF-8 for
    // the accented ones.
    const struct {
        const char* campo;
        const char* titulo;
        TTipoPicture picture;
        int ancho;
    } columnas[] = {{"Presupuesto", "Presup.", tpSinPicture, 7}, {"Proforma", "Profom.", tpSinPicture, 7},
                    {"FechaPedido", "Fecha", tpSinPicture, 8},   {"Codigo", "Cód.", tpEntero, 6},
                    {"Cliente", "Cliente", tpSinPicture, 18},    {"FormatoPro", "Formato", tpSinPicture, 14},
                    {"Partida", "Partida", tpSinPicture, 10},    {"Producto", "Producto", tpSinPicture, 10},
                    {"Denominacion", "Denominacion", tpSinPicture, 24}, {"Unidades", "Unidades", tpDecimal2, 10}};
    for (const auto& c : columnas)
        Listado.AnadeColumna(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.picture, c.ancho, false,
                             false, true);
    Listado.Empresa = Empresa;
    Listado.TituloListado = QStringLiteral("LISTADO ESCANDALLO EN ORIGEN");
    Listado.CondicionesA = QStringList{QStringLiteral("Pedido Nº: "), Pedido.Pedido, QStringLiteral("de Fecha: "),
                                       Fecha(Pedido.FechaPedido), QStringLiteral("A Entregar: "),
                                       Fecha(Pedido.FechaEntrega)};
    Listado.CondicionesB =
        QStringList{QStringLiteral("Cód.: "), codigo, cliente, QStringLiteral("Formato: "), formato};
    // The callbacks capture raw pointers, so Listado and Db must still exist whenever the report
    // paints a cell or ends.
    IBQReportGet* l = &Listado;
    fb::Attachment* db = &Db;
    // The name of the row's budget item, else of its product.
    Listado.AlPintarCadaCampo = [l, db](QObject*, const QString& Titulo, QString& Valor) {
        // Only the Denominacion column is changed, and only while the report has a query.
        if (Titulo != QLatin1String("Denominacion") || !l->Consulta) return;
        const fb::Field* partida = l->Consulta->findField(QStringLiteral("PARTIDA"));
        const fb::Field* producto = l->Consulta->findField(QStringLiteral("PRODUCTO"));
        // The budget-item code wins; the product code is used only when there is none.
        QString codigo = partida && !partida->isNull() ? partida->asString().trimmed() : QString();
        if (codigo.isEmpty() && producto && !producto->isNull()) codigo = producto->asString().trimmed();
        // Each painted cell opens its own transaction and query; an unknown code prints empty.
        fb::TransactionGuard tr(*db);
        fb::Statement q(db, &tr.transaction());
        q.setSql(QStringList{QStringLiteral("select Denominacion from Articulos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        q.param(QStringLiteral("InCodigoArticulos")).setString(codigo);
        q.execQuery();
        Valor = q.eof() ? QString() : Texto(q.field(0));
    };
    // The order is copied into the closure, so the caller's object need not outlive the report.
    const TPedido pedido = Pedido;
    Listado.AlAcabarListado = [l, db, pedido](QObject*) {
        for (const QString& linea : ObservacionesTecnicas(*db, pedido)) l->AnadeLineaFinal(linea);
    };
}
