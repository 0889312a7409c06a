// The accounting and treasury tabs in the window, driven as a user drives them: the journal by
// account (last line current) and its choice, the keypad minus switching to the previous year,
// the bank book by an amount with thousands points, pending receivables returning their key, the
// self-employed book's date in the box, and typed texts that never reach the user as a server
// error.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"
#include "tests/ClienteServidor/Facturacion/busqueda/CorpusInyeccion.h"

namespace {

class EmpresaEleccionContabilidadTest : public pruebas::ConBusqueda {
protected:
    void SetUp() override {
        ConBusqueda::SetUp();
        periodo = TAp().Periodo;
        anterior = TIBFunciones::AnoAnterior(periodo);
        for (const char* cuenta : {"430000001", "400000001", "572000001"})
            Ejecuta(QString("update or insert into Cuentas (CodigoCuentas, Denominacion) values ('%1', 'Cuenta %1') "
                            "matching (CodigoCuentas)")
                        .arg(cuenta));
    }

    void Apunte(int primario, const QString& p, const QString& fecha, double debe, double haber) {
        Ejecuta(
            QString("insert into Apuntes (Primario, Asiento, Codigo, Fecha, Factura, FraProveedor, Debe, Haber, "
                    "FechaAsiento, Periodo) values (%1, '%2', '430000001', '0101', 'F%1', 'S%1', %3, %4, '%5', '%6')")
                .arg(primario)
                .arg(primario, 6, 10, QChar('0'))
                .arg(debe)
                .arg(haber)
                .arg(fecha, p));
    }

    // Enter on that row of the current tab's grid, run as the grid's key handler runs it, with
    // the focus left where it is: a search box that loses the focus searches again with what it
    // held on entry, and a programmed text was never typed.
    int EligeFila(int fila) {
        RejillaBusqueda* g = RejillaActual();
        if (!g) return 0;
        if (fb::DataSet* ds = g->DataSet(); ds && ds->active() && !ds->isEmpty()) {
            ds->first();
            ds->moveBy(fila);
        }
        Ventana().DevuelveRejilla(g->objectName());
        QCoreApplication::processEvents();
        return Resultado().value_or(0);
    }

    // Messages the user was shown that are not the search's own warnings.
    QStringList ErroresMostrados() const {
        QStringList l;
        for (const auto& m : mensajes->mensajes)
            if (m.tipo != core::TipoMensaje::Aviso) l << m.texto;
        return l;
    }

