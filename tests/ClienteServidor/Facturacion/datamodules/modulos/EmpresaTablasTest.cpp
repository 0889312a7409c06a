// The master-tables, views, work-tables and report-query modules on a company database: their
// datasets open, the lookups give their answers (and their safe answers when the database
// fails, with no transaction left open), the document statistics codes, the account view's
// statements, the display texts of the date fields and the restart routines of the report module.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTemporales.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaTablasTest : public pruebas::ConModulosEmpresa {
protected:
    void TearDown() override {
        // Checked after every test in this fixture, before the base teardown.
        EXPECT_TRUE(mensajes->mensajes.empty());  // lookups never show a box
        ConModulosEmpresa::TearDown();
    }

    // Runs the count in its own started transaction and commits it, so it sees only what the
    // module routines have committed. It reads the first column of the single result row.
    int Cuenta(const QString& sql) {
        fb::Transaction tr(&empresa.db());
        tr.start();
        fb::Statement st(&empresa.db(), &tr);
        st.setSql(sql);
        st.execQuery();
        const int n = st.field(0).asInteger();
        tr.commit();
        return n;
    }

    // A dataset whose internal statement has no transaction counts as closed, as does one whose
    // transaction is not active.
    static bool Abierta(const TIBDataGet& d) {
        return d.IBSQLInterno.transaction() && d.IBSQLInterno.transaction()->active();
    }
};

TEST_F(EmpresaTablasTest, LosConjuntosAbrenSobreLaEmpresa) {
    // A wrong table or view name, or a select that does not fit the database, fails here.
    TDMTablas& t = DMTablas();
    TDMVistas& v = DMVistas();
    TDMTemporales& w = DMTemporales();
    for (TIBDataGet* d :
         {&t.FRepresentantes, &t.FFormasPago, &t.FCentrosCoste, &t.FZonasVenta, &t.FDivisas, &t.FAgenciasTte,
          &t.FTarifasFamilia, &t.FPreciosEspeciales, &t.FPeriodicos, &t.FVehiculo, &t.FCosteNivel, &t.FUsuarios,
          &t.FReferenciasClientes, &t.FAlmacenes, &t.FKilosMensajeria, &t.FPreciosMensajeria, &t.FAzulejo,
          &t.FUbicaciones, &t.FMensajes, &t.FCorreo, &t.FSincroniza, &t.FChicos, &t.FAsunto, &t.FCaducidad,
          &t.FInformacion, &t.FFideliza, &t.FTramosDescuentos, &t.FSeguimiento, &t.FTraducciones, &t.FBorrados, &t.FFirmas,
          &v.VArticulos, &v.VMultiAlmacen, &v.VCuentas, &v.VClientes, &v.VProveedores, &v.VTesoreria, &v.VFormato,
          &v.VColor, &v.VCalidad, &v.VModelo, &v.VBanco, &v.VDiscos, &v.VArticuloPedidoBajoMinimo,
          &v.VTraspasesDisco, &v.VRemuneraciones, &v.VGastoIngreso, &v.VAzulejo, &v.VAgenda, &w.FEstadisticas,
          &w.FInventario, &w.FEstadisticaNivel}) {
        // Names the dataset that failed to open.
        SCOPED_TRACE(d->NombreTabla.toStdString());
        EXPECT_NO_THROW({
            d->open();
            d->close();
        });
    }
    // Most masters share one transaction: committing one ends them all.
    t.FRepresentantes.open();
    t.FFormasPago.open();
    // Both datasets use TransactionConReten. One commit closes both.
    t.TransactionConReten.commit();
    EXPECT_FALSE(t.FRepresentantes.active());
    EXPECT_FALSE(t.FFormasPago.active());
}

TEST_F(EmpresaTablasTest, ExisteMatricula) {
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Matricula) values (5, '1234ABC')");
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Matricula) values (0, '9999ZZZ')");
    // The doubled quote stores the plate O'BRIEN.
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Matricula) values (7, 'O''BRIEN')");
    struct Caso {
        const char* matricula;
        bool existe;
    };
    const Caso casos[] = {
        {"1234ABC", true},
        {"9999ZZZ", false},  // a row with fleet code 0 does not count
        {"0000AAA", false},
        {"O'BRIEN", true},   // a quote in the plate is a value, not SQL
        {"X' or '1'='1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.matricula);
        // After each lookup the vehicle dataset must not be left with an open transaction.
        EXPECT_EQ(DMTablas().ExisteMatricula(c.matricula), c.existe);
        EXPECT_FALSE(Abierta(DMTablas().FVehiculo));
    }
}

