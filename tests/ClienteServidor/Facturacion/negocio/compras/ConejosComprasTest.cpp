// The rabbit-farm weighing record: the weights derived from it, the farmer's invoice numbers and,
// on a company copy, "Grabar" making and then updating the document's lines, checked by plain SQL.
#include "ClienteServidor/Facturacion/negocio/compras/ConejosCompras.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "IBObjetos/db/Error.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using namespace ReglasConejos;

TConejoCompras Pesada() {
    TConejoCompras c;
    c.Jaulas = 10;
    c.Conejos = 120;
    c.Canales = 100;
    c.ConejoCunicultor = 8;
    c.ConejoMatadero = 4;
    c.PesoCanal = 110;
    c.Rendimiento = 55;
    c.PesoTotal2 = 12;
    c.KilosGazapos = 5.5;
    return c;
}

TEST(ReglasConejos, PesosDerivados) {
    TConejoCompras c = Pesada();
    Deriva(c);
    EXPECT_DOUBLE_EQ(c.Tara, 78);
    EXPECT_DOUBLE_EQ(c.PesoNeto1, 200);
    EXPECT_DOUBLE_EQ(c.PesoNeto2, 21.82 + 10);
    EXPECT_DOUBLE_EQ(c.PesoNeto, 200 + 31.82);
    EXPECT_DOUBLE_EQ(c.PesoBruto, 78 + 231.82);
    EXPECT_DOUBLE_EQ(c.PesoMedio, 2);
    EXPECT_DOUBLE_EQ(c.PesoMedioCanal, 1.1);
    EXPECT_EQ(c.Decomiso, 8);
    EXPECT_DOUBLE_EQ(c.KilosCunicultor, 8);
    EXPECT_DOUBLE_EQ(c.KilosMatadero, 4);

    // The farmer's share keeps all its decimals.
    c.ConejoCunicultor = 1;
    c.ConejoMatadero = 2;
    SaleConejoCunicultor(c);
    SaleConejoMatadero(c);
    EXPECT_DOUBLE_EQ(c.KilosCunicultor, 12.0 / 3);
    EXPECT_DOUBLE_EQ(c.KilosMatadero, 24.0 / 3);

    // A yield of 0 and no carcasses leave what was there.
    TConejoCompras z = Pesada();
    z.Rendimiento = 0;
    z.Canales = 0;
    z.PesoNeto1 = 7;
    z.PesoMedio = 3;
    Deriva(z);
    EXPECT_DOUBLE_EQ(z.PesoNeto1, 7);
    EXPECT_DOUBLE_EQ(z.PesoBruto, 0);
    EXPECT_DOUBLE_EQ(z.PesoMedio, 3);
    EXPECT_EQ(z.Decomiso, 120 - 12);
}

TEST(ReglasConejos, SiguienteSuFactura) {
    struct Caso {
        const char *maxima, *esperada;
    };
    for (const Caso& c : {Caso{"", "26123001"}, Caso{"26123001", "26123002"}, Caso{"26123099", "26123100"},
                          Caso{"26123100", "26123101"}, Caso{" 26123009 ", "26123010"}})
        EXPECT_EQ(SiguienteSuFactura(c.maxima, "2026", "400000123"), c.esperada) << c.maxima;
}

class EmpresaConejosComprasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = modulos->Ap().Periodo;
        modulos->OpCompras().RetencionCunicultorLC = 2;
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion, Periodo) values "
            "('400000123', 7, 'PRO', 'Granja', '" +
            periodo + "')");
        //        código  denominación     tarifa iva   retención
        Articulo("C1", "Canal 1ª", 3.5, "10", "Si");
        Articulo("C2", "Canal 2ª", 1.2, "10", "No");
        Articulo("G1", "Gazapos", 2, "10", "No");
        Articulo("H1", "Higado", 4, "10", "No");
        Articulo("O1", "Conejo gordo", 1, "10", "No");
        Articulo("V1", "Abono", 0, "21", "No");
        Articulo("X1", "Pienso", 9, "10", "No");
    }
    void Articulo(const QString& c, const QString& d, double t, const QString& iva, const QString& ret) {
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Tarifa1, Iva, Retencion, "
                                "Periodo ) values( '%1', '%2', %3, '%4', '%5', '%6' )")
                            .arg(c, d)
                            .arg(t)
                            .arg(iva, ret, periodo));
    }
    double Documento() {
        DocumentosCompras compras(*modulos);
        TCabeceraCompras c;
        c.Periodo = periodo;
        c.Albaran = "A";
        c.Entrada = "E";
        c.Codigo = 7;
        c.Proveedor = "400000123";
        c.FechaDocumento = "0503";
        compras.GrabaCabecera(c);
        return c.Documento;
    }
    QString Lista(const QString& sql) {
        QStringList l;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) l << QString::fromStdString(f);
        return l.join(' ');
    }
    std::string Lineas(double doc) {
        return Lista(QString("select Articulo, Unidades, UnidadesA, Precio, TantoRetencion, Iva from LinCompras "
                             "where Documento = %1 order by Articulo")
                         .arg(doc, 0, 'f', 0))
            .toStdString();
    }
    QString periodo;
};

