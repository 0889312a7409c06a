// The line query of a printed sales document on a company copy: each Acumular value run against an
// invoice of two delivery notes, with a second customer's invoice and the same invoice number of
// another period beside it, so that any line leaking in changes the rows or the sum; the delivery
// note alone, the document with neither number, and the values the print cannot build.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaImpresionConsulta : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        for (auto* o : {&OpVentas().FechaLV, &OpVentas().ReferenciaCliLV, &OpVentas().DescuentoArticuloLV,
                        &OpVentas().DescuentoClienteLV, &OpVentas().AridosCV, &OpVentas().ContenedorLV})
            *o = QStringLiteral("No");
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values ('430000001', 1, "
            "'CLI', 'Distribuciones Norte SL')");
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values ('430000002', 2, "
            "'CLI', 'Almacenes Sur SA')");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Familia) values ('ART1', 'Tornillo de 1 "
            "mm', 'F1')");
        empresa.ejecuta(
            "insert into Articulos (CodigoArticulos, Denominacion, Familia) values ('ART3', 'Tornillo de 3 "
            "mm', '')");
        // Invoice A00001 of two notes; another customer's invoice; A00001 of the year before.
        Cabecera(1, periodo, "A00001", "B00001", 1, "1234ABC");
        Linea(11, 1, "ART1", 2, 10, "R1");
        Linea(12, 1, "ART3", 1, 50, "R1");
        Linea(13, 1, "ART1", 1, 10, "R1");
        Cabecera(2, periodo, "A00001", "B00002", 1, "5678DEF");
        Linea(21, 2, "ART1", 3, 10, "R2");
        Linea(22, 2, "ART1", 1, 12, "R2");
        Cabecera(3, periodo, "A00002", "B00003", 2, "1234ABC");
        Linea(31, 3, "ART1", 5, 10, "R1");
        Cabecera(4, QString::number(periodo.toInt() - 1), "A00001", "B00001", 2, "1234ABC");
        Linea(41, 4, "ART1", 7, 10, "R1");
    }

    void Cabecera(int documento, const QString& per, const QString& factura, const QString& albaran, int cliente,
                  const QString& matricula) {
        empresa.ejecuta(
            QString("insert into CabVentas (Documento, Periodo, Factura, Albaran, Cliente, Codigo, "
                    "Denominacion, FechaFra, FechaAlb, Matricula) values (%1, '%2', '%3', '%4', '43000000%5', "
                    "%5, 'Cliente', '%2-03-05', '%2-03-05', '%6')")
                .arg(documento)
                .arg(per, factura, albaran)
                .arg(cliente)
                .arg(matricula));
    }
    void Linea(int primario, int documento, const QString& articulo, double unidades, double precio,
               const QString& referencia) {
        const QString den = articulo == "ART1" ? "Tornillo de 1 mm" : "Tornillo de 3 mm";
        empresa.ejecuta(
            QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Denominacion, Unidades, "
                    "TotalUnidades, Precio, Importe, Referencia, Fecha, Visible) select %1, %2, Periodo, "
                    "'%3', '%4', %5, %5, %6, %7, '%8', '0503', 'Si' from CabVentas where Documento = %2")
                .arg(primario)
                .arg(documento)
                .arg(articulo, den)
                .arg(unidades)
                .arg(precio)
                .arg(unidades * precio)
                .arg(referencia));
    }

    struct Resultado {
        int filas = 0;
        double importe = 0;
        QStringList primeros;  // first column of each row, in order
    };
    Resultado Ejecuta(const SentenciaSQL& s) {
        Resultado r;
        fb::TransactionGuard g(DMFactu().DataFactu);
        fb::Statement q(&DMFactu().DataFactu, &g.transaction());
        AsignaSentencia(q, s);
        q.execQuery();
        while (!q.eof()) {
            ++r.filas;
            r.importe += q.field(QStringLiteral("Importe")).asDouble();
            r.primeros << q.field(0).asString().trimmed();
            q.next();
        }
        q.close();
        g.commit();
        return r;
    }

    QString periodo;
};