TEST_F(EmpresaTablasTest, NombresDeReferenciaYChico) {
    empresa.ejecuta("insert into ReferenciasClientes (CodigoReferenciasClientes, Denominacion) values (3, 'Obra Norte')");
    empresa.ejecuta("insert into Chicos (CodigoChico, Nombre) values (8, 'Lucía')");
    // Starting from a non-empty value shows that the result is written: a found name, or the empty
    // text for a missing code.
    QString r = "previo", c = "previo";
    DMTablas().SacaDenominacionReferencia(3, r);
    DMTablas().SacaNombreChico(8, c);
    EXPECT_EQ(r, "Obra Norte");
    EXPECT_EQ(c, "Lucía");
    // A code that does not exist gives the empty name.
    DMTablas().SacaDenominacionReferencia(4, r);
    DMTablas().SacaNombreChico(9, c);
    EXPECT_EQ(r, "");
    EXPECT_EQ(c, "");
    EXPECT_FALSE(Abierta(DMTablas().FReferenciasClientes));
    EXPECT_FALSE(Abierta(DMTablas().FChicos));
}

TEST_F(EmpresaTablasTest, UltimaInformacion) {
    // Primario is the row count plus one, giving 1, 2 and 3.
    for (const char* orden : {"A00003", "A00012", "B00099"})
        empresa.ejecuta(QString("insert into Informacion (Primario, Orden) values (%1, '%2')")
                            .arg(Cuenta("select count(*) from Informacion") + 1)
                            .arg(orden));
    QString r;
    // The latest order in series "A" is A00012. B00099 belongs to another series.
    DMTablas().UltimaInformacion("A", r);
    EXPECT_EQ(r, "A00012");
    // A series with no rows gives its letter followed by "00000".
    DMTablas().UltimaInformacion("C", r);
    EXPECT_EQ(r, "C00000");
    EXPECT_FALSE(Abierta(DMTablas().FInformacion));
}

// A read that fails is never answered as "absent" (a free plate, an empty name, a series that starts
// again): it reaches the caller, and no lookup leaves its transaction open.
TEST_F(EmpresaTablasTest, LasBusquedasFallidasLleganAlLlamador) {
    // Disconnects the database the modules share, so every lookup below fails on its read.
    DMFactu().DataFactu.disconnect();
    QString r = "previo", c = "previo", i = "previo";
    EXPECT_THROW(DMTablas().ExisteMatricula("1234ABC"), fb::Error);
    EXPECT_THROW(DMTablas().SacaDenominacionReferencia(3, r), fb::Error);
    EXPECT_THROW(DMTablas().SacaNombreChico(8, c), fb::Error);
    EXPECT_THROW(DMTablas().UltimaInformacion("A", i), fb::Error);
    // The failing lookups leave their output untouched. SacaEstadisticasDocumento is the
    // exception: it clears its output before the read fails.
    EXPECT_EQ(r, "previo");
    EXPECT_EQ(c, "previo");
    EXPECT_EQ(i, "previo");
    QString e = "previo";
    EXPECT_THROW(DMVistas().SacaEstadisticasDocumento("000001", "", e, "2026"), fb::Error);
    EXPECT_EQ(e, "");
    for (const TIBDataGet* d : {&DMTablas().FVehiculo, &DMTablas().FReferenciasClientes, &DMTablas().FChicos,
                                &DMTablas().FInformacion, &DMVistas().VAzulejo})
        EXPECT_FALSE(Abierta(*d));
}

