// The end-of-ticket window's customer pages driven through their buttons: the document kind and
// the customer chosen in each selection mode, the letter keyboard's search, the cash customer
// (the hand-over file against a hand-written one, read back as the closing reads it, or the
// Contado row of an existing document), a cash customer made a customer when another workstation
// has just taken the next account, the member cards, and the counter's ticket list assigning a
// ticket to a customer through the real window. Each ends in plain SQL.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/EscrituraTicket.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FicheroContado.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/THTABLATICKETS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// Reads a whole file as bytes. A missing or unopenable file gives "<sin fichero>", so a comparison
// failure shows that the file was absent rather than an empty array.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
}

// The code page's own table: the euro and the other characters of 0x80 to 0x9F, and one it lacks.
TEST(FicheroContadoTest, PaginaDeCodigosWindows) {
    // Each line ends in CRLF. A character the code page lacks, here "Ω", is written as "?".
    EXPECT_EQ(FicheroContado::Texto({"5 € – “Ñ”", "Ω"}), QByteArray("5 \x80 \x96 \x93\xD1\x94\r\n?\r\n"));
    QTemporaryDir dir;
    // Ruta places the hand-over file inside the given folder. Reading any other name reports Hay
    // as false.
    const QString fichero = FicheroContado::Ruta(dir.path());
    FicheroContado::Escribe(fichero, "5 \x80 \x96 \x93\xD1\x94\r\nB\r\n");
    // Reading decodes the bytes back from the code page: the first line becomes Nif and the second
    // Denominacion.
    const FicheroContado::TContadoLeido leido = FicheroContado::Lee(fichero);
    EXPECT_TRUE(leido.Hay);
    EXPECT_EQ(leido.Nif, "5 € – “Ñ”");
    EXPECT_EQ(leido.Denominacion, "B");
    EXPECT_FALSE(FicheroContado::Lee(dir.filePath("otro.txt")).Hay);
}

// The fixture sets up three customer accounts (the till's cash customer 430000001 with code 1,
// then 51 and 52), two articles, and ticket 900 with two lines. Ticket 901 has one line and serves
// as a control that no choice in the window may touch.
class FinTicketsClientesTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        // CtaTpvCV is a shared option, so TearDown empties it again and later tests don't inherit
        // it.
        OpVentas().CtaTpvCV = QStringLiteral("430000001");
        const char* clientes[][3] = {
            {"430000001", "1", "Clientes Contado"}, {"430000051", "51", "Bar Los Pinos SL"}, {"430000052", "52", "Peña Ñandú"}};
        for (const auto& c : clientes)
            empresa.ejecuta(QString("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago )"
                                    " values( '%1', %2, 'CLI', '%3', 1 )")
                                .arg(QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), QString::fromUtf8(c[2])));
        for (const char* a : {"CANA", "TAPA"})
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Stock, Ventas, Periodo )"
                                    " values( '%1', 'Articulo %1', '21', 'Si', '700000009', '%2' )")
                                .arg(QString::fromLatin1(a), periodo));
        pruebas::PonLinea(empresa, 900, {"CANA", "Caña", 2, 1.5});
        pruebas::PonLinea(empresa, 900, {"TAPA", "Tapa", 1, 3});
        pruebas::PonLinea(empresa, 901, {"TAPA", "Tapa de otra caja", 1, 3}, 4);
        ventana = std::make_unique<THFINTICKETS>();
        // The window is pointed at ticket 900's rows.
        ventana->FilasTicket = {900, 0, 3};
        // Removing any leftover hand-over file means the tests that check the file exists, or
        // doesn't, start from a known state.
        QFile::remove(FicheroContado::RutaPrograma());
    }
    void TearDown() override {
        // The window is destroyed first, while the modules it was built on still exist.
        ventana.reset();
        OpVentas().CtaTpvCV = QString();
        ConModulosEmpresa::TearDown();
    }

    // Albaran|Factura|Cliente|Datos of the ticket's lines, one text when they all agree.
    QString Marcas(double documento = 900) {
        // list(distinct ...) yields one entry per distinct combination, so a single text means
        // every line agrees. Nulls become empty strings and Cliente becomes 0, so an untouched
        // ticket reads "||0|".
        return empresa.texto(QString("select list( distinct coalesce( TrimM( Albaran ), '' ) || '|' || "
                                     "coalesce( TrimM( Factura ), '' ) || '|' || coalesce( Cliente, 0 ) || '|' || "
                                     "coalesce( TrimM( Datos ), '' ) ) from Tickets where Documento = %1")
                                 .arg(documento, 0, 'f', 0));
    }
    void RellenaContado() {
        ventana->ECifContado->setText("12345678Z");
        ventana->EDenominacionContado->setText("Peña Ñandú S.L.");
        ventana->EDireccionContado->setText("C/ Mayor 1");
        ventana->EPostalContado->setText("28001");
        ventana->EPoblacionContado->setText("Alcalá");
        ventana->EProvinciaContado->setText("Madrid");
        ventana->EPaisContado->setText("España");
    }

    QString periodo;
    std::unique_ptr<THFINTICKETS> ventana;
};