TEST_F(EmpresaConejosComprasTest, GrabarHaceYLuegoActualizaLasLineas) {
    ConejosCompras conejos(*modulos);
    const double doc = Documento();
    TConejoCompras c = conejos.Nuevo(doc);
    EXPECT_DOUBLE_EQ(c.Rendimiento, modulos->Ap().Rendimiento);
    const QString d = QString::number(doc, 'f', 0);
    EXPECT_EQ(empresa.numero("select count(*) from Conejo where Documento = " + d), 1);

    const TConejoCompras typed = Pesada();
    c = typed;
    c.Documento = doc;
    c.Observaciones = "Lote 'norte'";
    c.Kilos1Venta = 3.25;
    Deriva(c);
    conejos.GrabaLineas(c);

    // Livers and fat rabbits without kilos, and the credit without amount, make no line.
    EXPECT_EQ(Lineas(doc), "C1|200|100|3.5|2|10 C2|31.82|12|1.2|0|10 G1|5.5|0|2|0|10");
    EXPECT_EQ(Lista("select count(*), Max( Tara ), Max( PesoNeto1 ), Max( Decomiso ), Max( KilosCunicultor ), "
                    "Max( Observaciones ), Max( Kilos1Venta ) from Conejo where Documento = " +
                    d),
              "1|78|200|8|8|Lote 'norte'|3.25");
    const QString suFactura = periodo.right(2) + "123001";
    EXPECT_EQ(empresa.texto("select SuFactura from CabCompras where Documento = " + d), suFactura);
    ASSERT_TRUE(conejos.Lee(doc).has_value());
    EXPECT_EQ(conejos.Lee(doc)->Observaciones, "Lote 'norte'");

    // Saved again: the lines follow the record (second class without young rabbits) and the
    // article's new rate; no line is added, not even the credit.
    empresa.ejecuta("update Articulos set Tarifa1 = 3.75 where CodigoArticulos = 'C1'");
    c.Canales = 90;
    c.KilosGazapos = 0;
    c.Abono = 15;
    Deriva(c);
    conejos.GrabaLineas(c);
    EXPECT_EQ(Lineas(doc), "C1|200|90|3.75|2|10 C2|21.82|12|1.2|0|10 G1|0|0|2|0|10");
    EXPECT_EQ(empresa.texto("select SuFactura from CabCompras where Documento = " + d), suFactura);
    EXPECT_EQ(empresa.numero("select count(*) from Conejo where Documento = " + d), 1);

    // The supplier's next document takes the next number; with a credit amount it gets its line.
    const double otro = Documento();
    TConejoCompras o = typed;
    o.Documento = otro;
    o.Abono = 15;
    Deriva(o);
    conejos.GrabaLineas(o);
    EXPECT_EQ(empresa.texto(QString("select SuFactura from CabCompras where Documento = %1").arg(otro, 0, 'f', 0)),
              periodo.right(2) + "123002");
    EXPECT_EQ(Lista(QString("select Unidades, Precio from LinCompras where Documento = %1 and Articulo = 'V1'")
                        .arg(otro, 0, 'f', 0)),
              "-1|15");
}

// A failure half-way through "Grabar" (the database refusing one article's line, after others were
// written) leaves the record, the lines and the invoice number as they were, both when the lines
// are made and when they are brought into step.
TEST_F(EmpresaConejosComprasTest, GrabarEsTodoONada) {
    empresa.ejecuta("create exception ExPruebaConejo 'Linea rechazada por la prueba'");
    empresa.ejecuta(
        "create trigger TrPruebaConejo for LinCompras before insert or update as begin"
        "  if ( new.Articulo = 'H1' ) then exception ExPruebaConejo; end");
    ConejosCompras conejos(*modulos);
    const double doc = Documento();
    const QString d = QString::number(doc, 'f', 0);
    const std::string conejo0 =
        Lista("select Jaulas, Tara, PesoNeto1, Rendimiento from Conejo where Documento = " + d).toStdString();

    TConejoCompras c = Pesada();
    c.Documento = doc;
    c.KilosHigados = 2;  // its line comes after the first- and second-class ones
    Deriva(c);
    EXPECT_THROW(conejos.GrabaLineas(c), fb::Error);
    EXPECT_EQ(Lineas(doc), "");
    EXPECT_EQ(Lista("select Jaulas, Tara, PesoNeto1, Rendimiento from Conejo where Documento = " + d).toStdString(),
              conejo0);
    EXPECT_EQ(empresa.texto("select Coalesce( SuFactura, '' ) from CabCompras where Documento = " + d), "");

    // Without livers the lines are made; then a save that updates them fails on the livers' line
    // the user added by hand.
    c.KilosHigados = 0;
    Deriva(c);
    conejos.GrabaLineas(c);
    const std::string antes = Lineas(doc);
    ASSERT_EQ(antes, "C1|200|100|3.5|2|10 C2|31.82|12|1.2|0|10 G1|5.5|0|2|0|10");
    empresa.ejecuta("alter trigger TrPruebaConejo inactive");
    empresa.ejecuta(QString("insert into LinCompras( Primario, Documento, Periodo, Articulo, Denominacion, Unidades )"
                            " values( 999999, %1, '%2', 'H1', 'Higado', 1 )")
                        .arg(d, periodo));
    empresa.ejecuta("alter trigger TrPruebaConejo active");
    const std::string conLinea = Lineas(doc);
    const std::string conejo1 =
        Lista("select Jaulas, Canales, PesoNeto1 from Conejo where Documento = " + d).toStdString();
    c.Canales = 90;
    c.Jaulas = 12;
    c.KilosHigados = 3;
    Deriva(c);
    EXPECT_THROW(conejos.GrabaLineas(c), fb::Error);
    EXPECT_EQ(Lineas(doc), conLinea);
    EXPECT_EQ(Lista("select Jaulas, Canales, PesoNeto1 from Conejo where Documento = " + d).toStdString(), conejo1);
}

