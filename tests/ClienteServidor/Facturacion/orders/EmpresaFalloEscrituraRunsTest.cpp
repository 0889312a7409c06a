// A write refused half-way through the runs that make sales documents: serving an order into a
// delivery note, invoicing delivery notes, and both periodic runs. The database refuses the second
// write of the run's transaction; each run shows the mensaje, leaves documents, orders, items and
// series numbers as they were, and once mended takes the number after the series' last one.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodica.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionPeriodicaB.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/ServirPedidoVentas.h"
#include "tests/ClienteServidor/Facturacion/orders/ServirPedidoPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

enum class Proceso { ServirPedido, FacturarAlbaranes, Periodica, PeriodicaB };

struct CasoFallo {
    const char* nombre;
    Proceso run;
    const char* tabla;      // the table whose second write is refused
    const char* escritura;  // "insert", or "update" (only those that give an invoice number)
    const char* ultimo;     // the series' highest number of the period before the run
    const char* siguiente;  // the number the mended run takes
};

// What a run shows: done or not, the mensaje it reports, the first document it made.
struct Salida {
    bool hecho = false;
    QString mensaje;
    QString numero;
};

class EmpresaFalloEscritura : public pruebas::ConPedidoServir, public ::testing::WithParamInterface<CasoFallo> {
protected:
    static constexpr const char* kMensaje = "escritura rechazada a medias";

    void Parametros() {
        DMFactu().CargaTiposIva();
        TRegistroAp& ap = TAp();
        ap.IPC = 0;
        ap.NumeroAlmacenes = 0;
        ap.TramoPeriodo = 0;
        OpVentas().RetencionCV = QString("No");
        OpVentas().ReferenciaClientePeriodicaCV = QString("No");
    }

