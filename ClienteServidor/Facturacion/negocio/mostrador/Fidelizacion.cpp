/*
 * Loyalty cards live in Fideliza and are keyed by their trimmed bar code. Each function opens its
 * own transaction guard and statement, and commits once its statements are done. GrabaTarjeta
 * looks the bar code up, then either draws a new code from the generator and inserts, or updates
 * the row it found by code, all in one transaction. Points are the summed TotalUnidades of the '$'
 * sales lines whose Denominacion is PagosMixtosTicket::kPuntos, across every header carrying the
 * card. The history comes straight from the server procedure prHistoricoPuntos.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/Fidelizacion.h"

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PagosMixtosTicket.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace Fidelizacion {

namespace {

using filas::Numero;
using filas::Texto;

}  // namespace

// The bar code is trimmed before matching, the same way GrabaTarjeta stores it. When several rows
// share a bar code, only the first row returned is read. No row gives an empty optional.
std::optional<TTarjetaFidelizacion> LeeTarjeta(fb::Attachment& db, const QString& Barras) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select * from Fideliza"), QStringLiteral(" where Barras = :InBarras")});
    s.param(QStringLiteral("InBarras")).setString(Barras.trimmed());
    s.execQuery();
    std::optional<TTarjetaFidelizacion> r;
    if (!s.eof()) {
        TTarjetaFidelizacion t;
        t.CodigoFideliza = qint32(Numero(s.field(QStringLiteral("CodigoFideliza"))));
        t.Barras = Texto(s, "Barras");
        t.Nombre = Texto(s, "Nombre");
        t.Direccion = Texto(s, "Direccion");
        t.Postal = Texto(s, "Postal");
        t.Poblacion = Texto(s, "Poblacion");
        t.Provincia = Texto(s, "Provincia");
        t.Telefono = Texto(s, "Telefono");
        t.Movil = Texto(s, "Movil");
        t.EMail = Texto(s, "EMail");
        r = t;
    }
    s.close();
    g.commit();
    return r;
}

qint32 GrabaTarjeta(fb::Attachment& db, const TTarjetaFidelizacion& t) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select Barras, CodigoFideliza from Fideliza"),
                         QStringLiteral(" where Barras = :InBarras")});
    s.param(QStringLiteral("InBarras")).setString(t.Barras.trimmed());
    s.execQuery();
    // A bar code with no row means a new card. Otherwise the existing code is taken from the
    // second selected column, CodigoFideliza.
    const bool nueva = s.eof();
    qint32 codigo = nueva ? 0 : qint32(Numero(s.field(1)));
    s.close();
    if (nueva) {
        // Gen_Id( GeFideliza, 1 ) advances the generator and returns the new value. RDB$DATABASE
        // has a single row, so exactly one value comes back.
        s.setSql(QStringLiteral("select Gen_Id( GeFideliza, 1 ) from RDB$DATABASE"));
        s.execQuery();
        codigo = qint32(Numero(s.field(0)));
        s.close();
        s.setSql(QStringList{QStringLiteral("insert into Fideliza( CodigoFideliza, Nombre, Barras, "),
                             QStringLiteral("Movil, Telefono, EMail, Direccion, Postal, Poblacion, Provincia )"),
                             QStringLiteral("values( :InCodigoFideliza, :InNombre, :InBarras, :InMovil, :InTelefono, "),
                             QStringLiteral(":InEMail, :InDireccion, :InPostal, :InPoblacion, :InProvincia )")});
    } else {
        s.setSql(
            QStringList{QStringLiteral("update Fideliza"),
                        QStringLiteral("   set Nombre = :InNombre, Barras = :InBarras, Movil = :InMovil,"),
                        QStringLiteral("       Telefono = :InTelefono, EMail = :InEMail, Direccion = :InDireccion,"),
                        QStringLiteral("       Postal = :InPostal, Poblacion = :InPoblacion, Provincia = :InProvincia"),
                        QStringLiteral(" where CodigoFideliza = :InCodigoFideliza")});
    }
    // Insert and update use the same parameter names, so one block binds both. codigo is the
    // generated value for an insert, or the found code for an update, where it is the key of the
    // where clause.
    s.param(QStringLiteral("InCodigoFideliza")).setInteger(codigo);
    s.param(QStringLiteral("InNombre")).setString(t.Nombre);
    // The bar code is stored trimmed, so a later LeeTarjeta or GrabaTarjeta with padded input
    // still finds this row.
    s.param(QStringLiteral("InBarras")).setString(t.Barras.trimmed());
    s.param(QStringLiteral("InMovil")).setString(t.Movil);
    s.param(QStringLiteral("InTelefono")).setString(t.Telefono);
    s.param(QStringLiteral("InEMail")).setString(t.EMail);
    s.param(QStringLiteral("InDireccion")).setString(t.Direccion);
    s.param(QStringLiteral("InPostal")).setString(t.Postal);
    s.param(QStringLiteral("InPoblacion")).setString(t.Poblacion);
    s.param(QStringLiteral("InProvincia")).setString(t.Provincia);
    s.execQuery();
    g.commit();
    qCInfo(lcNegocio, "Tarjeta de fidelización %d grabada (%s)", codigo, nueva ? "alta" : "cambio");
    return codigo;
}

// Only lines with article '$' and the kPuntos description count. Redemptions stored as negative
// units lower the sum.
double PuntosAcumulados(fb::Attachment& db, qint32 CodigoFideliza) {
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral("select sum( LV.TotalUnidades ) from LinVentas LV, CabVentas CV"),
                         QStringLiteral(" where CV.Documento = LV.Documento"),
                         QStringLiteral("   and LV.Articulo = '$' "),
                         QStringLiteral("   and CV.Fideliza = :InFideliza"),
                         QStringLiteral("   and LV.Denominacion = :InDenominacion")});
    s.param(QStringLiteral("InFideliza")).setInteger(CodigoFideliza);
    s.param(QStringLiteral("InDenominacion")).setString(QLatin1String(PagosMixtosTicket::kPuntos));
    s.execQuery();
    // An aggregate select returns one row even with no matching lines. The eof guard only covers
    // an empty result set.
    const double r = s.eof() ? 0 : Numero(s.field(0));
    s.close();
    g.commit();
    return r;
}

// Rows are kept in the order the procedure returns them; nothing is re-sorted here.
std::vector<TPuntosHistorico> Historico(fb::Attachment& db, qint32 CodigoFideliza) {
    std::vector<TPuntosHistorico> r;
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringLiteral("select * from prHistoricoPuntos( :InFideliza )"));
    s.param(QStringLiteral("InFideliza")).setInteger(CodigoFideliza);
    for (s.execQuery(); !s.eof(); s.next())
        r.push_back({Texto(s, "ExTicket"), Texto(s, "ExFechaTic"), Numero(s.field(QStringLiteral("ExPuntos"))),
                     Numero(s.field(QStringLiteral("ExSaldo")))});
    s.close();
    g.commit();
    return r;
}

}  // namespace Fidelizacion
