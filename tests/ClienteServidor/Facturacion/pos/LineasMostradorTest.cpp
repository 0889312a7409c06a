// The counter screen's keypad buttons, split payment, complements and additives pages driven as a
// touch station would: the value keyed goes into the current line or a new one, a table is set
// aside and paid unit by unit, leaving is refused while units are being paid, and the pages list
// and apply their articles. Each ends in the work table.
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/PaginaAditivosTactil.h"
#include "ClienteServidor/Facturacion/pos/PaginaComplementosTactil.h"
#include "ClienteServidor/Facturacion/pos/TecladoTactil.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TCanvasButton.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Company fixture shared by every counter test: a cash payment form, a representative, eleven
// articles, a two-part product, the till and the active tariff, all written before any THMOSTRADOR
// is built.
class EmpresaLineasMostrador : public pruebas::ConModulosEmpresa {
protected:
    // The base SetUp runs first; every insert below goes to the company database it prepares.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta(
            "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago ) values( 91, 'Contado', "
            "'Efectivo' )");
        empresa.ejecuta("insert into Representantes( CodigoRepresentantes, Denominacion ) values( 93, 'Ana' )");
        // Payment form 91 is the row inserted just above, so that insert has to come first.
        pruebas::PonClienteContadoMostrador(empresa, 91);
        // Each row is code, name, VAT and a raw SET clause for an update. POCO, PUNTO and HECHA
        // share Aduana '3' with HAMB and become its three complements. HECHA's name is longer than
        // 30 characters, for the truncation check. MAY, KET and MOST are additives ordered by
        // Peso. MENU is a product priced at 0.
        const char* articulos[][4] = {
            {"CANA", "Caña", "10", "Tarifa1 = 1.5"},
            {"TAPA", "Tapa de tortilla", "10", "Tarifa1 = 3"},
            {"$", "Varios", "10", "Tarifa1 = 0"},
            {"HAMB", "Hamburguesa", "10", "Tarifa1 = 8, Aduana = '3'"},
            {"POCO", "Poco hecha", "10", "Aduana = '3', Estadistica = 'Si'"},
            {"PUNTO", "Al punto", "10", "Aduana = '3', Estadistica = 'Si'"},
            {"HECHA", "Muy hecha con la carne bien tostada por fuera", "10", "Aduana = '3', Estadistica = 'Si'"},
            {"MAY", "Mayonesa", "10", "Producto = 'Ad', Peso = 1"},
            {"KET", "Ketchup", "10", "Producto = 'Ad', Peso = 2"},
            {"MOST", "Mostaza antigua", "10", "Producto = 'Ad', Peso = 3"},
            {"MENU", "Menu del dia", "10", "Producto = 'Si', Tarifa1 = 0"},
        };
        // The fourth column is pasted into the update as SQL text, so each article can set
        // different columns. Values are substituted with no quoting, so none may contain a quote.
        for (const auto& a : articulos) {
            empresa.ejecuta(
                QString("insert into Articulos (CodigoArticulos, Denominacion, Iva) values ('%1', '%2', %3)")
                    .arg(QString::fromUtf8(a[0]), QString::fromUtf8(a[1]), QString::fromUtf8(a[2])));
            empresa.ejecuta(QString("update Articulos set %1 where CodigoArticulos = '%2'")
                                .arg(QString::fromUtf8(a[3]), QString::fromUtf8(a[0])));
        }
        // MENU breaks down into one TAPA and two CANA. The expansion test expects these two lines
        // after the MENU line, in Primario order.
        empresa.ejecuta(
            "insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades ) values( 1, "
            "'MENU', 'TAPA', 'Tapa del menu', 1 )");
        empresa.ejecuta(
            "insert into Escandallos( Primario, Producto, Articulo, Denominacion, Unidades ) values( 2, "
            "'MENU', 'CANA', 'Caña del menu', 2 )");
        // The till number is set before PonCajaMostrador.
        TAp().CajaUsuario = 1;
        pruebas::PonCajaMostrador();
        // Prices expected in the tests are the Tarifa1 values, for example CANA at 1.50.
        empresa.ejecuta(
            "insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', "
            "'TarifaActivaTPV', '1')");
    }
    // Reads Tickets one row at a time with ROWS i TO i in Primario order and joins the results
    // with spaces. The default text is Articulo:Denominacion:Unidades/RestaUnidades@Precio, prices
    // to two decimals. Reading stops at the first empty result, so a row whose expression yields
    // null or empty also ends the list.
    QString Filas(const QString& columnas =
                      "TrimM( Articulo ) || ':' || TrimM( Denominacion ) || ':' || cast( "
                      "Unidades as integer ) || '/' || cast( coalesce( RestaUnidades, 0 ) as "
                      "integer ) || '@' || cast( Precio as numeric( 9, 2 ) )") {
        QStringList r;
        for (int i = 1;; ++i) {
            const QString f =
                empresa.texto("select " + columnas + QString(" from Tickets order by Primario rows %1 to %1").arg(i));
            if (f.isEmpty()) return r.join(' ');
            r << f;
        }
    }
};

