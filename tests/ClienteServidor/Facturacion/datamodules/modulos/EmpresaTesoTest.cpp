// The treasury module on a company database: remittance and risk-file numbering, the payment
// letter's queries run on a small fixture, the payment-method and bank-advance texts of document
// footers, and the error report of a treasury dataset.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Each test starts in period 2026 with the treasury, bank and customer-risk tables empty and
// supplier account 400000001 present, so numbering, letters and texts depend only on the rows the
// test adds.
class EmpresaTesoTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = "2026";
        empresa.ejecuta("delete from Tesoreria");
        empresa.ejecuta("delete from Bancos");
        empresa.ejecuta("delete from RiesgoCliente");
        // Update-or-insert matched on the account code leaves exactly one row whatever the
        // template holds; every bill from Efecto points at this account.
        empresa.ejecuta(
            "update or insert into Cuentas (CodigoCuentas, Codigo, Denominacion) values ('400000001', 1,"
            " 'Proveedor Uno') matching (CodigoCuentas)");
    }

    // Adds one treasury bill with remittance date 2026-03-01 and receipt 1. QString::arg fills
    // every %1, so Primario 900001 also gives invoice 'F' || right(900001, 5), that is F00001.
    // Values are spliced as text, so dates go as yyyy-MM-dd.
    void Efecto(const QString& cuenta, int remesa, const QString& vencimiento, double pago,
                const QString& emitido = "Recibido") {
        empresa.ejecuta(QString("insert into Tesoreria (Primario, CodigoCuenta, NumeroRemesa, Vencimiento,"
                                " FechaRemesa, Pago, EmitidoRecibido, Factura, NumeroRecibo)"
                                " values (%1, '%2', %3, '%4', '2026-03-01', %5, '%6', 'F' || right(%1, 5), 1)")
                            .arg(++primario)
                            .arg(cuenta)
                            .arg(remesa)
                            .arg(vencimiento)
                            .arg(pago)
                            .arg(emitido));
    }

    // Pre-incremented before each use, so the first row gets 900001; Efecto and the risk-file
    // inserts share it, keeping keys apart within a test.
    int primario = 900000;
};

// Empty tables give remittance 0 and the prefix plus 00000. With rows, the highest remittance wins
// across periods (12 from 2025 beats 3 from 2026), and the highest file of the asked prefix wins
// (R00011, not S00099); a prefix with no files gives T00000.
TEST_F(EmpresaTesoTest, UltimaRemesaYUltimoExpediente) {
    TDMTeso& t = DMTeso();
    EXPECT_EQ(t.UltimaRemesa(), 0);
    QString ultimo;
    t.UltimoExpedienteRiesgo("R", ultimo);
    EXPECT_EQ(ultimo, "R00000");

    Efecto("400000001", 3, "2026-04-01", 10);
    Efecto("400000001", 12, "2025-04-01", 10);  // remittances run on over every period
    for (const char* expediente : {"R00004", "R00011", "S00099"})
        empresa.ejecuta(QString("insert into RiesgoCliente (Primario, Expediente) values (%1, '%2')")
                            .arg(++primario)
                            .arg(expediente));
    EXPECT_EQ(t.UltimaRemesa(), 12);
    t.UltimoExpedienteRiesgo("R", ultimo);
    EXPECT_EQ(ultimo, "R00011");
    t.UltimoExpedienteRiesgo("T", ultimo);
    EXPECT_EQ(ultimo, "T00000");
    EXPECT_FALSE(t.FTesoreria.TRSQLInterno.active());
    EXPECT_FALSE(t.FRiesgoCliente.TRSQLInterno.active());

    // A failed read is never a series that starts again.
    DMFactu().DataFactu.disconnect();
    EXPECT_THROW(t.UltimaRemesa(), fb::Error);
    EXPECT_THROW(t.UltimoExpedienteRiesgo("R", ultimo), fb::Error);
    EXPECT_EQ(ultimo, "T00000");  // left as it was
}

