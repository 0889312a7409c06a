/*
 * Builds a purchase-order proposal for articles whose stock is below their minimum, and lets it be
 * edited, printed and turned into one supplier order. Prepara replaces the calling user's rows in
 * PedidosBajoMinimos with one row per article under its minimum, from a selection of articles,
 * stock and three months of sales. Filas reads those rows back, GrabaFila and AjustaMinimo store
 * edits, Imprime lists them, and GeneraPedido writes them as the header and lines of a purchase
 * order. The proposal table, keyed by user, is the state these calls share, so the others find
 * rows only after Prepara has run for that user.
 */
#include "ClienteServidor/Facturacion/negocio/compras/PropuestaDisco.h"
#include "ClienteServidor/Facturacion/negocio/compras/FechasCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/FilasCompras.h"

#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/FilasTabla.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadoCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/LecturaListado.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosProveedorVenta.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace {

using filascompras::Numero;
using filascompras::Texto;

using ListadoCompras::Columna;

using filas::Columnas;
using filas::Inserta;

// Upper bound used when a text range's "to" field is blank, so the range runs to the end of the
// codes.
const QString kHasta = QStringLiteral("ZZZZZZZZZZZZZZZ");
const QString kRevise = QStringLiteral("Revise Condiciones de Validación ...");
const QString kErrorGenerando = QStringLiteral("Error Generando Pedido Compras");

using FechasCompras::DiaMes;
using FechasCompras::Digitos;

// A delivery date is typed whole, "dd/mm/yy".
QDate FechaCompleta(const QString& Fecha, const QString& Periodo) {
    // Only a text with exactly six digits is completed against the period; any other count gives
    // an invalid date.
    const QString d = Digitos(Fecha);
    return d.size() == 6 ? FechasCompras::Completa(d, Periodo) : QDate();
}

// A null column gives an invalid QDate rather than a converted value.
QDate Fecha(const fb::Statement& s, const char* c) {
    const fb::Value v = s.field(QLatin1String(c));
    return v.isNull() ? QDate() : v.asDate();
}