// CANA enters at 1.50. Units 3 give 4.50. Price 2,20 gives 3 × 2.20 = 6.60 on the same line.
// Multiplica and Nuevo each add a "$" line, at 12.50 and at 0, so the total is 6.60 + 12.50.
TEST_F(EmpresaLineasMostrador, TecladoSobreLaLineaYLineasNuevas) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.ValidaArticuloLinea("CANA"));
    // Nothing keyed: nothing changes.
    EXPECT_EQ(m.BUnidadesClick(""), "");
    EXPECT_EQ(m.BUnidadesClick("3"), "");
    EXPECT_NEAR(m.Totales.Importes, 4.50, 0.005);
    EXPECT_EQ(m.BPrecioClick("2,20"), "");
    EXPECT_EQ(m.BTextoClick("Caña grande"), "");
    // The amount keyed here opens a new "$" line named Varios. CANA keeps its price.
    EXPECT_EQ(m.BMultiplicaClick("12,50"), "");
    EXPECT_EQ(m.BNuevoClick("Bocadillo"), "");
    EXPECT_EQ(Filas(), "CANA:Caña grande:3/0@2.20 $:Varios:1/0@12.50 $:Bocadillo:1/0@0.00");
    EXPECT_NEAR(m.Totales.Importes, 6.60 + 12.50, 0.005);

    // Payments page: an amount needs a text first.
    EXPECT_EQ(m.BPrecioClick("20", true), "");
    EXPECT_EQ(mensajes->textos().last(), "Introduzca Primero una Observación ...");
    // With the payments flag set, the text becomes the observation and the next amount records one
    // payment with that text.
    EXPECT_EQ(m.BNuevoClick("Hielo", true), "");
    EXPECT_EQ(m.BPrecioClick("20", true), "");
    ASSERT_EQ(m.PagosCaja.size(), 1u);
    EXPECT_EQ(m.PagosCaja[0].Observaciones, "Hielo");
    EXPECT_DOUBLE_EQ(m.PagosCaja[0].Importe, 20);
}

// The payments button swaps the line grid for the day's payments; the keypad writes them and the
// delete key removes the selected one, never a ticket line.
TEST_F(EmpresaLineasMostrador, PaginaDePagosConSuRejilla) {
    // The touch-screen option is set before the window is built.
    OpVentas().PantallaTactilCV = "Si";
    THMOSTRADOR m;
    ASSERT_TRUE(m.ValidaArticuloLinea("CANA"));
    // SPPagosClick toggles between the two grids. The second call further down switches back to
    // the ticket lines.
    m.SPPagosClick();
    ASSERT_EQ(m.PRejillas->currentWidget(), m.TabPagos);
    EXPECT_EQ(m.TabTeclado->BNuevo->text(), "Observaciones");
    EXPECT_TRUE(m.PPaginas->isTabVisible(0));
    EXPECT_EQ(m.BNuevoClick("Hielo", true), "");
    EXPECT_EQ(m.BPrecioClick("20", true), "");
    mensajes->respuestas = {core::Respuesta::Ok};  // "AÑADIR, una Linea": a new row
    EXPECT_EQ(m.BNuevoClick("Pan", true), "");
    EXPECT_EQ(m.BPrecioClick("3,5", true), "");
    ASSERT_EQ(m.BPagos->rowCount(), 2);
    EXPECT_EQ(m.BPagos->item(0, 0)->text(), "Hielo");
    // Column 1 shows the amount with a decimal comma.
    EXPECT_EQ(m.BPagos->item(1, 1)->text(), "3,50");
    EXPECT_EQ(m.BPagos->currentRow(), 1);
    m.resize(1024, 740);
    EXPECT_FALSE(pruebas::Captura(m, "mostrador-pagos").isEmpty());

    // Row 0 is Hielo. After deletion only Pan stays in Bancos, and the CANA ticket line is
    // untouched.
    m.BPagos->setCurrentCell(0, 0);
    m.SPBorra->click();
    EXPECT_EQ(empresa.texto("select TrimM( Observaciones ) || '=' || cast( Importe as numeric( 9, 2 ) ) from Bancos"),
              "Pan=3.50");
    EXPECT_EQ(Filas(), "CANA:Caña:1/0@1.50");
    ASSERT_EQ(m.BPagos->rowCount(), 1);

    m.SPPagosClick();
    EXPECT_EQ(m.PRejillas->currentWidget(), m.TabLineasVisual);
    EXPECT_EQ(m.TabTeclado->BNuevo->text(), "Nuevo");
    EXPECT_FALSE(m.PPaginas->isTabVisible(0));
}

