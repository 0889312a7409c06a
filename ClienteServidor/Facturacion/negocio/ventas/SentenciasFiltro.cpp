#include "ClienteServidor/Facturacion/negocio/ventas/SentenciasFiltro.h"

#include <limits>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/RestartTransaction.h"

namespace SentenciasFiltro {

namespace {

bool Dado(const QString& t) { return !t.trimmed().isEmpty(); }

// "Si" / "No" of a state combo; "Todas" (or anything else) adds nothing.
void Estado(SentenciaSQL& s, const QString& valor, const QString& si, const QString& no) {
    if (valor == QLatin1String("Si")) s << si;
    if (valor == QLatin1String("No")) s << no;
}

void Texto(SentenciaSQL& s, const QString& linea, const char* parametro, const QString& valor) {
    if (!Dado(valor)) return;
    s << linea + QStringLiteral(":") + QLatin1String(parametro);
    s.Parametro(QLatin1String(parametro), fb::Value(valor.trimmed()));
}

void FechaDada(SentenciaSQL& s, const QString& linea, const char* parametro, const QString& valor,
               const QString& Periodo) {
    const QDate d = Fecha(valor, Periodo);
    if (!d.isValid()) return;
    s << linea + QStringLiteral(":") + QLatin1String(parametro);
    s.Parametro(QLatin1String(parametro), fb::Value(d));
}

void Importe(SentenciaSQL& s, const QString& linea, const char* parametro, double valor) {
    if (valor == 0) return;
    s << linea + QStringLiteral(":") + QLatin1String(parametro);
    s.Parametro(QLatin1String(parametro), fb::Value(valor));
}

void Siempre(SentenciaSQL& s, const QString& linea, const char* parametro, const fb::Value& valor) {
    s << linea + QStringLiteral(":") + QLatin1String(parametro);
    s.Parametro(QLatin1String(parametro), valor);
}

}  // namespace

QDate Fecha(const QString& texto, const QString& Periodo) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('/'));
    if (t.isEmpty()) return QDate();
    const int ano = FuncionesTexto::TextoToEntero(Periodo.right(4));
    int a = ano;
    if (t.size() == 6) a = ano / 100 * 100 + t.mid(4, 2).toInt();
    bool diaOk = false, mesOk = false;
    const int dia = t.left(2).toInt(&diaOk);
    const int mes = t.mid(2, 2).toInt(&mesOk);
    const QDate d = (t.size() == 4 || t.size() == 6) && diaOk && mesOk ? QDate(a, mes, dia) : QDate();
    if (!d.isValid()) throw FechaIncorrecta{texto.trimmed()};
    return d;
}

qint64 Cliente(const QString& texto) {
    const double v = FuncionesTexto::TextoToReal(texto);
    constexpr double tope = std::numeric_limits<qint32>::max();
    if (v >= tope) return std::numeric_limits<qint32>::max();
    if (v <= -tope) return std::numeric_limits<qint32>::min();
    return static_cast<qint64>(v);
}

