// The touch counter's services: which pages a small article set makes (hidden, obsolete and
// blank-named articles left out, Peso order, groups behind the family, sub-article pages), whether
// a touch merges with a line or writes a new one, the night tariff's hours, and a new line written
// right after the line found, ending in the work table's rows.
#include <gtest/gtest.h>

#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/mostrador/PaginasTactiles.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/PulsacionArticulo.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "tests/support/EmpresaPrueba.h"

namespace {

// Builds a one-unit work line carrying just the fields that Decide and the writing tests read.
// Primario is left alone, so a line made here has no key until GrabaLinea writes it.
TLineaTicket Linea(const QString& articulo, int mesa, double precio, const QString& denominacion = QString()) {
    TLineaTicket l;
    l.Articulo = articulo;
    l.Mesa = mesa;
    l.Precio = precio;
    l.Denominacion = denominacion;
    l.Unidades = 1;
    return l;
}

TEST(TactilPulsacion, DecideSiSumaUnaUnidadOEscribeOtraLinea) {
    // Decide returns indices into this vector. Row 0 is the recovered-ticket marker. Row 1 is a
    // CANA at price 0, which the cases skip, so CANA on table 0 lands on row 3. Row 2 is the only
    // CAFE on table 3.
    const std::vector<TLineaTicket> lineas = {
        Linea(QString(), 0, 0, QStringLiteral("***RECUPERADO*** 12")),
        Linea(QStringLiteral("CANA"), 0, 0),       // price 0: never merged
        Linea(QStringLiteral("CAFE"), 3, 1.2),     // another table
        Linea(QStringLiteral("CANA"), 0, 1.5),
        Linea(QStringLiteral("CAFE"), 0, 1.2),
        Linea(QStringLiteral("$"), 0, 7, QStringLiteral("Varios")),
        Linea(QStringLiteral("PLATO"), 0, 9),
    };
    // The expected action and the row it works on; Fila is -1 whenever a new line goes at the end
    // and no existing row is used.
    struct Caso {
        const char* nombre;
        TPulsacion p;
        TAccionPulsacion accion;
        int fila;
    };
    // Every touch gets the name "Algo", so no case here can match a line by its name.
    auto p = [](const char* codigo, int mesa) {
        TPulsacion t;
        t.Codigo = QString::fromLatin1(codigo);
        t.Denominacion = QStringLiteral("Algo");
        t.Mesa = mesa;
        return t;
    };
    TPulsacion caduca = p("CANA", 0);
    caduca.Caduca = true;
    TPulsacion producto = p("CAFE", 0);
    producto.Producto = true;
    TPulsacion varios = p("$", 0);
    varios.Denominacion = QStringLiteral("VARIOS");
    TPulsacion menu = p("PLATO", 0);
    menu.Grupo = QStringLiteral("Platos Menu Dia");
    menu.PaginaActiva = QStringLiteral("Menus");
    TPulsacion menuFuera = menu;
    menuFuera.PaginaActiva = QStringLiteral("Carnes");
    // Worked through: "su mesa" picks row 2 because row 4 is the same article on table 0. "caduca"
    // and "producto" give an intermediate line after the matching row. The "$" article never
    // merges even though row 5 holds one. A menu article merges only when the active page is not
    // the one it was touched on ("Menus" against "Carnes").
    const Caso casos[] = {
        {"misma mesa con precio", p("CANA", 0), TAccionPulsacion::SumaUnidad, 3},
        {"otra mesa", p("CANA", 3), TAccionPulsacion::LineaNueva, -1},
        {"su mesa", p("CAFE", 3), TAccionPulsacion::SumaUnidad, 2},
        {"nuevo articulo", p("AGUA", 0), TAccionPulsacion::LineaNueva, -1},
        {"caduca", caduca, TAccionPulsacion::LineaIntermedia, 3},
        {"producto", producto, TAccionPulsacion::LineaIntermedia, 4},
        {"varios", varios, TAccionPulsacion::LineaNueva, -1},
        {"menu en su pagina", menu, TAccionPulsacion::LineaNueva, -1},
        {"menu en otra pagina", menuFuera, TAccionPulsacion::SumaUnidad, 6},
    };
    for (const Caso& c : casos) {
        // Fila is checked in every case, including the -1 of the new-line cases, so a stray row
        // index is caught too.
        const TDecisionPulsacion d = PulsacionArticulo::Decide(lineas, c.p);
        EXPECT_EQ(d.Accion, c.accion) << c.nombre;
        EXPECT_EQ(d.Fila, c.fila) << c.nombre;
    }
}

// With the night tariff set from 22, hours 22 through 6 switch tariff 1 to 2, and 7 and 21 do not.
// A tariff other than 1 (here 3) is never switched. A night hour of 0 turns the switch off, even
// at 23 and 3.
TEST(TactilPulsacion, TarifaNocturnaDesdeLaHoraHastaLasSiete) {
    struct Caso {
        int nocturna, hora, tarifa;
        bool cambia;
    } const casos[] = {{22, 22, 1, true}, {22, 6, 1, true}, {22, 7, 1, false}, {22, 21, 1, false},
                       {22, 23, 3, false}, {0, 23, 1, false}, {0, 3, 1, false}};
    for (const Caso& c : casos) {
        int t = c.tarifa;
        EXPECT_EQ(PulsacionArticulo::CambiaTarifaNocturna(c.nocturna, c.hora, t), c.cambia) << c.nocturna << " " << c.hora;
        // The tariff is passed by reference. It becomes 2 exactly when the call returns true, and
        // otherwise keeps the value it came in with.
        EXPECT_EQ(t, c.cambia ? 2 : c.tarifa);
    }
}

class EmpresaTactil : public ::testing::Test {
protected:
    pruebas::EmpresaPrueba empresa;