// Cancel keeps MENU as a single line. Ok adds another MENU line plus its breakdown at article
// prices: TAPA 3.00 + 2 × CANA 1.50 = 6.00, with MENU itself at 0.
TEST_F(EmpresaLineasMostrador, ProductoTecleadoSeDesarrollaSiSeConfirma) {
    THMOSTRADOR m;
    mensajes->respuestas = {core::Respuesta::Cancel};
    ASSERT_TRUE(m.ValidaArticuloLinea("MENU"));
    EXPECT_EQ(mensajes->textos().last(), "Articulo Detectado como Producto, Confirma el Desarrollo ...");
    EXPECT_EQ(Filas(), "MENU:Menu del dia:1/0@0.00");
    mensajes->respuestas = {core::Respuesta::Ok};
    ASSERT_TRUE(m.ValidaArticuloLinea("MENU"));
    EXPECT_EQ(Filas(),
              "MENU:Menu del dia:1/0@0.00 MENU:Menu del dia:1/0@0.00 TAPA:Tapa del menu:1/0@3.00 "
              "CANA:Caña del menu:2/0@1.50");
    EXPECT_EQ(m.Lineas.size(), 4u);
    EXPECT_NEAR(m.Totales.Importes, 6.00, 0.005);
}

// The discount article is set before construction. The split line is stored at 10.00 against a
// total of 11, which matches the 10 VAT of article "$". A discount of 10 comes out as one negative
// unit of 1.00, and the variable is zeroed once used.
TEST_F(EmpresaLineasMostrador, TicketDeUnPagoDesdobladoYDescuento) {
    OpVentas().ArticuloDescuentoLV = "$";
    THMOSTRADOR m;
    // The split part of a written ticket becomes the open ticket, charged as any other.
    m.AbreTicketDesdoblado(11);
    ASSERT_EQ(m.Lineas.size(), 1u);
    EXPECT_EQ(m.Lineas[0].Denominacion, "Cambio Forma Pago");
    EXPECT_EQ(m.Lineas[0].Unidades, 1);
    EXPECT_NEAR(m.Totales.Total, 11, 0.005);
    double descuento = 10;
    m.LineaDescuentoTicket(descuento);
    EXPECT_EQ(descuento, 0);
    ASSERT_EQ(m.Lineas.size(), 2u);
    EXPECT_EQ(Filas(), "$:Cambio Forma Pago:1/0@10.00 $:Descuento:-1/0@1.00");
}

// Two CANA units: inviting splits one unit into a new line at 0 marked Invitacion 'Si', so 1.50 is
// left to charge.
TEST_F(EmpresaLineasMostrador, InvitacionDesdeLaPantalla) {
    THMOSTRADOR m;
    ASSERT_TRUE(m.ValidaArticuloLinea("CANA"));
    m.BUnidadesClick("2");
    m.SPInvitacionClick();
    EXPECT_EQ(Filas(
                  "TrimM( Articulo ) || ':' || cast( Unidades as integer ) || '@' || cast( Precio as numeric( 9, 2 ) ) "
                  "|| ':' || coalesce( Invitacion, '-' )"),
              "CANA:1@1.50:- CANA:1@0.00:Si");
    EXPECT_NEAR(m.Totales.Importes, 1.50, 0.005);
    EXPECT_EQ(m.Lineas[size_t(m.BTickets->currentRow())].Precio, 1.50);  // back on the line invited from
    // A hairdresser's extras need the end-of-ticket window's page: nothing changes without it.
    TAp().Peluqueria = "Si";
    const size_t avisos = mensajes->textos().size();
    m.SPInvitacionClick();
    EXPECT_EQ(mensajes->textos().size(), avisos + 1);
    EXPECT_EQ(Filas("cast( Unidades as integer ) || '@' || cast( Precio as numeric( 9, 2 ) )"), "1@1.50 1@0.00");
    // TAp() is shared, so the hairdresser setting is put back for the other tests.
    TAp().Peluqueria = "No";
}

