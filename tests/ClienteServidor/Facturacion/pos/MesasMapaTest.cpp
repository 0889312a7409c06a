// The table map on a company database, offscreen: the stored tables placed on their rooms with
// their state colours and diners (and a capture to look at), the diners asked at the first touch,
// a change of table taken at the next touch, and configuration mode: warnings, reshaping, a new
// table stored, a table deleted.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "ClienteServidor/Facturacion/negocio/mostrador/DisposicionMesas.h"
#include "ClienteServidor/Facturacion/pos/MapaMesas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBObjetoUbicacion.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Fixture for the table map: a message registry that records texts and answers, seven stored
// tables over three rooms, and open ticket lines in several states.
class EmpresaMesasMapa : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = std::make_unique<core::RegistroMensajes>();
        mensajes = r.get();
        core::ServicioMensajes::instala(std::move(r));
        // Each value is room, name, x, y, then height and width, then label, diners and shape.
        // Table 03's "70,110" becomes a widget 110 wide and 70 high. An empty diners field shows
        // no caption, while table 05 stores "0".
        const char* filas[][2] = {
            {"MESATACTIL01", "Sala  Nº  1,MESATACTIL01,20,20,70,70,01,,Rectangle"},
            {"MESATACTIL02", "Sala  Nº  1,MESATACTIL02,130,20,70,70,02,,Circle"},
            {"MESATACTIL03", "Sala  Nº  1,MESATACTIL03,240,20,70,110,Ventana,,Rectangle"},
            {"MESATACTIL04", "Sala  Nº  1,MESATACTIL04,20,140,70,70,04,,Circle"},
            {"MESATACTIL05", "Sala  Nº  1,MESATACTIL05,130,140,70,70,05,0,Rectangle"},
            {"MESATACTIL06", "Sala  Nº  2,MESATACTIL06,20,20,60,60,Terraza 1,,Circle"},
            {"MESATACTIL07", "Sala  Nº  9,MESATACTIL07,20,20,60,60,07,,Circle"},  // no such room
        };
        for (const auto& f : filas)
            empresa.ejecuta(QString::fromUtf8("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( "
                                              "'SYSDBA', '%1', '%2' )")
                                .arg(QString::fromUtf8(f[0]), QString::fromUtf8(f[1])));
        // Till 3 is the map's own. Table 1 has lines with 4 diners, table 2 holds a ticket-number
        // line, and table 3 a recovered line with 2 diners. Table 4's line belongs to till 4, so
        // that table counts as free.
        Linea(1, 3, "Caña", 0, 4);
        Linea(1, 3, "Tapa", 0, 4);
        Linea(2, 3, "Ticket nº T00012", 0, 0);
        Linea(3, 3, "Caña", 1, 2);
        Linea(4, 4, "Caña", 0, 6);  // another till's: free here
    }
    // The registry is removed so the next test does not share its recorded texts.
    void TearDown() override { core::ServicioMensajes::instala(nullptr); }

    // Documento is 500 plus the table number, and every line is one unit of CANA.
    void Linea(int mesa, int caja, const char* denominacion, int recuperado, int comensales) {
        empresa.ejecuta(QString::fromUtf8("insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, "
                                          "Caja, Mesa, Recuperado, Comensales ) values( gen_id( GeTickets, 1 ), %1, "
                                          "'CANA', '%2', 1, %3, %4, %5, %6 )")
                            .arg(500 + mesa)
                            .arg(QString::fromUtf8(denominacion))
                            .arg(caja)
                            .arg(mesa)
                            .arg(recuperado)
                            .arg(comensales));
    }
    // Options are room "2", "10", "Si" and till 3. Tables are loaded but not coloured; each test
    // calls PintaEstadoMesas itself.
    std::unique_ptr<MapaMesas> Mapa() {
        auto m = std::make_unique<MapaMesas>(empresa.db(), TOpcionesMapa::De("2", "10", "Si", 3));
        m->CargaMesas();
        return m;
    }
    // Returns the stored text of one table, or empty once the row is gone.
    QString Fila(const char* item) {
        return empresa.texto(QString("select ValorItem from Configuracion where CodigoItem = '%1'").arg(item));
    }

    pruebas::EmpresaPrueba empresa;
    core::RegistroMensajes* mensajes = nullptr;
};

