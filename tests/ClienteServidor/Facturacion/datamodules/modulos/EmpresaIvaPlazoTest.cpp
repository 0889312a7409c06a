// The VAT filing deadline of a document date for monthly and quarterly filers, the sums of works
// invoiced by certifications, and the shipper and consignee print fields.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ParametrosPrueba.h"

namespace {

// The four kinds whose VAT date matters, as a company configures them.
void PonClases() {
    TAp().FacturaEmitida = 1;
    TAp().AbonoEmitido = 2;
    TAp().FacturaRecibida = 3;
    TAp().AbonoRecibido = 4;
}

class IvaPlazoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TAp() = TRegistroAp{};
        PonClases();
        TAp().Periodo = "2013";
    }
    void TearDown() override { core::Reloj::libera(); }
    ModulosDatos modulos;
};

TEST_F(IvaPlazoTest, PlazoPorRegimenMesYMomento) {
    struct Caso {
        bool mensual;
        const char* fecha;
        QDateTime ahora;
        bool enPlazo;
    };
    const auto momento = [](int a, int m, int d, int h = 0, int mi = 0, int s = 0) {
        return QDateTime(QDate(a, m, d), QTime(h, mi, s));
    };
    const Caso casos[] = {
        // Quarterly: the first quarter until the 19th of April at the last second.
        {false, "1503", momento(2013, 4, 19, 23, 59, 59), true},
        {false, "1503", momento(2013, 4, 20), false},
        {false, "0106", momento(2013, 7, 19, 12), true},
        {false, "0106", momento(2013, 7, 20), false},
        {false, "0109", momento(2013, 10, 20), false},
        // The last quarter goes into the next year, to the 30th of January.
        {false, "0111", momento(2014, 1, 29, 23, 59, 59), true},
        {false, "0111", momento(2014, 1, 30), false},
        // Month 00 is the first quarter for a quarterly filer.
        {false, "0100", momento(2013, 4, 20), false},
        // Monthly: the 20th of the next month; December's in the next year.
        {true, "0102", momento(2013, 3, 19, 23, 59, 59), true},
        {true, "0102", momento(2013, 3, 20), false},
        {true, "3101", momento(2013, 2, 20), false},
        {true, "0111", momento(2013, 12, 20), false},
        {true, "0112", momento(2014, 1, 19, 23, 59, 59), true},
        {true, "0112", momento(2014, 1, 20), false},
        // Months the table does not know are always in time.
        {true, "0100", momento(2030, 1, 1), true},
        {true, "0113", momento(2030, 1, 1), true},
        {false, "0113", momento(2030, 1, 1), true},
    };
    for (const Caso& c : casos) {
        TAp().GranEmpresa = c.mensual ? "Si" : "No";
        core::Reloj::fija(c.ahora);
        EXPECT_EQ(DMProcesos().DentroPlazoIva(c.fecha, 1), c.enPlazo)
            << (c.mensual ? "mensual " : "trimestral ") << c.fecha << ' '
            << c.ahora.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(IvaPlazoTest, ElAnoEsElDelPeriodoYSoloCuentanLasCuatroClases) {
    TAp().GranEmpresa = "No";
    core::Reloj::fija(QDateTime(QDate(2013, 5, 1), QTime(0, 0)));
    for (qint32 clase : {1, 2, 3, 4}) EXPECT_FALSE(DMProcesos().DentroPlazoIva("1503", clase)) << clase;
    // Any other kind is in time whatever the date.
    EXPECT_TRUE(DMProcesos().DentroPlazoIva("1503", 9));
    EXPECT_TRUE(DMProcesos().DentroPlazoIva("1503", 0));
    // The period's year, not the clock's: a later period's first quarter is not due yet.
    TAp().Periodo = "2014";
    EXPECT_TRUE(DMProcesos().DentroPlazoIva("1503", 1));
}

class EmpresaIvaPlazoTest : public pruebas::ParametrosPrueba {
protected:
    void SetUp() override {
        ParametrosPrueba::SetUp();
        Arranca();
        TAp().Periodo = "2026";
        OpVentas().ArticuloAbonoLV = "ABONO";
        OpVentas().ArticuloCertificacionLV = "CERT";
        for (const char* a : {"ART", "ABONO", "CERT"})
            empresa.ejecuta(
                QString("insert into Articulos( CodigoArticulos, Denominacion ) values( '%1', '%1' )").arg(a));
    }
    void Cabecera(int documento, const char* periodo, int referencia, const char* fechaFra) {
        empresa.ejecuta(QString("insert into CabVentas( Documento, Periodo, ReferenciaCliente, FechaFra ) "
                                "values( %1, '%2', %3, '%4' )")
                            .arg(documento)
                            .arg(periodo)
                            .arg(referencia)
                            .arg(fechaFra));
    }
    void Linea(int primario, int documento, const char* articulo, double importe) {
        empresa.ejecuta(QString("insert into LinVentas( Primario, Documento, Articulo, Importe ) "
                                "values( %1, %2, '%3', %4 )")
                            .arg(primario)
                            .arg(documento)
                            .arg(articulo)
                            .arg(importe));
    }
    // Every routine ends its read.
    void SinLecturasAbiertas() {
        EXPECT_FALSE(DMFactu().FLinVentas.TRSQLInterno.active());
        EXPECT_FALSE(DMVistas().VClientes.TRSQLInterno.active());
    }
};

TEST_F(EmpresaIvaPlazoTest, CertificadoDeUnaReferenciaHastaUnaFechaSinAbonos) {
    empresa.ejecuta(
        "insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion, Certificacion ) "
        "values( 1, 'OBRA', 'Si' )");
    empresa.ejecuta(
        "insert into ReferenciasClientes( CodigoReferenciasClientes, Denominacion, Certificacion ) "
        "values( 2, 'SIN CERTIFICAR', 'No' )");
    Cabecera(10, "2025", 1, "2025-12-01");  // an earlier period counts too
    Cabecera(11, "2026", 1, "2026-02-01");
    Cabecera(12, "2026", 1, "2026-04-01");  // after the date
    Cabecera(13, "2026", 2, "2026-02-01");
    Linea(1, 10, "ART", 100);
    Linea(2, 11, "ART", 50);
    Linea(3, 11, "ABONO", -30);
    Linea(4, 12, "ART", 1000);
    Linea(5, 13, "ART", 70);

    TDMProcesos& p = DMProcesos();
    EXPECT_DOUBLE_EQ(p.SumaCertificadoReferencia("01/03/26", 1), 150);
    EXPECT_DOUBLE_EQ(p.SumaCertificadoReferencia("01/02/26", 1), 150);  // the day itself counts
    EXPECT_DOUBLE_EQ(p.SumaCertificadoReferencia("31/12/25", 1), 100);
    EXPECT_DOUBLE_EQ(p.SumaCertificadoReferencia("01/03/26", 2), 0);  // not invoiced by certifications
    EXPECT_DOUBLE_EQ(p.SumaCertificadoReferencia("01/03/26", 3), 0);  // no such reference
    SinLecturasAbiertas();
}

TEST_F(EmpresaIvaPlazoTest, DocumentoConYSinSusLineasDeCertificacion) {
    Cabecera(20, "2026", 0, "2026-02-01");
    Cabecera(21, "2026", 0, "2026-02-01");
    Linea(1, 20, "ART", 200);
    Linea(2, 20, "CERT", -100);
    Linea(3, 20, "CERT", -50);
    Linea(4, 21, "ART", 999);  // another document

    TDMProcesos& p = DMProcesos();
    EXPECT_DOUBLE_EQ(p.SumaDocumentoSinCertificacion(20), 200);
    EXPECT_DOUBLE_EQ(p.SumaCertificacionDocumento(20), 150);  // as a positive amount
    EXPECT_DOUBLE_EQ(p.SumaDocumentoSinCertificacion(30), 0);
    EXPECT_DOUBLE_EQ(p.SumaCertificacionDocumento(30), 0);
    SinLecturasAbiertas();
}

TEST_F(EmpresaIvaPlazoTest, CamposDeShipperYConsignee) {
    empresa.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, Nif, Direccion, Postal, Provincia, "
        "Pais ) values( '430000001', 1, 'EXPORTADOR', 'B0000001', 'CALLE MAR', '12001', 'CASTELLON', "
        "'ESPANA' )");
    empresa.ejecuta(
        "insert into Cuentas( CodigoCuentas, Codigo, Denominacion, Pais ) "
        "values( '430000002', 2, 'IMPORTADOR', 'FRANCIA' )");
    struct Caso {
        const char* campo;
        qint32 consignee;
        const char* valor;
    };
    const Caso casos[] = {
        {"NombreShipper", 2, "EXPORTADOR"},   {"NIFSHIPPER", 2, "B0000001"},
        {"direccionshipper", 2, "CALLE MAR"}, {"PostalShipper", 2, "12001"},
        {"ProvinciaShipper", 2, "CASTELLON"}, {"PaisShipper", 2, "ESPANA"},
        {"NombreConsignee", 2, "IMPORTADOR"}, {"paisconsignee", 2, "FRANCIA"},
        {"NombreConsignee", 99, ""},      // no such customer
        {" NombreShipper", 2, "previo"},  // not trimmed: no field of this list
        {"TelefonoShipper", 2, "previo"},
    };
    for (const Caso& c : casos) {
        QString valor = "previo";
        DMProcesos().SacaShipperConsignee(c.campo, 1, c.consignee, valor);
        EXPECT_EQ(valor.trimmed().toStdString(), c.valor) << c.campo;
    }
    SinLecturasAbiertas();
}

}  // namespace
