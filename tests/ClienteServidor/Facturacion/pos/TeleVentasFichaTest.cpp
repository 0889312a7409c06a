// The telesales card window as a clerk uses it: a new card typed on its keyboard, two stations
// accepting a new card at once, "No", the card of a customer reference, and the dishes summary of
// a table drawn from its open lines.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THTELEVENTAS.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Empties references, cards and open lines, so new codes start from 1 and the summary sees only
// the lines written here.
class EmpresaTeleVentasFicha : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from ReferenciasClientes");
        empresa.ejecuta("delete from Chicos");
        empresa.ejecuta("delete from Tickets");
    }
    // Feeds each key text to TeclaClick in order, as touches on the window's keyboard.
    static void Teclas(THTELEVENTAS& w, const QStringList& teclas) {
        for (const QString& t : teclas) w.TeclaClick(t);
    }
};

TEST_F(EmpresaTeleVentasFicha, NuevaFichaTecleadaYDosPuestosALaVez) {
    // Both windows propose a code before either saves, so both show 1. Only a is given a
    // telephone.
    THTELEVENTAS a, b;
    a.NuevaFicha("950111222");
    b.NuevaFicha("");
    // An empty card table: both stations propose code 1.
    EXPECT_EQ(a.ECodigo->text(), "1");
    EXPECT_EQ(b.ECodigo->text(), "1");
    EXPECT_TRUE(a.ECodigo->isReadOnly());
    EXPECT_EQ(a.ETelefono->text(), "950111222");

    // The town on the keyboard: "<-" on an empty text does nothing, "Intro" writes it back.
    a.SpeedButton8->click();
    EXPECT_EQ(a.PTeleVenta->currentWidget(), a.TabTeclado);
    EXPECT_EQ(a.LEtiqueta->text(), "POBLACIÓN");
    // Traced: <- on the empty text does nothing, ALMX less the X gives ALM, and ERIA, a space and
    // Ñ then give ALMERIA Ñ.
    Teclas(a, {"<-", "A", "L", "M", "X", "<-", "E", "R", "I", "A", " ", "Ñ"});
    pruebas::Captura(a, "THTELEVENTAS-teclado");
    // Intro copies the keyboard text into the field the keyboard page was opened for, empties the
    // keyboard text and returns to the general page.
    a.IntroClick();
    EXPECT_EQ(a.PTeleVenta->currentWidget(), a.TabGenerales);
    EXPECT_EQ(a.EPoblacion->text(), "ALMERIA Ñ");
    EXPECT_TRUE(a.EAlfaNumerico->text().isEmpty());
    // SpeedButton32 and SpeedButton9 open the keyboard for the fields later read back as name ANA
    // and card T1. BIntro does what IntroClick did.
    a.SpeedButton32->click();
    Teclas(a, {"A", "N", "A"});
    a.BIntro->click();
    a.SpeedButton9->click();
    Teclas(a, {"T", "1"});
    a.BIntro->click();
    pruebas::Captura(a, "THTELEVENTAS-ficha");

    // Accepting saves card 1 and sets ClienteBusqueda to it.
    a.BSiNoSi->click();
    EXPECT_EQ(a.result(), QDialog::Accepted);
    EXPECT_EQ(a.CodigoFicha(), 1);
    EXPECT_EQ(a.TarjetaFicha(), "T1");
    EXPECT_EQ(DMFactu().ClienteBusqueda, 1);
    // The second station's card goes past the code the first one took.
    b.EDenominacion->setText("Luis");
    b.BSiNoSi->click();
    EXPECT_EQ(b.CodigoFicha(), 2);
    EXPECT_EQ(b.ECodigo->text(), "2");
    EXPECT_EQ(empresa.texto("select Nombre || '|' || Poblacion || '|' || Telefono from Chicos where CodigoChico = 1"),
              "ANA|ALMERIA Ñ|950111222");
    EXPECT_EQ(empresa.texto("select Nombre from Chicos where CodigoChico = 2"), "Luis");

    // The highest code plus one, even with lower codes free.
    empresa.ejecuta("insert into Chicos( CodigoChico, Nombre ) values( 40, 'Eva' )");
    THTELEVENTAS c;
    c.NuevaFicha("");
    EXPECT_EQ(c.ECodigo->text(), "41");
}