TEST_F(EmpresaTablasTest, EstadisticasDelDocumento) {
    // Three articles with codes, one without; two documents: the invoice F00001 (delivery note
    // A00001) and the delivery note A00002 without invoice.
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Estadistica) values ('ART1', 'Uno', ' E1 ')");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Estadistica) values ('ART2', 'Dos', 'E2')");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Estadistica) values ('ART3', 'Tres', '" +
                    QString(20, 'X') + "')");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('ART4', 'Cuatro')");
    // Documents 1 and 3 share invoice F00001 but belong to different periods. Document 2 has only
    // a delivery note.
    empresa.ejecuta("insert into CabVentas (Documento, Factura, Albaran, Periodo) values (1, 'F00001', 'A00001', '2026')");
    empresa.ejecuta("insert into CabVentas (Documento, Factura, Albaran, Periodo) values (2, '', 'A00002', '2026')");
    empresa.ejecuta("insert into CabVentas (Documento, Factura, Albaran, Periodo) values (3, 'F00001', 'A00003', '2025')");
    // Key counter for the LinVentas rows the lambda inserts.
    int primario = 0;
    const auto linea = [&](int documento, const char* articulo) {
        empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Articulo) values (%1, %2, '%3')")
                            .arg(++primario)
                            .arg(documento)
                            .arg(articulo));
    };
    linea(1, "ART1");
    linea(1, "ART2");
    // ART1 is repeated, yet its code appears once, trimmed from ' E1 ' to E1.
    linea(1, "ART1");
    linea(2, "ART4");
    linea(3, "ART3");

    QString r;
    // By invoice, even with a delivery note number that would find another document.
    DMVistas().SacaEstadisticasDocumento("F00001", "A00002", r, "2026");
    EXPECT_EQ(r, "E1,E2");
    // By delivery note; articles without codes give nothing.
    DMVistas().SacaEstadisticasDocumento("", "A00002", r, "2026");
    EXPECT_EQ(r, "");
    // Only the period asked for.
    DMVistas().SacaEstadisticasDocumento("F00001", "", r, "2025");
    EXPECT_EQ(r, QString(20, 'X'));
    EXPECT_FALSE(Abierta(DMVistas().VAzulejo));

    // A long list keeps the first 100 characters after the leading comma.
    for (int n = 5; n < 15; ++n) {
        const QString art = QString("ART%1").arg(n);
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Estadistica) values ('" + art +
                        "', 'Largo', '" + QString("E%1").arg(n) + QString(12, 'Y') + "')");
        linea(2, art.toLatin1().constData());
    }
    DMVistas().SacaEstadisticasDocumento("", "A00002", r, "2026");
    EXPECT_EQ(r.size(), 100);
    // The result starts with E10 rather than E5, so the codes come in text order, not the order
    // the lines were added.
    EXPECT_TRUE(r.startsWith("E10YYYYYYYYYYYY,E11")) << r.toStdString();
}

TEST_F(EmpresaTablasTest, LaVistaDeCuentasBorraLaCuenta) {
    TIBDataGet& v = DMVistas().VCuentas;
    // Both delete and update address Cuentas by the old key of the row read from the view.
    EXPECT_EQ(v.deleteSql, QStringList({"Delete From Cuentas", "where CodigoCuentas = :Old_CodigoCuentas"}));
    ASSERT_FALSE(v.modifySql.isEmpty());
    EXPECT_EQ(v.modifySql.last(), "where CodigoCuentas = :Old_CodigoCuentas");

    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Denominacion, Codigo) values ('572000901', 'Banco viejo', 0)");
    empresa.ejecuta("insert into Cuentas (CodigoCuentas, Denominacion, Codigo) values ('572000902', 'Banco nuevo', 0)");
    // Limits the view to the two test accounts. Ordered by code, the current row is 572000901.
    v.selectSql = QStringList{"select * from VCuentas where CodigoCuentas starting with '5720009'",
                              "order by CodigoCuentas"};
    v.open();
    // The update goes through the view to the account it was read from.
    v.edit();
    v.fieldByName("Denominacion").setString("Banco renombrado");
    v.post();
    // commitRetaining keeps the dataset open on the same row, so remove below deletes 572000901.
    v.transaction()->commitRetaining();
    EXPECT_EQ(Cuenta("select count(*) from Cuentas where Denominacion = 'Banco renombrado' and CodigoCuentas = '572000901'"), 1);
    v.remove();
    v.transaction()->commit();
    EXPECT_EQ(Cuenta("select count(*) from Cuentas where CodigoCuentas starting with '5720009'"), 1);
    // The other account, 572000902, is not touched.
    EXPECT_EQ(Cuenta("select count(*) from Cuentas where CodigoCuentas = '572000902'"), 1);
}