// The selection of the run: every article of the ranges with a minimum and its stock row of the
// period, with the family price of its first supplier and the units sold in the three months.
SentenciaSQL Seleccion(const TFiltroPropuestaDisco& f, const QString& Periodo) {
    SentenciaSQL q;
    q << QStringLiteral("select Ar.CodigoArticulos, Ar.Familia as Grupo, Ar.TarifaActiva,")
      << QStringLiteral("       Ar.Tarifa1, Ar.Tarifa2, Ar.Tarifa3, Ar.Tarifa4, Ar.Tarifa5, Ar.Tarifa6, Ar.Tarifa7,")
      << QStringLiteral("       Ar.Tarifa8, Ar.Denominacion, Ar.Referencia, Ar.Minimos, Ar.Proveedor1 as Proveedor,")
      << QStringLiteral("       St.UnidadesA as Actual, St.HistoricoV, St.FechaUltimaCompra, St.FechaUltimaVenta,")
      << QStringLiteral("       St.PrecioUltimaC, St.PrecioUltimaV, Ar.Estilo, Ar.FechaAlta, Ar.Iva,")
      << QStringLiteral("       ( select Max(PrecioUC) from TarifasFamilia ")
      << QStringLiteral("          where Familia = Ar.Familia ")
      << QStringLiteral("            and Proveedor = AR.Proveedor1 ) as PrecioUC,");
    // Three correlated sums, aliased M11, M12 and M13, each with its own period and month
    // parameters; the third has no trailing comma because the column list ends there.
    for (int i = 1; i <= 3; ++i) {
        q << QStringLiteral("       ( select Sum( TotalUnidades ) from Linventas Lv, CabVentas Cv")
          << QStringLiteral("          where Lv.Documento = Cv.Documento")
          << QStringLiteral("            and Lv.Articulo = Ar.CodigoArticulos")
          << QStringLiteral("            and Cv.Periodo = :InPeriodo%1").arg(i)
          << QStringLiteral("            and Cv.Mes = :InMes%1 ) as M1%1%2")
                 .arg(i)
                 .arg(i < 3 ? QStringLiteral(",") : QString());
    }
    q << QStringLiteral("  from Articulos Ar, Stocks St")
      << QStringLiteral(" where Ar.CodigoArticulos = St.CodigoStocks")
      << QStringLiteral("   and AR.CodigoArticulos >= :InArticuloD")
      << QStringLiteral("   and AR.CodigoArticulos <= :InArticuloH")
      << QStringLiteral("   and TrimM(AR.Familia) >= :InFamiliaD")
      << QStringLiteral("   and TrimM(AR.Familia) <= :InFamiliaH")
      << QStringLiteral("   and TrimM(AR.Referencia) >= :InReferenciaD")
      << QStringLiteral("   and TrimM(AR.Referencia) <= :InReferenciaH")
      << QStringLiteral("   and z(AR.Proveedor1) >= :InProveedorD")
      << QStringLiteral("   and z(AR.Proveedor1) <= :InProveedorH") << QStringLiteral("   and ST.Periodo = :InPeriodo")
      << QStringLiteral("   and z(AR.Minimos) > 0") << QStringLiteral("   order by AR.Proveedor1, AR.CodigoArticulos");
    // Blank upper bounds become kHasta; lower bounds are only trimmed, so a blank lower bound
    // starts from the empty text. The supplier range is numeric and is bound as given.
    const auto hasta = [](const QString& h) { return h.trimmed().isEmpty() ? kHasta : h.trimmed(); };
    q.Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD.trimmed()))
        .Parametro(QStringLiteral("InArticuloH"), fb::Value(hasta(f.ArticuloH)))
        .Parametro(QStringLiteral("InFamiliaD"), fb::Value(f.FamiliaD.trimmed()))
        .Parametro(QStringLiteral("InFamiliaH"), fb::Value(hasta(f.FamiliaH)))
        .Parametro(QStringLiteral("InReferenciaD"), fb::Value(f.ReferenciaD.trimmed()))
        .Parametro(QStringLiteral("InReferenciaH"), fb::Value(hasta(f.ReferenciaH)))
        .Parametro(QStringLiteral("InProveedorD"), fb::Value(qint64(f.ProveedorD)))
        .Parametro(QStringLiteral("InProveedorH"), fb::Value(qint64(f.ProveedorH)))
        .Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    // The periods and months for the three sales columns, in the order the columns take them.
    const std::vector<TMesPropuesta> meses = PropuestaDisco::Meses(f.Mes, Periodo);
    for (int i = 0; i < 3; ++i) {
        // No month matches nothing: the column comes out empty.
        const bool hay = size_t(i) < meses.size();
        q.Parametro(QStringLiteral("InPeriodo%1").arg(i + 1), fb::Value(hay ? meses[size_t(i)].Periodo : QString()));
        // Months are bound two digits wide with a leading zero, so month 3 goes as "03".
        q.Parametro(QStringLiteral("InMes%1").arg(i + 1),
                    fb::Value(hay ? QStringLiteral("%1").arg(meses[size_t(i)].Mes, 2, 10, QLatin1Char('0'))
                                  : QString()));
    }
    return q;
}

// Binds the built SQL and its parameters to the statement and hands the statement back, so
// execution can follow in the same expression.
fb::Statement& Asigna(fb::Statement& s, const SentenciaSQL& q) {
    AsignaSentencia(s, q);
    return s;
}

// Maps one PedidosBajoMinimos row, by its stored column names, into the row struct; the integer
// fields are read as numbers and then converted.
TFilaPropuestaDisco LeeFila(const fb::Statement& s) {
    TFilaPropuestaDisco f;
    f.Primario = Numero(s, "Primario");
    f.Articulo = Texto(s, "Articulo");
    f.Grupo = Texto(s, "Grupo");
    f.TarifaActiva = qint32(Numero(s, "TarifaActiva"));
    f.Denominacion = Texto(s, "Denominacion");
    f.Referencia = Texto(s, "Referencia");
    f.APedir = Numero(s, "APedir");
    f.APedir1 = Numero(s, "Apedir1");
    f.APedir2 = Numero(s, "APedir2");
    f.Actual = Numero(s, "Actual");
    f.HistoricoVenta = Numero(s, "HistoricoVenta");
    f.Minimos = Numero(s, "Minimos");
    f.M11 = Numero(s, "M11");
    f.M12 = Numero(s, "M12");
    f.M13 = Numero(s, "M13");
    f.FechaUltimaCompra = Fecha(s, "FechaUltimaCompra");
    f.FechaUltimaVenta = Fecha(s, "FechaUltimaVenta");
    f.FechaLanzamiento = Fecha(s, "FechaLanzamiento");
    f.Estilo = Texto(s, "Estilo");
    f.PrecioUltimaCompra = Numero(s, "PrecioUltimaCompra");
    f.PrecioUltimaVenta = Numero(s, "PrecioUltimaVenta");
    f.Margen = Numero(s, "Margen");
    f.Proveedor = qint32(Numero(s, "Proveedor"));
    f.TipoIva = Numero(s, "TipoIva");
    return f;
}

