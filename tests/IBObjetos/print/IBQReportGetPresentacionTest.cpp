// How a listing's page looks beyond its texts: the grid of boxes, the shading of every other
// line, the detail lines under a record, and the number form of the spreadsheet's cells.
#include <QCheckBox>

#include "IBObjetos/print/LibroExcel.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "tests/IBObjetos/print/IBQReportGetPrueba.h"

using pruebas::ListadoPrueba;

namespace {

using Bordes = std::vector<std::pair<int, int>>;  // left and right edges of boxes

class IBQReportGetPresentacionTest : public ListadoPrueba {
protected:
    static constexpr int Alto = 18;       // round(1169 / 66)
    static constexpr int AnchoLetra = 6;  // round(827 / 132)

    // The four plain columns of the grouped table, no groups.
    void cuatroColumnas() {
        abre("select * from LISTA order by CODIGO");
        columna("CODIGO", "Codigo", tpSinPicture, 6);
        columna("NOMBRE", "Nombre", tpSinPicture, 20);
        columna("IMPORTE", "Importe", tpEuros, 12);
        columna("CANTIDAD", "Cantidad", tpEntero, 8);
        listado->PintaSubTotales = false;
    }
    // A run to the printer; its pages stay in the listing.
    const TPagina& imprime() {
        listado->TipoImpresora = tiWindows;
        listado->TipoSalidaImpresora = tsImpresora;
        listado->Imprime();
        return listado->Documento().Pagina(0);
    }
    // The boxes drawn, by line: their left and right edges.
    static std::map<int, Bordes> Cajas(const TPagina& p) {
        std::map<int, Bordes> r;
        for (const TTrazo& t : p.Trazos) {
            if (t.clase != TTrazo::Rectangulo) continue;
            EXPECT_EQ(t.caja.Top % Alto, 0);
            EXPECT_EQ(t.caja.Bottom - t.caja.Top, Alto);
            r[t.caja.Top / Alto].push_back({t.caja.Left, t.caja.Right});
        }
        return r;
    }
    static const TTrazo* Texto(const TPagina& p, const QString& texto) {
        for (const TTrazo& t : p.Trazos)
            if (t.clase == TTrazo::Texto && t.texto.trimmed() == texto) return &t;
        return nullptr;
    }
};

TEST_F(IBQReportGetPresentacionTest, CuadriculaUnaCajaPorTituloYPorCelda) {
    cuatroColumnas();
    listado->Cuadricula = true;
    const TPagina& p = imprime();
    const auto cajas = Cajas(p);

    // Column titles on line 6 (no underline of the title, no hyphens): one box per column, each
    // as wide as its column and one letter apart.
    ASSERT_EQ(cajas.count(6), 1u);
    const auto& titulos = cajas.at(6);
    ASSERT_EQ(titulos.size(), 4u);
    const int anchos[] = {6, 20, 12, 8};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(titulos[i].second - titulos[i].first, anchos[i] * AnchoLetra) << i;
        if (i > 0) {
            EXPECT_EQ(titulos[i].first, titulos[i - 1].second + AnchoLetra) << i;
        }
    }
    // The title's box spans all the columns.
    ASSERT_EQ(cajas.count(2), 1u);
    EXPECT_EQ(cajas.at(2), (Bordes{{titulos.front().first, titulos.back().second}}));
    // Every cell of the five records, on lines 7 to 11, and nothing else.
    for (int l = 7; l <= 11; ++l) EXPECT_EQ(cajas.count(l) ? cajas.at(l) : Bordes{}, titulos) << l;
    EXPECT_EQ(cajas.size(), 2u + 5u);
    for (const QString& t : p.Textos()) {
        EXPECT_FALSE(t.startsWith("===") || t.startsWith("---")) << t.toStdString();
    }

    // Texts sit inside their boxes: cells 2 units in, titles 2 units down.
    const TTrazo* c01 = Texto(p, "C01");
    ASSERT_TRUE(c01);
    EXPECT_EQ(c01->origen, QPoint(titulos[0].first + 2, 7 * Alto + 1));
    const TTrazo* titulo = Texto(p, "Listado de Prueba");
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->origen.y(), 2 * Alto + 2);
    const TTrazo* importe = Texto(p, "10,50");
    ASSERT_TRUE(importe);
    EXPECT_LE(importe->origen.x() + 1, titulos[2].second);

    // Without the grid: no boxes.
    listado->Cuadricula = false;
    abre("select * from LISTA order by CODIGO");
    EXPECT_TRUE(Cajas(imprime()).empty());
}