TEST_F(FinTicketsClientesTest, ClienteElegidoSegunModoYTipoDeDocumento) {
    empresa.ejecuta("insert into CabVentas( Documento, Periodo, Factura, Codigo, Cliente, Denominacion ) values( 5, '" +
                    periodo + "', 'F00009', 1, '430000001', 'Clientes Contado' )");
    // Invoice F00009 starts with the cash customer, and FacturaBusqueda points the window at it.
    DMFactu().FacturaBusqueda = QStringLiteral("F00009");
    // Each case holds a selection mode, the button pressed on the document page, the marks
    // expected on ticket 900's lines, invoice F00009's header afterwards, and the code returned.
    // The pointer to member lets one loop click a different button per case.
    const struct {
        int modo;
        QPushButton* THFINTICKETS::*boton;
        const char* marcas;
        const char* factura;  // Codigo|Cliente|Denominacion of invoice F00009
        qint32 devuelto;
    } casos[] = {
        {1, &THFINTICKETS::BTicketCliente, "No|Ti|51|", "1|430000001|Clientes Contado", 51},
        {1, &THFINTICKETS::BFactura, "No|Si|51|", "1|430000001|Clientes Contado", 51},
        {1, &THFINTICKETS::BAlbaran, "Si|No|51|", "1|430000001|Clientes Contado", 51},
        {0, &THFINTICKETS::BFactura, "||0|", "51|430000051|Bar Los Pinos SL", 0},
        {3, &THFINTICKETS::BFactura, "||0|", "1|430000001|Clientes Contado", 51},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "modo " << c.modo << " marcas " << c.marcas);
        // Both the ticket lines and the invoice header are reset on every pass, so each case
        // starts from the same rows.
        empresa.ejecuta("update Tickets set Albaran = null, Factura = null, Cliente = null, Datos = null");
        empresa.ejecuta("update CabVentas set Codigo = 1, Cliente = '430000001', Denominacion = 'Clientes Contado'");
        ventana = std::make_unique<THFINTICKETS>();
        ventana->FilasTicket = {900, 0, 3};
        ventana->ModoSeleccion = quint8(c.modo);
        ventana->PFinTickets->setCurrentWidget(ventana->TabDocumento);
        (ventana.get()->*c.boton)->click();
        ASSERT_EQ(ventana->PFinTickets->currentWidget(), ventana->TabClientesFactura);
        // The till's cash customer and every customer with a code, by name.
        ASSERT_EQ(ventana->GClientes->rowCount(), 3);
        EXPECT_EQ(ventana->GClientes->item(0, 1)->text(), "Bar Los Pinos SL");
        // Next followed by previous lands back on the first row, Bar Los Pinos (51), so the code
        // returned is unchanged.
        ventana->BSiguienteCliente->click();
        ventana->BAnteriorCliente->click();
        ventana->BSeleccion->click();
        EXPECT_EQ(ventana->result(), 1);
        EXPECT_EQ(ventana->ClienteSeleccionado, c.devuelto);
        EXPECT_EQ(Marcas(), c.marcas);
        // Ticket 901's line stays unmarked in every mode.
        EXPECT_EQ(Marcas(901), "||0|");
        EXPECT_EQ(empresa.texto("select Codigo || '|' || TrimM( Cliente ) || '|' || TrimM( Denominacion ) from CabVentas "
                                "where Documento = 5"),
                  c.factura);
    }
    // "Ticket" closes at once.
    ventana = std::make_unique<THFINTICKETS>();
    ventana->PFinTickets->setCurrentWidget(ventana->TabDocumento);
    EXPECT_FALSE(pruebas::Captura(*ventana, "finclientes_documento").isEmpty());
    // TipoDocumento is preset to 2 so the click shows that "Ticket" resets it to 0.
    ventana->TipoDocumento = 2;
    ventana->BTicket->click();
    EXPECT_EQ(ventana->TipoDocumento, 0);
    EXPECT_EQ(ventana->result(), 1);
}

