// A company with an invoice of three lines to dump, a second company copy to read it into, the
// dump file's lines and plain reads of whichever company the modules are on.
#pragma once

#include <QFile>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace pruebas {

// SetUp starts the modules on empresa and seeds one customer account, three articles, and invoice
// 500 with three lines; fichero holds the dump path that Lineas reads.
class VolcadosPrueba : public ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        // Arranca has to come first, because TAp() needs a live data-module set.
        Arranca();
        // The period matches the '2026' stored in the invoice header below.
        TAp().Periodo = "2026";
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
            "values ('430000007', 7, 'CLI', 'Azulejos del Turia')");
        for (const char* a : {"insert into Articulos (CodigoArticulos, Denominacion) values ('A1', 'Tornillo')",
                              "insert into Articulos (CodigoArticulos, Denominacion) values ('A2', 'Tuerca')",
                              "insert into Articulos (CodigoArticulos, Denominacion) values ('A3', 'Arandela')"})
            empresa.ejecuta(a);
        // The customer '430000007' is the account inserted above, and the articles of the lines
        // are A1 to A3.
        empresa.ejecuta(
            "insert into CabVentas (Documento, Periodo, Factura, Albaran, Cliente, FechaFra) "
            "values (500, '2026', 'A00001', 'B00001', '430000007', '2026-03-05')");
        // Importe is Unidades times Precio on each line: 2 × 12.5 = 25, 1 × 3.25 = 3.25, 4 × 1 =
        // 4; the second line has an empty TipoIva.
        empresa.ejecuta(
            "insert into LinVentas (Primario, Documento, Articulo, Unidades, TotalUnidades, Precio, Importe, TipoIva) "
            "values (501, 500, 'A1', 2, 2, 12.5, 25, '1')");
        empresa.ejecuta(
            "insert into LinVentas (Primario, Documento, Articulo, Unidades, TotalUnidades, Precio, Importe, TipoIva) "
            "values (502, 500, 'A2', 1, 1, 3.25, 3.25, '')");
        empresa.ejecuta(
            "insert into LinVentas (Primario, Documento, Articulo, Unidades, TotalUnidades, Precio, Importe, TipoIva) "
            "values (503, 500, 'A3', 4, 4, 1, 4, '1')");
        fichero = TDMProcesos::FicheroVolcado("UnaFactura.Txt");
    }

    // The file is read as Latin-1 and must end in CRLF. Splitting "a\r\nb\r\n" gives ["a","b",""],
    // and removeLast drops the empty tail.
    QStringList Lineas() {
        QFile f(fichero);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(texto.endsWith("\r\n"));
        QStringList l = texto.split("\r\n");
        l.removeLast();
        return l;
    }

    // The modules on a second copy of the template, as another company.
    void OtraEmpresa() {
        // The connection is closed before the database name changes. After the switch every module
        // query goes to otra instead of empresa.
        DMFactu().DataFactu.disconnect();
        DMFactu().DataFactu.setDatabaseName(otra.ruta());
        DMFactu().DataFactu.connect();
        // The period is set again after the switch, in the same way SetUp sets it after Arranca.
        TAp().Periodo = "2026";
    }
    // Reads through DataFactu, so it queries whichever company the modules are connected to at
    // that moment. Each row becomes its trimmed fields joined with ';'.
    QStringList En(const QString& sql) {
        fb::Transaction t(&DMFactu().DataFactu);
        t.start();
        fb::Statement s(&DMFactu().DataFactu, &t);
        s.setSql(sql);
        s.execQuery();
        QStringList r;
        for (; !s.eof(); s.next()) {
            QStringList fila;
            for (int i = 0; i < s.fieldCount(); ++i) fila << s.field(i).asString().trimmed();
            r << fila.join(";");
        }
        t.commit();
        return r;
    }

    EmpresaPrueba otra{"OTRA26.FDB"};
    QString fichero;
};

}  // namespace pruebas