// Reads only the given user's rows, ordered by description and then key, the same order Imprime
// lists them in. The caller supplies the transaction, so GeneraPedido reads and writes in one.
std::vector<TFilaPropuestaDisco> LeeFilas(fb::Transaction& t, qint32 Usuario) {
    fb::Statement s(t.database(), &t);
    s.setSql(QStringList{QStringLiteral("select * from PedidosBajoMinimos"),
                         QStringLiteral(" where Usuario = :InUsuario"),
                         QStringLiteral("order by Denominacion, Primario")});
    s.param(QStringLiteral("InUsuario")).setValue(fb::Value(qint64(Usuario)));
    std::vector<TFilaPropuestaDisco> filas;
    for (s.execQuery(); !s.eof(); s.next()) filas.push_back(LeeFila(s));
    s.close();
    return filas;
}

}  // namespace

const QString PropuestaDisco::kPreparado = QStringLiteral(" Pedidos Preparado ...");
const QString PropuestaDisco::kMinimosAjustados = QStringLiteral("Minimos Ajustados Satisfactoriamente ...");
const QString PropuestaDisco::kTituloListado = QStringLiteral("BAJO MINIMOS ALMACENES");

std::vector<TMesPropuesta> PropuestaDisco::Meses(int Mes, const QString& Periodo) {
    // Below 1 the list is empty, and Seleccion then leaves the three sales columns empty.
    if (Mes < 1) return {};
    const QString Anterior = FuncionesFechas::AnoAnterior(Periodo);
    // January and February reach back into the year before, named by FuncionesFechas::AnoAnterior.
    // Mes 1 gives month 1 of Periodo and months 12 and 11 of the year before.
    if (Mes == 1) return {{Periodo, 1}, {Anterior, 12}, {Anterior, 11}};
    if (Mes == 2) return {{Periodo, 2}, {Periodo, 1}, {Anterior, 12}};
    // From March on, all three months fall in Periodo, oldest first: Mes 5 gives months 3, 4 and
    // 5.
    return {{Periodo, Mes - 2}, {Periodo, Mes - 1}, {Periodo, Mes}};
}

// Mark-up of the sale price over the last purchase price, in percent: a sale price of 15 over a
// cost of 10 gives 150.00 - 100 = 50.
double PropuestaDisco::Margen(double PrecioVenta, double PrecioUltimaC) {
    // A zero cost gives 0 instead of dividing by zero.
    if (PrecioUltimaC == 0) return 0;
    return FuncionesTexto::Redondea(PrecioVenta * 100 / PrecioUltimaC, 2) - 100;
}