// A weight that no column keeps is refused before anything is written.
TEST_F(EmpresaConejosComprasTest, PesoImposibleNoGrabaNada) {
    ConejosCompras conejos(*modulos);
    const double doc = Documento();
    TConejoCompras c = Pesada();
    c.Documento = doc;
    c.PesoCanal = 1e14;
    c.Rendimiento = 1;  // a net weight past what a column keeps
    Deriva(c);
    EXPECT_THROW(conejos.GrabaLineas(c), fb::Error);
    EXPECT_EQ(Lineas(doc), "");
    EXPECT_EQ(empresa.numero(
                  QString("select Coalesce( Jaulas, 0 ) from Conejo where Documento = %1").arg(doc, 0, 'f', 0)),
              0);
}

// A line typed on the rabbit grid: each bad entry is refused before anything is written; a good
// one takes its article's data (its cost price, not the sales rate), the credit article -1 unit,
// and only a "$" article its text. A saved line typed over keeps what was not typed.
TEST_F(EmpresaConejosComprasTest, LineaTecleadaRechazadaONormal) {
    modulos->OpVentas().ArticuloAbonoLV = QString("V1");
    empresa.ejecuta("update Articulos set PrecioCoste = 6 where CodigoArticulos = 'X1'");
    ConejosCompras conejos(*modulos);
    const double doc = Documento();
    const struct {
        const char* Articulo;
        const char* Unidades;
        const char* Precio;
    } malas[] = {{"", "1", ""}, {"NOHAY", "1", ""}, {"X1", "abc", ""}, {"X1", "1-2", ""}, {"X1", "1", "9e99"}};
    for (const auto& m : malas) {
        TLineaConejo l;
        l.Articulo = m.Articulo;
        l.Unidades = m.Unidades;
        l.Precio = m.Precio;
        EXPECT_THROW(conejos.GrabaLineaTecleada(doc, l), fb::Error) << m.Articulo << " " << m.Unidades;
    }
    EXPECT_EQ(Lineas(doc), "");

    TLineaConejo x;
    x.Articulo = "x1";
    x.Unidades = "4";
    x.UnidadesA = "3";
    x.Texto = "no va";
    const double px = conejos.GrabaLineaTecleada(doc, x);
    EXPECT_GT(px, 0);
    TLineaConejo v;
    v.Articulo = "V1";
    v.Precio = "15";
    conejos.GrabaLineaTecleada(doc, v);
    EXPECT_EQ(Lineas(doc), "V1|-1|0|15|0|21 X1|4|3|6|0|10");
    EXPECT_EQ(Lista("select Coalesce( Texto, '' ) from LinCompras where Articulo = 'X1'").toStdString(), "");

    // Typed over: only what changed; a bad number or a vanished line changes nothing.
    TLineaConejo e;
    e.Primario = px;
    e.Articulo = "X1";
    e.Precio = "7,5";
    e.UnidadesA = "0";
    EXPECT_EQ(conejos.GrabaLineaTecleada(doc, e), px);
    EXPECT_EQ(Lineas(doc), "V1|-1|0|15|0|21 X1|4|0|7.5|0|10");
    e.Unidades = "x";
    EXPECT_THROW(conejos.GrabaLineaTecleada(doc, e), fb::Error);
    TLineaConejo perdida;
    perdida.Primario = 999999;
    perdida.Unidades = "2";
    EXPECT_THROW(conejos.GrabaLineaTecleada(doc, perdida), fb::Error);
    // Another article: its data replace the old one's (a cost price of 0 leaves the price as it was).
    TLineaConejo otro;
    otro.Primario = px;
    otro.Articulo = "g1";
    conejos.GrabaLineaTecleada(doc, otro);
    EXPECT_EQ(Lineas(doc), "G1|4|0|7.5|0|10 V1|-1|0|15|0|21");
    EXPECT_EQ(Lista("select Denominacion from LinCompras where Articulo = 'G1'").toStdString(), "Gazapos");
    EXPECT_TRUE(LlevaTexto("T$", "Varios"));
    EXPECT_TRUE(LlevaTexto("T1", "Varios $"));
    EXPECT_FALSE(LlevaTexto("T1", "Varios"));
}

}  // namespace