    // extra names one more column and valores its value. The %1 and %6 slots put them after Iva
    // and after the value 10, so both lists stay aligned. For example, "Obsoleto" with "'Si'"
    // gives "..., Iva, Obsoleto) values (..., 2, 10, 'Si')". Text goes in unescaped, so names must
    // not hold quotes.
    void Articulo(const QString& codigo, const QString& nombre, const QString& familia, double peso,
                  const QString& extra = QString(), const QString& valores = QString()) {
        empresa.ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, Tarifa1, "
                                       "Iva%1) values ('%2', '%3', '%4', %5, 2, 10%6)")
                            .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra, codigo, nombre, familia,
                                 QString::number(peso), valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
};

// Expected pages, as Titulo:Tipo:PestanaVisible:Tag. First come the family pages (type 0) BEBIDAS,
// CAFES, COCINA and z, with z's tab hidden. Then the sub-article page TIPOS CAFE (type 1, tag 1).
// Last come the Obs4 group pages (type 2) BEBIDAS and MENU.
TEST_F(EmpresaTactil, PaginasDeUnPequenoSurtido) {
    Articulo("CANA", "Caña", "BEBIDAS", 2);
    Articulo("AGUA", "Agua", "BEBIDAS", 1);
    Articulo("ZUMO", "Zumo", "BEBIDAS  ", 3);  // trailing blanks: still the family
    Articulo("VIEJO", "Refresco viejo", "BEBIDAS", 0, "Obsoleto", "'Si'");
    Articulo("OCULTO", "Oculto", "BEBIDAS", 0, "Visible", "'No'");
    Articulo("SINNOM", "   ", "BEBIDAS", 0);
    Articulo("CAFE", "Cafe", "CAFES", 1);
    Articulo("CORTADO", "Cortado", "TIPOS CAFE", 1, "TipoPro", "'CAFE'");
    Articulo("SOLO", "Solo", "TIPOS CAFE", 2, "TipoPro", "'CAFE'");
    Articulo("TAPA", "Tapa del dia", "COCINA", 5, "Obs4", "'BEBIDAS'");
    Articulo("MENU1", "Menu del dia", "COCINA", 1, "Obs4", "'MENU'");
    Articulo("RARO", "Raro", "z", 1);
    // Nine raw bytes, the first not printable, stored as a blob and compared back byte for byte.
    const QByteArray foto("\x89PNG fake", 9);
    {
        // A FotoArtic graphic whose Descripcion is AGUA ties the picture to that article. It is
        // committed so that the page query, on its own transaction, sees it.
        fb::TransactionGuard t(empresa.db());
        fb::Statement s(&empresa.db(), &t.transaction());
        s.setSql(QStringLiteral("insert into Graficos (Primario, TipoGrafico, Descripcion, Grafico) values "
                                "(gen_id(GeGraficos, 1), 'FotoArtic', 'AGUA', :InGrafico)"));
        s.param(QStringLiteral("InGrafico")).setBytes(foto);
        s.execQuery();
        t.commit();
    }

    QStringList titulos;
    for (const TPaginaTactil& p : PaginasTactiles::Paginas(empresa.db()))
        titulos << QStringLiteral("%1:%2:%3:%4").arg(p.Titulo).arg(int(p.Tipo)).arg(p.PestanaVisible).arg(p.Tag);
    EXPECT_EQ(titulos, (QStringList{"BEBIDAS:0:1:0", "CAFES:0:1:0", "COCINA:0:1:0", "z:0:0:0", "TIPOS CAFE:1:0:1",
                                    "BEBIDAS:2:1:0", "MENU:2:1:0"}));

    QStringList codigos;
    // The trailing blank in "BEBIDAS " still matches both "BEBIDAS" and "BEBIDAS  ". The family's
    // articles come in Peso order (AGUA 1, CANA 2, ZUMO 3), leaving out the obsolete, the
    // invisible and the blank-named ones. TAPA, grouped under BEBIDAS by Obs4, follows with
    // DelGrupo set.
    std::vector<TArticuloTactil> bebidas = PaginasTactiles::ArticulosPagina(empresa.db(), QStringLiteral("BEBIDAS "), true);
    for (const TArticuloTactil& a : bebidas) codigos << a.Codigo + (a.DelGrupo ? QStringLiteral("+") : QString());
    EXPECT_EQ(codigos, (QStringList{"AGUA", "CANA", "ZUMO", "TAPA+"}));
    // AGUA comes first by Peso and is the only article with a picture.
    EXPECT_EQ(bebidas[0].Foto, foto);
    EXPECT_TRUE(bebidas[1].Foto.isEmpty());

    const std::vector<TArticuloTactil> cafes = PaginasTactiles::ArticulosPagina(empresa.db(), QStringLiteral("CAFES"), false);
    ASSERT_EQ(cafes.size(), 1u);
    // The two articles of TIPOS CAFE have TipoPro CAFE, so pressing CAFE opens their page instead
    // of selling at once.
    EXPECT_EQ(cafes[0].SubArticulos, 2);  // opens the page of its two sub-articles
    // A family name carrying quotes finds nothing, so the name is taken as a value and never
    // changes the query.
    EXPECT_TRUE(PaginasTactiles::ArticulosPagina(empresa.db(), QStringLiteral("' or '1'='1"), false).empty());
}

TEST_F(EmpresaTactil, LineaCaducaSeEscribeDetrasDeLaEncontrada) {
    TIdentidadTicket id;
    id.DocumentoActual = 77;
    id.Caja = 2;
    std::vector<TLineaTicket> lineas;
    for (const char* a : {"CANA", "AGUA", "CAFE"}) {
        TLineaTicket l = Linea(QString::fromLatin1(a), 0, 1);
        // GrabaLinea fills in the line's Primario, so the line is stored in the vector only after
        // it is written.
        TicketAbierto::GrabaLinea(empresa.db(), id, l);
        lineas.push_back(l);
    }
    // A line of another till between them keeps its key.
    TIdentidadTicket otra = id;
    otra.Caja = 5;
    TLineaTicket ajena = Linea(QStringLiteral("AJENA"), 0, 1);
    // Its key is drawn after the three lines of till 2, so it sits among their keys but belongs to
    // another ticket.
    TicketAbierto::GrabaLinea(empresa.db(), otra, ajena);

    TLineaTicket nueva = Linea(QStringLiteral("CANA"), 0, 1);
    // Row 0 is the line found (CANA). The new line takes the key of the row after it (AGUA), and
    // the following lines of the same till move up. The 4 and 9 are stored in Comensales and
    // Chico, read back below as 4*100+9 = 409.
    PulsacionArticulo::GrabaLineaNueva(empresa.db(), id, nueva, lineas, 0, 4, 9);
    EXPECT_EQ(nueva.Primario, lineas[1].Primario);
    std::vector<TLineaTicket> leidas = TicketAbierto::Lineas(empresa.db(), id);
    QStringList orden;
    for (const TLineaTicket& l : leidas) orden << l.Articulo;
    // Reading back by key puts the new CANA right after the first CANA.
    EXPECT_EQ(orden, (QStringList{"CANA", "CANA", "AGUA", "CAFE"}));
    EXPECT_EQ(empresa.numero(QStringLiteral("select Comensales * 100 + Chico from Tickets where Primario = %1")
                                 .arg(nueva.Primario)),
              409);
    // The shifting touches only till 2's lines; AJENA keeps the key it was given.
    EXPECT_EQ(empresa.numero(QStringLiteral("select count(*) from Tickets where Articulo = 'AJENA' and Primario = %1")
                                 .arg(ajena.Primario)),
              1);

    // Appended when nothing follows or no line was found.
    TLineaTicket otraMas = Linea(QStringLiteral("AGUA"), 0, 1);
    // A found row of -1 writes the line at the end, with a key beyond every earlier one, AJENA's
    // included.
    PulsacionArticulo::GrabaLineaNueva(empresa.db(), id, otraMas, leidas, -1, 0, 0);
    EXPECT_GT(otraMas.Primario, ajena.Primario);
    // Three first lines plus the two new ones make 5; AJENA is on till 5 and is not counted.
    EXPECT_EQ(empresa.numero(QStringLiteral("select count(*) from Tickets where Documento = 77 and Caja = 2")), 5);
}

}  // namespace