    // A header of the series already in the period: the runs must go on after it.
    void Previo(const char* columna, const char* numero) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, %1, Codigo, Cliente, Periodo )"
                                " values( 800001, '%2', 2, '430000002', '%3' )")
                            .arg(QLatin1String(columna), QLatin1String(numero), TAp().Periodo));
    }

    void Prepara(const CasoFallo& c) {
        const QString p = TAp().Periodo;
        switch (c.run) {
            case Proceso::ServirPedido: Previo("Albaran", c.ultimo); break;
            case Proceso::FacturarAlbaranes:
                Previo("Factura", c.ultimo);
                // One invoice per note.
                empresa.ejecuta(
                    "update Cuentas set JuntaAlbaranes = 'No', JuntaReferencias = 'Si', PermitirAlbaran ="
                    " 'Si', TipoFacturacion = '0' where Codigo = 1");
                for (int i = 1; i <= 3; ++i)
                    empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, Albaran, FechaAlb, Codigo,"
                                            " Cliente, FormaPago, Denominacion, Almacen ) values( %1, '%2', 'N0000%3',"
                                            " '%2-03-0%3', 1, '430000001', 1, 'Distribuciones Norte SL', 1 )")
                                        .arg(700000 + i)
                                        .arg(p)
                                        .arg(i));
                break;
            case Proceso::Periodica:
                Previo("Factura", c.ultimo);
                for (int i = 1; i <= 2; ++i)
                    empresa.ejecuta(
                        QString("insert into Periodicos( CodigoPeriodicos, Cliente, Articulo, Texto, Facturar,"
                                " Tipo, Unidades, Precio, Descuento, Almacen ) values( %1, 1, '%2', 'Cuota',"
                                " '111111111111', 'Mensual', 1, %3, 0, 0 )")
                            .arg(i)
                            .arg(i == 1 ? "AZ01" : "TUBO")
                            .arg(10 * i));
                break;
            case Proceso::PeriodicaB:
                Previo("Albaran", c.ultimo);
                for (int i = 1; i <= 2; ++i)
                    empresa.ejecuta(QString("insert into Periodicos( CodigoPeriodicos, Cliente, Articulo, Texto,"
                                            " PeriodicidadMes, Activo, Fecha1Cargo, FechaSigCargo, PonerMes, Unidades,"
                                            " Precio, Descuento ) values( %1, 1, '%2', 'Cuota', 1, 'Si', '%3-01-01',"
                                            " '%3-03-01', 'No', 1, %4, 0 )")
                                        .arg(i)
                                        .arg(i == 1 ? "AZ01" : "TUBO")
                                        .arg(p)
                                        .arg(10 * i));
                break;
        }
    }

    // The second write of the kind in one transaction is refused. The count lives in the
    // transaction's context, so a run started again counts afresh.
    void Falla(const CasoFallo& c) {
        const bool factura = QLatin1String(c.escritura) == QLatin1String("update");
        empresa.ejecuta(QString("create exception EPruebaEscritura '%1'").arg(QLatin1String(kMensaje)));
        empresa.ejecuta(
            QString("create trigger TPruebaEscritura for %1 active before %2 position 99 as"
                    " declare n integer; begin"
                    " if (%3) then begin"
                    "  n = coalesce( cast( rdb$get_context( 'USER_TRANSACTION', 'ESCRITURAS' ) as integer ), 0 ) + 1;"
                    "  rdb$set_context( 'USER_TRANSACTION', 'ESCRITURAS', n );"
                    "  if (n = 2) then exception EPruebaEscritura;"
                    " end end")
                .arg(QLatin1String(c.tabla), QLatin1String(c.escritura),
                     factura ? QStringLiteral("new.Factura is not null and old.Factura is null")
                             : QStringLiteral("1 = 1")));
    }

    Salida Corre(Proceso run) {
        switch (run) {
            case Proceso::ServirPedido: {
                TCondicionesServir c;
                c.Serie = "A";
                c.Tipo = "Completo";
                c.FechaAlbaran = "15/03";
                TResultadoServir r;
                const pruebas::TFalloRun e =
                    pruebas::Falla([&] { r = ServirPedidoVentas::DelPrograma().GeneraAlbaranVenta(kPedido, c); });
                return {!e.Fallo, e.Mensaje, r.Albaran};
            }
            case Proceso::FacturarAlbaranes: {
                TFiltroFacturacion f;
                f.Serie = "F";
                f.FechaFactura = "15/03";
                TResultadoFacturacion r;
                const pruebas::TFalloRun e = pruebas::Falla([&] { r = FacturacionAlbaranes::ProcesaFacturacion(f); });
                return {!e.Fallo, e.Motivo, r.Numeros.value(0)};
            }
            case Proceso::Periodica: {
                TFiltroPeriodicos f;
                f.FechaDocumento = "15/03";
                f.Serie = "F";
                TResultadoPeriodica r;
                const pruebas::TFalloRun e = pruebas::Falla([&] { r = FacturacionPeriodica::FacturaPeriodicos(f); });
                // This run leaves a refused document out and goes on; here it is the only one.
                EXPECT_EQ(r.Documentos, r.Numeros.size());
                return {!e.Fallo && r.Errores.isEmpty(), r.Errores.join('\n') + e.Mensaje, r.Numeros.value(0)};
            }
            case Proceso::PeriodicaB: {
                TFiltroPeriodicosB f;
                f.FechaDocumento = "15/03";
                f.Serie = "A";
                f.FechaTope = "15/03/" + TAp().Periodo.right(2);
                TResultadoPeriodicaB r;
                const pruebas::TFalloRun e = pruebas::Falla([&] { r = FacturacionPeriodicaB::FacturaPeriodicosB(f); });
                return {!e.Fallo, e.Mensaje, r.Numeros.value(0)};
            }
        }
        return {};
    }

    // Everything the runs could write. The series' lock row is made once, outside the run's
    // transaction, on purpose: the numbers registered are what must not move.
    QString Estado() {
        QStringList partes;
        for (const char* sql :
             {"select count(*) from LinVentas", "select count(*) from TotVentas", "select count(*) from Contado",
              "select cast( sum( UnidadesA ) as integer ) from Stocks",
              "select list( cast( Unidades as integer ) || '/' || cast( Servidas as integer ) || '/' ||"
              " coalesce( cast( Pedidas as integer ), '-' ), ' ' ) from LinPedidosVentas",
              "select coalesce( Pendiente, 0 ) from CabPedidosVentas",
              "select list( Documento || ':' || coalesce( Albaran, '-' ) || ':' || coalesce( Factura, '-' ), ' ' )"
              " from ( select * from CabVentas order by Documento )",
              "select list( Clase || Numero, ' ' ) from ( select * from NumerosCuentas"
              " where Clase not starting with 'VL' order by Clase, Numero )",
              "select list( CodigoPeriodicos || ':' || cast( Precio as integer ) || ':' ||"
              " coalesce( cast( FechaSigCargo as date ), '-' ) || ':' || coalesce( cast( FechaUltCargo as date ), '-' "
              "),"
              " ' ' ) from ( select * from Periodicos order by CodigoPeriodicos )"})
            partes << Texto(QString::fromLatin1(sql));
        return partes.join(QLatin1Char('|'));
    }
};

TEST_P(EmpresaFalloEscritura, MuestraElFalloNoEscribeNadaYNoReiniciaLaSerie) {
    const CasoFallo& c = GetParam();
    Prepara(c);
    Falla(c);
    Conecta();
    Parametros();
    const QString antes = Estado();

    const Salida fallo = Corre(c.run);
    EXPECT_FALSE(fallo.hecho);
    EXPECT_TRUE(fallo.mensaje.contains(QLatin1String(kMensaje))) << fallo.mensaje.toStdString();
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(QString(DMFactu().AlbaranBusqueda).isEmpty());

    empresa.ejecuta("drop trigger TPruebaEscritura");
    Conecta();
    Parametros();
    const Salida bien = Corre(c.run);
    ASSERT_TRUE(bien.hecho) << bien.mensaje.toStdString();
    EXPECT_EQ(bien.numero, QLatin1String(c.siguiente));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, EmpresaFalloEscritura,
    ::testing::Values(CasoFallo{"ServirPedido", Proceso::ServirPedido, "LinVentas", "insert", "A00007", "A00008"},
                      CasoFallo{"FacturarAlbaranes", Proceso::FacturarAlbaranes, "CabVentas", "update", "F00007", "F00008"},
                      CasoFallo{"Periodica", Proceso::Periodica, "LinVentas", "insert", "F00011", "F00012"},
                      CasoFallo{"PeriodicaB", Proceso::PeriodicaB, "LinVentas", "insert", "A00020", "A00021"}),
    [](const ::testing::TestParamInfo<CasoFallo>& i) { return std::string(i.param.nombre); });

}  // namespace