// Only the three received bills of remittance 5 count. Grouping by account, remittance and due
// date gives 100 + 50.5 = 150.5 for 2026-04-10 and 20 for 2026-05-10. Remittance 6 and the issued
// 777 stay out.
TEST_F(EmpresaTesoTest, CartaDePagoAgrupaPorProveedorRemesaYVencimiento) {
    TDMTeso& t = DMTeso();
    // These columns feed the joined texts checked below: 'C/', 'Mayor' and '7' become 'C/ Mayor,
    // 7', and '46001' with 'Valencia' becomes '46001 Valencia'.
    empresa.ejecuta(
        "update or insert into Cuentas (CodigoCuentas, Codigo, Denominacion, ClaveVia, Direccion, Numero,"
        " Postal, Poblacion, Provincia, Pais) values ('400000001', 1, 'Proveedor Uno', 'C/', 'Mayor', '7',"
        " '46001', 'Valencia', 'Valencia', 'España') matching (CodigoCuentas)");
    Efecto("400000001", 5, "2026-04-10", 100);
    Efecto("400000001", 5, "2026-04-10", 50.5);
    Efecto("400000001", 5, "2026-05-10", 20);
    Efecto("400000001", 6, "2026-04-10", 999);             // another remittance
    Efecto("400000001", 5, "2026-04-10", 777, "Emitido");  // a receivable

    QStringList cab;
    // A leftover entry shows the builder starts the list afresh: after the call its first line is
    // select, not basura.
    cab << "basura";
    t.MontaSQLCabCartaPago(cab);
    EXPECT_EQ(cab.first(), "select");
    EXPECT_FALSE(cab.contains("Sum( T.Pago ) as ImporteLetrasB, "));  // the last comma goes
    // The builder gives the select part; the filter, grouping and order come from the caller, tied
    // here to remittance 5 through :InRemesa.
    cab << "  and T.NumeroRemesa = :InRemesa"
        << "Group By CodigoCuentas, Codigo, NumeroRemesa, Vencimiento"
        << "Order By Vencimiento";
    t.FTemCabCartaPago.selectSql = cab;
    t.FTemCabCartaPago.param("InRemesa").setInteger(5);
    // The transaction is started before opening and rolled back at the end, so nothing of the run
    // stays in the database.
    t.FTemCabCartaPago.transaction()->startIfNeeded();
    t.FTemCabCartaPago.open();
    // Right after open only the first row is fetched, so recordCount is 1; last() fetches the rest
    // and the count becomes 2.
    ASSERT_EQ(t.FTemCabCartaPago.recordCount(), 1);
    t.FTemCabCartaPago.last();
    ASSERT_EQ(t.FTemCabCartaPago.recordCount(), 2);
    t.FTemCabCartaPago.first();
    const auto campo = [&](const char* nombre) { return t.FTemCabCartaPago.fieldByName(nombre).value(); };
    EXPECT_DOUBLE_EQ(campo("Importe").asDouble(), 150.5);
    EXPECT_DOUBLE_EQ(campo("ImporteLetrasB").asDouble(), 150.5);
    EXPECT_EQ(campo("Direccion").asString(), "C/ Mayor, 7");
    EXPECT_EQ(campo("Poblacion").asString(), "46001 Valencia");
    EXPECT_EQ(campo("DiaVencimiento").asInteger(), 10);
    // Due date 2026-04-10 gives day 10, and this field holds the month number 4; the year comes
    // from the remittance date 2026-03-01.
    EXPECT_EQ(campo("MesVencimientoNombre").asInteger(), 4);
    EXPECT_EQ(campo("AnoFechaRemesa").asInteger(), 2026);
    t.FTemCabCartaPago.next();
    EXPECT_DOUBLE_EQ(campo("Importe").asDouble(), 20);

    // The lines share the header's transaction.
    QStringList lin;
    // No transaction is started for the lines: they run in the header's, which is already active.
    // They return 100, 50.5 and 20, ordered by Pago.
    t.MontaSQLLinCartaPago(lin);
    lin << "  and TL.NumeroRemesa = :InRemesa"
        << "order by TL.Pago";
    t.FTemLinCartaPago.selectSql = lin;
    t.FTemLinCartaPago.param("InRemesa").setInteger(5);
    t.FTemLinCartaPago.open();
    t.FTemLinCartaPago.last();
    EXPECT_EQ(t.FTemLinCartaPago.recordCount(), 3);
    EXPECT_EQ(t.FTemLinCartaPago.transaction(), t.FTemCabCartaPago.transaction());
    t.FTemCabCartaPago.transaction()->rollback();
}