TEST_F(FinTicketsClientesTest, BusquedaConElTecladoDeLetras) {
    ventana->ModoClientes();
    EXPECT_EQ(ventana->windowTitle(), "Matenimiento de Clientes ");
    EXPECT_FALSE(pruebas::Captura(*ventana, "finclientes_lista_clientes").isEmpty());
    ventana->BBuscar->click();
    ASSERT_EQ(ventana->PFinTickets->currentWidget(), ventana->TabAlfanumerico);
    // "X" is typed and then removed with the "<-" key, leaving "PEÑ". This checks that backspace
    // removes one whole character, including a non-ASCII one.
    for (const char* tecla : {"P", "E", "Ñ", "X"}) ventana->PulsaTecla(QString::fromUtf8(tecla));
    ventana->PulsaTecla("<-");
    EXPECT_EQ(ventana->EAlfaNumerico->text(), "PEÑ");
    EXPECT_FALSE(pruebas::Captura(*ventana, "finclientes_teclado").isEmpty());
    // IntroAlfanumerico turns the typed text into FiltroClientes. Only "Peña Ñandú", code 52,
    // matches.
    ventana->IntroAlfanumerico();
    EXPECT_EQ(ventana->FiltroClientes, "PEÑ");
    ASSERT_EQ(ventana->GClientes->rowCount(), 1);
    EXPECT_EQ(ventana->GClientes->item(0, 0)->text(), "52");
    // A quote typed is a character to look for, no more.
    ventana->BBuscar->click();
    // The text contains quotes and an always-true comparison. No rows and no error message show it
    // was matched as a literal name.
    ventana->EAlfaNumerico->setText("O' or ''='");
    QTest::keyClick(ventana->EAlfaNumerico, Qt::Key_Return);
    EXPECT_EQ(ventana->GClientes->rowCount(), 0);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" / ").toStdString();
}