// Returns how many proposal rows were written for the user. The period comes from the application
// record and serves both for the stock rows and as the base of the month list.
int PropuestaDisco::Prepara(const TFiltroPropuestaDisco& Filtro, qint32 Usuario) {
    const QString Periodo = m_.Ap().Periodo;
    const SentenciaSQL q = Seleccion(Filtro, Periodo);
    int escritas = 0;
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        // The count restarts with each run of the body, so if runWrite runs it again only the rows
        // of the last run are counted.
        escritas = 0;
        // Only this user's earlier proposal goes: another user's run stays whole.
        fb::Statement borra(t.database(), &t);
        borra.setSql(QStringList{QStringLiteral("delete from PedidosBajoMinimos"),
                                 QStringLiteral(" where Usuario = :InUsuario")});
        borra.param(QStringLiteral("InUsuario")).setValue(fb::Value(qint64(Usuario)));
        borra.execQuery();

        std::vector<Columnas> filas;
        fb::Statement s(t.database(), &t);
        // The whole selection is buffered first; key generation and inserts begin only after it is
        // closed.
        for (Asigna(s, q).execQuery(); !s.eof(); s.next()) {
            const double Actual = Numero(s, "Actual");
            const double Minimos = Numero(s, "Minimos");
            // Articles at or above their minimum are skipped; the rest order the shortfall, so a
            // minimum of 10 with 4 in stock gives APedir 6.
            if (Actual >= Minimos) continue;
            // TarifaActiva picks which of Tarifa1..Tarifa8 is the sale price; any other value
            // leaves PrecioVenta null and Margen at 0.
            const int k = FuncionesTexto::TextoToEntero(Texto(s, "TarifaActiva"));
            fb::Value PrecioVenta;
            double Margen = 0;
            if (k >= 1 && k <= 8) {
                // The column name is built from k, so TarifaActiva 3 reads Tarifa3.
                const double tarifa = Numero(s, QStringLiteral("Tarifa%1").arg(k).toLatin1().constData());
                PrecioVenta = fb::Value(tarifa);
                // The margin is taken over the stock row's last purchase price, while the row's
                // PrecioUltimaCompra below stores the family price PrecioUC.
                Margen = PropuestaDisco::Margen(tarifa, Numero(s, "PrecioUltimaC"));
            }
            // Dates are copied as the field values, so nulls stay null. The VAT text is turned
            // into a rounded integer.
            filas.push_back(
                {{QStringLiteral("Usuario"), fb::Value(qint64(Usuario))},
                 {QStringLiteral("Proveedor"), fb::Value(qint64(Numero(s, "Proveedor")))},
                 {QStringLiteral("Articulo"), fb::Value(Texto(s, "CodigoArticulos"))},
                 {QStringLiteral("Grupo"), fb::Value(Texto(s, "Grupo"))},
                 {QStringLiteral("TarifaActiva"), fb::Value(qint64(k))},
                 {QStringLiteral("Denominacion"), fb::Value(Texto(s, "Denominacion"))},
                 {QStringLiteral("Referencia"), fb::Value(Texto(s, "Referencia"))},
                 {QStringLiteral("APedir"), fb::Value(Minimos - Actual)},
                 {QStringLiteral("Actual"), fb::Value(Actual)},
                 {QStringLiteral("HistoricoVenta"), fb::Value(Numero(s, "HistoricoV"))},
                 {QStringLiteral("Minimos"), fb::Value(Minimos)},
                 {QStringLiteral("M11"), fb::Value(Numero(s, "M11"))},
                 {QStringLiteral("M12"), fb::Value(Numero(s, "M12"))},
                 {QStringLiteral("M13"), fb::Value(Numero(s, "M13"))},
                 {QStringLiteral("FechaUltimaCompra"), s.field(QStringLiteral("FechaUltimaCompra"))},
                 {QStringLiteral("FechaUltimaVenta"), s.field(QStringLiteral("FechaUltimaVenta"))},
                 {QStringLiteral("Estilo"), fb::Value(Texto(s, "Estilo"))},
                 {QStringLiteral("PrecioUltimaCompra"), fb::Value(Numero(s, "PrecioUC"))},
                 {QStringLiteral("PrecioUltimaVenta"), PrecioVenta},
                 {QStringLiteral("Margen"), fb::Value(Margen)},
                 {QStringLiteral("TipoIva"),
                  fb::Value(qint64(FuncionesTexto::RedondeaEntero(FuncionesTexto::TextoToReal(Texto(s, "Iva")))))},
                 {QStringLiteral("FechaLanzamiento"), s.field(QStringLiteral("FechaAlta"))}});
        }
        s.close();
        // Each row gets a fresh key from SpNuevoPedidosBajoMinimos just before it is inserted; the
        // key is placed first among its columns.
        for (Columnas& c : filas) {
            c.emplace(c.begin(), QStringLiteral("Primario"),
                      fb::Value(claves::Nueva(t, m_.DMPedidos().SpNuevoPedidosBajoMinimos)));
            Inserta(t, QStringLiteral("PedidosBajoMinimos"), c);
            ++escritas;
        }
    });
    return escritas;
}