// Each accumulation sums only this invoice's lines of the period: 122 in every case, in as many
// rows as its grouping makes.
TEST_F(EmpresaImpresionConsulta, CadaAcumulacionSumaSoloLaFactura) {
    struct Caso {
        const char* acumular;
        const char* ordenar;
        int filas;
        const char* fechaLV = "No";
    };
    const Caso casos[] = {
        {"No Acumular", "Orden Natural", 5},
        {"No Acumular", "Articulo", 5},
        {"No Acumular", "Fecha Albarán", 5},
        {"No Acumular", "Denominacion", 5},
        {"No Acumular", "Fecha Lineal", 5, "Si"},
        {"Por Articulo", "", 3},  // ART1 at 10, ART1 at 12, ART3
        {"Por Vehiculo", "", 4},  // the two vehicles' articles and prices
        {"Por Albaran", "", 2},
        {"Por Ticket", "", 2},      // the two descriptions
        {"Por Referencia", "", 4},  // R1 at 10 and 50, R2 at 10 and 12
        {"Por Fecha, Referencia", "", 4, "Si"},
        {"Por Familia", "", 2},  // family F1, and ART3 without family
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.acumular) + " / " + c.ordenar);
        OpVentas().FechaLV = c.fechaLV;
        OpVentas().ReferenciaCliLV = QStringLiteral("Si");
        QString error = "sin tocar";
        const SentenciaSQL s =
            ConsultasImpresionVentas::Lineas(DMFactu(), "A00001", "B00001", c.acumular, c.ordenar, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        for (const auto& [nombre, valor] : s.Parametros)
            EXPECT_FALSE(s.Lineas.join('\n').contains("'" + valor.asString() + "'")) << nombre.toStdString();
        const Resultado r = Ejecuta(s);
        EXPECT_EQ(r.filas, c.filas);
        EXPECT_DOUBLE_EQ(r.importe, 122);
    }
}

// The vehicle accumulation groups by the note's vehicle, then article and price, in that order.
TEST_F(EmpresaImpresionConsulta, PorVehiculoAgrupaPorMatricula) {
    const SentenciaSQL s = ConsultasImpresionVentas::Lineas(DMFactu(), "A00001", "", "Por Vehiculo", "");
    fb::TransactionGuard g(DMFactu().DataFactu);
    fb::Statement q(&DMFactu().DataFactu, &g.transaction());
    AsignaSentencia(q, s);
    q.execQuery();
    QStringList filas;
    for (; !q.eof(); q.next())
        filas << q.field("MatriculaCabecera").asString().trimmed() + " " + q.field("Articulo").asString().trimmed() +
                     " " + QString::number(q.field("Importe").asDouble());
    q.close();
    EXPECT_EQ(filas, (QStringList{"1234ABC ART1 30", "1234ABC ART3 50", "5678DEF ART1 30", "5678DEF ART1 12"}));
}

// Without an invoice the delivery note prints its own lines, in entry order or by line date; with
// neither number the query has the line columns and no row.
TEST_F(EmpresaImpresionConsulta, AlbaranYDocumentoSinNumero) {
    Resultado r = Ejecuta(ConsultasImpresionVentas::Lineas(DMFactu(), "", "B00002", "Por Familia", "Articulo"));
    EXPECT_EQ(r.filas, 2);
    EXPECT_DOUBLE_EQ(r.importe, 42);
    r = Ejecuta(ConsultasImpresionVentas::Lineas(DMFactu(), "", "", "No Acumular", "Orden Natural"));
    EXPECT_EQ(r.filas, 0);
}

// Values the print cannot build are refused with the reason, and the print entry's check shows it.
TEST_F(EmpresaImpresionConsulta, OpcionesQueNoSePuedenConstruir) {
    struct Caso {
        const char* acumular;
        const char* ordenar;
        const char* fechaLV;
    };
    for (const Caso& c : {Caso{"Por Mes", "Orden Natural", "No"}, Caso{"", "Orden Natural", "No"},
                          Caso{"No Acumular", "Fecha Lineal", "No"}, Caso{"Por Fecha, Referencia", "", "No"}}) {
        SCOPED_TRACE(std::string(c.acumular) + " / " + c.ordenar);
        OpVentas().FechaLV = c.fechaLV;
        QString error;
        const SentenciaSQL s = ConsultasImpresionVentas::Lineas(DMFactu(), "A00001", "", c.acumular, c.ordenar, &error);
        EXPECT_TRUE(s.Lineas.isEmpty());
        EXPECT_FALSE(error.isEmpty());
    }
    // A delivery note ignores Acumular.
    QString error;
    EXPECT_FALSE(ConsultasImpresionVentas::Lineas(DMFactu(), "", "B00001", "Por Mes", "", &error).Lineas.isEmpty());
    EXPECT_TRUE(error.isEmpty());
}

}  // namespace