TEST_F(EmpresaTablasTest, TextosDeFechasSegunElEstado) {
    empresa.ejecuta("insert into Vehiculo (CodigoFlota, Matricula, FechaCompra) values (1, 'M1', '2026-03-05')");
    empresa.ejecuta("insert into Informacion (Primario, Orden, FechaOrden) values (1, 'A00001', '0312')");
    empresa.ejecuta("insert into Seguimiento (Primario, Fecha) values (1, '2511')");
    empresa.ejecuta("insert into TramosDescuentos (Primario, FechaD) values (1, '2026-01-31')");
    struct Caso {
        TIBDataGet* conjunto;
        const char* campo;
        const char* navegando;
        const char* editando;
    };
    // While browsing, the stored digits are shown in pairs separated by slashes. While editing,
    // only the digits are shown.
    const Caso casos[] = {
        {&DMTablas().FVehiculo, "FechaCompra", "05/03/26", "050326"},
        {&DMTablas().FInformacion, "FechaOrden", "03/12", "0312"},
        {&DMTablas().FSeguimiento, "Fecha", "25/11", "2511"},
        {&DMTablas().FTramosDescuentos, "FechaD", "31/01/26", "310126"},
        // An empty date shows empty in every state.
        {&DMTablas().FVehiculo, "VtoSeguro", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        c.conjunto->open();
        ASSERT_FALSE(c.conjunto->isEmpty());
        EXPECT_EQ(c.conjunto->fieldByName(c.campo).displayText(), c.navegando);
        c.conjunto->edit();
        EXPECT_EQ(c.conjunto->fieldByName(c.campo).displayText(), c.editando);
        // Cancel so the edit leaves the row unchanged before the next case.
        c.conjunto->cancel();
        c.conjunto->close();
    }
}

TEST_F(EmpresaTablasTest, DescripcionDelAsuntoEnUnaLinea) {
    const struct {
        const char* texto;
        const char* visto;
    } casos[] = {{"Primera\r\nSegunda", "Primera"}, {"Sola", "Sola"}, {"Escrita aqui\nOtra", "Escrita aqui"}, {"", ""}};
    int id = 0;
    for (const auto& c : casos) {
        fb::Transaction tr(&empresa.db());
        tr.start();
        fb::Statement st(&empresa.db(), &tr);
        // Parameters keep the CR and LF characters exactly as written.
        st.setSql("insert into Asunto (Identificador, Usuario, Descripcion) values (:I, 1, :D)");
        st.param("I").setString(QString("ID%1").arg(++id));
        st.param("D").setString(c.texto);
        st.execQuery();
        tr.commit();
    }
    TIBDataGet& a = DMTablas().FAsunto;
    // Ordering by Identificador (ID1 to ID4) puts the rows in the same order as the cases.
    a.selectSql = QStringList{"select * from Asunto order by Identificador"};
    a.open();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Only the text before the first line break is shown, for both CRLF and LF. An empty text
        // stays empty.
        EXPECT_EQ(a.fieldByName("Descripcion").displayText(), c.visto);
        a.next();
    }
}

TEST_F(EmpresaTablasTest, ConsultaGeneralSeReiniciaYSeConfirma) {
    fb::Statement& varios = DMDatos().FVarios;
    // Work left open by an earlier use is undone by the restart.
    TDMDatos::ReiniciaConsulta(varios);
    varios.setSql("insert into Chicos (CodigoChico, Nombre) values (50, 'Deshecho')");
    varios.execQuery();
    // The restart rolls back the uncommitted insert of 50. It leaves an empty SQL text and a new
    // active transaction.
    TDMDatos::ReiniciaConsulta(varios);
    EXPECT_TRUE(varios.sql().isEmpty());
    EXPECT_TRUE(varios.transaction()->active());
    varios.setSql("insert into Chicos (CodigoChico, Nombre) values (51, 'Hecho')");
    varios.execQuery();
    // EjecutaConsulta commits, so 51 stays and the transaction ends.
    TDMDatos::EjecutaConsulta(varios);
    EXPECT_FALSE(varios.transaction()->active());
    EXPECT_EQ(Cuenta("select count(*) from Chicos where CodigoChico = 50"), 0);
    EXPECT_EQ(Cuenta("select count(*) from Chicos where CodigoChico = 51"), 1);
}

TEST_F(EmpresaTablasTest, ConsultasDeInformeDesdeFicheros) {
    TDMDatos& d = DMDatos();
    // A SQL folder inside the company folder, created below if it is not there.
    d.DirectorioSQL = empresa.carpeta().fichero("SQL");
    QDir().mkpath(d.DirectorioSQL);
    QFile f(d.DirectorioSQL + "/TemCabVentas.SQL");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("select Documento, Factura\nfrom CabVentas\nwhere Periodo = :Periodo\n");
    f.close();

    d.FFasCabVentas.selectSql = QStringList{"select anterior from antes"};
    d.CargaSQLFasCabVentas();
    // Each line of the file becomes one entry of the select and replaces the old one. The trailing
    // newline adds no empty entry. Loading also starts the dataset's transaction.
    EXPECT_EQ(d.FFasCabVentas.selectSql, QStringList({"select Documento, Factura", "from CabVentas", "where Periodo = :Periodo"}));
    EXPECT_TRUE(d.TFasCabVentas.active());
    d.FFasCabVentas.param("Periodo").setString("2026");
    EXPECT_NO_THROW(d.FFasCabVentas.open());
    d.FFasCabVentas.close();

    // A missing file reaches the caller, and the dataset keeps an empty select.
    d.FFasLinVentas.selectSql = QStringList{"select anterior from antes"};
    // The file for the lines query was never written.
    EXPECT_THROW(d.CargaSQLFasLinVentas(), std::runtime_error);
    EXPECT_TRUE(d.FFasLinVentas.selectSql.isEmpty());
    // Its file is missing as well, so this load throws too.
    EXPECT_THROW(d.CargaSQLFasRecVentas(), std::runtime_error);
}

}  // namespace