// A read-only pass in its own transaction, committed once the rows are copied out.
std::vector<TFilaPropuestaDisco> PropuestaDisco::Filas(qint32 Usuario) {
    std::vector<TFilaPropuestaDisco> filas;
    fb::Transaction t(&m_.DMFactu().DataFactu);
    t.start();
    filas = LeeFilas(t, Usuario);
    t.commit();
    return filas;
}

// Stores the three edited quantities of one proposal row, found by its key Primario; the row's
// other columns keep what Prepara wrote.
void PropuestaDisco::GrabaFila(double Primario, double APedir, double APedir1, double APedir2) {
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        fb::Statement s(t.database(), &t);
        s.setSql(QStringList{QStringLiteral("update PedidosBajoMinimos"),
                             QStringLiteral("   set APedir = :APedir, APedir1 = :APedir1, APedir2 = :APedir2"),
                             QStringLiteral(" where Primario = :Old_Primario")});
        s.param(QStringLiteral("APedir")).setValue(fb::Value(APedir));
        s.param(QStringLiteral("APedir1")).setValue(fb::Value(APedir1));
        s.param(QStringLiteral("APedir2")).setValue(fb::Value(APedir2));
        s.param(QStringLiteral("Old_Primario")).setValue(fb::Value(Primario));
        s.execQuery();
    });
}

bool PropuestaDisco::AjustaMinimo(const QString& Articulo, qint64 MinimoEditado, qint64 Minimo) {
    // Nothing is written when the two values match; otherwise the article's Minimos is set to
    // Minimo and true is returned.
    if (Minimo == MinimoEditado) return false;
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        fb::Statement s(t.database(), &t);
        s.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set Minimos = :InMinimos"),
                             QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
        s.param(QStringLiteral("InMinimos")).setValue(fb::Value(Minimo));
        s.param(QStringLiteral("InCodigoArticulos")).setValue(fb::Value(Articulo.trimmed()));
        s.execQuery();
    });
    return true;
}

// Returns the first message that applies, or an empty text when the data is accepted. The cases
// are a blank series, an order date DiaMes cannot place in the period, and a delivery date that is
// typed but not complete.
QString PropuestaDisco::ValidaPedido(const TDatosPedidoPropuesta& d, const QString& Periodo) {
    if (d.Serie.trimmed().isEmpty()) return QStringLiteral("Error en Serie PEDIDO ...");
    if (!DiaMes(d.FechaPedido, Periodo).isValid()) return kRevise;
    // Slashes are removed before the blank test, so a field holding only slashes and spaces counts
    // as having no delivery date and passes.
    if (!QString(d.FechaEntrega).remove(u'/').trimmed().isEmpty() && !FechaCompleta(d.FechaEntrega, Periodo).isValid())
        return kRevise;
    return {};
}