TEST_F(FinTicketsClientesTest, ContadoSinDocumentoDejaElFicheroQueLaEscrituraLee) {
    ventana->TipoDocumento = 3;
    ventana->ModoClientes();
    ventana->BClienteContado->click();
    ASSERT_EQ(ventana->PFinTickets->currentWidget(), ventana->TabContado);

    // No name: refused, nothing written.
    ventana->ECifContado->setText("12345678Z");
    ventana->BClienteTemporal->click();
    ventana->BGuardaCliente->click();
    EXPECT_EQ(mensajes->textos(), (QStringList{"Denominación INCORRECTA ...", "Denominación INCORRECTA ..."}));
    EXPECT_FALSE(QFile::exists(FicheroContado::RutaPrograma()));
    EXPECT_EQ(Marcas(), "||0|");

    RellenaContado();
    EXPECT_FALSE(pruebas::Captura(*ventana, "finclientes_contado").isEmpty());
    ventana->BClienteTemporal->click();
    EXPECT_EQ(ventana->result(), 1);
    EXPECT_EQ(ventana->TextoDevuelto, "Peña Ñandú S.L.");
    // The till's customer (from CtaTpvCV), the ticket made out to it, the cash-customer mark.
    EXPECT_EQ(Marcas(), "No|Ti|1|Si");
    const QString fichero = FicheroContado::RutaPrograma();
    // The file is compared byte for byte with a hand-written reference file kept in the source
    // tree.
    EXPECT_EQ(Lee(fichero), Lee(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/pos/FinTicketsContadoVentana.Txt"));
    QProcess iconv;
    // iconv decodes the file independently from CP1252. Its first seven CRLF lines must give back
    // the seven fields in screen order.
    iconv.start("iconv", {"-f", "CP1252", "-t", "UTF-8", fichero});
    ASSERT_TRUE(iconv.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(iconv.readAllStandardOutput()).split("\r\n").mid(0, 7),
              (QStringList{"12345678Z", "Peña Ñandú S.L.", "C/ Mayor 1", "28001", "Alcalá", "Madrid", "España"}));

    // The closing stores the tax number, name and address only, and removes the file.
    TPuestoTicket puesto = pruebas::PuestoPrueba(periodo);
    puesto.CarpetaTemporal = FuncionesFicheros::TemporalDalmuro();
    TTicketAbierto ticket;
    ticket.DocumentoActual = 900;
    ticket.FechaHoraTicket = core::Reloj::ahora();
    TCobroTicket cobro;
    // Closing ticket 900 reads the hand-over file. Its Contado row keeps the tax number, name and
    // address with an empty postcode and type N, and the file is deleted afterwards.
    const TTicketGrabado g = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    ASSERT_TRUE(g.Grabado());
    const QString doc = QString::number(g.UltimoDocumento, 'f', 0);
    EXPECT_EQ(empresa.texto("select TrimM( Nif ) || '|' || TrimM( Denominacion ) || '|' || TrimM( Direccion ) || '|' || "
                            "coalesce( TrimM( Postal ), '' ) || '|' || Tipo from Contado where Documento = '" + doc + "'"),
              "12345678Z|Peña Ñandú S.L.|C/ Mayor 1||N");
    EXPECT_FALSE(QFile::exists(fichero));

    // A longer tax number and name, as another writer may leave them, are stored cut.
    pruebas::PonLinea(empresa, 902, {"CANA", "Caña", 1, 1.5});
    // Datos 'Si' marks ticket 902 as carrying cash-customer data, so its closing reads the file
    // too.
    empresa.ejecuta("update Tickets set Datos = 'Si' where Documento = 902");
    // An 18-character tax number and a 45-character name are stored cut to 15 and 40 characters:
    // "ES-B-1234567890" and forty N's.
    FicheroContado::Escribe(fichero, "ES-B-1234567890123\r\n" + QByteArray(45, 'N') + "\r\nPlaza\r\n");
    ticket.DocumentoActual = 902;
    const TTicketGrabado h = EscrituraTicket::GrabaTicket(empresa.db(), puesto, ticket, cobro);
    EXPECT_EQ(empresa.texto("select TrimM( Nif ) || '|' || TrimM( Denominacion ) from Contado where Documento = '" +
                            QString::number(h.UltimoDocumento, 'f', 0) + "'"),
              "ES-B-1234567890|" + QString(40, u'N'));
}

TEST_F(FinTicketsClientesTest, ContadoDeUnDocumentoExistenteYBusquedaPorNif) {
    empresa.ejecuta("insert into Contado( Primario, Tipo, Documento, Nif, Denominacion, Direccion, Postal, Poblacion, "
                    "Provincia ) values( 9001, 'N', '300', 'B11111111', 'Talleres Sur', 'Avda Sol', '41001', 'Sevilla', "
                    "'Sevilla' )");
    // Because the window points at an existing document 777 of type N, the cash customer is
    // written straight to Contado for that document and no file is written.
    ventana->ContadoDocumento.Documento = 777;
    ventana->ContadoDocumento.Tipo = "N";
    ventana->ModoSeleccion = 0;
    ventana->BClienteContado->click();
    ventana->ECifContado->setText("B11111111");
    // setText does not emit editingFinished, so it is emitted by hand. That starts the lookup by
    // tax number, which fills the fields from Contado row 9001.
    emit ventana->ECifContado->editingFinished();
    EXPECT_EQ(ventana->EDenominacionContado->text(), "Talleres Sur");
    EXPECT_EQ(ventana->EPostalContado->text(), "41001");
    ventana->EPaisContado->setText("España");
    ventana->EDireccionContado->setText("Avda Luna");
    ventana->BClienteTemporal->click();
    EXPECT_EQ(ventana->result(), 1);
    // The tax number and name come from the lookup, the address is the edited "Avda Luna", and the
    // postcode is the one looked up.
    EXPECT_EQ(empresa.texto("select TrimM( Nif ) || '|' || TrimM( Denominacion ) || '|' || TrimM( Direccion ) || '|' || "
                            "TrimM( Postal ) || '|' || Tipo from Contado where Documento = '777'"),
              "B11111111|Talleres Sur|Avda Luna|41001|N");
    EXPECT_FALSE(QFile::exists(FicheroContado::RutaPrograma()));

    // A tax number not stored empties the fields.
    auto otra = std::make_unique<THFINTICKETS>();
    otra->EDenominacionContado->setText("Escrito antes");
    otra->ECifContado->setText("X0000000");
    // SalidaCif is called directly. An unknown tax number clears the name that had been written
    // beforehand.
    otra->SalidaCif();
    EXPECT_TRUE(otra->EDenominacionContado->text().isEmpty());
    EXPECT_TRUE(otra->EPostalContado->text().isEmpty());
}

TEST_F(FinTicketsClientesTest, GuardaClienteTomaLaCuentaSiguienteSiOtroPuestoLaOcupa) {
    // Another workstation stores account 430000053 between this one's read and its insert.
    empresa.ejecuta(
        "create trigger TrPruebaOtroPuesto for Cuentas before insert position 0 as begin "
        "if ( new.CodigoCuentas = '430000053' and new.Denominacion <> 'Otro Puesto' ) then "
        "in autonomous transaction do "
        "insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion ) values( '430000053', 53, 'CLI', "
        "'Otro Puesto' ); end");
    ventana->ModoClientes();
    ventana->BClienteContado->click();
    RellenaContado();
    ventana->EDenominacionContado->setText("Nuevo Cliente");
    ventana->BGuardaCliente->click();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" / ").toStdString();
    // Code 54 and the search account show the retry succeeded, and the empty message log shows the
    // collision raised no error.
    EXPECT_EQ(ventana->ClienteSeleccionado, 54);
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "430000054");
    // The new customer keeps the cash page's name, tax number and country, with FormaPago 1.
    EXPECT_EQ(empresa.texto("select Codigo || '|' || TrimM( Denominacion ) || '|' || TrimM( Nif ) || '|' || "
                            "TrimM( Pais ) || '|' || FormaPago from VClientes where CodigoCuentas = '430000054'"),
              "54|Nuevo Cliente|12345678Z|España|1");
    // The list now shows it, ready to be chosen.
    EXPECT_EQ(ventana->PFinTickets->currentWidget(), ventana->TabClientesFactura);
    // The list then shows only the new customer, code 54.
    ASSERT_EQ(ventana->GClientes->rowCount(), 1);
    EXPECT_EQ(ventana->GClientes->item(0, 0)->text(), "54");
}

