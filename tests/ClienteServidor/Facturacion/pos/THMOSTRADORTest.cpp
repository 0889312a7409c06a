// The counter screen driven by the keys a cashier presses: it refuses to open without series,
// payment method or seller; a typed or scanned article becomes a priced line of the work table and
// the totals follow; an unknown or hostile text writes nothing, and a failed read of the article is
// told once, never as an article that does not exist; Delete, the return key of the
// keypad, the scale's accounts and weight, F7's masked key and Escape with and without lines.
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Bascula.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaMostrador : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from Representantes");
        pruebas::PonContadoMostrador(empresa);
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 2, 'Tarjeta', "
            "'Tarjeta Credito' )");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Barras, Tarifa1, Tarifa2, Iva) values "
                        "('CANA', 'Caña', '8412345678905', 1.5, 2, 10)");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Barras, Tarifa1, Iva) values "
                        "('QUESO', 'Queso al peso', '25', 12, 4)");
        TAp().CajaUsuario = 1;
        pruebas::PonCajaMostrador();
    }
    void TearDown() override {
        core::Bascula::instalaFabrica({});
        ConModulosEmpresa::TearDown();
    }
    void Vendedor() { empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Ana' )"); }
    void Opcion(const QString& item, const QString& valor) {
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', '" + item + "', '" +
                        valor + "')");
    }
    void Teclea(THMOSTRADOR& m, const QString& texto) {
        m.EArticulo->setFocus();
        QTest::keyClicks(m.EArticulo, texto);
        QTest::keyClick(m.EArticulo, Qt::Key_Return);
    }
    double Numero(const QString& sql) { return empresa.numero(sql); }
};

TEST_F(EmpresaMostrador, SinVendedorNoSeAbre) {
    THMOSTRADOR m;
    EXPECT_FALSE(m.CompruebaConfiguracion());
    EXPECT_EQ(mensajes->textos().last().toStdString(),
              "Imposible Confeccionar Tickets, Necesita por los Menos 1 Vendedor Activo\nDé de Alta un Vendedor en "
              "Tablas → Operarios ...");
    Vendedor();
    THMOSTRADOR otra;
    EXPECT_TRUE(otra.CompruebaConfiguracion());
    EXPECT_EQ(otra.ESerieTicketTPV->text(), "T");
    EXPECT_EQ(otra.Configuracion.FormaPagoTarjeta, 2);
    EXPECT_EQ(otra.Configuracion.VendedorTicket, 3);
    EXPECT_GT(otra.Identidad.DocumentoActual, 0);  // the ticket is ready at once
}

TEST_F(EmpresaMostrador, UnCodigoDeBarrasTecleadoEsUnaLineaConPrecioYTotales) {
    Vendedor();
    Opcion("TarifaActivaTPV", "2");
    THMOSTRADOR m;
    Teclea(m, "8412345678905");
    Teclea(m, "cana");
    ASSERT_EQ(m.Lineas.size(), 2u);
    EXPECT_EQ(m.Lineas[0].Articulo, "CANA");
    EXPECT_EQ(m.Lineas[0].Tarifa, "2");
    EXPECT_DOUBLE_EQ(m.Lineas[0].Precio, 2);
    EXPECT_TRUE(m.EArticulo->text().isEmpty());
    EXPECT_EQ(Numero("select count(*) from Tickets where Articulo = 'CANA' and Caja = 1 and Documento = " +
                     QString::number(m.Identidad.DocumentoActual)),
              2);
    EXPECT_EQ(m.EImportes->text(), "4,00");
    EXPECT_EQ(m.ETotal->text(), "4,40");
    EXPECT_EQ(m.BTickets->item(1, 1)->text(), "Caña");

    // Unknown and hostile texts: told, kept in the entry, nothing written.
    mensajes->limpia();
    Teclea(m, "NOEXISTE");
    EXPECT_EQ(mensajes->textos(), QStringList{"Articulo No Existe ..."});
    EXPECT_EQ(m.EArticulo->text(), "NOEXISTE");
    m.EArticulo->clear();
    Teclea(m, "' or '1'='1");
    EXPECT_EQ(Numero("select count(*) from Tickets"), 2);

    // Units typed in the grid, the keypad minus as a return, Delete with its confirmation.
    EXPECT_TRUE(m.CambiaUnidades(0, 3));
    EXPECT_EQ(m.EImportes->text(), "8,00");
    pruebas::Captura(m, "mostrador");
    m.BTickets->setFocus();
    m.BTickets->setCurrentCell(1, 0);
    QTest::keyClick(m.BTickets, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_DOUBLE_EQ(m.Lineas[1].Unidades, -1);
    EXPECT_EQ(m.EImportes->text(), "4,00");
    mensajes->respuestas = {core::Respuesta::Ok};
    m.BTickets->setCurrentCell(1, 0);
    QTest::keyClick(m.BTickets, Qt::Key_Delete);
    EXPECT_EQ(Numero("select count(*) from Tickets"), 1);
}

TEST_F(EmpresaMostrador, UnaLecturaDeArticuloFallidaSeDiceUnaVezYNoEsUnArticuloQueNoExiste) {
    Vendedor();
    THMOSTRADOR m;
    mensajes->limpia();
    {
        // The article's read fails as a lost connection would.
        fb::FalloPruebaArmado fallo(QStringLiteral("Select Ar.CodigoArticulos, AR.Denominacion, AR.Tarifa1"));
        Teclea(m, "CANA");
        EXPECT_GE(fb::FallosPrueba::disparados(), 1);
    }
    ASSERT_EQ(mensajes->textos().size(), 1) << mensajes->textos().join(" / ").toStdString();
    EXPECT_TRUE(mensajes->textos().first().startsWith("Error al Cargar Precio ..."));
    EXPECT_EQ(m.EArticulo->text(), "CANA");
    EXPECT_TRUE(m.Lineas.empty());
    EXPECT_EQ(Numero("select count(*) from Tickets"), 0);

    // Once the database answers, the same text is the line.
    mensajes->limpia();
    m.EArticulo->clear();
    Teclea(m, "CANA");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" / ").toStdString();
    ASSERT_EQ(m.Lineas.size(), 1u);
    EXPECT_EQ(m.Lineas[0].Articulo, "CANA");
}