    QString periodo, anterior;
};

TEST_F(EmpresaEleccionContabilidadTest, DiarioPorExtractoTerminaEnElUltimoApunteYLoDevuelve) {
    Apunte(1, periodo, "2026-02-01", 100, 0);
    Apunte(2, anterior, "2025-06-01", 0, 50);
    Apunte(3, periodo, "2026-01-15", 30, 80);

    THBUSCARGENERAL& v = Abre(38);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Buscar Apuntes"));
    Busca("Extracto", "430000001");
    EXPECT_EQ(Columna("Primario"), QStringList({"2", "3", "1"}));
    fb::DataSet* ds = RejillaActual()->DataSet();
    EXPECT_EQ(ds->fieldByName("Primario").asString().trimmed(), QStringLiteral("1"));  // the last line
    // A picture of the journal search to look at, when asked for.
    if (const QString carpeta = qEnvironmentVariable("DALMURO_CAPTURAS"); !carpeta.isEmpty())
        v.grab().save(carpeta + QStringLiteral("/busqueda-apuntes.png"));

    v.Resultado.ImporteBusqueda = 7;
    EXPECT_EQ(EligeFila(1), 1);
    EXPECT_EQ(DMFactu().CuentaBusqueda.texto(), QStringLiteral("430000001"));
    EXPECT_EQ(Elegido().AsientoBusqueda.texto(), QStringLiteral("000003"));
    EXPECT_EQ(DMFactu().FacturaBusqueda.texto(), QStringLiteral("F3"));
    EXPECT_EQ(Elegido().FraProveedorBusqueda.texto(), QStringLiteral("S3"));
    EXPECT_DOUBLE_EQ(Elegido().ImporteBusqueda, -80);  // both amounts: minus the credit
}

TEST_F(EmpresaEleccionContabilidadTest, MenosDelTecladoNumericoCambiaAlAnoAnteriorYVuelve) {
    Apunte(1, periodo, "2026-02-01", 1234.5, 0);
    Apunte(2, anterior, "2025-06-01", 0, 1234.5);

    THBUSCARGENERAL& v = Abre(38);
    Busca("Importe", "1.234,50");
    EXPECT_EQ(Columna("Primario"), QStringList({"2", "1"}));
    RejillaBusqueda* g = RejillaActual();
    ASSERT_TRUE(g);
    Pulsa(Qt::Key_Minus, Qt::KeypadModifier, g);
    EXPECT_EQ(v.TextoCampo(), QStringLiteral("Importe Año Anterior"));
    EXPECT_EQ(Columna("Primario"), QStringList({"2"}));
    EXPECT_TRUE(Abierta());
    Pulsa(Qt::Key_Minus, Qt::KeypadModifier, RejillaActual());
    EXPECT_EQ(v.TextoCampo(), QStringLiteral("Importe"));
    EXPECT_EQ(Columna("Primario"), QStringList({"2", "1"}));
    // Another field has no other year: the key changes nothing.
    Busca("Asiento", "");
    Pulsa(Qt::Key_Minus, Qt::KeypadModifier, RejillaActual());
    EXPECT_EQ(v.TextoCampo(), QStringLiteral("Asiento"));
}

TEST_F(EmpresaEleccionContabilidadTest, LibroDeBancosPorImporteConPuntosDeMillar) {
    Ejecuta(
        "insert into Bancos (Primario, Tesoreria, Importe, FechaEmision, FechaCA, FechaValor) values "
        "(1, '572000001', 1234.5, '2026-02-01', '2026-02-03', '2026-02-05')");
    Ejecuta(
        "insert into Bancos (Primario, Tesoreria, Importe, FechaEmision, FechaCA, FechaValor) values "
        "(2, '572000001', 12345, '2026-02-02', '2026-02-03', '2026-02-06')");

    THBUSCARGENERAL& v = Abre(43);
    Busca("Importe", "1.234,50");
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(Columna("Primario"), QStringList({"1"}));
    v.Resultado.FechaValorBusqueda = QStringLiteral("de antes");
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_DOUBLE_EQ(DMTeso().PrimarioBusqueda, 1);
    EXPECT_EQ(Elegido().TesoreriaBusqueda.texto(), QStringLiteral("572000001"));
    EXPECT_TRUE(Elegido().FechaValorBusqueda.texto().isEmpty());

    // By value date: that date comes back, and the key is cleared.
    Abre(43);
    Busca("Fecha Valor", "06/02/26");
    EXPECT_EQ(Columna("Primario"), QStringList({"2"}));
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_DOUBLE_EQ(DMTeso().PrimarioBusqueda, 0);
    EXPECT_EQ(Elegido().FechaValorBusqueda.texto(), QStringLiteral("06/02/26"));

    // Letters where an amount goes: the search's own message, an empty list, no server error.
    Abre(43);
    Busca("Importe", "mil");
    EXPECT_TRUE(Columna("Primario").isEmpty());
    EXPECT_TRUE(ErroresMostrados().isEmpty()) << ErroresMostrados().join('\n').toStdString();
    ASSERT_FALSE(mensajes->mensajes.empty());
    EXPECT_TRUE(mensajes->mensajes.back().texto.contains(QStringLiteral("Importe")));
}

TEST_F(EmpresaEleccionContabilidadTest, CobrosPendientesDevuelvenSuClave) {
    Ejecuta(
        "insert into Tesoreria (Primario, Factura, Cobro, Cobrado, EmitidoRecibido, CodigoCuenta) values "
        "(41, '000001', 1234.5, 0, 'Emitido', '430000001')");
    Ejecuta(
        "insert into Tesoreria (Primario, Factura, Pago, Pagado, EmitidoRecibido, CodigoCuenta) values "
        "(42, '000002', 1234.5, 0, 'Recibido', '400000001')");

    THBUSCARGENERAL& v = Abre(11);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Buscar Cobros Pendientes"));
    Busca("Importe", "1.234,50");
    EXPECT_EQ(Columna("Primario"), QStringList({"41"}));
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_DOUBLE_EQ(DMTeso().PrimarioBusqueda, 41);

    Abre(30);
    Busca("Importe", "1.234,50");
    EXPECT_EQ(Columna("Primario"), QStringList({"42"}));
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_DOUBLE_EQ(DMTeso().PrimarioBusqueda, 42);
}

TEST_F(EmpresaEleccionContabilidadTest, AutonomosPorFechaLaCajaMuestraDiaYMes) {
    Ejecuta(QString("insert into Autonomos (Primario, Orden, Fecha, FechaAutonomos, Periodo) values "
                    "(1, '000001', '0315', '2026-03-15', '%1')")
                .arg(periodo));
    THBUSCARGENERAL& v = Abre(42);
    Busca("Fecha", "15/03");
    EXPECT_EQ(v.EBuscar->text(), QStringLiteral("1503"));
    EXPECT_EQ(Columna("Orden"), QStringList({"000001"}));
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_EQ(DMFactu().OrdenBusqueda.texto(), QStringLiteral("000001"));
}

TEST_F(EmpresaEleccionContabilidadTest, TextosTecleadosNuncaLleganComoErrorDelServidor) {
    const struct {
        quint8 tipo;
        QStringList campos;
    } tabs[] = {{38, {"Extracto", "Factura", "Importe", "Asiento", "Fecha", "Observaciones"}},
                {42, {"Orden", "Código Proveedor", "Fecha", "Documento", "Observaciones"}},
                {11, {"Importe", "Factura", "Código"}},
                {43, {"Importe", "Fecha Emisión", "Fecha Cargo Abono", "Fecha Valor"}},
                {46, {"Código", "Denominación"}},
                {35, {"Denominación", "Código"}},
                {41, {"Denominación", "Código"}}};
    for (const auto& t : tabs) {
        Abre(t.tipo);
        for (const QString& campo : t.campos)
            for (const QString& texto : pruebas::CorpusInyeccion()) {
                Busca(campo, texto);
                ASSERT_TRUE(ErroresMostrados().isEmpty())
                    << int(t.tipo) << " " << campo.toStdString() << " '" << texto.left(20).toStdString()
                    << "': " << ErroresMostrados().join('\n').toStdString();
            }
    }
}

}  // namespace
