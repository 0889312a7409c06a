/*
 * Splits an order's total into five instalments. CalculaVencimientos finds the header and opens
 * its own transaction. Escribe reads the total and payment method, LeeTantos reads that method's
 * percentages, and Reparte turns them into amounts that are written to ACuenta1 to ACuenta5.
 * Escribe and LeeTantos work on the caller's statement and close each query before reusing it, so
 * another transaction can host them.
 */
#include "ClienteServidor/Facturacion/negocio/pedidos/VencimientosPedidos.h"

#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// Example: 33.33, 33.33 and 33.34 percent of 10 give 3.33 each, a sum of 9.99. Those percentages
// add up to 100, so the third one becomes 3.34.
VencimientosPedidos::TPlazos VencimientosPedidos::Reparte(double Total, const std::optional<TTantos>& Tantos) {
    TPlazos p{};
    // Without a payment method every instalment is zero, so the update clears them.
    if (!Tantos) return p;
    double suma = 0, tantos = 0;
    int ultimo = -1;
    for (int i = 0; i < 5; ++i) {
        p[i] = FuncionesTexto::Redondea((*Tantos)[i] * Total / 100, 2);
        suma += p[i];
        tantos += (*Tantos)[i];
        // ultimo is the last nonzero percentage, so the leftover cents go to an instalment that is
        // used rather than to a trailing zero.
        if ((*Tantos)[i] != 0) ultimo = i;
    }
    // 3 x 33,33 % of 100,00 would leave a cent unpaid.
    if (ultimo >= 0 && std::fabs(tantos - 100) < 1e-9)
        p[ultimo] = FuncionesTexto::Redondea(p[ultimo] + Total - suma, 2);
    return p;
}

std::optional<VencimientosPedidos::TTantos> VencimientosPedidos::LeeTantos(fb::Statement& s, qint32 FormaPago) {
    s.setSql(QStringList{QStringLiteral("select Tanto01, Tanto02, Tanto03, Tanto04, Tanto05 from FormasPago"),
                         QStringLiteral("where CodigoFormasPago = :InCodigoFormasPago")});
    s.param(QStringLiteral("InCodigoFormasPago")).setInteger(FormaPago);
    s.execQuery();
    std::optional<TTantos> t;
    // An unknown code, including the 0 from a null payment method, gives nothing; null percentages
    // read as 0.
    if (!s.eof()) {
        t = TTantos{};
        for (int i = 0; i < 5; ++i) (*t)[i] = s.field(i).isNull() ? 0 : s.field(i).asDouble();
    }
    s.close();
    return t;
}

bool VencimientosPedidos::Escribe(fb::Statement& s, double Documento) {
    s.setSql(QStringList{QStringLiteral("select Total, FormaPago from CabPedidosVentas"),
                         QStringLiteral("where Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    if (s.eof()) {
        s.close();
        return false;
    }
    const double total = s.field(0).isNull() ? 0 : s.field(0).asDouble();
    const qint32 forma = s.field(1).isNull() ? 0 : s.field(1).asInteger();
    s.close();
    // LeeTantos reuses s, which is possible only because the header query was closed just before.
    const TPlazos p = Reparte(total, LeeTantos(s, forma));
    s.setSql(QStringList{QStringLiteral("update CabPedidosVentas"),
                         QStringLiteral("set ACuenta1 = :InACuenta1, ACuenta2 = :InACuenta2, ACuenta3 = :InACuenta3, "
                                        "ACuenta4 = :InACuenta4, ACuenta5 = :InACuenta5"),
                         QStringLiteral("where Documento = :InDocumento")});
    // Parameters InACuenta1 to InACuenta5 take p[0] to p[4].
    for (int i = 0; i < 5; ++i) s.param(QStringLiteral("InACuenta%1").arg(i + 1)).setDouble(p[i]);
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    s.close();
    return true;
}

bool VencimientosPedidos::CalculaVencimientos(TDMFactu& dm, const QString& Pedido, const QString& Presupuesto) {
    fb::TransactionGuard g(dm.DataFactu);
    fb::Statement s(&dm.DataFactu, &g.transaction());
    // A non-blank order number takes precedence; otherwise the quote number is used even when it
    // is blank.
    const bool porPedido = !Pedido.trimmed().isEmpty();
    s.setSql(QStringList{QStringLiteral("select Documento from CabPedidosVentas"),
                         porPedido ? QStringLiteral("where Pedido = :InPedido")
                                   : QStringLiteral("where Presupuesto = :InPresupuesto")});
    if (porPedido)
        s.param(QStringLiteral("InPedido")).setString(Pedido);
    else
        s.param(QStringLiteral("InPresupuesto")).setString(Presupuesto);
    s.execQuery();
    if (s.eof()) {
        s.close();
        return false;
    }
    // Only the first row returned is used.
    const double documento = s.field(0).asDouble();
    s.close();
    const bool hecho = Escribe(s, documento);
    // The commit also happens when Escribe returned false, in which case nothing was written.
    g.commit();
    return hecho;
}