TEST_F(EmpresaMostrador, EscapeConLineasCobraYSinLineasCierra) {
    // Without the end-of-ticket window (another test may have registered the program's forms).
    RegistroFormularios::instancia().Quita(QStringLiteral("THFINTICKETS"));
    Vendedor();
    THMOSTRADOR m;
    m.show();
    Teclea(m, "CANA");
    mensajes->limpia();
    QTest::keyClick(&m, Qt::Key_Escape);
    // The closing is not there yet: the cashier is told, the ticket stays open and so does the screen.
    ASSERT_FALSE(mensajes->textos().isEmpty());
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(Numero("select count(*) from Tickets"), 1);
    EXPECT_FALSE(m.close());

    mensajes->respuestas = {core::Respuesta::Ok};
    ASSERT_TRUE(m.BorraLinea(0));
    QTest::keyClick(&m, Qt::Key_Escape);
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(m.result(), QDialog::Accepted);
}

TEST_F(EmpresaMostrador, LaMarcaDeTicketRecuperadoNoSeBorraYVaciadoSeCierra) {
    Vendedor();
    THMOSTRADOR m;
    const QString doc = QString::number(m.Identidad.DocumentoActual);
    empresa.ejecuta("insert into Tickets (Primario, Documento, Caja, Denominacion, Recuperado) values (90001, " + doc +
                    ", 1, '***RECUPERADO*** 000123', 55)");
    empresa.ejecuta("insert into Tickets (Primario, Documento, Caja, Articulo, Denominacion, Unidades) values (90002, " +
                    doc + ", 1, 'CANA', 'Caña', 1)");
    m.CargaLineasTicket();
    ASSERT_EQ(m.Lineas.size(), 2u);
    EXPECT_EQ(m.BTickets->currentRow(), 1);
    EXPECT_EQ(m.BTickets->item(0, 0)->text(), "***RECUPERADO***");
    EXPECT_FALSE(m.BorraLinea(0));
    EXPECT_EQ(mensajes->textos().last(), "Primera Linea NO BORRABLE ...");

    // Emptied (written elsewhere), Escape writes it back and clears this period's amounts only.
    empresa.ejecuta("delete from Tickets");
    empresa.ejecuta("insert into CabVentas (Documento, Ticket, Periodo, Entrega) values (880001, 'T00123', '2025', 9)");
    empresa.ejecuta("insert into CabVentas (Documento, Ticket, Periodo, Entrega) values (880002, 'T00123', '2026', 9)");
    int regrabados = 0;
    m.RegrabaTicket = [&] { ++regrabados; };
    m.DocumentoRecuperado = 55;
    m.TicketBusqueda = "T00123";
    m.EscapeTickets();
    EXPECT_EQ(regrabados, 1);
    EXPECT_EQ(m.result(), QDialog::Accepted);
    EXPECT_EQ(Numero("select sum(Entrega) from CabVentas where Ticket = 'T00123'"), 9);
}

// The ticket list a right key opens, closed at once: a modal list would wait for a user.
class ListaCerrada : public QDialog {
public:
    int exec() override { return QDialog::Rejected; }
};

TEST_F(EmpresaMostrador, F7PideLaClaveOcultaYComparaSuHuella) {
    RegistroFormularios::Temporal lista(QStringLiteral("THTABLATICKETS"), [](QWidget*) { return new ListaCerrada; });
    Vendedor();
    OpVentas().ClaveBorraTicketCV = CifraClaveTicket("Secreta");
    OpModulos().TextilTX = QString("Si");
    THMOSTRADOR m;
    QStringList pedidas;
    QString tecleo;
    m.PideClave = [&](const QString& titulo, const QString& etiqueta, QString& valor) {
        pedidas << titulo + "|" + etiqueta;
        valor = tecleo;
        return true;
    };
    for (const char* mala : {"", "secret", "Secreta2"}) {
        tecleo = mala;
        EXPECT_FALSE(m.PideClaveRecuperacion()) << mala;
    }
    for (const char* buena : {"Secreta", "secreta", "SECRETA"}) {
        tecleo = buena;
        EXPECT_TRUE(m.PideClaveRecuperacion()) << buena;
    }
    EXPECT_EQ(pedidas.first(), "Recuperara Ticket|Clave Recuperación ...");
    EXPECT_FALSE(OpVentas().ClaveBorraTicketCV.contains("ecreta", Qt::CaseInsensitive));
    // The key reaches the screen from the grid's F7.
    pedidas.clear();
    m.BTickets->setFocus();
    QTest::keyClick(m.BTickets, Qt::Key_F7);
    EXPECT_EQ(pedidas.size(), 1);
}