// Table 4 holds CANA × 1 and TAPA × 2. Preparing the split moves all units into RestaUnidades
// (0/1, 0/2) and the total drops to 0. After one press on TAPA the total is 6.00, both TAPA units
// at 3.00, and a second press is refused.
TEST_F(EmpresaLineasMostrador, MesaPagadaPorPartesDesdeLaPantalla) {
    THMOSTRADOR m;
    m.Identidad.ModoMesas = true;
    m.Identidad.MesaActual = 4;
    m.PreparaTicket();
    ASSERT_TRUE(m.ValidaArticuloLinea("CANA"));
    ASSERT_TRUE(m.ValidaArticuloLinea("TAPA"));
    m.BUnidadesClick("2");
    ASSERT_TRUE(m.PreparaTicketResta());
    EXPECT_TRUE(m.ModoResta);
    EXPECT_EQ(m.ArticulosResta().size(), 2u);
    EXPECT_EQ(Filas(), "CANA:Caña:0/1@1.50 TAPA:Tapa de tortilla:0/2@3.00");
    EXPECT_NEAR(m.Totales.Importes, 0, 0.005);
    EXPECT_TRUE(m.PasaUnidadResta("TAPA"));
    EXPECT_FALSE(m.PasaUnidadResta("TAPA"));  // its button goes
    EXPECT_NEAR(m.Totales.Importes, 6.00, 0.005);
    // Units being paid keep the split page.
    EXPECT_FALSE(m.PreparaTicketResta());
    EXPECT_EQ(mensajes->textos().last(), "Acabe el Ticket ...");
    EXPECT_TRUE(m.ModoResta);
}

// The pages are created with no parents. MuestraPaginaTactil is replaced so the test sees which
// page would be shown.
TEST_F(EmpresaLineasMostrador, PaginasDeComplementosYAditivos) {
    THMOSTRADOR m;
    m.CreaPaginasLineas(nullptr, nullptr);
    ASSERT_TRUE(m.ValidaArticuloLinea("HAMB"));
    QWidget* mostrada = nullptr;
    m.MuestraPaginaTactil = [&](QWidget* p) { mostrada = p; };
    m.CargaComplementos();
    EXPECT_EQ(mostrada, m.ComplementosTactil);
    ASSERT_EQ(m.ComplementosTactil->Botones().size(), 3u);
    int larga = 0;
    // The tooltips hold the shown names. The longest of them is HECHA's name cut down.
    for (const QLabel* e : m.ComplementosTactil->Etiquetas()) larga = std::max(larga, int(e->toolTip().size()));
    EXPECT_EQ(larga, 30);  // names cut to 30 characters
    int vuelta = -1;
    m.VuelvePaginaTactil = [&](int p) { vuelta = p; };
    m.PaginaAnteriorComplementos = 7;
    // Pressing the second complement writes it into Complemento1 of the HAMB line, reports success
    // and returns to the stored previous page, 7.
    m.ComplementosTactil->Pulsa(1);
    EXPECT_EQ(mensajes->textos().last(), "Complemento Aplicado Satisfactoriamente ...");
    EXPECT_EQ(vuelta, 7);
    const QString puesto = m.ComplementosTactil->Articulos()[1].Denominacion;
    // Complements of equal weight come in any order: the one pressed may be the long name, kept
    // to its first 30 characters.
    EXPECT_EQ(Filas("TrimM( Complemento1 ) || '|' || coalesce( TrimM( Complemento2 ), '' )"), puesto.left(30) + "|");

    // Additives are listed by Peso, so MAY (1) comes first and index 1 is KET. Pressing it adds a
    // "con Ketchup" line at importe 0, returns to page 5 and clears the stored page.
    m.MontaPaginaAditivos();
    ASSERT_EQ(m.AditivosTactil->Botones().size(), 3u);
    EXPECT_EQ(m.AditivosTactil->Articulos()[0].Codigo, "MAY");
    m.PaginaAnteriorAditivos = 5;
    m.AditivosTactil->Pulsa(1);
    EXPECT_EQ(vuelta, 5);
    EXPECT_EQ(m.PaginaAnteriorAditivos, 0);
    EXPECT_EQ(Filas("TrimM( Denominacion ) || '/' || cast( coalesce( Importe, 0 ) as integer )"),
              "Hamburguesa/8 con Ketchup/0");

    // Pictures for a person to look at.
    m.ComplementosTactil->setParent(nullptr);
    m.ComplementosTactil->resize(420, 260);
    EXPECT_FALSE(pruebas::Captura(*m.ComplementosTactil, "lineas-complementos").isEmpty());
    m.AditivosTactil->setParent(nullptr);
    m.AditivosTactil->resize(300, 260);
    EXPECT_FALSE(pruebas::Captura(*m.AditivosTactil, "lineas-aditivos").isEmpty());
    delete m.ComplementosTactil;
    delete m.AditivosTactil;
}

}  // namespace
