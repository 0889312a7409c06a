// Kitchen and bar notes from the end-of-ticket window's kitchen page: the notes of printers 1 to 3
// as raw device files compared with hand-written files (a port name through the station's port
// setting), each line sent once, a printer that fails leaving its lines pending and saying so,
// the kitchen computer's notice, the graphic ticket note, the table operations and the
// complements page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCocina.h"
#include "ClienteServidor/Facturacion/pos/THFINTICKETS.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "tests/ClienteServidor/Facturacion/negocio/mostrador/TicketsTrabajoPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

// A file that cannot be opened reads as "<sin fichero>", so the failure message shows the device
// was never written.
QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
}

// The hand-written expected files are found under the source tree through pruebas::Fuentes().
QByteArray Dorado(const char* nombre) {
    return Lee(pruebas::Fuentes() + "tests/ClienteServidor/Facturacion/pos/" + nombre);
}

// The seventh comma-separated field of the touch-table setting names the zone, followed by the
// table number padded to two digits. With fewer fields the label is empty. Table 105 with no
// setting is labelled as tele-sales, while table 100 gets no label even with a name given.
TEST(EtiquetaCocinaTest, TituloSegunLaMesa) {
    const struct {
        qint32 mesa;
        const char* mesaTactil;
        const char* etiqueta;
    } casos[] = {
        {7, "1,2,3,4,5,6,Terraza", "Terraza07"},
        {12, "1,2,3,4,5,6,Salon,8", "Salon12"},
        {7, "1,2,3", ""},
        {105, "", "Tele-Venta: 105"},
        {100, "1,2,3,4,5,6,Nada", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImpresionCocina::EtiquetaMesa(c.mesaTactil, c.mesa), QString::fromUtf8(c.etiqueta)) << c.mesa;
}

// In these tests, each article's Metros value (1 to 5) picks the printer that carries its line.
// After printers 1 to 3 print, three lines are marked. The café, with value 4, stays pending when
// printer 4 fails.
class ImpresionCocinaTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().NombreEmpresa = QStringLiteral("Mesón Peña €");
        TAp().CodigoUsuario = 7;
        const char* articulos[][3] = {{"PAE", "Paella de la ñora", "1"}, {"MEN", "Menú del día", "2"},
                                      {"CAN", "Caña", "3"},              {"CAF", "Café", "4"},
                                      {"TAR", "Tarta", "5"}};
        for (const auto& a : articulos)
            empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Iva, Metros ) values( "
                                    "'%1', '%2', '10', %3 )")
                                .arg(QString::fromUtf8(a[0]), QString::fromUtf8(a[1]), QString::fromUtf8(a[2])));
        // PonLinea returns the line's Primario, kept to read or change that line later. Document
        // 900 at table 7 gets four lines; document 901 at table 8 gets one.
        paella = pruebas::PonLinea(empresa, 900, {"PAE", "Paella de la ñora", 2, 12}, 1, 7);
        menu = pruebas::PonLinea(empresa, 900, {"MEN", "Menú del día", 1.5, 10}, 1, 7);
        pruebas::PonLinea(empresa, 900, {"CAN", "Caña", 3, 1.5}, 1, 7);
        cafe = pruebas::PonLinea(empresa, 900, {"CAF", "Café", 1, 1.2}, 1, 7);
        otraMesa = pruebas::PonLinea(empresa, 901, {"PAE", "Paella de la ñora", 1, 12}, 1, 8);
        // The double key is formatted with no decimals so the SQL compares it as a whole number.
        empresa.ejecuta(QString("update Tickets set Complemento1 = 'sin gambas', Complemento3 = 'poco hecha'"
                                " where Primario = %1")
                            .arg(paella, 0, 'f', 0));
        empresa.ejecuta(
            QString("update Tickets set Complemento2 = 'sin azúcar' where Primario = %1").arg(menu, 0, 'f', 0));
        // Table 7's setting has "Terraza" as its seventh field, giving the "Terraza07" title.
        Configura("MESATACTIL07", "1,1,80,80,Redonda,4,Terraza");
        for (int n = 1; n <= 2; ++n) Configura(QString("Impresora%1TPV").arg(n), Dispositivo(n));
        // The bar's printer hangs on the first serial port, which this station maps to a file.
        Configura("Impresora3TPV", "Barra COM1");
        // This station maps COM1 to the file for printer 3, so "Barra COM1" writes there through
        // its port name.
        ImpresoraProcesos::PonPuertoConfigurado("COM1", Dispositivo(3));
        // Printer 4's device cannot be opened.
        Configura("Impresora4TPV", empresa.carpeta().fichero("no/existe/lp4"));
        ventana = std::make_unique<THFINTICKETS>();
        ventana->FilasTicket = {900, 7, 1};
        ventana->MesaActual = 7;
        ventana->EMesaActiva->setText("Terraza07");
        // Notices are collected here instead of showing a box, so the tests can count and read
        // them.
        ventana->AvisoTactil = [this](const QString& t) { avisos << t; };
        ventana->ModoCocina();
    }

    void TearDown() override {
        ventana.reset();
        ConModulosEmpresa::TearDown();
    }

    void Configura(const QString& item, const QString& valor) {
        empresa.ejecuta(QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', '%1', '%2' )")
                            .arg(item, valor));
    }
    QString Dispositivo(int n) { return empresa.carpeta().fichero(QString("cocina%1").arg(n)); }
    QString Cocina(double primario) {
        return empresa.texto(QString("select Cocina from Tickets where Primario = %1").arg(primario, 0, 'f', 0));
    }

    std::unique_ptr<THFINTICKETS> ventana;
    QStringList avisos;
    double paella = 0, menu = 0, cafe = 0, otraMesa = 0;
};