// Turns the user's whole proposal into one purchase order inside one write transaction, and
// returns its order number, document key and line count. Validation failures are thrown as Rechazo
// before the transaction starts; failures inside it come out as FalloRun.
TResultadoPedidoPropuesta PropuestaDisco::GeneraPedido(qint32 Usuario, const TDatosPedidoPropuesta& Datos) {
    TResultadoPedidoPropuesta r;
    const TRegistroAp& ap = m_.Ap();
    const QString Periodo = ap.Periodo;
    if (const QString rechazo = ValidaPedido(Datos, Periodo); !rechazo.isEmpty()) throw negocio::Rechazo(rechazo);
    // Only the first character of the series is used.
    const QString Serie = Datos.Serie.trimmed().left(1);
    const QString ddmm = Digitos(Datos.FechaPedido);
    const QString yy = Periodo.right(2);
    // The delivery date typed is the one the supplier is asked for; without it, the order's day.
    const QDate Entrega = FechaCompleta(Datos.FechaEntrega, Periodo);
    // Without a complete delivery date, the text field gets the order's digits followed by the
    // last two characters of the period, and FechaEntregaPedido below stays null.
    const QString FechaEntrega = Entrega.isValid() ? Digitos(Datos.FechaEntrega) : ddmm + yy;
    // With NumeroAlmacenes at 0 the order goes to warehouse 0; otherwise it goes to the user's
    // warehouse, read as an integer.
    const qint64 Almacen = ap.NumeroAlmacenes != 0 ? FuncionesTexto::TextoToEntero(ap.AlmacenUsuario.texto()) : 0;
    TDMPedidos& dp = m_.DMPedidos();

    try {
        fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
            // The result is reset at the start of the body, so a repeated run keeps no values from
            // an earlier attempt.
            r.Pedido.clear();
            r.Documento = 0;
            r.Lineas = 0;
            const std::vector<TFilaPropuestaDisco> filas = LeeFilas(t, Usuario);
            // An empty proposal writes nothing and returns an empty order number, with document
            // and lines at 0.
            if (filas.empty()) return;

            // The supplier comes from the first row in description order, and every row of the
            // proposal goes into that one order.
            const qint32 Codigo = filas.front().Proveedor;
            QString Cuenta, Nombre, Contacto;
            fb::Statement pv(t.database(), &t);
            pv.setSql(QStringList{QStringLiteral("select CodigoCuentas, Denominacion, Contacto from VProveedores"),
                                  QStringLiteral(" where Codigo = :InCodigo")});
            pv.param(QStringLiteral("InCodigo")).setValue(fb::Value(qint64(Codigo)));
            pv.execQuery();
            // An unknown supplier code leaves account, name and contact empty. The account is cut
            // to 9 characters here, and the name and contact to 40 and 30 when inserted.
            if (!pv.eof()) {
                Cuenta = Texto(pv, "CodigoCuentas").left(9);
                Nombre = Texto(pv, "Denominacion");
                Contacto = Texto(pv, "Contacto");
            }
            pv.close();

            // The document key and the series' next order number are both drawn inside the
            // transaction.
            r.Documento = claves::Nueva(t, dp.SPNuevaCabPedidosCompras);
            r.Pedido = PedidosProveedorVenta::NuevoNumeroPedido(t, Serie);
            Inserta(t, QStringLiteral("CabPedidosCompras"),
                    {{QStringLiteral("Documento"), fb::Value(r.Documento)},
                     {QStringLiteral("Pedido"), fb::Value(r.Pedido)},
                     {QStringLiteral("Codigo"), fb::Value(qint64(Codigo))},
                     {QStringLiteral("Proveedor"), fb::Value(Cuenta)},
                     {QStringLiteral("Denominacion"), fb::Value(Nombre.left(40))},
                     {QStringLiteral("AtencionDe"), fb::Value(Contacto.left(30))},
                     {QStringLiteral("Fecha"), fb::Value(ddmm)},
                     {QStringLiteral("FechaPedido"), fb::Value(DiaMes(ddmm, Periodo))},
                     {QStringLiteral("FechaEntrega"), fb::Value(FechaEntrega)},
                     {QStringLiteral("FechaEntregaPedido"), Entrega.isValid() ? fb::Value(Entrega) : fb::Value()},
                     {QStringLiteral("Almacen"), fb::Value(Almacen)}});
            // One line per proposal row: APedir fills the ordered and total units, APedir1 and
            // APedir2 the A and B units, and the price is the stored family purchase price.
            for (const TFilaPropuestaDisco& f : filas) {
                Inserta(t, QStringLiteral("LinPedidosCompras"),
                        {{QStringLiteral("Primario"), fb::Value(claves::Nueva(t, dp.SPNuevaLinPedidosCompras))},
                         {QStringLiteral("Documento"), fb::Value(r.Documento)},
                         {QStringLiteral("Articulo"), fb::Value(f.Articulo)},
                         {QStringLiteral("Denominacion"), fb::Value(f.Denominacion.left(40))},
                         {QStringLiteral("Unidades"), fb::Value(f.APedir)},
                         {QStringLiteral("Pedidas"), fb::Value(f.APedir)},
                         {QStringLiteral("TotalUnidades"), fb::Value(f.APedir)},
                         {QStringLiteral("UnidadesA"), fb::Value(f.APedir1)},
                         {QStringLiteral("UnidadesB"), fb::Value(f.APedir2)},
                         {QStringLiteral("Iva"), fb::Value(f.TipoIva)},
                         {QStringLiteral("Precio"), fb::Value(f.PrecioUltimaCompra)},
                         {QStringLiteral("Importe"),
                          fb::Value(FuncionesTexto::Redondea(f.APedir * f.PrecioUltimaCompra, 2))}});
                // Importe above is APedir times the price rounded to two decimals, so 3 units at
                // 2.50 give 7.50.
                ++r.Lineas;
            }
        });
    } catch (const FuncionesTexto::ErrorSerieAgotada& e) {
        // A series with no numbers left is reported with its own message.
        throw negocio::FalloRun(e.mensaje());
    } catch (const fb::Error& e) {
        // Database errors are logged and passed on with a fixed title, with the database message
        // as detail.
        qCWarning(lcNegocio, "Pedido de la propuesta sin generar: %s", qUtf8Printable(e.message()));
        throw negocio::FalloRun(kErrorGenerando, e.message());
    } catch (const std::exception& e) {
        // Any other standard exception is reported the same way, with its what() text.
        qCWarning(lcNegocio, "Pedido de la propuesta sin generar: %s", e.what());
        throw negocio::FalloRun(kErrorGenerando, QString::fromUtf8(e.what()));
    }
    return r;
}

