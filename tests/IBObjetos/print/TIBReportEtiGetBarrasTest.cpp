// Bar codes on labels: the fields that draw them, the symbology by name, the sizes of each output
// and of "Barras.Ini", a code that cannot be drawn, and a page of labels that a reader decodes.
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "tests/IBObjetos/print/TIBReportEtiGetPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

class BarrasEtiquetas : public TIBReportEtiGetPrueba {
protected:
    // Articles whose bar code is read under the field names that draw one.
    TIBReportEtiGet& EtiquetasConBarras(int horizontal, const QString& campo) {
        return Etiquetas(horizontal, 9, 3, 30,
                         QStringLiteral("select Codigo, Barras as %1 from Etiquetas order by Orden").arg(campo));
    }

    void BarrasIni(const QByteArray& contenido) {
        QFile f(b.carpeta().fichero("Barras.Ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    struct Medida {
        int alto = 0;
        std::set<int> anchos;  // of bars and gaps
        int barras = 0;
    };
    static Medida Mide(const TPagina& pagina) {
        Medida m;
        int arriba = INT_MAX, abajo = INT_MIN;
        for (const TTrazo& t : pagina.Trazos) {
            if (t.clase != TTrazo::Poligono) continue;
            const QRect caja = t.puntos.boundingRect();
            arriba = std::min(arriba, caja.top());
            abajo = std::max(abajo, caja.bottom());
            m.anchos.insert(caja.width());
            ++m.barras;
        }
        if (m.barras) m.alto = abajo - arriba;
        return m;
    }
};

TEST_F(BarrasEtiquetas, CamposQueDibujanCodigo) {
    Registros({{"A1", 1, "12345678"}});
    // "DibujoBarras" draws only the code; the other names draw their text too; others no code.
    struct Caso {
        const char* campo;
        bool barras;
        bool texto;
    };
    for (const Caso& c :
         {Caso{"DibujoBarras", true, false}, Caso{"dibujocodigo", true, true}, Caso{"DibujoBarras1", true, true},
          Caso{"DibujoBarras2", true, true}, Caso{"DibujoLoteProduccion", true, true},
          Caso{"DibujoCodigoCuentas", true, true}, Caso{"CodigoBarras", false, true}}) {
        SCOPED_TRACE(c.campo);
        mostradas = 0;
        TIBReportEtiGet& r = EtiquetasConBarras(1, c.campo);
        r.GetCamposEtiqueta.Clear();
        Campo(2, 1, 20, c.campo);
        r.TipoSalida = tsPantalla;
        r.Imprime();
        ASSERT_EQ(mostradas, 1);
        EXPECT_EQ(Mide(vista->Pagina(0)).barras > 0, c.barras);
        EXPECT_EQ(vista->Pagina(0).Textos(), c.texto ? QStringList{"12345678"} : QStringList{});
    }
}

TEST_F(BarrasEtiquetas, SimbologiaYTamanos) {
    Registros({{"A1", 1, "12345678"}});
    struct Caso {
        const char* nombre;
        TTipoSalida salida;
        TBarcodeType tipo;
        int alto;
        int modulo;
    };
    // Unknown names (case counts) give interleaved 2 of 5; the label printer's codes are taller
    // and wider; Code 39 takes module 1 on paper.
    const Caso casos[] = {
        {"", tsPantalla, bcCode_2_5_interleaved, 20, 2},           {"bcCode128B", tsPantalla, bcCode128B, 20, 2},
        {"bccode128b", tsPantalla, bcCode_2_5_interleaved, 20, 2}, {"bcCode39", tsPantalla, bcCode39, 20, 1},
        {"bcCode128B", tsTicketeraWindows, bcCode128B, 200, 4},    {"bcCode39", tsTicketeraWindows, bcCode39, 200, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + (c.salida == tsPantalla ? " pantalla" : " ticketera"));
        TIBReportEtiGet& r = EtiquetasConBarras(1, "DibujoBarras");
        r.GetCamposEtiqueta.Clear();
        Campo(2, 1, 20, "DibujoBarras");
        r.SetCodigoBarras(c.nombre);
        r.TipoSalida = c.salida;
        r.Imprime();
        EXPECT_EQ(r.Barras().Typ, c.tipo);
        EXPECT_EQ(r.Barras().Height, c.alto);
        EXPECT_EQ(r.Barras().Modul(), c.modulo);
        EXPECT_EQ(r.Barras().Ratio, 2.0);
        EXPECT_EQ(r.Barras().Text, "12345678");
        if (c.salida == tsPantalla) {
            EXPECT_EQ(Mide(vista->Pagina(0)).alto, c.alto);
        }
    }
}

TEST_F(BarrasEtiquetas, BarrasIniFijaAltoYProporcionEnTodasLasSalidas) {
    Registros({{"A1", 1, "12345678"}});
    BarrasIni("40\r\n3\r\n");
    for (TTipoSalida salida : {tsPantalla, tsTicketeraWindows}) {
        SCOPED_TRACE(int(salida));
        TIBReportEtiGet& r = EtiquetasConBarras(1, "DibujoBarras");
        r.GetCamposEtiqueta.Clear();
        Campo(2, 1, 20, "DibujoBarras");
        r.TipoSalida = salida;
        r.Imprime();
        EXPECT_EQ(r.Barras().Height, 40);
        EXPECT_EQ(r.Barras().Ratio, 3.0);
        if (salida == tsPantalla) {
            const Medida m = Mide(vista->Pagina(0));
            EXPECT_EQ(m.alto, 40);
            // Interleaved 2 of 5 in module 2: narrow elements 2 units, wide ones three times that.
            EXPECT_EQ(m.anchos, (std::set<int>{2, 6}));
        }
    }
}

TEST_F(BarrasEtiquetas, UnCodigoQueNoSePuedeDibujarAcabaSuFilaSinAviso) {
    Registros({{"A1", 1, "12AB"}, {"A2", 1, "4006381333931"}, {"A3", 1, "12AB"}, {"A4", 1, "4006381333931"}});
    TIBReportEtiGet& r = EtiquetasConBarras(2, "DibujoCodigo");
    Campo(1, 1, 20, "DibujoCodigo");
    Campo(2, 1, 8, "Codigo");
    r.SetCodigoBarras("bcCodeEAN13");
    r.TipoSalida = tsPantalla;
    r.Imprime();
    EXPECT_TRUE(msg->mensajes.empty());
    ASSERT_EQ(mostradas, 1);
    // The bad code stops its row at its label: the rest of line 1 and line 2 are not drawn.
    EXPECT_EQ(vista->Pagina(0).Textos(), QStringList({"12AB", "12AB"}));
}

TEST_F(BarrasEtiquetas, UnaHojaDeEtiquetasSeLeeConUnLector) {
    if (!pruebas::Hay("zbarimg")) GTEST_SKIP() << "sin zbarimg";
    const QStringList codigos{"ART-0001", "ART-0002", "ART-0003", "ART-0004", "ART-0005"};
    std::vector<Registro> filas;
    for (const QString& c : codigos) filas.push_back({"Articulo " + c.right(1), 1, c});
    Registros(filas);
    BarrasIni("60\n2\n");
    TIBReportEtiGet& r =
        Etiquetas(3, 9, 8, 30, "select Codigo, Barras as DibujoBarras, Barras from Etiquetas order by Orden");
    TGetCampoEtiqueta& nombre = Campo(1, 1, 20, "Codigo");
    nombre.Fuente.Size = 10;
    nombre.Fuente.Style = efNegrita;
    Campo(2, 1, 20, "Barras");
    Campo(3, 1, 28, "DibujoBarras");
    r.SetCodigoBarras("bcCode128B");
    r.TipoSalida = tsPantalla;
    r.Imprime();
    ASSERT_EQ(mostradas, 1);
    const QImage imagen = vista->Imagen(0, 300);
    const QString png = b.carpeta().fichero("etiquetas.png");
    ASSERT_TRUE(imagen.save(png));
    QStringList leidos = pruebas::LeeCodigos(png);
    leidos.sort();
    EXPECT_EQ(leidos, codigos);
}

}  // namespace