TEST_F(ImpresionCocinaTest, NotasDeTresImpresorasUnaVezCadaLineaYLaQueFallaQuedaPendiente) {
    EXPECT_FALSE(pruebas::Captura(*ventana, "finclientes_cocina").isEmpty());
    // Pressing printer buttons 1 to 3 in turn writes one device file each. Printer 3 reaches its
    // file through the COM1 mapping.
    for (int n = 1; n <= 3; ++n) ventana->BImpresora[n - 1]->click();
    EXPECT_EQ(Lee(Dispositivo(1)), Dorado("ImpresionCocinaImpresora1.prn"));
    EXPECT_EQ(Lee(Dispositivo(2)), Dorado("ImpresionCocinaImpresora2.prn"));
    EXPECT_EQ(Lee(Dispositivo(3)), Dorado("ImpresionCocinaImpresora3.prn"));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(" / ").toStdString();
    // Paella, menu and caña are marked. The café waits for printer 4, and table 8's line is not
    // touched.
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Cocina = 'Si'"), 3);
    // Another table's line waits for its own table.
    EXPECT_NE(Cocina(otraMesa), "Si");

    // A second press finds nothing pending: the printer gets nothing.
    QFile::remove(Dispositivo(1));
    // With the file removed, a press that finds nothing pending must not even create it.
    ventana->BImpresora[0]->click();
    EXPECT_FALSE(QFile::exists(Dispositivo(1)));

    // The printer that cannot be reached: said on a notice, its line still pending.
    ventana->BImpresora[3]->click();
    // Exactly one notice: neither printers 1 to 3 nor the empty second press raised any.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith("Error al Imprimir en Impresora 4 ...")) << avisos.first().toStdString();
    EXPECT_NE(Cocina(cafe), "Si");
    // After the failure, the window stays on the kitchen page.
    EXPECT_EQ(ventana->PFinTickets->currentWidget(), ventana->TabCocina);

    // Unmarked, the table's lines go again.
    ventana->BDesmarcarCocina->click();
    // Unmarking sets Cocina to 'No' on the four lines of document 900 only. Pressing printer 1
    // again then writes the same note.
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Documento = 900 and Cocina = 'No'"), 4);
    EXPECT_NE(Cocina(otraMesa), "No");
    ventana->BImpresora[0]->click();
    EXPECT_EQ(Lee(Dispositivo(1)), Dorado("ImpresionCocinaImpresora1.prn"));
}

TEST_F(ImpresionCocinaTest, ConOrdenadorDeCocinaUnAvisoPorPulsacionYNingunaImpresora) {
    // With a kitchen computer set, each press inserts one empty message from user 7 (set in SetUp)
    // to destination 0, instead of printing. No line is marked.
    Configura("OrdenadorCocina", "PC-COCINA");
    ventana->BImpresora[0]->click();
    ventana->BImpresora[1]->click();
    EXPECT_FALSE(QFile::exists(Dispositivo(1)));
    EXPECT_FALSE(QFile::exists(Dispositivo(2)));
    EXPECT_EQ(empresa.numero("select count(*) from Mensajes where Ordenador = 'PC-COCINA' and Origen = 7 "
                             "and Destino = 0 and Mensaje is null"),
              2);
    EXPECT_NE(Cocina(paella), "Si");
}

