/*
 * Builds the SQL for the sales, orders and laboratory filters from the values typed in their
 * fields, and opens a dataset on it. For each column with a range, Rango adds a lower and an upper
 * bound through one helper (Texto, Con, FechaDada or Importe), and that helper decides whether the
 * bound is added at all. Fecha turns typed dates into QDate and throws FechaIncorrecta on a bad
 * one, so a bad date stops the statement from being built. Each Abre* builds its statement first
 * and then hands it to Abre, which restarts the dataset's transaction, assigns the statement and
 * opens it.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/SentenciasFiltro.h"

#include <limits>

#include "ClienteServidor/Facturacion/negocio/comun/CondicionesSentencia.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/RestartTransaction.h"

namespace SentenciasFiltro {

namespace {

using condiciones::Con;
using condiciones::Dado;
using condiciones::Texto;

// "Si" / "No" of a state combo; "Todas" (or anything else) adds nothing.
void Estado(SentenciaSQL& s, const QString& valor, const QString& si, const QString& no) {
    // The comparison is exact, so " Si" or "si" adds no condition.
    if (valor == QLatin1String("Si")) s << si;
    if (valor == QLatin1String("No")) s << no;
}

// An empty field gives an invalid date and no condition. A malformed one throws from Fecha.
void FechaDada(SentenciaSQL& s, const QString& linea, const QString& parametro, const QString& valor,
               const QString& Periodo) {
    const QDate d = Fecha(valor, Periodo);
    if (d.isValid()) Con(s, linea, parametro, fb::Value(d));
}

// Zero means "no bound", so a range can never be pinned to exactly zero.
void Importe(SentenciaSQL& s, const QString& linea, const QString& parametro, double valor) {
    if (valor != 0) Con(s, linea, parametro, fb::Value(valor));
}

// Both ends of a column's range, by one of the conditions above: ":<Parametro>D" as the lower end
// and ":<Parametro>H" as the upper one, each as that condition adds it (or not).
template <class Condicion, class Valor, class... Mas>
void Rango(Condicion Pon, SentenciaSQL& s, const QString& Columna, const char* Parametro, const Valor& D,
           const Valor& H, const Mas&... mas) {
    // Columna "C.Factura" with Parametro "InFactura" adds "  and C.Factura >= " bound to
    // :InFacturaD, and the same with "<=" bound to :InFacturaH. Any extra arguments, such as the
    // period for FechaDada, go to both calls.
    const QString p = QLatin1String(Parametro);
    Pon(s, QStringLiteral("  and %1 >= ").arg(Columna), p + u'D', D, mas...);
    Pon(s, QStringLiteral("  and %1 <= ").arg(Columna), p + u'H', H, mas...);
}

}  // namespace

QDate Fecha(const QString& texto, const QString& Periodo) {
    // "05/03/24" becomes "050324", and "05/03" becomes "0503".
    QString t = texto.trimmed();
    t.remove(QLatin1Char('/'));
    if (t.isEmpty()) return QDate();
    // The year comes from the last four characters of the period. A four-digit date uses that year
    // as it is.
    const int ano = FuncionesTexto::TextoToEntero(Periodo.right(4));
    int a = ano;
    // Six digits keep the period's century: with period year 2024, "050399" gives 2099 and
    // "050324" gives 2024.
    if (t.size() == 6) a = ano / 100 * 100 + t.mid(4, 2).toInt();
    bool diaOk = false, mesOk = false;
    const int dia = t.left(2).toInt(&diaOk);
    const int mes = t.mid(2, 2).toInt(&mesOk);
    // Any length other than 4 or 6, a non-numeric day or month, or an impossible date such as
    // 31/02 throws with the trimmed text. Only empty input returns an invalid date without
    // throwing.
    const QDate d = (t.size() == 4 || t.size() == 6) && diaOk && mesOk ? QDate(a, mes, dia) : QDate();
    if (!d.isValid()) throw FechaIncorrecta{texto.trimmed()};
    return d;
}

// The code is clamped to the qint32 range, so "3000000000" gives 2147483647. Fractions are cut
// toward zero.
qint64 Cliente(const QString& texto) {
    const double v = FuncionesTexto::TextoToReal(texto);
    constexpr double tope = std::numeric_limits<qint32>::max();
    if (v >= tope) return std::numeric_limits<qint32>::max();
    if (v <= -tope) return std::numeric_limits<qint32>::min();
    return static_cast<qint64>(v);
}

SentenciaSQL Ventas(const FiltroVentas& f, const QString& Periodo) {
    SentenciaSQL s;
    // The join with TotVentas is completed by the C.Documento = T.Documento condition added
    // further down.
    s << QStringLiteral("select C.*, T.Totales from CabVentas C, TotVentas T")
      << QStringLiteral("where C.Documento is not null");
    Rango(Texto, s, QStringLiteral("C.Factura"), "InFactura", f.FacturaD, f.FacturaH);
    Rango(Texto, s, QStringLiteral("C.Albaran"), "InAlbaran", f.AlbaranD, f.AlbaranH);
    Rango(Con, s, QStringLiteral("C.Codigo"), "InCodigo", fb::Value(Cliente(f.CodigoD)), fb::Value(Cliente(f.CodigoH)));
    Rango(FechaDada, s, QStringLiteral("C.FechaFra"), "InFechaFactura", f.FechaFacturaD, f.FechaFacturaH, Periodo);
    Rango(FechaDada, s, QStringLiteral("C.FechaAlb"), "InFechaAlbaran", f.FechaAlbaranD, f.FechaAlbaranH, Periodo);
    Rango(Importe, s, QStringLiteral("T.Totales"), "InImporte", f.ImporteD, f.ImporteH);
    Estado(s, f.Listadas,
           QStringLiteral("  and ( TrimM( T.ListadaFactura ) = 'Si' or TrimM( T.ListadoAlbaran ) = 'Si' ) "),
           QStringLiteral("  and ( TrimM( T.ListadaFactura ) <> 'Si' and TrimM( T.ListadoAlbaran ) <> 'Si' ) "));
    Estado(s, f.Cerradas, QStringLiteral("  and TrimM( T.DocumentoCerrado ) = 'Si'"),
           QStringLiteral("  and TrimM( T.DocumentoCerrado ) <> 'Si'"));
    Estado(s, f.Pagadas, QStringLiteral("  and TrimM( T.Cobrada ) = 'Si'"),
           QStringLiteral("  and TrimM( T.Cobrada ) <> 'Si'"));
    Estado(s, f.Contabilizadas, QStringLiteral("  and TrimM( T.Contabilizada ) = 'Si'"),
           QStringLiteral("  and TrimM( T.Contabilizada ) <> 'Si'"));
    s << QStringLiteral("  and C.Documento = T.Documento");
    // The period condition is always added, so the list never crosses periods.
    Con(s, QStringLiteral("  and C.Periodo = "), QStringLiteral("InPeriodo"), fb::Value(Periodo));
    // An Orden that matches none of these gives no Order By. The accented names are compared with
    // QStringLiteral, which keeps their non-ASCII characters.
    if (f.Orden == QLatin1String("Factura")) s << QStringLiteral("  Order By C.Periodo, C.Factura");
    if (f.Orden == QStringLiteral("Albarán")) s << QStringLiteral("  Order By C.Periodo, C.Albaran");
    if (f.Orden == QLatin1String("Fecha Factura")) s << QStringLiteral("  Order By FechaFra");
    if (f.Orden == QStringLiteral("Fecha Albarán")) s << QStringLiteral("  Order By FechaAlb");
    if (f.Orden == QStringLiteral("Código")) s << QStringLiteral("  Order By Codigo");
    return s;
}

SentenciaSQL Pedidos(const FiltroPedidos& f, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select * from CabPedidosVentas C") << QStringLiteral("where C.Documento is not null");
    Rango(Texto, s, QStringLiteral("C.Pedido"), "InPedido", f.PedidoD, f.PedidoH);
    Rango(Texto, s, QStringLiteral("C.Presupuesto"), "InPresupuesto", f.PresupuestoD, f.PresupuestoH);
    Rango(Texto, s, QStringLiteral("C.Proforma"), "InProforma", f.ProformaD, f.ProformaH);
    Rango(Texto, s, QStringLiteral("C.Reserva"), "InReserva", f.ReservaD, f.ReservaH);
    Rango(Con, s, QStringLiteral("Z(C.Codigo)"), "InCodigo", fb::Value(Cliente(f.CodigoD)),
          fb::Value(Cliente(f.CodigoH)));
    Rango(FechaDada, s, QStringLiteral("C.FechaPedido"), "InFechaPedido", f.FechaPedidoD, f.FechaPedidoH, Periodo);
    Rango(FechaDada, s, QStringLiteral("C.FechaEntregaPedido"), "InFechaEntrega", f.FechaEntregaD, f.FechaEntregaH,
          Periodo);
    Rango(Importe, s, QStringLiteral("C.Total"), "InImporte", f.ImporteD, f.ImporteH);
    // An order with no lines has a null sum, so it satisfies neither "Pendientes" nor "Servidos".
    if (f.Estado == QLatin1String("Pendientes"))
        s << QStringLiteral(
            "  and ( select sum( LV.Unidades ) from LinPedidosVentas LV        "
            "where C.Documento = LV.Documento ) <> 0");
    if (f.Estado == QLatin1String("Servidos"))
        s << QStringLiteral(
            "  and ( select sum( LV.Unidades ) from LinPedidosVentas LV         "
            "where C.Documento = LV.Documento ) = 0");
    if (f.Estado == QStringLiteral("Pendientes Producción")) s << QStringLiteral("  and FechaAProduccion is null");
    if (f.Orden == QLatin1String("Pedido")) s << QStringLiteral("  Order By Pedido");
    if (f.Orden == QLatin1String("Fecha")) s << QStringLiteral("  Order By FechaPedido");
    if (f.Orden == QLatin1String("Fecha Entrega")) s << QStringLiteral("  Order By FechaEntregaPedido");
    if (f.Orden == QStringLiteral("Código")) s << QStringLiteral("  Order By Codigo");
    return s;
}

SentenciaSQL Laboratorio(const FiltroLaboratorio& f, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select C.* from CabVentas C") << QStringLiteral(" where Z(C.Documento) <> 0");
    Rango(Texto, s, QStringLiteral("C.Factura"), "InFactura", f.FacturaD, f.FacturaH);
    Rango(Texto, s, QStringLiteral("C.Albaran"), "InAlbaran", f.AlbaranD, f.AlbaranH);
    Rango(Con, s, QStringLiteral("C.Clinica"), "InClinica", fb::Value(f.ClinicaD.trimmed()),
          fb::Value(f.ClinicaH.trimmed()));
    Rango(Con, s, QStringLiteral("C.Doctor"), "InDoctor", fb::Value(f.DoctorD.trimmed()),
          fb::Value(f.DoctorH.trimmed()));
    Rango(Con, s, QStringLiteral("C.Paciente"), "InPaciente", fb::Value(f.PacienteD.trimmed()),
          fb::Value(f.PacienteH.trimmed()));
    Rango(FechaDada, s, QStringLiteral("C.FechaFra"), "InFechaFactura", f.FechaFacturaD, f.FechaFacturaH, Periodo);
    Rango(FechaDada, s, QStringLiteral("C.FechaAlb"), "InFechaAlbaran", f.FechaAlbaranD, f.FechaAlbaranH, Periodo);
    // The article condition, and with it the period restriction, is added only when an upper
    // article is given. The same bounds are tested against both Articulo and Producto, and a line
    // matching either one selects the document.
    if (Dado(f.ArticuloH)) {
        Con(s, QStringLiteral("  and C.Periodo = "), QStringLiteral("InPeriodo"), fb::Value(Periodo));
        s << QStringLiteral("  and ( ( select count( Articulo ) from LinVentas")
          << QStringLiteral("           where Documento = C.Documento")
          << QStringLiteral("             and Articulo >= :InArticuloD")
          << QStringLiteral("             and Articulo <= :InArticuloH ) > 0 or")
          << QStringLiteral("        ( select count( Producto ) from LinVentas")
          << QStringLiteral("           where Documento = C.Documento")
          << QStringLiteral("             and Producto >= :InProductoD")
          << QStringLiteral("             and Producto <= :InProductoH ) > 0 )");
        s.Parametro(QStringLiteral("InArticuloD"), fb::Value(f.ArticuloD.trimmed()));
        s.Parametro(QStringLiteral("InArticuloH"), fb::Value(f.ArticuloH.trimmed()));
        s.Parametro(QStringLiteral("InProductoD"), fb::Value(f.ArticuloD.trimmed()));
        s.Parametro(QStringLiteral("InProductoH"), fb::Value(f.ArticuloH.trimmed()));
    }
    return s;
}

// Headers are cleared with LimpiaPartes and reopened read-only; any other opening closes the
// dataset instead. Clearing or closing comes before restartTransaction, and the statement is
// assigned after it, then opened.
void Abre(TIBDataGet& Datos, const SentenciaSQL& s, Apertura a) {
    if (a == Apertura::Cabeceras) {
        Datos.LimpiaPartes();
    } else {
        Datos.close();
    }
    fb::restartTransaction(Datos);
    AsignaSentencia(Datos, s);
    if (a == Apertura::Cabeceras) Datos.SoloLectura = true;
    Datos.open();
}

// The statement is built before Abre runs, so a FechaIncorrecta leaves the dataset as it was.
void AbreVentas(TIBDataGet& Datos, const FiltroVentas& f, const QString& Periodo, Apertura a) {
    Abre(Datos, Ventas(f, Periodo), a);
}

void AbrePedidos(TIBDataGet& Datos, const FiltroPedidos& f, const QString& Periodo, Apertura a) {
    Abre(Datos, Pedidos(f, Periodo), a);
}

void AbreLaboratorio(TIBDataGet& Datos, const FiltroLaboratorio& f, const QString& Periodo, Apertura a) {
    Abre(Datos, Laboratorio(f, Periodo), a);
}

}  // namespace SentenciasFiltro