class PuertoPesa : public core::PuertoBascula {
public:
    bool abre() override { return true; }
    bool escribe(const QByteArray& d) override { return d == "98000001\r\n"; }
    QByteArray leeDurante(int) override { return "980012500\r\n"; }
    void cierra() override {}
};

TEST_F(EmpresaMostrador, LaBasculaPesaYCadaCuentaEsSuTicket) {
    Vendedor();
    Opcion("BasculaTPV", "Si");
    Opcion("TarifaActivaTPV", "1");
    core::Bascula::instalaFabrica([] { return std::make_unique<PuertoPesa>(); });
    THMOSTRADOR m;
    EXPECT_EQ(m.Identidad.CuentaActual, 1);
    EXPECT_EQ(m.LCuentas->text(), "Cuenta de Caja 1");
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));  // the accounts' keys are the window's shortcuts
    QTest::keyClick(&m, Qt::Key_F2);
    EXPECT_EQ(m.Identidad.CuentaActual, 2);
    EXPECT_EQ(m.LCuentas->text(), "Cuenta de Caja 2");
    Teclea(m, "QUESO");
    ASSERT_EQ(m.Lineas.size(), 1u);
    EXPECT_DOUBLE_EQ(m.Lineas[0].Unidades, 1.25);
    EXPECT_DOUBLE_EQ(m.Lineas[0].Importe, 15);
    EXPECT_EQ(m.Lineas[0].Cuenta, 2);
    Teclea(m, "CANA");  // not weighed: one unit
    EXPECT_DOUBLE_EQ(m.Lineas[1].Unidades, 1);
    QTest::keyClick(&m, Qt::Key_F1);
    EXPECT_TRUE(m.Lineas.empty());
    EXPECT_EQ(m.EImportes->text(), "0,00");
    QTest::keyClick(&m, Qt::Key_F2);
    EXPECT_EQ(m.Lineas.size(), 2u);
    // The scale's tickets stay in the work table for the next opening.
    THMOSTRADOR otra;
    EXPECT_EQ(otra.Identidad.DocumentoActual, m.Identidad.DocumentoActual);
}

}  // namespace

// With sizes and colours on, the line's colour cell takes only a known colour: an unknown one is
// refused with the warning and the cell goes back; an empty one opens the colour search; a sale
// of any amount ("$") takes any text. The size is written as typed.
TEST_F(EmpresaMostrador, TallaYColorDeLaLineaConColorValidado) {
    Vendedor();
    empresa.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 1, 'AZ', 'Azul', 'COL' )");
    empresa.ejecuta("insert into Azulejo( Primario, Codigo, Denominacion, Tipo ) values( 2, 'RO', 'Rojo', 'COL' )");
    OpVentas().TallasLV = "Si";
    THMOSTRADOR m;
    int busquedas = 0;
    m.BuscadorColor = [&](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
        ++busquedas;
        EXPECT_EQ(p.TipoBusqueda, 34);
        ResultadoBusqueda r;
        r.ColorBusqueda = "RO";
        return r;
    };
    Teclea(m, "cana");
    ASSERT_EQ(m.Lineas.size(), 1u);
    const int talla = 2, color = 3;
    EXPECT_EQ(m.BTickets->horizontalHeaderItem(talla)->text(), "Talla");
    EXPECT_FALSE(m.BTickets->isColumnHidden(color));
    const QString fila = "select TrimM( coalesce( Talla, '' ) ) || '/' || TrimM( coalesce( Color, '' ) ) from Tickets";

    m.BTickets->item(0, talla)->setText("XL");
    m.BTickets->item(0, color)->setText("AZ");
    EXPECT_EQ(empresa.texto(fila), "XL/AZ");
    m.BTickets->item(0, color)->setText("VERDE");
    EXPECT_EQ(mensajes->textos().last(), "Color NO CORRECTO ...");
    EXPECT_EQ(empresa.texto(fila), "XL/AZ");
    EXPECT_EQ(m.BTickets->item(0, color)->text(), "AZ");
    m.BTickets->item(0, color)->setText("");
    EXPECT_EQ(busquedas, 1);
    EXPECT_EQ(empresa.texto(fila), "XL/RO");

    EXPECT_EQ(m.BMultiplicaClick("5"), "");
    ASSERT_EQ(m.Lineas.size(), 2u);
    m.BTickets->item(1, color)->setText("Mil rayas");
    EXPECT_EQ(m.Lineas[1].Color, "Mil rayas");
}