TEST_F(EmpresaMesasMapa, LasMesasSeColocanConSusColoresYComensales) {
    auto mapa = Mapa();
    // Two room tabs plus a hidden "Mostrador 4" page. Room 9 gets no tab.
    ASSERT_EQ(mapa->PMesas->count(), 3);
    EXPECT_EQ(mapa->PMesas->tabText(1), QString::fromUtf8("Sala  Nº  2"));
    EXPECT_EQ(mapa->PMesas->tabText(2), "Mostrador 4");
    EXPECT_FALSE(mapa->PMesas->isTabVisible(2));
    mapa->PintaEstadoMesas();
    struct Esperado {
        int numero;
        QColor color;
        const char* comensales;
    };
    // Red for open with diners, yellow for a ticket line, blue for recovered, teal for free,
    // including table 4 of the other till.
    const Esperado esperados[] = {{1, QColor(255, 0, 0), "4"},   {2, QColor(255, 255, 0), ""},
                                  {3, QColor(0, 0, 255), "2"},   {4, QColor(0, 128, 128), ""},
                                  {5, QColor(0, 128, 128), "0"}, {6, QColor(0, 128, 128), ""}};
    for (const Esperado& e : esperados) {
        TIBObjetoUbicacion* m = mapa->MesaNumero(e.numero);
        ASSERT_NE(m, nullptr) << e.numero;
        EXPECT_EQ(m->Brush().color(), e.color) << e.numero;
        EXPECT_EQ(m->Caption(), QString::fromLatin1(e.comensales)) << e.numero;
    }
    EXPECT_EQ(mapa->MesaNumero(3)->geometry(), QRect(240, 20, 110, 70));
    EXPECT_EQ(mapa->MesaNumero(2)->Shape(), jstCircle);
    // A table of a room that is not there is kept but never shown.
    EXPECT_FALSE(mapa->MesaNumero(7)->isVisibleTo(mapa.get()));
    mapa->resize(900, 520);
    EXPECT_FALSE(pruebas::Captura(*mapa, "mesas_mapa_estados").isEmpty());
}

TEST_F(EmpresaMesasMapa, ComensalesAlPrimerToqueYCambioDeMesaAlSiguiente) {
    auto mapa = Mapa();
    mapa->PintaEstadoMesas();
    std::vector<int> abiertas;
    int ofrecidos = -1;
    mapa->AbreMesa = [&](int n, const QString&) { abiertas.push_back(n); };
    mapa->PideComensales = [&](int d) -> std::optional<double> {
        ofrecidos = d;
        return 3;
    };
    TIBObjetoUbicacion* cinco = mapa->MesaNumero(5);
    // The diners offered are the caption's 0. The answer 3 is written back into the diners field
    // of the table's stored row.
    mapa->EligeMesa(cinco);  // caption "0": only the diners are asked
    EXPECT_EQ(ofrecidos, 0);
    EXPECT_TRUE(abiertas.empty());
    EXPECT_EQ(cinco->Caption(), "3");
    EXPECT_EQ(Fila("MESATACTIL05"), QString::fromUtf8("Sala  Nº  1,MESATACTIL05,130,140,70,70,05,3,Rectangle"));
    mapa->EligeMesa(cinco);
    EXPECT_EQ(abiertas, std::vector<int>{5});

    // "Nº de Comensales" asks again at a table that has them.
    mapa->SBComensalesClick();
    mapa->EligeMesa(mapa->MesaNumero(1));
    EXPECT_EQ(ofrecidos, 4);
    EXPECT_EQ(empresa.numero("select min( Comensales ) from Tickets where Mesa = 1"), 3);

    // The end-of-ticket window asked for a change of table 1: the next touch takes its lines there.
    mapa->CambioMesaPendiente = 1;
    mapa->EligeMesa(cinco);
    EXPECT_EQ(mapa->CambioMesaPendiente, 0);
    EXPECT_EQ(empresa.numero("select count(*) from Tickets where Mesa = 5"), 2);
    EXPECT_EQ(mapa->MesaNumero(1)->Caption(), "");
    EXPECT_EQ(abiertas, (std::vector<int>{5, 5}));
}