TEST_F(IBQReportGetPresentacionTest, PijamaAlternaYSeParaTrasElBloqueInterior) {
    // The background of each record's code: S shaded, B white, - none (shading stopped).
    const auto fondos = [this](const TPagina& p) {
        QString r;
        for (const QString codigo : {"C01", "C02", "C03", "C04", "C05"}) {
            const TTrazo* t = Texto(p, codigo);
            if (!t) return QString("falta ") + codigo;
            if (t->brocha.Style == Qt::NoBrush)
                r += u'-';
            else if (t->brocha.Color == QColor(Qt::white))
                r += u'B';
            else
                r += t->brocha.Color == QColor(200, 200, 200) ? u'S' : u'?';
        }
        return r;
    };
    struct Caso {
        const char* nombre;
        int grupos;  // 0 none, 1 subtotals, 2 subtotals and inner subtotals
        QString esperado;
    } casos[] = {
        {"sin grupos", 0, "SBSBS"},
        {"el subtotal devuelve la fase", 1, "SBSBS"},
        {"el bloque interior la para", 2, "SB---"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        listado->GetCamposReport.Clear();
        listado->SubTotal = nullptr;
        listado->SubParcial = nullptr;
        listado->PintaSubParciales = false;
        listado->PintaSubTotales = true;
        if (c.grupos == 0)
            cuatroColumnas();
        else
            listadoAgrupado(c.grupos == 2);
        listado->Pijama = true;
        const TPagina& p = imprime();
        EXPECT_EQ(fondos(p), c.esperado);
        if (c.grupos > 0) {
            const TTrazo* total = Texto(p, "Total A");
            ASSERT_TRUE(total);
            EXPECT_EQ(total->brocha.Style, Qt::NoBrush) << "blocks are drawn on white";
        }
        // The header is never shaded.
        const TTrazo* titulo = Texto(p, "Listado de Prueba");
        ASSERT_TRUE(titulo);
        EXPECT_EQ(titulo->brocha.Style, Qt::NoBrush);
    }

    // With the grid the title's box and the titles' boxes are filled with the shade.
    listado->GetCamposReport.Clear();
    listado->SubTotal = nullptr;
    listado->SubParcial = nullptr;
    listado->PintaSubParciales = false;
    cuatroColumnas();
    listado->Pijama = true;
    listado->Cuadricula = true;
    int sombreadas = 0;
    for (const TTrazo& t : imprime().Trazos) {
        if (t.clase == TTrazo::Rectangulo && t.caja.Top < 7 * Alto) {
            EXPECT_EQ(t.brocha.Color, QColor(200, 200, 200));
            ++sombreadas;
        }
    }
    EXPECT_EQ(sombreadas, 1 + 4);
}

TEST_F(IBQReportGetPresentacionTest, LineasDeDetalleBajoSuRegistro) {
    cuatroColumnas();
    listado->DespuesPintarLinea = [this](QObject*) {
        if (ds->fieldByName("CODIGO").asString() == "C02") {
            listado->AnadeLineaDetalle("Detalle uno");
            listado->AnadeLineaDetalle("Detalle dos");
        }
    };
    const TPagina& p = imprime();
    const auto l = LineasPorNumero(p, Alto);
    EXPECT_EQ(l.at(9).left(3), "C01");
    EXPECT_EQ(l.at(10).left(3), "C02");
    EXPECT_EQ(l.at(11), "Detalle uno");
    EXPECT_EQ(l.at(12), "Detalle dos");
    EXPECT_EQ(l.at(13).left(3), "C03") << "the next record follows the detail";
    EXPECT_EQ(l.at(15).left(3), "C05");
    // From the left of the fourth column, whose hyphens start there too.
    const QStringList guiones = p.TextosEntre(8 * Alto, 9 * Alto);
    ASSERT_EQ(guiones.size(), 4);
    const TTrazo* detalle = Texto(p, "Detalle uno");
    ASSERT_TRUE(detalle);
    for (const TTrazo& t : p.Trazos) {
        if (t.clase == TTrazo::Texto && t.texto == guiones[3]) {
            EXPECT_EQ(detalle->origen.x(), t.origen.x());
        }
    }
    EXPECT_TRUE(mensajes->mensajes.empty());

    // Fewer than four visible columns: the message, once per record with detail, and no detail.
    listado->OcultaColumna("Cantidad");
    abre("select * from LISTA order by CODIGO");
    const TPagina& tres = imprime();
    EXPECT_EQ(mensajes->textos(), QStringList{"pinta linea ficha "});
    EXPECT_FALSE(tres.Textos().contains("Detalle uno"));
    EXPECT_EQ(LineasPorNumero(tres, Alto).at(11).left(3), "C03");

    // Text outputs leave them out.
    listado->MuestraColumnas();
    abre("select * from LISTA order by CODIGO");
    listado->TipoSalidaImpresora = tsFichero;
    listado->NombreFichero = carpeta->fichero("detalle.prn");
    listado->Imprime();
    const QString fichero = QString::fromLatin1(Lee(listado->NombreFichero));
    EXPECT_TRUE(fichero.contains("C02"));
    EXPECT_FALSE(fichero.contains("Detalle"));
}

// "Excel97" keeps the system's number form; otherwise the cell is a number.
TEST_F(IBQReportGetPresentacionTest, Excel97ConservaComasYPuntos) {
    const struct {
        bool excel97;
        QString celda;
        bool numerica;
    } casos[] = {{true, "1.234,50", false}, {false, "1234.5", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.excel97);
        listado->GetCamposReport.Clear();
        abre("select CODIGO, IMPORTE + 1134.5 as IMPORTE from LISTA where CODIGO = 'C04'");
        columna("CODIGO", "Codigo", tpSinPicture, 6);
        columna("IMPORTE", "Importe", tpEuros, 12);
        listado->PintaSubTotales = false;
        EntornoImp().EjecutaDialogo = [&c](TSETUPIMPRESORA& d) {
            d.KExcel->setChecked(true);
            d.KExcel97->setChecked(c.excel97);
            return int(QDialog::Accepted);
        };
        listado->SeleccionaSalida();
        ASSERT_EQ(listado->TipoSalidaImpresora, tsExcel);
        EXPECT_EQ(listado->Excel97, c.excel97);
        listado->Imprime();
        const LibroExcel& libro = EntornoImp().HojaCalculo();
        const QString hoja = libro.HojaActiva();
        // Title, system line and column titles on rows 3 to 5; the record on row 6.
        EXPECT_EQ(libro.Celda(hoja, 6, 1), "C04");
        EXPECT_EQ(libro.Celda(hoja, 6, 2), c.celda);
        EXPECT_EQ(libro.CeldaNumerica(hoja, 6, 2), c.numerica);
    }
}

}  // namespace
