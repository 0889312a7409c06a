/*
 * Works out a sales order's profit from its lines. CargaLineas reads the order's lines from
 * LinPedidosVentas in Primario order, with no costs yet. Calcula then asks the prImporteCoste
 * procedure for each line's cost at the order's date, writes each line's cost and margin, and sums
 * the totals. Calcula relies on each line's Articulo, Unidades and Importe being filled, as
 * CargaLineas leaves them. Both reads run in their own transaction and roll it back, since they
 * write nothing. Margen is the one percentage formula used for both the lines and the totals.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/BeneficioDocumento.h"

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using filas::Numero;
using filas::Texto;

}  // namespace

std::optional<double> BeneficioDocumento::Margen(double Importe, double Coste) {
    // A zero amount has no margin, which also avoids dividing by zero.
    if (Importe == 0) return std::nullopt;
    // For example, Importe 200 and Coste 150 give 50 × 100 / 200 = 25.00, while Importe 100 and
    // Coste 120 give -20.00.
    return FuncionesTexto::Redondea((Importe - Coste) * 100.0 / Importe, 2);
}

std::vector<TLineaBeneficio> BeneficioDocumento::CargaLineas(fb::Attachment& db, double Documento) {
    std::vector<TLineaBeneficio> r;
    // A read-only transaction: it ends in the rollback below, never in a commit.
    fb::TransactionGuard lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select Articulo, Denominacion, Unidades, Precio, Descuento, Importe"),
                         QStringLiteral("  from LinPedidosVentas"), QStringLiteral(" where Documento = :InDocumento"),
                         QStringLiteral(" order by Primario")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    while (!s.eof()) {
        TLineaBeneficio l;
        l.Articulo = Texto(s, 0);
        l.Denominacion = Texto(s, 1);
        l.Unidades = Numero(s, 2);
        l.Precio = Numero(s, 3);
        l.Descuento = Numero(s, 4);
        l.Importe = Numero(s, 5);
        r.push_back(l);
        s.next();
    }
    lectura.rollback();
    return r;
}

TTotalesBeneficio BeneficioDocumento::Calcula(fb::Attachment& db, std::vector<TLineaBeneficio>& Lineas,
                                              const QDate& FechaPedido) {
    // The costs are collected apart from the lines, and the lines are changed only after every
    // query has answered. A throw partway through therefore leaves the caller's lines untouched.
    std::vector<double> costes;
    costes.reserve(Lineas.size());
    {
        fb::TransactionGuard lectura(db);
        fb::Statement s(&db, &lectura.transaction());
        s.setSql(
            QStringLiteral("select ExImporte from prImporteCoste( :InFecha, :InArticulo, :InUnidades, :InPrimario )"));
        for (const TLineaBeneficio& l : Lineas) {
            // An invalid date is bound as SQL null rather than as a date.
            if (FechaPedido.isValid())
                s.param(QStringLiteral("InFecha")).setValue(fb::Value(FechaPedido));
            else
                s.param(QStringLiteral("InFecha")).setValue(fb::Value());
            s.param(QStringLiteral("InArticulo")).setValue(fb::Value(l.Articulo));
            s.param(QStringLiteral("InUnidades")).setDouble(l.Unidades);
            s.param(QStringLiteral("InPrimario")).setValue(fb::Value(qint64(999999999)));
            // The procedure may return several rows for one line, and their amounts are added up.
            // For example, rows of 30 and 12.5 give a cost of 42.5, and no row at all gives 0.
            s.execQuery();
            double coste = 0;
            while (!s.eof()) {
                coste += Numero(s, 0);
                s.next();
            }
            // Closed so the same statement can run again with the next line's parameters.
            s.close();
            costes.push_back(coste);
        }
        lectura.rollback();
    }
    TTotalesBeneficio t;
    for (size_t i = 0; i < Lineas.size(); ++i) {
        TLineaBeneficio& l = Lineas[i];
        // costes[i] belongs to Lineas[i] because the costs were pushed in the lines' own order.
        l.Coste = costes[i];
        l.Tanto = Margen(l.Importe, costes[i]);
        t.Importe += l.Importe;
        t.Coste += costes[i];
    }
    // The totals' margin comes from the summed amount and cost, not from averaging the lines'
    // margins.
    t.Diferencia = t.Importe - t.Coste;
    t.Tanto = Margen(t.Importe, t.Coste);
    return t;
}