// "Ver Barra" notes the room page; the next touch shows that table's unserved lines on the bar page
// (served lines and expiry-dated articles left out); either button goes back to the room, and only
// "Devuelve MensajePDA" answers the handheld's request of the table.
TEST_F(EmpresaMesasMapa, VistaBarraConLasLineasSinServir) {
    // Table 1 now holds Caña, a served Tapa, an expiring Yogur and a Caña doble, so two rows are
    // expected on the bar page.
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Caduca) values ('CANA', 'Caña', 'No')");
    empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion, Caduca) values ('YOGUR', 'Yogur', 'Si')");
    empresa.ejecuta("update Tickets set Servido = 'Si' where Mesa = 1 and Denominacion = 'Tapa'");
    empresa.ejecuta(
        "insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Caja, Mesa ) values( "
        "gen_id( GeTickets, 1 ), 501, 'YOGUR', 'Yogur', 1, 3, 1 )");
    empresa.ejecuta(
        "insert into Tickets( Primario, Documento, Articulo, Denominacion, Unidades, Caja, Mesa ) values( "
        "gen_id( GeTickets, 1 ), 501, 'CANA', 'Caña doble', 2, 3, 1 )");
    auto mapa = Mapa();
    mapa->PintaEstadoMesas();  // tables with diners open at the first touch
    QStringList devueltas;
    mapa->DevuelveMensaje = [&](const QString& e) { devueltas << e; };
    std::vector<int> abiertas;
    mapa->AbreMesa = [&](int n, const QString&) { abiertas.push_back(n); };

    // Room page 1 is noted, and the bar page is tab 2.
    mapa->PMesas->setCurrentIndex(1);
    mapa->SBBarra->click();
    EXPECT_EQ(mapa->BarraPagina, 1);
    mapa->EligeMesa(mapa->MesaNumero(1));
    EXPECT_TRUE(abiertas.empty());
    EXPECT_EQ(mapa->PMesas->currentIndex(), 2);
    ASSERT_EQ(mapa->BLineasBarra->rowCount(), 2);
    EXPECT_EQ(mapa->BLineasBarra->item(0, 1)->text(), QString::fromUtf8("Caña"));
    EXPECT_EQ(mapa->BLineasBarra->item(1, 1)->text(), QString::fromUtf8("Caña doble"));
    // Two units shown with a decimal comma.
    EXPECT_EQ(mapa->BLineasBarra->item(1, 2)->text(), "2,00");
    mapa->resize(900, 520);
    EXPECT_FALSE(pruebas::Captura(*mapa, "mesas_vista_barra").isEmpty());
    // Table 1's label "01" goes to the handheld hook. Returning to page 1 clears BarraPagina.
    mapa->BDevuelveMensajePDA->click();
    EXPECT_EQ(devueltas, QStringList{"01"});
    EXPECT_EQ(mapa->PMesas->currentIndex(), 1);
    EXPECT_EQ(mapa->BarraPagina, -1);

    mapa->SBBarra->click();
    mapa->EligeMesa(mapa->MesaNumero(3));
    EXPECT_EQ(mapa->BLineasBarra->rowCount(), 1);
    // Postponing also goes back and clears the bar view, but sends nothing.
    mapa->BPosponeMensaje->click();
    EXPECT_EQ(devueltas, QStringList{"01"});
    EXPECT_EQ(mapa->BarraPagina, -1);
    // The bar view is off: the next touch opens the table.
    mapa->EligeMesa(mapa->MesaNumero(3));
    EXPECT_EQ(abiertas, std::vector<int>{3});
}