TEST_F(ImpresionCocinaTest, NotaGraficaDeTicket) {
    // ImpresorasPrueba records each job's printer and texts. It is replaced again at the end so
    // later tests start with no jobs.
    EntornoImpresion::reinicia(
        std::make_unique<ImpresorasPrueba>(QStringList{"Laser Oficina", "Cocina Grafica"}, 0));
    empresa.ejecuta("update Configuracion set ValorItem = 'Cocina Grafica' where CodigoItem = 'Impresora1TPV'");
    // "Grafica,Ticket" makes printer 1 draw a ticket on the named system printer instead of
    // writing raw bytes.
    Configura("TipoImpresora1TPV", "Grafica,Ticket");
    ventana->BImpresora[0]->click();
    auto& impresoras = static_cast<ImpresorasPrueba&>(EntornoImpresion::instancia().Impresoras());
    ASSERT_EQ(impresoras.Trabajos.size(), 1u);
    EXPECT_EQ(impresoras.Trabajos[0].impresora, "Cocina Grafica");
    const QStringList textos = impresoras.Trabajos[0].textos;
    EXPECT_TRUE(textos.contains("NOTA DE COCINA MESA TERRAZA07 05/03/26")) << textos.join(" / ").toStdString();
    // The quantity comes first and the name is upper-cased. Complements 1 and 3 follow with one
    // and three asterisks.
    EXPECT_TRUE(textos.contains("2    PAELLA DE LA ÑORA"));
    EXPECT_TRUE(textos.contains("      * sin gambas"));
    EXPECT_TRUE(textos.contains("      *** poco hecha"));
    EXPECT_EQ(Cocina(paella), "Si");
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

TEST_F(ImpresionCocinaTest, OperacionesDeMesaYComplementos) {
    ventana->BVerComplementos->click();
    ASSERT_EQ(ventana->PFinTickets->currentWidget(), ventana->TabComplementos);
    // One row for each of the four lines of the table's document. EComplemento[0..3] show
    // Complemento1..4 of the current line.
    ASSERT_EQ(ventana->GComplementos->rowCount(), 4);
    EXPECT_EQ(ventana->EComplemento[0]->text(), "sin gambas");
    EXPECT_EQ(ventana->EComplemento[2]->text(), "poco hecha");
    EXPECT_FALSE(pruebas::Captura(*ventana, "finclientes_complementos").isEmpty());
    ventana->BSiguienteComplemento->click();
    EXPECT_EQ(ventana->EComplemento[1]->text(), "sin azúcar");
    ventana->EComplemento[3]->setText("con hielo");
    // editingFinished is what writes the field back, here into Complemento4 of the menu line.
    emit ventana->EComplemento[3]->editingFinished();
    EXPECT_EQ(empresa.texto(QString("select Complemento4 from Tickets where Primario = %1").arg(menu, 0, 'f', 0)),
              "con hielo");
    ventana->BAnteriorComplemento->click();
    // After stepping back to the paella, deleting clears all of its complements, so the trimmed
    // concatenation is empty.
    ventana->BEliminarComplementos->click();
    EXPECT_EQ(empresa.texto(QString("select TrimM( Complemento1 ) || TrimM( Complemento3 ) from Tickets where "
                                    "Primario = %1")
                                .arg(paella, 0, 'f', 0)),
              "");
    EXPECT_TRUE(ventana->EComplemento[0]->text().isEmpty());
    ventana->BVolverComplementos->click();
    EXPECT_EQ(ventana->result(), 1);

    // Fresh windows: the table-change button closes with result 1 and TagFactu 9999, and the
    // complements button closes with result 6.
    THFINTICKETS cambio;
    cambio.ModoCocina();
    cambio.BCambioMesa->click();
    EXPECT_EQ(cambio.TagFactu, 9999);
    EXPECT_EQ(cambio.result(), 1);
    THFINTICKETS complementos;
    complementos.ModoCocina();
    complementos.BComplementos->click();
    EXPECT_EQ(complementos.result(), 6);
}

}  // namespace