// Lists the user's proposal in landscape, with the same filter and order as LeeFilas. EligeSalida
// is handed to ListadoCompras::Imprime, and its result is returned.
bool PropuestaDisco::Imprime(qint32 Usuario, const std::function<bool(IBQReportGet&)>& EligeSalida) {
    TIBDataGet& d = m_.DMPedidos().FPedidosBajoMinimos;
    SentenciaSQL q;
    q << QStringLiteral("select * from PedidosBajoMinimos") << QStringLiteral(" where Usuario = :InUsuario")
      << QStringLiteral("order by Denominacion, Primario");
    q.Parametro(QStringLiteral("InUsuario"), fb::Value(qint64(Usuario)));
    // The dataset is filled from the query by this reader, which stays in scope for the whole
    // listing.
    const LecturaListado lectura(d, q);
    FuenteDatos fuente;
    fuente.setDataSet(&d);
    IBQReportGet l;
    ListadoCompras::Cabecera(l, m_, fuente, kTituloListado);
    l.Fecha = m_.Ap().FechaTrabajo.texto();
    l.OrientacionPapel = opLandScape;
    l.Pijama = true;
    l.TamanoLetra = 7;
    l.Espacios = 1;
    l.TipoImpresora = tiWindows;
    l.ImpresionWindows = false;
    // Each call names a PedidosBajoMinimos field, its heading, its format and its width.
    Columna(l, &fuente, "Articulo", "ARTICULO", tpSinPicture, 10);
    Columna(l, &fuente, "Grupo", "GRUPO", tpSinPicture, 8);
    Columna(l, &fuente, "TarifaActiva", "T", tpEntero, 1);
    Columna(l, &fuente, "Denominacion", "DENOMINACION", tpSinPicture, 20);
    Columna(l, &fuente, "Referencia", "REFERENCIA", tpSinPicture, 10);
    Columna(l, &fuente, "APedir", "A.PED", tpEntero, 4, true);
    Columna(l, &fuente, "Minimos", "MIN.", tpEntero, 5);
    Columna(l, &fuente, "Actual", "EXT.", tpEntero, 4);
    Columna(l, &fuente, "HistoricoVenta", "H.VEN", tpEntero, 4);
    Columna(l, &fuente, "M11", "M.01", tpEntero, 4);
    Columna(l, &fuente, "M12", "M.02", tpEntero, 4);
    Columna(l, &fuente, "M13", "M.03", tpEntero, 4);
    Columna(l, &fuente, "FechaUltimaCompra", "U.F.C.", tpDate, 7);
    Columna(l, &fuente, "FechaUltimaVenta", "U.F.V.", tpDate, 7);
    Columna(l, &fuente, "FechaLanzamiento", "F.LAN.", tpDate, 7);
    Columna(l, &fuente, "Estilo", "ESTILO", tpSinPicture, 10);
    Columna(l, &fuente, "PrecioUltimaVenta", "P.U.V.", tpEuros, 10);
    Columna(l, &fuente, "PrecioUltimaCompra", "P.U.C.", tpEuros, 10);
    Columna(l, &fuente, "Margen", "Margen", tpEuros, 6);
    return ListadoCompras::Imprime(l, m_, d, EligeSalida);
}