TEST_F(EmpresaTeleVentasFicha, NoNoGrabaYLaReferenciaTomaElTelefonoDeLaFicha) {
    empresa.ejecuta("insert into Chicos( CodigoChico, Nombre, Telefono, Movil, Direccion, Tarjeta )"
                    " values( 7, 'Ana', '950000001', '600000001', 'C/ Sol 1', 'T7' )");
    empresa.ejecuta("insert into ReferenciasClientes( CodigoReferenciasClientes, Cliente ) values( 101, 7 )");
    {
        // This window lives in its own block. ModificaFicha with true makes the card number
        // read-only, and No rejects without writing the changed name.
        THTELEVENTAS w;
        w.ModificaFicha(7, true);
        EXPECT_TRUE(w.ETarjeta->isReadOnly());
        w.EDenominacion->setText("Otra");
        w.BSiNoNo->click();
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(empresa.texto("select Nombre from Chicos where CodigoChico = 7"), "Ana");
    }
    THTELEVENTAS w;
    // Reference 101 leads to card 7, loaded in Modo 2. Accepting writes the typed telephone, not
    // the mobile, into the reference's Movil, the name into Responsable and the address into
    // Ubicacion1. Both numbers go into the card.
    ASSERT_TRUE(w.ModificaFichaTeleVenta(101));
    EXPECT_EQ(w.Modo, 2);
    EXPECT_EQ(w.EDenominacion->text(), "Ana");
    w.ETelefono->setText("950999999");
    w.EMovil->setText("611111111");
    w.EDireccion->setText("C/ Luna 2");
    w.BSiNoSi->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(empresa.texto("select Movil || '|' || Responsable || '|' || Ubicacion1 from ReferenciasClientes"),
              "950999999|Ana|C/ Luna 2");
    EXPECT_EQ(empresa.texto("select Telefono || '|' || Movil from Chicos where CodigoChico = 7"),
              "950999999|611111111");
    // A text longer than its column is cut at the field, never refused by the database.
    w.EPostal->setText("041234567");
    EXPECT_EQ(w.EPostal->text(), "041234");
}

TEST_F(EmpresaTeleVentasFicha, ResumenDePlatosDeLaMesa) {
    // Writes one open line on document 1 with total = units × price. The chained args fill
    // article, name, units, price, total, table and dish order, in that order.
    auto linea = [&](const char* articulo, const char* nombre, double unidades, double precio, int orden, int mesa) {
        empresa.ejecuta(QString("insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades,"
                                " PrecioIvaIncluido, TotalIvaIncluido, Mesa, OrdenPlato ) values( gen_id( GeTickets, 1 ),"
                                " 1, '%1', '%2', %3, %4, %5, %6, %7 )")
                            .arg(articulo, nombre)
                            .arg(unidades)
                            .arg(precio)
                            .arg(unidades * precio)
                            .arg(mesa)
                            .arg(orden));
    };
    // Table 5 gets two CAF lines of order 0, summed to 3 units and 4,50, plus one order 2 line.
    // Table 6's line must stay out of the summary.
    linea("CAF", "Cafe con leche", 1, 1.5, 0, 5);
    linea("CAF", "Cafe con leche", 2, 1.5, 0, 5);
    linea("ENT", "Ensalada de la casa muy grande", 1, 1234.5, 2, 5);
    linea("OTR", "Otra mesa", 1, 9, 0, 6);
    THTELEVENTAS w;
    w.setProperty("Mesa", 5);
    w.setProperty("NombreMesa", QString("Terraza"));
    // Mesa and NombreMesa are set as properties, then ResumenPlatos is reached by name through the
    // meta-object. invokeMethod returns false if no such invokable exists, and the ASSERT catches
    // that.
    ASSERT_TRUE(QMetaObject::invokeMethod(&w, "ResumenPlatos", Qt::DirectConnection));
    EXPECT_EQ(w.PTeleVenta->currentWidget(), w.TabResumenTickets);
    EXPECT_FALSE(w.IResumen->pixmap().isNull());
    pruebas::Captura(w, "THTELEVENTAS-resumen");

    const auto ordenes = Televenta::ResumenPlatos(empresa.db(), 5);
    const auto textos = THTELEVENTAS::ComponeResumen("Terraza", ordenes);
    QStringList vistos;
    for (const auto& t : textos) vistos << QString("%1,%2 %3").arg(t.X).arg(t.Y).arg(t.Texto);
    const QString guiones(54, '-');  // twice "RESUMEN TICKET MESA Terraza"
    EXPECT_EQ(vistos, QStringList({"72,32 RESUMEN TICKET MESA Terraza", "72,48 " + guiones,
                                   "120,80 Orden Plato 0", "72,96 " + guiones, "16,112 CAF",
                                   "72,112 Cafe con leche", "320,112 3,00", "400,112 1,50", "480,112 4,50",
                                   "120,144 Orden Plato 2", "72,160 " + guiones, "16,176 ENT",
                                   "72,176 Ensalada de la casa ", "320,176 1,00", "400,176 1.234,50",
                                   "480,176 1.234,50"}));
    // A table without open lines: the title alone.
    EXPECT_EQ(THTELEVENTAS::ComponeResumen("", Televenta::ResumenPlatos(empresa.db(), 9)).size(), 2u);
}

}  // namespace
