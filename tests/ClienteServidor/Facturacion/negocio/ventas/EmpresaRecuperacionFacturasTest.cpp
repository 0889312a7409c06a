// The invoice of a dump read back through the sales documents service: into another company, as
// a copy and as a credit note, all or nothing; lines that cannot be read; a number the period has;
// a header or line refused half-way.
#include <gtest/gtest.h>

#include <QFile>

#include "ClienteServidor/Facturacion/negocio/comun/ServicioModulos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/RecuperacionFacturas.h"
#include "IBObjetos/db/Error.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/VolcadosPrueba.h"

namespace {

using EmpresaRecuperacionFacturas = pruebas::VolcadosPrueba;

ModulosDatos& Modulos() { return negocio::ModulosDelPrograma(); }

TEST_F(EmpresaRecuperacionFacturas, FacturaEscritaYRecuperadaEnOtraEmpresa) {
    ASSERT_TRUE(DMProcesos().SacaUnaFactura("A00001"));
    const QStringList lineas = Lineas();
    ASSERT_EQ(lineas.size(), 3);
    for (const QString& l : lineas) {
        // Each line repeats the customer and the header, value first, then the alias, in the
        // tables' column order.
        EXPECT_TRUE(l.startsWith("7#CU_CODIGO|430000007#CU_CODIGOCUENTAS|")) << l.toStdString();
        EXPECT_TRUE(l.contains("|A00001#CV_FACTURA|"));
        EXPECT_FALSE(l.endsWith("|"));
    }
    EXPECT_TRUE(lineas[0].contains("|12,5#LV_PRECIO|"));
    EXPECT_TRUE(lineas[1].contains("|#LV_TIPOIVA|"));

    OtraEmpresa();
    const TDMProcesos::TResultadoCarga r = RecuperacionFacturas::RecuperaUnaFactura(Modulos(), {});
    EXPECT_EQ(r.Leidas, 3);
    EXPECT_EQ(r.Omitidas + r.Fallidas, 0) << r.Incidencias.join("\n").toStdString();
    EXPECT_EQ(En("select Factura, Albaran, Cliente from CabVentas where Cliente = '430000007'"),
              QStringList{"A00001;B00001;430000007"});
    EXPECT_EQ(En("select Denominacion from Cuentas where CodigoCuentas = '430000007'"),
              QStringList{"Azulejos del Turia"});
    EXPECT_EQ(En("select L.Articulo, L.Unidades, L.Precio, L.TipoIva from LinVentas L, CabVentas C "
                 "where L.Documento = C.Documento and C.Cliente = '430000007' order by L.Primario"),
              (QStringList{"A1;2;12,5;1", "A2;1;3,25;0", "A3;4;1;1"}));
    EXPECT_EQ(En("select count(*) from Articulos where CodigoArticulos in ('A1', 'A2', 'A3')"), QStringList{"3"});

    // The same file again as a credit note of series R dated 15/03.
    QString numero;
    const TDMProcesos::TResultadoCarga abono =
        RecuperacionFacturas::RecuperaUnaFactura(Modulos(), {"R", "15/03"}, &numero);
    EXPECT_EQ(abono.Fallidas, 0) << abono.Incidencias.join("\n").toStdString();
    EXPECT_EQ(En("select Factura, FechaDocumento, FechaFra from CabVentas where Factura starting with 'R'"),
              QStringList{"R00001;1503;15/03/26"});
    EXPECT_EQ(numero, "R00001");
    EXPECT_EQ(En("select L.Unidades, L.TotalUnidades, L.Importe from LinVentas L, CabVentas C "
                 "where L.Documento = C.Documento and C.Factura = 'R00001' order by L.Primario"),
              (QStringList{"-2;-2;-25", "-1;-1;-3,25", "-4;-4;-4"}));
    EXPECT_TRUE(mensajes->mensajes.empty());
}

TEST_F(EmpresaRecuperacionFacturas, LineaIlegibleNoRecuperaNada) {
    ASSERT_TRUE(DMProcesos().SacaUnaFactura("A00001"));
    QStringList lineas = Lineas();
    // A value that held "|" in a file written elsewhere, and a column this program does not have.
    lineas.insert(1, lineas[1].replace("Tuerca#AR_DENOMINACION", "Tuer|ca#AR_DENOMINACION"));
    lineas.append(lineas[0] + "|x#LV_NOEXISTE");
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((lineas.join("\r\n") + "\r\n").toLatin1());
    f.close();

    OtraEmpresa();
    try {
        RecuperacionFacturas::RecuperaUnaFactura(Modulos(), {});
        FAIL() << "una factura a medias no se recupera";
    } catch (const fb::Error& e) {
        // The broken line, its unchanged copy now broken too, and the unknown column.
        EXPECT_TRUE(e.message().contains("3 líneas ilegibles")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("LV_NOEXISTE"));
    }
    EXPECT_EQ(En("select count(*) from CabVentas where Cliente = '430000007'"), QStringList{"0"});
    EXPECT_EQ(En("select count(*) from Cuentas where CodigoCuentas = '430000007'"), QStringList{"0"});
}

TEST_F(EmpresaRecuperacionFacturas, MismaEmpresaNoRepiteNumeroDeFactura) {
    ASSERT_TRUE(DMProcesos().SacaUnaFactura("A00001"));
    const auto estado = [&] { return En("select count(*) from CabVentas") + En("select count(*) from LinVentas"); };
    const QStringList antes = estado();
    try {
        RecuperacionFacturas::RecuperaUnaFactura(Modulos(), {});
        FAIL() << "el número de factura ya está usado en el periodo";
    } catch (const fb::Error& e) {
        EXPECT_EQ(e.message(), "La Factura A00001 ya existe en el Periodo 2026, no se ha recuperado nada ...");
    }
    EXPECT_EQ(estado(), antes);

    // As a credit note it takes the next number of its series and goes in.
    QString numero;
    RecuperacionFacturas::RecuperaUnaFactura(Modulos(), {"A", "20/03"}, &numero);
    EXPECT_EQ(numero, "A00002");
    EXPECT_EQ(En("select count(*), sum(L.Importe) from LinVentas L, CabVentas C "
                 "where L.Documento = C.Documento and C.Factura = 'A00002' and C.FechaDocumento = '2003'"),
              QStringList{"3;-32,25"});
}

// A header or a line that the database refuses half-way: neither the copy nor the credit note
// keeps anything, the account and articles included, and the credit number is not handed over.
TEST_F(EmpresaRecuperacionFacturas, FalloAMitadNoDejaNada) {
    ASSERT_TRUE(DMProcesos().SacaUnaFactura("A00001"));
    empresa.ejecuta("delete from LinVentas");
    empresa.ejecuta("delete from CabVentas");
    empresa.ejecuta("delete from Articulos where CodigoArticulos in ('A1', 'A2', 'A3')");
    empresa.ejecuta("delete from Cuentas where CodigoCuentas = '430000007'");
    empresa.ejecuta("create exception ENoSeGraba 'No se graba'");
    empresa.ejecuta(
        "create trigger TFallaLinea for LinVentas before insert as begin "
        "if (rdb$get_context('USER_SESSION', 'FALLA') = 'LINEA' and new.Articulo = 'A3') "
        "then exception ENoSeGraba; end");
    empresa.ejecuta(
        "create trigger TFallaCabecera for CabVentas before insert as begin "
        "if (rdb$get_context('USER_SESSION', 'FALLA') = 'CABECERA') then exception ENoSeGraba; end");
    struct Caso {
        const char* falla;
        TDMProcesos::TDatosAbono datos;
        const char* linea;
    };
    for (const Caso& c : {Caso{"LINEA", {}, "Línea 3 "}, Caso{"LINEA", {"R", "15/03"}, "Línea 3 "},
                          Caso{"CABECERA", {}, "Línea 1 "}, Caso{"CABECERA", {"R", "15/03"}, "Línea 1 "}}) {
        SCOPED_TRACE(std::string(c.falla) + " " + c.datos.Serie.toStdString());
        QString numero = QStringLiteral("X00009");
        En(QString("select rdb$set_context('USER_SESSION', 'FALLA', '%1') from rdb$database").arg(c.falla));
        try {
            RecuperacionFacturas::RecuperaUnaFactura(Modulos(), c.datos, &numero);
            FAIL() << "la base de datos no admite la fila";
        } catch (const fb::Error& e) {
            EXPECT_TRUE(e.message().startsWith(c.linea)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("No se graba"));
            EXPECT_TRUE(e.message().contains("No se ha recuperado nada"));
        }
        EXPECT_EQ(En("select count(*) from CabVentas"), QStringList{"0"});
        EXPECT_EQ(En("select count(*) from LinVentas"), QStringList{"0"});
        EXPECT_EQ(En("select count(*) from Articulos where CodigoArticulos in ('A1', 'A2', 'A3')"), QStringList{"0"});
        EXPECT_EQ(En("select count(*) from Cuentas where CodigoCuentas = '430000007'"), QStringList{"0"});
        EXPECT_EQ(numero, "X00009");
    }
    // Without the fault the same file goes in whole.
    En("select rdb$set_context('USER_SESSION', 'FALLA', null) from rdb$database");
    RecuperacionFacturas::RecuperaUnaFactura(Modulos(), {});
    EXPECT_EQ(En("select count(*) from LinVentas"), QStringList{"3"});
    EXPECT_TRUE(mensajes->mensajes.empty());
}

}  // namespace
