#include "ClienteServidor/Facturacion/negocio/pedidos/AnticiposPedidos.h"

#include <QDate>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosConta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

constexpr int kAnticipos = 5;

QStringList SentenciaApunte() {
    return {QStringLiteral("insert into Apuntes( Primario, "),
            QStringLiteral("Departamento, "),
            QStringLiteral("Asiento, "),
            QStringLiteral("Codigo, "),
            QStringLiteral("Denominacion, "),
            QStringLiteral("Factura, "),
            QStringLiteral("Fecha, "),
            QStringLiteral("Periodo, "),
            QStringLiteral("FechaAsiento, "),
            QStringLiteral("Concepto, "),
            QStringLiteral("Observaciones, "),
            QStringLiteral("ContraPartida, "),
            QStringLiteral("Coste, "),
            QStringLiteral("Debe, "),
            QStringLiteral("Haber )"),
            QStringLiteral("values( :InPrimario, :InDepartamento, :InAsiento, :InCodigo, :InDenominacion, "),
            QStringLiteral(":InFactura, :InFecha, :InPeriodo, :InFechaAsiento, :InConcepto, :InObservaciones, "),
            QStringLiteral(":InContraPartida, :InCoste, :InDebe, :InHaber )")};
}

// A number left 0 goes as an empty column.
void NumeroONulo(fb::Statement& s, const char* nombre, double valor) {
    if (valor == 0)
        s.param(QLatin1String(nombre)).setNull();
    else
        s.param(QLatin1String(nombre)).setDouble(valor);
}

void EnteroONulo(fb::Statement& s, const char* nombre, qint32 valor) {
    if (valor == 0)
        s.param(QLatin1String(nombre)).setNull();
    else
        s.param(QLatin1String(nombre)).setInteger(valor);
}

void AsignaApunte(fb::Statement& s, const TApunteContable& apunte, const QDate& fecha, double primario) {
    s.param(QStringLiteral("InPrimario")).setDouble(primario);
    s.param(QStringLiteral("InDepartamento")).setInteger(apunte.Departamento);
    s.param(QStringLiteral("InAsiento")).setString(apunte.Asiento);
    s.param(QStringLiteral("InCodigo")).setString(apunte.Codigo);
    s.param(QStringLiteral("InDenominacion")).setString(apunte.Denominacion);
    s.param(QStringLiteral("InFactura")).setString(apunte.Factura);
    s.param(QStringLiteral("InFecha")).setString(apunte.Fecha);
    s.param(QStringLiteral("InPeriodo")).setString(apunte.Periodo);
    s.param(QStringLiteral("InFechaAsiento")).setDateTime(fecha.startOfDay());
    EnteroONulo(s, "InConcepto", apunte.Concepto);
    s.param(QStringLiteral("InObservaciones")).setString(apunte.Observaciones);
    s.param(QStringLiteral("InContraPartida")).setString(apunte.ContraPartida);
    EnteroONulo(s, "InCoste", apunte.Coste);
    NumeroONulo(s, "InDebe", apunte.Debe);
    NumeroONulo(s, "InHaber", apunte.Haber);
}

}  // namespace

QStringList AnticiposPedidos::SentenciaReferencia() {
    return {QStringLiteral("select * from bancos"), QStringLiteral("where Referencia = :InReferencia"),
            QStringLiteral("order by FechaEmision, Primario")};
}

fb::Value AnticiposPedidos::NuevaClaveReferencia() {
    TProcedimiento& sp = m_.DMProcesosConta().SPNuevoBanco;
    fb::TransactionGuard g(sp.Transaccion());
    sp.ExecProc();
    const fb::Value clave = sp.Salida(QStringLiteral("COD"));
    g.commit();
    return clave;
}

AnticiposPedidos::Contabilizacion AnticiposPedidos::Contabiliza(double Documento, int n,
                                                                const std::array<TApunteContable, 2>& Lineas) {
    if (n < 1 || n > kAnticipos) throw std::invalid_argument("Anticipo fuera de 1 a 5");
    std::array<QDate, 2> fechas;
    for (int i = 0; i < 2; ++i) {
        fechas[i] = QDate::fromString(Lineas[i].FechaAsiento, QStringLiteral("dd/MM/yyyy"));
        if (!fechas[i].isValid()) return Contabilizacion::FechaIncorrecta;
    }
    TDMProcesosConta& procesos = m_.DMProcesosConta();
    TIBDataGet& apuntes = m_.DMConta().FApuntes;
    const double primarios[2] = {procesos.NuevoPrimarioApunte(), procesos.NuevoPrimarioApunte()};
    apuntes.PreparaSQL();
    fb::TransactionGuard escritura(apuntes.TRSQLInterno);
    fb::Statement& s = apuntes.IBSQLInterno;
    s.setSql(SentenciaApunte());
    for (int i = 0; i < 2; ++i) {
        AsignaApunte(s, Lineas[i], fechas[i], primarios[i]);
        s.execQuery();
    }
    // The mark goes with the lines: posted once, marked once.
    s.setSql(QStringList{QStringLiteral("update CabPedidosVentas"), QStringLiteral("   set Conta%1 = :InConta").arg(n),
                         QStringLiteral(" where Documento = :InDocumento")});
    s.param(QStringLiteral("InConta")).setString(QStringLiteral("Si"));
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    escritura.commit();
    return Contabilizacion::Hecha;
}