TEST_F(EmpresaMesasMapa, ModoConfiguracionCreaCambiaYBorraMesas) {
    auto mapa = Mapa();
    // Outside configuration mode, saving and deleting only warn, and the style button needs a
    // selected table.
    mapa->SPGuardaMesasClick();
    mapa->SPBorraMesasClick();
    mapa->SPEstiloMesaClick();
    EXPECT_EQ(mensajes->textos(), (QStringList{QString::fromUtf8("Active Modo Configuración ..."),
                                               QString::fromUtf8("Active Modo Configuración ..."),
                                               "Seleccione Mesa ..."}));
    mensajes->limpia();

    mapa->SPActivaConfiguracionClick();
    EXPECT_TRUE(mapa->SPBorraMesas->isEnabled());
    TIBObjetoUbicacion* uno = mapa->MesaNumero(1);
    EXPECT_TRUE(uno->Movible);
    mapa->EligeMesa(uno);  // a movable table is not chosen
    mapa->SeleccionaMesa(uno);
    EXPECT_EQ(mapa->MesaSeleccionada, 1);
    // The style goes from Rectangle to Circle.
    mapa->SPEstiloMesaClick();
    EXPECT_EQ(uno->Shape(), jstCircle);
    uno->move(300, 200);
    mapa->PideNombre = [](const QString&) { return std::optional<QString>("Barra"); };
    mapa->SPCambiarNombreMesaClick();
    EXPECT_EQ(uno->Etiqueta(), "Barra");

    mapa->SPCreaNuevaMesaClick();  // stores every table first
    EXPECT_EQ(Fila("MESATACTIL01"), QString::fromUtf8("Sala  Nº  1,MESATACTIL01,300,200,70,70,Barra,,Circle"));
    // Number 8 follows the seven stored tables, the hidden table 7 included, and becomes the
    // selected table.
    EXPECT_EQ(mapa->MesaSeleccionada, 8);
    TIBObjetoUbicacion* nueva = mapa->MesaNumero(8);
    ASSERT_NE(nueva, nullptr);
    EXPECT_EQ(nueva->objectName(), "MESATACTIL08");
    EXPECT_EQ(nueva->Etiqueta(), "08");
    mapa->SPGuardaMesasClick();
    // A new table is stored at 0,0 with size 50 by 50, its number as label, empty diners and
    // Rectangle.
    EXPECT_EQ(Fila("MESATACTIL08"), QString::fromUtf8("Sala  Nº  1,MESATACTIL08,0,0,50,50,08,,Rectangle"));
    // The table that was never shown keeps its room.
    EXPECT_EQ(Fila("MESATACTIL07"), QString::fromUtf8("Sala  Nº  9,MESATACTIL07,20,20,60,60,07,,Circle"));

    // The first deletion gets Cancel and keeps table 8. The second gets Ok, removes the widget and
    // its row and clears the selection.
    mensajes->respuestas = {core::Respuesta::Cancel, core::Respuesta::Ok};
    mapa->SPBorraMesasClick();
    EXPECT_NE(mapa->MesaNumero(8), nullptr);
    mapa->SPBorraMesasClick();
    EXPECT_EQ(mensajes->textos().last(), "Esta Ud. Seguro de Elminar la Mesa 08");
    EXPECT_EQ(mapa->MesaNumero(8), nullptr);
    EXPECT_EQ(mapa->MesaSeleccionada, 0);
    EXPECT_EQ(Fila("MESATACTIL08"), "");
    mapa->resize(900, 520);
    mapa->SeleccionaMesa(uno);
    EXPECT_FALSE(pruebas::Captura(*mapa, "mesas_mapa_configuracion").isEmpty());

    // Clicking again leaves configuration mode: tables are fixed and saving is disabled.
    mapa->SPActivaConfiguracionClick();
    EXPECT_FALSE(uno->Movible);
    EXPECT_FALSE(mapa->SPGuardaMesas->isEnabled());
}

}  // namespace
