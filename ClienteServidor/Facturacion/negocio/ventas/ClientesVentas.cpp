/*
 * Reads one customer of VClientes by code, and a payment method of FormasPago by medium or by
 * code, each in a transaction that only reads. The customer read builds its column list in pieces.
 * When asked, it adds the medium through a left join on the customer's method, so a customer whose
 * method is missing is still read, with an empty medium. The two payment-method lookups share one
 * helper that binds a single parameter and copies the first row's code and trimmed medium. No row
 * gives nullopt. TarifaPropuesta only checks a number.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ClientesVentas.h"

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ClientesVentas {

namespace {

using filas::Texto;

// The order header has always read its integer columns through their text.
qint32 Entero(const fb::Statement& s, const char* c) {
    // The column's text is converted by TextoToEntero and then narrowed to qint32.
    return static_cast<qint32>(FuncionesTexto::TextoToEntero(Texto(s, c)));
}

// Expects the code in column 0 and the medium in column 1 of sql. Only the first row is read, even
// when several match.
std::optional<TFormaPago> FormaPago(fb::Attachment& db, const QStringList& sql, const QString& parametro,
                                    const fb::Value& valor) {
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(sql);
    s.param(parametro).setValue(valor);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    TFormaPago f;
    f.Codigo = s.field(0).asInteger();
    f.Medio = s.field(1).asString().trimmed();
    s.close();
    return f;
}

}  // namespace

// 7 gives 7, while 0, 11 and -3 each give 1.
int TarifaPropuesta(int TarifaCliente) { return TarifaCliente >= 1 && TarifaCliente <= 10 ? TarifaCliente : 1; }

std::optional<TClienteVentas> LeeCliente(fb::Attachment& db, qint32 Codigo, bool conFormaPago) {
    QStringList sql{
        QStringLiteral("Select Codigo, CodigoCuentas, C.Denominacion, FormaPago, Representante, Colaborador, "
                       "ZonaVenta, Divisa, AgenciaTTe, Tarifa, FormatoFactura, FormatoAlbaran, DtoProntoPago,"),
        QStringLiteral("FormatoPedido, FormatoPresupuesto, FormatoProforma, FormatoNotaCarga,"),
        QStringLiteral("DtoComercial, RecEquivalencia, VerObservaciones, Obs1, Obs2, Obs3, Obs4, PermitirAlbaran, "
                       "C.Riesgo, C.Idioma, C.NotificaViaEMail, C.EMail, C.SubCoste")};
    // A customer without a payment method, or with one since deleted, is still the customer: an
    // inner join would read him as absent and offer to create him again.
    if (conFormaPago) {
        // Appended to the last column line, so the medium follows SubCoste before the From line is
        // added.
        sql.last() += QStringLiteral(", MedioPago");
        sql << QStringLiteral("From VClientes C left join FormasPago F on F.CodigoFormasPago = C.FormaPago");
    } else {
        sql << QStringLiteral("From VClientes C");
    }
    sql << QStringLiteral("Where Codigo = :InCodigo");

    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setInteger(Codigo);
    s.execQuery();
    if (s.eof()) return std::nullopt;
    // Returns the raw field, so the fb::Value members keep a stored null as null. Riesgo alone is
    // turned into a double.
    const auto v = [&s](const char* c) { return s.field(QString::fromLatin1(c)); };
    TClienteVentas c;
    // The code comes from the argument, not from the row.
    c.Codigo = Codigo;
    c.Cuenta = Texto(s, "CodigoCuentas");
    c.Denominacion = Texto(s, "Denominacion");
    c.FormaPago = v("FormaPago");
    c.Representante = v("Representante");
    c.Colaborador = v("Colaborador");
    c.ZonaVenta = v("ZonaVenta");
    c.Divisa = v("Divisa");
    c.AgenciaTTe = v("AgenciaTTe");
    c.Tarifa = Texto(s, "Tarifa");
    c.FormatoFactura = Entero(s, "FormatoFactura");
    c.FormatoAlbaran = Entero(s, "FormatoAlbaran");
    c.FormatoPedido = Entero(s, "FormatoPedido");
    c.FormatoPresupuesto = Entero(s, "FormatoPresupuesto");
    c.FormatoProforma = Entero(s, "FormatoProforma");
    c.FormatoNotaCarga = Entero(s, "FormatoNotaCarga");
    c.DtoProntoPago = v("DtoProntoPago");
    c.DtoComercial = v("DtoComercial");
    c.RecEquivalencia = Texto(s, "RecEquivalencia");
    c.VerObservaciones = Texto(s, "VerObservaciones");
    c.Obs1 = Texto(s, "Obs1");
    c.Obs2 = Texto(s, "Obs2");
    c.Obs3 = Texto(s, "Obs3");
    c.Obs4 = Texto(s, "Obs4");
    c.PermitirAlbaran = Texto(s, "PermitirAlbaran");
    c.Riesgo = v("Riesgo").asDouble();
    c.Idioma = Entero(s, "Idioma");
    c.NotificaViaEMail = Texto(s, "NotificaViaEMail");
    c.EMail = Texto(s, "EMail");
    c.SubCoste = v("SubCoste");
    // Read only when the column was added to the select list.
    if (conFormaPago) c.MedioPago = Texto(s, "MedioPago");
    s.close();
    return c;
}

std::optional<TFormaPago> FormaPagoDeMedio(fb::Attachment& db, const QString& Medio) {
    return FormaPago(db,
                     {QStringLiteral("select CodigoFormasPago, MedioPago from FormasPago"),
                      QStringLiteral(" where MedioPago = :InMedioPago")},
                     QStringLiteral("InMedioPago"), fb::Value(Medio));
}

std::optional<TFormaPago> FormaPagoDeCodigo(fb::Attachment& db, qint32 Codigo) {
    return FormaPago(db,
                     {QStringLiteral("Select CodigoFormasPago, MedioPago from FormasPago"),
                      QStringLiteral("Where CodigoFormasPago = :InCodigoFormasPago")},
                     QStringLiteral("InCodigoFormasPago"), fb::Value(Codigo));
}

}  // namespace ClientesVentas