TEST_F(FinTicketsClientesTest, TarjetaDeSocioLeidaYGrabada) {
    // A member card account with the SOC prefix, whose Obs1 holds the birth date as digits.
    empresa.ejecuta("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, Direccion, Postal, "
                    "Contacto, NombreComercial, Obs1 ) values( 'SOC100007', 7, 'SOC', 'Lucía Ruiz', 'Calle Luna 3', "
                    "'28002', 'Marta Ruiz', 'Colegio Sol', '010315' )");
    // As the main menu's "Tarjetas Clientes" opens it.
    ventana->setProperty("TarjetaCliente", 1);
    ASSERT_EQ(ventana->PFinTickets->currentWidget(), ventana->TabClientes);
    EXPECT_EQ(ventana->ModoTarjetas, 1);
    ventana->EBarras->setText("SOC17");
    // Return on the short code "SOC17" finds the full account SOC100007 and fills the member
    // fields. The birth digits "010315" are shown as "01/03/15".
    QTest::keyClick(ventana->EBarras, Qt::Key_Return);
    EXPECT_EQ(ventana->EBarras->text(), "SOC100007");
    EXPECT_EQ(ventana->ESocio->text(), "Lucía Ruiz");
    EXPECT_EQ(ventana->EMadrePadre->text(), "Marta Ruiz");
    EXPECT_EQ(ventana->EColegio->text(), "Colegio Sol");
    EXPECT_EQ(ventana->EFechaNacimiento->text(), "01/03/15");
    EXPECT_FALSE(pruebas::Captura(*ventana, "finclientes_tarjeta").isEmpty());
    ventana->ETelefono->setText("600111222");
    ventana->EDireccion->setText("Calle Sol 9");
    ventana->BGrabarTarjeta->click();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" / ").toStdString();
    EXPECT_EQ(ventana->TextoDevuelto, "Lucía Ruiz");
    // Saving rewrites Obs1 as the displayed birth date and Obs2 as today in yyMMdd, and turns the
    // account type from SOC into CLI.
    EXPECT_EQ(empresa.texto("select TrimM( Direccion ) || '|' || TrimM( Telefono ) || '|' || TrimM( Obs1 ) || '|' || "
                            "TrimM( Obs2 ) || '|' || TipoCuenta from Cuentas where CodigoCuentas = 'SOC100007'"),
              "Calle Sol 9|600111222|01/03/15|" + core::Reloj::hoy().toString("yyMMdd") + "|CLI");
    // Ready for the next card.
    EXPECT_TRUE(ventana->EBarras->text().isEmpty());
    EXPECT_TRUE(ventana->ESocio->text().isEmpty());
    ventana->BVolverTarjeta->click();
    // Leaving the card page ends the dialog with 2, which differs from the 1 of a choice.
    EXPECT_EQ(ventana->result(), 2);
}