SentenciaSQL Ventas(const FiltroVentas& f, const QString& Periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select C.*, T.Totales from CabVentas C, TotVentas T")
      << QStringLiteral("where C.Documento is not null");
    Texto(s, QStringLiteral(" and C.Factura >= "), "InFacturaD", f.FacturaD);
    Texto(s, QStringLiteral("  and C.Factura <= "), "InFacturaH", f.FacturaH);
    Texto(s, QStringLiteral("  and C.Albaran >= "), "InAlbaranD", f.AlbaranD);
    Texto(s, QStringLiteral("  and C.Albaran <= "), "InAlbaranH", f.AlbaranH);
    Siempre(s, QStringLiteral("  and C.Codigo >= "), "InCodigoD", fb::Value(Cliente(f.CodigoD)));
    Siempre(s, QStringLiteral("  and C.Codigo <= "), "InCodigoH", fb::Value(Cliente(f.CodigoH)));
    FechaDada(s, QStringLiteral("  and C.FechaFra >= "), "InFechaFacturaD", f.FechaFacturaD, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaFra <= "), "InFechaFacturaH", f.FechaFacturaH, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaAlb >= "), "InFechaAlbaranD", f.FechaAlbaranD, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaAlb <= "), "InFechaAlbaranH", f.FechaAlbaranH, Periodo);
    Importe(s, QStringLiteral("  and T.Totales >= "), "InImporteD", f.ImporteD);
    Importe(s, QStringLiteral("  and T.Totales <= "), "InImporteH", f.ImporteH);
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
    Siempre(s, QStringLiteral("  and C.Periodo = "), "InPeriodo", fb::Value(Periodo));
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
    Texto(s, QStringLiteral(" and C.Pedido >= "), "InPedidoD", f.PedidoD);
    Texto(s, QStringLiteral("  and C.Pedido <= "), "InPedidoH", f.PedidoH);
    Texto(s, QStringLiteral("  and C.Presupuesto >= "), "InPresupuestoD", f.PresupuestoD);
    Texto(s, QStringLiteral("  and C.Presupuesto <= "), "InPresupuestoH", f.PresupuestoH);
    Texto(s, QStringLiteral("  and C.Proforma >= "), "InProformaD", f.ProformaD);
    Texto(s, QStringLiteral("  and C.Proforma <= "), "InProformaH", f.ProformaH);
    Texto(s, QStringLiteral("  and C.Reserva >= "), "InReservaD", f.ReservaD);
    Texto(s, QStringLiteral("  and C.Reserva <= "), "InReservaH", f.ReservaH);
    Siempre(s, QStringLiteral("  and Z(C.Codigo) >= "), "InCodigoD", fb::Value(Cliente(f.CodigoD)));
    Siempre(s, QStringLiteral("  and Z(C.Codigo) <= "), "InCodigoH", fb::Value(Cliente(f.CodigoH)));
    FechaDada(s, QStringLiteral("  and C.FechaPedido >= "), "InFechaPedidoD", f.FechaPedidoD, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaPedido <= "), "InFechaPedidoH", f.FechaPedidoH, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaEntregaPedido >= "), "InFechaEntregaD", f.FechaEntregaD, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaEntregaPedido <= "), "InFechaEntregaH", f.FechaEntregaH, Periodo);
    Importe(s, QStringLiteral("  and C.Total >= "), "InImporteD", f.ImporteD);
    Importe(s, QStringLiteral("  and C.Total <= "), "InImporteH", f.ImporteH);
    if (f.Estado == QLatin1String("Pendientes"))
        s << QStringLiteral("  and ( select sum( LV.Unidades ) from LinPedidosVentas LV        "
                            "where C.Documento = LV.Documento ) <> 0");
    if (f.Estado == QLatin1String("Servidos"))
        s << QStringLiteral("  and ( select sum( LV.Unidades ) from LinPedidosVentas LV         "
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
    Texto(s, QStringLiteral(" and C.Factura >= "), "InFacturaD", f.FacturaD);
    Texto(s, QStringLiteral("  and C.Factura <= "), "InFacturaH", f.FacturaH);
    Texto(s, QStringLiteral("  and C.Albaran >= "), "InAlbaranD", f.AlbaranD);
    Texto(s, QStringLiteral("  and C.Albaran <= "), "InAlbaranH", f.AlbaranH);
    Siempre(s, QStringLiteral("  and C.Clinica >= "), "InClinicaD", fb::Value(f.ClinicaD.trimmed()));
    Siempre(s, QStringLiteral("  and C.Clinica <= "), "InClinicaH", fb::Value(f.ClinicaH.trimmed()));
    Siempre(s, QStringLiteral("  and C.Doctor >= "), "InDoctorD", fb::Value(f.DoctorD.trimmed()));
    Siempre(s, QStringLiteral("  and C.Doctor <= "), "InDoctorH", fb::Value(f.DoctorH.trimmed()));
    Siempre(s, QStringLiteral("  and C.Paciente >= "), "InPacienteD", fb::Value(f.PacienteD.trimmed()));
    Siempre(s, QStringLiteral("  and C.Paciente <= "), "InPacienteH", fb::Value(f.PacienteH.trimmed()));
    FechaDada(s, QStringLiteral("  and C.FechaFra >= "), "InFechaFacturaD", f.FechaFacturaD, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaFra <= "), "InFechaFacturaH", f.FechaFacturaH, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaAlb >= "), "InFechaAlbaranD", f.FechaAlbaranD, Periodo);
    FechaDada(s, QStringLiteral("  and C.FechaAlb <= "), "InFechaAlbaranH", f.FechaAlbaranH, Periodo);
    if (Dado(f.ArticuloH)) {
        Siempre(s, QStringLiteral("  and C.Periodo = "), "InPeriodo", fb::Value(Periodo));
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
