// The counter screen on a touch station: the family pages with their pictures, touches on article
// buttons ending in the work table's rows (a unit more, a new line, an expiry-dated line right
// after its twin, the zero-price warning, the sub-article page), the night tariff, the keyboard
// page's keys, units and price keyed into a line, and its return to the page it came from, the line buttons over the reopened
// ticket's marker, and the bar button closing an empty counter ticket.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/THMOSTRADOR.h"
#include "ClienteServidor/Facturacion/pos/TecladoTactil.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TCanvasButton.h"
#include "tests/ClienteServidor/Facturacion/pos/MostradorPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// Paints a 180 by 140 picture in the given colour with the text centred in white bold 40-pixel
// letters, and returns it as JPEG bytes. The painter is ended before saving so the drawing is
// complete in the image.
QByteArray Foto(const QColor& color, const QString& texto) {
    QImage i(180, 140, QImage::Format_RGB32);
    i.fill(color);
    QPainter p(&i);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.drawText(i.rect(), Qt::AlignCenter, texto);
    p.end();
    QByteArray datos;
    QBuffer b(&datos);
    b.open(QIODevice::WriteOnly);
    i.save(&b, "JPEG");
    return datos;
}

class EmpresaTactilMostrador : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        pruebas::PonVendedoraMostrador(empresa);
        pruebas::PonContadoMostrador(empresa);
        // Peso runs 1 to 6 inside BEBIDAS, the same order the first test expects for that page's
        // codes. Tarifa2 is twice Tarifa1, so CANA costs 1,5 by day and 3 at night. YOGUR alone
        // expires, and SOLO's TipoPro names CAFE, whose touch opens the CAFE CARTA page.
        const struct {
            const char *codigo, *nombre, *familia;
            double peso, precio;
            const char *caduca, *tipoPro;
            QColor color;
        } articulos[] = {
            {"CANA", "Caña", "BEBIDAS", 1, 1.5, "No", "", QColor(200, 120, 0)},
            {"AGUA", "Agua mineral", "BEBIDAS", 2, 1, "No", "", QColor(0, 120, 200)},
            {"YOGUR", "Yogur natural", "BEBIDAS", 3, 0.8, "Si", "", QColor(230, 230, 230)},
            {"REGALO", "Regalo de la casa", "BEBIDAS", 4, 0, "No", "", QColor(160, 0, 160)},
            {"CAFE", "CAFE", "BEBIDAS", 5, 1.2, "No", "", QColor(90, 50, 20)},
            {"VARIOS", "Varios", "BEBIDAS", 6, 0, "No", "", QColor(80, 80, 80)},
            {"SOLO", "Cafe solo", "CAFE CARTA", 1, 1.1, "No", "CAFE", QColor(40, 20, 0)},
            {"BOCADILLO", "Bocadillo de jamon", "COMIDAS", 1, 4, "No", "", QColor(200, 160, 60)},
        };
        for (const auto& a : articulos) {
            // The first arg fills %1 to %3, and each later single arg takes the lowest placeholder
            // left, so peso, price, double price, expiry and TipoPro land in %4 to %8. Every
            // article gets Iva 10.
            empresa.ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Familia, Peso, "
                                           "Tarifa1, Tarifa2, Iva, Caduca, TipoPro) values ('%1', '%2', '%3', %4, %5, "
                                           "%6, 10, '%7', '%8')")
                                .arg(QLatin1String(a.codigo), QString::fromUtf8(a.nombre), QLatin1String(a.familia))
                                .arg(a.peso)
                                .arg(a.precio)
                                .arg(a.precio * 2)
                                .arg(QLatin1String(a.caduca), QLatin1String(a.tipoPro)));
            // The later ShowPicture check on VARIOS relies on this skip.
            if (QLatin1String(a.codigo) == QLatin1String("VARIOS")) continue;  // one without picture
            // Each picture goes in its own transaction, committed before the next article. It is
            // keyed by a GeGraficos generator value, typed FotoArtic and described by the article
            // code.
            fb::TransactionGuard t(empresa.db());
            fb::Statement s(&empresa.db(), &t.transaction());
            s.setSql(QStringLiteral("insert into Graficos (Primario, TipoGrafico, Descripcion, Grafico) values "
                                    "(gen_id(GeGraficos, 1), 'FotoArtic', :InCodigo, :InGrafico)"));
            s.param(QStringLiteral("InCodigo")).setString(QLatin1String(a.codigo));
            // The picture text is the code's first four letters, for example BOCA for BOCADILLO.
            s.param(QStringLiteral("InGrafico")).setBytes(Foto(a.color, QLatin1String(a.codigo).left(4)));
            s.execQuery();
            t.commit();
        }
        // Sets till user 1 with rates 21 and 10. With IvaIncluidoLV at No, the total adds tax on
        // top of the prices. The stored active tariff 1 is what the night test checks stays
        // unchanged.
        TAp().CajaUsuario = 1;
        TAp().Iva1 = 21;
        TAp().Iva2 = 10;
        pruebas::PonSeriesMostrador();
        OpVentas().PantallaTactilCV = "Si";
        OpVentas().IvaIncluidoLV = "No";
        empresa.ejecuta("insert into Configuracion (Usuario, CodigoItem, ValorItem) values ('SYSDBA', "
                        "'TarifaActivaTPV', '1')");
    }

    // Searches only the page currently shown, pairing Articulos[n] with Botones[n]. A code on
    // another page gives nullptr, so the tests change page before touching it.
    TCanvasButton* Boton(THMOSTRADOR& m, const QString& codigo) {
        const auto& p = m.BotonesPagina[m.PPaginas->currentIndex()];
        for (size_t n = 0; n < p.Articulos.size(); ++n)
            if (p.Articulos[n].Codigo == codigo) return p.Botones[n];
        return nullptr;
    }
    // Clicks inside the button at 20,20. The ASSERT leaves only this helper when the button is
    // missing.
    void Toca(THMOSTRADOR& m, const QString& codigo) {
        TCanvasButton* b = Boton(m, codigo);
        ASSERT_NE(b, nullptr) << qPrintable(codigo);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(20, 20));
    }
    int Pagina(THMOSTRADOR& m, const QString& titulo) {
        for (int n = 0; n < m.PPaginas->count(); ++n)
            if (m.PPaginas->tabText(n) == titulo) return n;
        return -1;
    }
    // Reads the open lines back from the database for the screen's Identidad, not from the table
    // widget. Each line becomes article x units, joined by spaces, for example CANAx2 AGUAx1.
    QString Filas(THMOSTRADOR& m) {
        QStringList r;
        for (const TLineaTicket& l : TicketAbierto::Lineas(empresa.db(), m.Identidad))
            r << QStringLiteral("%1x%2").arg(l.Articulo).arg(l.Unidades);
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(EmpresaTactilMostrador, PaginasYPulsacionesHastaLaTablaDeTrabajo) {
    THMOSTRADOR m;
    m.resize(1024, 700);
    ASSERT_TRUE(m.CompruebaConfiguracion());
    EXPECT_EQ(m.PTickets->currentWidget(), m.TabTactil);
    // Families with a tab, the sub-article page hidden, the keyboard hidden, the working pages.
    const int bebidas = Pagina(m, "BEBIDAS"), carta = Pagina(m, "CAFE CARTA");
    // Index 0 is the keyboard page, hidden until VARIOS opens it, so the first family tab is 1.
    ASSERT_EQ(bebidas, 1);
    EXPECT_TRUE(m.PPaginas->isTabVisible(Pagina(m, "COMIDAS")));
    EXPECT_FALSE(m.PPaginas->isTabVisible(carta));
    EXPECT_FALSE(m.PPaginas->isTabVisible(0));
    EXPECT_EQ(m.PaginaResta, Pagina(m, "Tickets Retroceso"));
    EXPECT_EQ(m.CodigosArticulo, (QStringList{"CANA", "AGUA", "YOGUR", "REGALO", "CAFE", "VARIOS"}));
    EXPECT_TRUE(Boton(m, "CANA")->ShowPicture());
    EXPECT_FALSE(Boton(m, "VARIOS")->ShowPicture());
    EXPECT_EQ(m.EtiquetasArticulo[0]->text(), "Caña");
    const QString ruta = pruebas::Captura(m, "tactil-familias");
    EXPECT_FALSE(ruta.isEmpty());

    Toca(m, "CANA");
    Toca(m, "CANA");
    Toca(m, "AGUA");
    EXPECT_EQ(Filas(m), "CANAx2 AGUAx1");
    // Two CANA touches merge into one line of 2 units, so Importe is 2 × 1,5 = 3. With AGUA the
    // net is 4,00.
    EXPECT_EQ(empresa.numero("select sum(Importe) from Tickets where Articulo = 'CANA'"), 3);
    EXPECT_EQ(m.ETotalTactil->text(), "4,40");  // 4,00 plus 10 %
    EXPECT_EQ(m.BTicketsTactil->rowCount(), 2);

    // An expiry-dated article: its own line every time, right after the first one. No price:
    // warned, written, and never merged.
    Toca(m, "YOGUR");
    // Messages are cleared after the first YOGUR, so the two warnings counted below come from the
    // two REGALO touches.
    mensajes->limpia();
    Toca(m, "REGALO");
    // The second YOGUR goes in at index 3, right after its twin and ahead of the REGALO added
    // before it, and becomes the current row. Later, the second REGALO makes a new line while AGUA
    // merges into 2 units.
    Toca(m, "YOGUR");
    EXPECT_EQ(Filas(m), "CANAx2 AGUAx1 YOGURx1 YOGURx1 REGALOx1");
    EXPECT_EQ(m.Lineas[3].Articulo, "YOGUR");
    EXPECT_EQ(m.BTicketsTactil->currentRow(), 3);
    EXPECT_EQ(m.BTicketsTactil->item(4, 0)->text(), "REGALO");
    Toca(m, "REGALO");
    Toca(m, "AGUA");
    EXPECT_EQ(Filas(m), "CANAx2 AGUAx2 YOGURx1 YOGURx1 REGALOx1 REGALOx1");
    EXPECT_EQ(mensajes->textos(),
              QStringList(2, "El Precio del Articulo es Aparentemente ERRONEO, Repasa los DATOS ..."));

    // "Varios" is a new line each time and opens the keyboard.
    Toca(m, "VARIOS");
    // VARIOS makes the keyboard page visible and current. SPTecladoClick then goes back to
    // BEBIDAS, hides the keyboard page again and reloads the six codes.
    EXPECT_EQ(m.PPaginas->currentIndex(), 0);
    EXPECT_TRUE(m.PPaginas->isTabVisible(0));
    m.SPTecladoClick();
    EXPECT_EQ(m.PPaginas->currentIndex(), bebidas);
    EXPECT_FALSE(m.PPaginas->isTabVisible(0));
    EXPECT_EQ(m.CodigosArticulo.size(), 6);  // the family page loaded again

    // The article that owns sub-articles opens their page and writes nothing.
    const double antes = empresa.numero("select count(*) from Tickets");
    Toca(m, "CAFE");
    EXPECT_EQ(m.PPaginas->currentIndex(), carta);
    EXPECT_TRUE(m.PPaginas->isTabVisible(carta));
    EXPECT_EQ(m.CodigosArticulo, QStringList{"SOLO"});
    EXPECT_EQ(empresa.numero("select count(*) from Tickets"), antes);
    m.PPaginas->setCurrentIndex(Pagina(m, "COMIDAS"));
    EXPECT_FALSE(m.PPaginas->isTabVisible(carta));
    EXPECT_EQ(m.CodigosArticulo, QStringList{"BOCADILLO"});
}

TEST_F(EmpresaTactilMostrador, TarifaNocturnaYTeclado) {
    // With the clock fixed at 22:00 and HoraNocturna at 22, the first touch already switches
    // tariff. The tariff button reads 2 and CANA is priced 3, its Tarifa2. The message comes only
    // once, and the stored TarifaActivaTPV stays 1.
    core::Reloj::fija(QDateTime(QDate(2026, 3, 10), QTime(22, 0)));
    THMOSTRADOR m;
    m.HoraNocturna = 22;
    mensajes->limpia();
    Toca(m, "CANA");
    EXPECT_EQ(mensajes->textos(), QStringList{"Cambio a Tarifa Nocturna ..."});
    EXPECT_EQ(m.SPCambiarTarifa->text(), "2");
    EXPECT_EQ(empresa.numero("select Precio from Tickets where Articulo = 'CANA'"), 3);
    Toca(m, "AGUA");
    EXPECT_EQ(mensajes->textos().size(), 1);  // once
    EXPECT_EQ(empresa.texto("select ValorItem from Configuracion where CodigoItem = 'TarifaActivaTPV'"), "1");

    // The keys on the value field.
    m.SPTecladoClick();
    TTecladoTactil& t = *m.TabTeclado;
    t.EValor->clear();
    // For each text, the last button carrying it is clicked. 1, 2, comma and 5 give 12,5; the back
    // key removes the 5, and 0 gives 12,0.
    for (const char* tecla : {"1", "2", ",", "5", "<-", "0"}) {
        QPushButton* b = nullptr;
        for (QPushButton* k : t.findChildren<QPushButton*>())
            if (k->text() == QLatin1String(tecla)) b = k;
        ASSERT_NE(b, nullptr) << tecla;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(t.EValor->text(), "12,0");
    // By these cases, <- removes the last character and leaves an empty text empty, and B# clears
    // the text. A space followed by # appends a space, a bare space leaves the text as it is, and
    // other keys append.
    struct Caso {
        const char *valor, *tecla, *resultado;
    } const casos[] = {{"", "<-", ""}, {"AB", "<-", "A"}, {"12", "B#", ""}, {"CA", "B", "CAB"},
                       {"A", " #", "A "},  {"A", " ", "A"},  {"1", "Ñ", "1Ñ"}};
    for (const Caso& c : casos)
        EXPECT_EQ(TTecladoTactil::AplicaTecla(QString::fromUtf8(c.valor), QString::fromUtf8(c.tecla)),
                  QString::fromUtf8(c.resultado))
            << c.valor << " " << c.tecla;
    pruebas::Captura(m, "tactil-teclado");

    // The value keyed goes to the current line's units, then to its price.
    m.BTicketsTactil->setCurrentCell(0, 0);
    t.EValor->setText("3");
    QTest::mouseClick(t.BUnidades, Qt::LeftButton);
    t.EValor->setText("2,5");
    QTest::mouseClick(t.BPrecio, Qt::LeftButton);
    EXPECT_TRUE(t.EValor->text().isEmpty());
    EXPECT_EQ(empresa.numero("select Unidades * 100 + Precio * 10 from Tickets where Articulo = 'CANA'"), 325);
    QTest::mouseClick(t.JvXPButton2, Qt::LeftButton);
    EXPECT_EQ(m.PPaginas->currentIndex(), 1);
}

TEST_F(EmpresaTactilMostrador, LineasArribaAbajoYBarra) {
    THMOSTRADOR m;
    // A reopened ticket's marker heads the lines: line up never stops on it.
    TLineaTicket marca;
    // The marker is written straight to the open lines and loaded with CargaLineasTicket, so it is
    // row 0 and CANA and AGUA are rows 1 and 2. LineaArriba goes from 2 to 1 and then stays at 1;
    // LineaAbajo goes back to 2.
    marca.Articulo = "$";
    marca.Denominacion = TicketAbierto::kMarcaRecuperado + " 000012";
    TicketAbierto::GrabaLinea(empresa.db(), m.Identidad, marca);
    m.CargaLineasTicket();
    Toca(m, "CANA");
    Toca(m, "AGUA");
    ASSERT_EQ(m.Lineas.size(), 3u);
    m.BTicketsTactil->setCurrentCell(2, 0);
    m.LineaArriba();
    EXPECT_EQ(m.BTicketsTactil->currentRow(), 1);
    m.LineaArriba();
    EXPECT_EQ(m.BTicketsTactil->currentRow(), 1);
    m.LineaAbajo();
    EXPECT_EQ(m.BTicketsTactil->currentRow(), 2);

    // The bar button on a counter ticket without lines closes the screen.
    THMOSTRADOR vacia;
    vacia.show();
    vacia.SPTactilBarraClick();
    EXPECT_FALSE(vacia.isVisible());
    // While a reopened ticket is being changed it refuses.
    m.DocumentoRecuperado = 12;
    mensajes->limpia();
    m.SPTactilBarraClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Acabe Ticket Recuperado ..."});
}

}  // namespace

namespace {

// The family named in the station's ini shows its names cut to 10 inside the buttons; the
// others keep the 30 characters below them.
TEST_F(EmpresaTactilMostrador, FamiliaConEtiquetaCorta) {
    {
        // The settings object lives in its own block, so it is destroyed and the value written
        // before the screen reads the ini. The lowercase comidas still selects the COMIDAS page in
        // what follows.
        QSettings ini(core::Carpetas::compartidos() + QStringLiteral("/Dalmuro.Ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Mostrador/FamiliaEtiquetaCorta"), QStringLiteral("comidas"));
    }
    THMOSTRADOR m;
    m.resize(1024, 700);
    ASSERT_TRUE(m.CompruebaConfiguracion());
    EXPECT_EQ(m.EtiquetasArticulo[1]->text(), "Agua mineral");
    // The label's offset below its button on BEBIDAS, a family not named in the ini, is the
    // reference for the short family.
    const int bebidas = m.EtiquetasArticulo[1]->y() - Boton(m, "AGUA")->y();
    m.PPaginas->setCurrentIndex(Pagina(m, "COMIDAS"));
    ASSERT_EQ(m.CodigosArticulo, QStringList{"BOCADILLO"});
    // The name is cut to its first 10 characters, Bocadillo and a space, and its label sits 7
    // pixels higher relative to its button.
    EXPECT_EQ(m.EtiquetasArticulo[0]->text(), "Bocadillo ");
    EXPECT_EQ(m.EtiquetasArticulo[0]->y() - Boton(m, "BOCADILLO")->y(), bebidas - 7);
    // The Mostrador group is removed so the setting does not reach other tests sharing the ini.
    QSettings(core::Carpetas::compartidos() + QStringLiteral("/Dalmuro.Ini"), QSettings::IniFormat)
        .remove(QStringLiteral("Mostrador"));
}

}  // namespace