TEST_F(FinTicketsClientesTest, AsignaTicketAClienteDesdeLaListaDelMostrador) {
    empresa.ejecuta("delete from Representantes");
    empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 3, 'Ana' )");
    empresa.ejecuta("delete from FormasPago");
    empresa.ejecuta("insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 1, 'Contado', 'Efectivo' )");
    // The counter's configuration check needs an active rate, a salesperson and a payment method,
    // which the lines above and this one supply.
    empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', 'TarifaActivaTPV', '1')");
    // Ticket T00003 is dated today and belongs to till 1, the user's till, so the ticket list
    // loads it.
    empresa.ejecuta(QString("insert into CabVentas (Documento, Periodo, Ticket, FechaTic, FechaDocumento, FormaPago, Caja, "
                            "Almacen) values (3, '%1', 'T00003', '%2', '0503', 1, 1, 1)")
                        .arg(periodo, core::Reloj::hoy().toString("yyyy-MM-dd")));
    TAp().CajaUsuario = 1;
    TAp().Iva1 = 21;
    TAp().Iva2 = 10;
    OpVentas().SerieTPVCV = QStringLiteral("T");
    OpVentas().SerieTPVFraCV = QStringLiteral("F");
    // The real end-of-ticket window is registered so the list's button opens it as a modal dialog.
    RegistroFormularios::Temporal fin(QStringLiteral("THFINTICKETS"), [](QWidget* p) { return new THFINTICKETS(p); });
    THMOSTRADOR m;
    ASSERT_TRUE(m.CompruebaConfiguracion()) << mensajes->textos().join(" / ").toStdString();
    THTABLATICKETS t;
    t.CajaUsuario = 1;
    m.ConectaTablaTickets(t, QString());
    t.CargaTablaTickets("T00003");
    ASSERT_EQ(t.TicketFila(), "T00003");
    // The cashier picks "Peña Ñandú" in the window the list opens.
    QTimer::singleShot(0, [this] {
        auto* f = qobject_cast<THFINTICKETS*>(QApplication::activeModalWidget());
        if (!f) {
            ADD_FAILURE() << "no se abrió la pantalla final de ticket";
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            return;
        }
        EXPECT_EQ(f->PFinTickets->currentWidget(), f->TabClientesFactura);
        for (int i = 0; i < f->GClientes->rowCount(); ++i)
            if (f->GClientes->item(i, 0)->text() == "52") f->GClientes->setCurrentCell(i, 0);
        f->BSeleccion->click();
    });
    // Earlier messages are cleared so only the assignment's messages are checked.
    mensajes->limpia();
    t.BAsignarCliente->click();
    EXPECT_TRUE(mensajes->textos().contains("Ticket Asignado Satisfactoriamente ..."))
        << mensajes->textos().join(" / ").toStdString();
    // The chosen code lands in the header's ReferenciaCliente.
    EXPECT_EQ(empresa.texto("select ReferenciaCliente from CabVentas where Documento = 3"), "52");
    // Its rows of the counter are not touched by a choice that only returns the code.
    EXPECT_EQ(Marcas(), "||0|");
}

}  // namespace