// The memo is split into lines at CR LF, and FPTexto1 and FPTexto2 take lines one and two. A line
// past the end, the bare FPTexto name and the unknown method 9901 all leave the out-parameter as
// it was.
TEST_F(EmpresaTesoTest, LineaDelTextoDeLaFormaDePago) {
    TDMTeso& t = DMTeso();
    empresa.ejecuta(
        "update or insert into FormasPago (CodigoFormasPago, Denominacion, Memo)"
        " values (901, 'Giro', 'Primera linea' || ascii_char(13) || ascii_char(10) || 'Segunda linea')"
        " matching (CodigoFormasPago)");
    struct Caso {
        const char* campo;
        const char* esperado;
    } casos[] = {{"FPTexto1", "Primera linea"},
                 {"FPTexto2", "Segunda linea"},
                 {"FPTexto3", "previo"},
                 {"FPTexto", "previo"}};
    for (const Caso& k : casos) {
        QString r = "previo";
        t.SacaLineaMemoFormaPago(901, k.campo, r);
        EXPECT_EQ(r, k.esperado) << k.campo;
    }
    QString r = "previo";
    t.SacaLineaMemoFormaPago(9901, "FPTexto1", r);
    EXPECT_EQ(r, "previo");
    EXPECT_FALSE(DMTablas().FFormasPago.TRSQLInterno.active());
}

// There are twelve advances for reference 5, one per day from 1 to 12 March 2026, and AnticipoN
// takes the Nth. The text is dd/MM/yy, then the Spanish-format amount right-aligned so that 10,00
// and 1.234,50 end in the same column, then the remarks.
TEST_F(EmpresaTesoTest, AnticipoBancarioDeLaFilaExacta) {
    TDMTeso& t = DMTeso();
    for (int n = 1; n <= 12; ++n)
        empresa.ejecuta(QString("insert into Bancos (Primario, Referencia, FechaEmision, Importe, Observaciones)"
                                " values (%1, 5, '2026-03-%2', %3, 'Anticipo %4')")
                            .arg(++primario)
                            .arg(n, 2, 10, QLatin1Char('0'))
                            .arg(n == 12 ? 1234.5 : n * 10.0)
                            .arg(n));
    struct Caso {
        const char* campo;
        qint32 referencia;
        const char* esperado;
    } casos[] = {
        {"Anticipo1", 5, "01/03/26     10,00 Anticipo 1"},  // row 1 alone, not 10 to 12
        {"Anticipo12", 5, "12/03/26  1.234,50 Anticipo 12"},
        {"Anticipo13", 5, ""},       // no such row: the text is cleared
        {"Anticipo1", 1, "previo"},  // reference 1 never has advances
        {"Anticipo1", 0, "previo"},
    };
    for (const Caso& k : casos) {
        QString r = "previo";
        t.SacaLineasBanco(k.campo, k.referencia, r);
        EXPECT_EQ(r, k.esperado) << k.campo << " " << k.referencia;
    }
    EXPECT_FALSE(t.FBanco.TRSQLInterno.active());
}

// The report writes each line of the dataset's select text, followed by a newline, to
// ErrorTesoreria.Sql in the shared folder. It posts one Error message naming the dataset, which is
// never opened.
TEST_F(EmpresaTesoTest, ReporteDeErrorEnLaCarpetaCompartida) {
    TDMTeso& t = DMTeso();
    t.FTesoreria.selectSql = QStringList{"select * from tesoreria", "where Primario = 1"};
    t.ReportaErrorTesoreria(t.FTesoreria);
    QFile f(FuncionesFicheros::MisCompartidos() + "ErrorTesoreria.Sql");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "select * from tesoreria\nwhere Primario = 1\n");
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_EQ(mensajes->mensajes[0].texto, "Generado Reporte de Error en Tabla FTesoreria ...");
}

// A due date shows as 09/04/26 when browsing and as 090426 in edit mode, and a null FechaCP shows
// empty; cancel and rollback leave the row untouched.
TEST_F(EmpresaTesoTest, FechasDeTesoreriaSinBarrasAlEditar) {
    TDMTeso& t = DMTeso();
    Efecto("400000001", 1, "2026-04-09", 1);
    t.FTesoreria.selectSql = QStringList{"select * from Tesoreria"};
    t.FTesoreria.transaction()->startIfNeeded();
    t.FTesoreria.open();
    EXPECT_EQ(t.FTesoreria.fieldByName("Vencimiento").displayText(), "09/04/26");
    EXPECT_EQ(t.FTesoreria.fieldByName("FechaCP").displayText(), "");
    t.FTesoreria.edit();
    EXPECT_EQ(t.FTesoreria.fieldByName("Vencimiento").displayText(), "090426");
    t.FTesoreria.cancel();
    t.FTesoreria.transaction()->rollback();
}

}  // namespace
