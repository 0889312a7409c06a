// The design list on a company copy: the list and its choices, its keys, the preparation of the
// designer, the outside designer's formats, and delete, rename, change of paper, export, import
// and the shipped declaration design, each checked in the stored rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/designs/RegistroDisenos.h"
#include "ClienteServidor/Facturacion/designs/ReglasDocumentos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "ClienteServidor/Facturacion/designs/THDOCUMENTOS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

using pruebas::Columnas;

// An environment variable set for the life of a scope.
class Entorno {
public:
    // The earlier value is read before the new one is written, so the destructor can put the
    // variable back as it was.
    Entorno(const char* nombre, const QString& valor) : nombre_(nombre), anterior_(qgetenv(nombre)) {
        qputenv(nombre, valor.toUtf8());
    }
    ~Entorno() {
        // A null earlier value is taken to mean the variable was unset, so it is removed again;
        // any other value, even an empty one, is written back.
        if (anterior_.isNull())
            qunsetenv(nombre_);
        else
            qputenv(nombre_, anterior_);
    }

private:
    // Only the pointer is kept, not a copy of the name, so the text must outlive the object; the
    // string literal used below does.
    const char* nombre_;
    QByteArray anterior_;
};

// Papers are looked up by their stored text and matched exactly, so each stored name must give a
// valid index whose entry shows the expected text.
TEST(ReglasDocumentos, PapelesYTextosDeLaLista) {
    // Stored paper text -> shown text; anything else matches nothing.
    const std::vector<std::pair<QString, QString>> papeles{{"A4", "A4"},
                                                           {"8_5Pulgadas", "8.5 Pulgadas"},
                                                           {"Declaracion", "Declaracion"},
                                                           {"MediaDensidad", "MediaDensidad"}};
    // The ASSERT stops a negative index from being cast to size_t and read out of range.
    for (const auto& [guardado, mostrado] : papeles) {
        const int i = ReglasDocumentos::IndicePapel(guardado);
        ASSERT_GE(i, 0) << guardado.toStdString();
        EXPECT_EQ(ReglasDocumentos::Papeles()[static_cast<size_t>(i)].Mostrado, mostrado);
    }
    // "a4" shows the match is case sensitive, and "8.5 Pulgadas" that only the stored form is
    // found, never the shown one.
    for (const char* nada : {"Carta", "8.5 Pulgadas", "a4", ""})
        EXPECT_EQ(ReglasDocumentos::IndicePapel(nada), -1) << nada;
    // The table's order is fixed: entry 2 is the 11-inch paper and entry 10 the conformity
    // declaration's.
    EXPECT_EQ(ReglasDocumentos::Papeles()[2].Papel, pi11Pulgadas);
    EXPECT_EQ(ReglasDocumentos::Papeles()[10].Papel, piDeclaracionConformidad);

    // A key is kind, document and format number; the page title joins document, number and paper
    // text, while the export text puts document and kind together with no space, as
    // "FacturaVentas".
    const ClaveDiseno factura{"Ventas", "Factura", 1};
    EXPECT_EQ(ReglasDocumentos::TituloPagina(factura, "A4"), "Factura 1 A4");
    EXPECT_EQ(ReglasDocumentos::TextoExporta(factura), "Exportando Formato FacturaVentas Número 1");
    // Formats are the texts "1" to "29"; only those up to 20 count as designs of the form's own
    // designer, and 21 onward belong to the outside designer tested below.
    EXPECT_EQ(ReglasDocumentos::Formatos().size(), 29);
    EXPECT_EQ(ReglasDocumentos::Formatos().last(), "29");
    EXPECT_TRUE(ReglasDocumentos::EsVisual(20));
    EXPECT_FALSE(ReglasDocumentos::EsVisual(21));
}

TEST(ReglasDocumentos, LaListaEstaEnElRegistroDeFormularios) {
    // Registering the design forms makes the list form findable in the form registry by its class
    // name.
    RegistraFormasDisenos();
    EXPECT_TRUE(RegistroFormularios::instancia().Existe("THDOCUMENTOS"));
}

// Each test runs on a company copy whose DisenosDocumentos table starts empty, so the list, counts
// and keys seen are only those the test inserts.
class EmpresaDocumentosTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // Without this the standard designs of a new company would fill the list and change every
        // count below.
        empresa.ejecuta("delete from DisenosDocumentos");
    }

    // A small design: a header text, a body field, a footer box and its paper row.
    void Diseno(const QString& genero, const QString& documento, int formato, const QString& papel,
                const QString& nombre = QString()) {
        // Each row takes the next Primario from the fixture counter, the design's key and the
        // given part and object; Denominacion is written only when a name is given, so it stays
        // null otherwise.
        const auto fila = [&](const QString& parte, const QString& objeto, Columnas c) {
            c.insert("Primario", ++primario);
            c.insert("Genero", genero);
            c.insert("Documento", documento);
            c.insert("Formato", formato);
            c.insert("Parte", parte);
            c.insert("Objeto", objeto);
            if (!nombre.isEmpty()) c.insert("Denominacion", nombre);
            pruebas::InsertaFila(empresa.db(), "DisenosDocumentos", c);
        };
        // Three rows are always written and a fourth when papel is not null, so a design with
        // paper has 4 rows, the count the tests below check.
        fila("Cabeceras", "Texto",
             {{"Texto", "FACTURA"},
              {"Linea", 2},
              {"Columna", 5},
              {"Ancho", 10},
              {"FontName", "Courier New"},
              {"FontSize", 9},
              {"FontStyle", "Negrita"},
              {"TipoPicture", "SinPicture"},
              {"Justificado", "Izquierda"}});
        fila("Lineas", "Campo Tabla",
             {{"TablaFuente", "TemLinVentas"},
              {"NombreCampo", "Articulo"},
              {"Linea", 26},
              {"Columna", 2},
              {"Ancho", 12},
              {"TipoPicture", "SinPicture"}});
        fila("Pie", "Cuadro",
             {{"Arriba", 900},
              {"Izquierda", 40},
              {"Abajo", 950},
              {"Derecha", 700},
              {"CuadroEstilo", "RectoSinSombra"},
              {"CuadroLapiz", 1}});
        // A null paper leaves the design without its Configuracion row; an empty but non-null
        // paper still writes one.
        if (!papel.isNull()) fila("Configuracion", "PapelImpresora", {{"Texto", papel}});
    }

    // Each row comes back as the chosen columns as text, ordered by Primario by default; since the
    // counter only grows that is the order Diseno wrote them, and a null column reads as "null".
    pruebas::FilasTexto Filas(const ClaveDiseno& c, const QString& columnas = "Parte, Objeto, Texto, Denominacion",
                              const QString& orden = "Primario") {
        return pruebas::Textos(empresa.db(), QStringLiteral("select %1 from DisenosDocumentos where Genero = '%2' "
                                                            "and Documento = '%3' and Formato = %4 order by %5")
                                                 .arg(columnas, c.Genero, c.Documento)
                                                 .arg(c.Formato)
                                                 .arg(orden));
    }

    // The rows of a design in an order that does not hang on ties of Linea and Columna.
    std::vector<FilaDiseno> Lee(const ClaveDiseno& c) {
        // Sorting by part, object and text gives an original and its imported copy the same order,
        // so they can be compared pair by pair whatever order the store returns.
        auto filas = AlmacenDisenos(DMFactu().DataFactu).Lee(c);
        std::sort(filas.begin(), filas.end(), [](const FilaDiseno& a, const FilaDiseno& b) {
            return std::tie(a.Parte, a.Objeto, a.Texto) < std::tie(b.Parte, b.Objeto, b.Texto);
        });
        return filas;
    }

    // The form with every dialog answered by the test.
    std::unique_ptr<THDOCUMENTOS> Forma() {
        // Every dialog hook is replaced so no real window opens and each test decides the answers
        // and can check what was asked.
        auto f = std::make_unique<THDOCUMENTOS>();
        // The designer is only counted and handed to alDisenar, which stands for whatever the
        // user's session would store.
        f->MuestraDisenador = [this](THDISENODOCUMENTOSVISUAL& d) {
            ++disenadores;
            if (alDisenar) alDisenar(d);
            return 0;
        };
        // Each question is logged as title|label|starting value, for example "Formato|Papel|A4".
        f->PideTexto = [this](const QString& titulo, const QString& etiqueta, QString& valor) {
            preguntas << titulo + "|" + etiqueta + "|" + valor;
            // A null respuesta cancels and leaves valor untouched; an empty but non-null one is an
            // accepted, empty answer.
            if (respuesta.isNull()) return false;
            valor = respuesta;
            return true;
        };
        // One lambda serves both save and open: it logs title|folder|filter and gives back
        // elegido, whose empty value the form takes as a cancel.
        const auto fichero = [this](const QString& titulo, const QString& carpeta, const QString& filtro) {
            dialogos << titulo + "|" + carpeta + "|" + filtro;
            return elegido;
        };
        f->GuardarFichero = fichero;
        f->AbrirFichero = fichero;
        return f;
    }

    // The grid is read row by row with its cells joined by '|', so a line reads
    // kind|document|format|paper, as "Ventas|Factura|1|A4".
    static QStringList Lista(const THDOCUMENTOS& f) {
        QStringList l;
        for (int r = 0; r < f.BDisenos->rowCount(); ++r) {
            QStringList celdas;
            for (int c = 0; c < f.BDisenos->columnCount(); ++c) celdas << f.BDisenos->item(r, c)->text();
            l << celdas.join('|');
        }
        return l;
    }

    // The first line whose kind, document and format match is selected, whatever its paper; false
    // lets the caller stop when the key is not listed.
    static bool Elige(THDOCUMENTOS& f, const ClaveDiseno& c) {
        for (int i = 0; i < static_cast<int>(f.Lineas().size()); ++i) {
            const LineaListaDisenos& l = f.Lineas()[static_cast<size_t>(i)];
            if (l.Genero == c.Genero && l.Documento == c.Documento && l.Formato == c.Formato) {
                f.SeleccionaLinea(i);
                return true;
            }
        }
        return false;
    }

    // Each row written by the tests takes the next value, so the first gets 900001.
    qint64 primario = 900000;
    int disenadores = 0;
    std::function<void(THDISENODOCUMENTOSVISUAL&)> alDisenar;
    QStringList preguntas;
    QString respuesta;  // null: the input box is cancelled
    QStringList dialogos;
    QString elegido;  // empty: the file dialog is cancelled
};

// The keys of the two designs most tests build with Diseno.
const ClaveDiseno kFactura{"Ventas", "Factura", 1};
const ClaveDiseno kPedido{"Compras", "Pedido", 3};

TEST_F(EmpresaDocumentosTest, AbreConLaListaYLasEleccionesPrimeras) {
    Diseno("Ventas", "Factura", 1, "A4", "Factura Normal");
    // A design with two paper rows shows once per paper text.
    Diseno("Compras", "Pedido", 3, "Folio");
    pruebas::InsertaFila(empresa.db(), "DisenosDocumentos",
                         {{"Primario", ++primario},
                          {"Genero", "Compras"},
                          {"Documento", "Pedido"},
                          {"Formato", 3},
                          {"Parte", "Configuracion"},
                          {"Objeto", "PapelImpresora"},
                          {"Texto", "A5"}});
    // A design of the outside report designer: only its key.
    pruebas::InsertaFila(empresa.db(), "DisenosDocumentos",
                         {{"Primario", ++primario}, {"Genero", "Ventas"}, {"Documento", "Albaran"}, {"Formato", 25}});

    // The list is sorted by kind, document, format and paper text: "Compras" before "Ventas",
    // "Albaran" before "Factura", "A5" before "Folio"; the outside design's paper cell is empty.
    auto f = Forma();
    EXPECT_EQ(f->windowTitle(), "Selección Documentos a Diseñar");
    EXPECT_EQ(f->PDocumentos->currentWidget(), f->TFormatos);
    EXPECT_FALSE(f->PDocumentos->tabBar()->isVisibleTo(f.get()));
    EXPECT_EQ(Lista(*f), QStringList({"Compras|Pedido|3|A5", "Compras|Pedido|3|Folio", "Ventas|Albaran|25|",
                                      "Ventas|Factura|1|A4"}));
    EXPECT_EQ(f->LineaActual(), 0);
    f->NDisenosAlUltimo();
    EXPECT_EQ(f->EDenominacion->text(), "Factura Normal");
    EXPECT_TRUE(f->EDenominacion->isReadOnly());
    f->NDisenosAlAnterior();
    EXPECT_EQ(f->LineaActual(), 2);
    EXPECT_EQ(f->EDenominacion->text(), "");
    f->NDisenosAlPrimero();
    f->NDisenosAlAnterior();
    EXPECT_EQ(f->LineaActual(), 0);

    // 3 kinds, 18 documents with "Declaracion" at index 12, the 29 formats and 16 papers, each box
    // starting on its first entry.
    EXPECT_EQ(f->CGenero->count(), 3);
    EXPECT_EQ(f->CDocumento->count(), 18);
    EXPECT_EQ(f->CDocumento->itemText(12), "Declaracion");
    EXPECT_EQ(f->CFormato->count(), 29);
    EXPECT_EQ(f->CImpresora->count(), 16);
    for (TCombo2011* c : {f->CGenero, f->CDocumento, f->CFormato, f->CImpresora}) EXPECT_EQ(c->currentIndex(), 0);
    // Opening on designs of every sort must raise no message; any that was raised is printed with
    // the failure.
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaDocumentosTest, TeclasDeLaLista) {
    Diseno("Ventas", "Factura", 1, "11Pulgadas", "Grande");
    Diseno("Compras", "Pedido", 3, "Folio");
    auto f = Forma();
    // The form is shown and made active so key presses and clicks reach the grid through Qt's
    // focus; without an active window the focus check fails.
    f->show();
    QApplication::setActiveWindow(f.get());
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->BDisenos->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f->BDisenos);

    // A double click only tells which key to press.
    const QRect celda = f->BDisenos->visualRect(f->BDisenos->model()->index(0, 1));
    ASSERT_TRUE(celda.isValid());
    // The click first selects the cell; the double click must then only show the hint and open no
    // designer.
    QTest::mouseClick(f->BDisenos->viewport(), Qt::LeftButton, {}, celda.center());
    QTest::mouseDClick(f->BDisenos->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_EQ(mensajes->textos(), QStringList{"Presione la Tecla ENTER para Activar esta OPCIÓN ..."});
    EXPECT_EQ(disenadores, 0);

    // Insert: a new key on the general page, the first choices and the paper of that key.
    f->CFormato->setCurrentIndex(4);
    QTest::keyClick(f->BDisenos, Qt::Key_Insert);
    EXPECT_EQ(f->PDocumentos->currentWidget(), f->TGeneral);
    EXPECT_EQ(f->ClaveElegida().Formato, 1);
    EXPECT_EQ(f->CImpresora->currentText(), "11 Pulgadas");
    // Keys of the list page are plain keys on the general page.
    f->CFormato->setFocus();
    // On the general page Insert is an ordinary key of the choice box and opens nothing; closing
    // returns to the list page.
    QTest::keyClick(f->CFormato, Qt::Key_Insert);
    EXPECT_EQ(disenadores, 0);
    f->BCerrarClick();
    EXPECT_EQ(f->PDocumentos->currentWidget(), f->TFormatos);

    // Enter edits the selected line; Delete asks first (answered No).
    f->BDisenos->setFocus();
    // The last line is the Factura design because "Compras" sorts first, so Enter opens the
    // designer on Factura.
    f->NDisenosAlUltimo();
    QTest::keyClick(f->BDisenos, Qt::Key_Return);
    EXPECT_EQ(disenadores, 1);
    EXPECT_EQ(f->ClaveElegida().Documento, "Factura");
    mensajes->limpia();
    // The queued No answers the confirmation, so the design keeps all four rows.
    mensajes->respuestas = {core::Respuesta::No};
    QTest::keyClick(f->BDisenos, Qt::Key_Delete);
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Borrar el Diseno ..."});
    EXPECT_EQ(Filas(kFactura).size(), 4u);

    // Escape on the grid closes the form.
    QTest::keyClick(f->BDisenos, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(EmpresaDocumentosTest, DisenarPreparaElDisenadorYDevuelveElNombre) {
    Diseno("Ventas", "Factura", 1, "11Pulgadas", "Grande");
    Diseno("Compras", "Pedido", 3, "Folio", "Pedido Prov");
    auto f = Forma();
    ASSERT_TRUE(Elige(*f, kFactura));
    // The designer receives the key as texts, the format as "1" and the paper as its shown text;
    // its grid gets the table's 11-inch paper kind.
    alDisenar = [&](THDISENODOCUMENTOSVISUAL& d) {
        EXPECT_EQ(d.Genero, "Ventas");
        EXPECT_EQ(d.Documento, "Factura");
        EXPECT_EQ(d.Formato, "1");
        EXPECT_EQ(d.Papel, "11 Pulgadas");
        EXPECT_EQ(d.TituloPagina(), "Factura 1 11 Pulgadas");
        EXPECT_EQ(d.Cuadricula()->PapelImpresora(), pi11Pulgadas);
        // What the designer's save leaves: the rows without their name.
        empresa.ejecuta("update DisenosDocumentos set Denominacion = null where Documento = 'Factura'");
    };
    // After the designer returns, the name of the selected line is written back to every row of
    // the key, so all four read "Grande" even though the save cleared them.
    f->EditaDiseno();
    ASSERT_EQ(disenadores, 1);
    for (const auto& fila : Filas(kFactura, "Denominacion")) EXPECT_EQ(fila, "Grande");

    // A new key takes no name from the line that happened to be selected.
    f->NuevoDiseno();
    f->CGenero->setCurrentText("Compras");
    f->CDocumento->setCurrentText("Presupuesto");
    f->CFormato->setCurrentText("7");
    f->CImpresora->setCurrentText("A5");
    // The row inserted here stands for what the designer's save stores under the new key.
    alDisenar = [&](THDISENODOCUMENTOSVISUAL& d) {
        EXPECT_EQ(d.Papel, "A5");
        EXPECT_EQ(d.TituloPagina(), "Presupuesto 7 A5");
        pruebas::InsertaFila(empresa.db(), "DisenosDocumentos",
                             {{"Primario", ++primario},
                              {"Genero", "Compras"},
                              {"Documento", "Presupuesto"},
                              {"Formato", 7},
                              {"Parte", "Configuracion"},
                              {"Objeto", "PapelImpresora"},
                              {"Texto", "A5"}});
    };
    f->BDisenoClick();
    // The new key's single row has no name, and the Pedido design keeps its own on every row.
    EXPECT_EQ(Filas({"Compras", "Presupuesto", 7}, "Texto, Denominacion"), pruebas::FilasTexto{"A5|null"});
    EXPECT_TRUE(Lista(*f).contains("Compras|Presupuesto|7|A5"));
    for (const auto& fila : Filas(kPedido, "Denominacion")) EXPECT_EQ(fila, "Pedido Prov");
}

// A key above format 20 is not opened here: with rows present only an information message is shown
// and the rows stay as they were.
TEST_F(EmpresaDocumentosTest, FormatosDelDisenadorExterno) {
    pruebas::InsertaFila(empresa.db(), "DisenosDocumentos",
                         {{"Primario", ++primario},
                          {"Genero", "Ventas"},
                          {"Documento", "Factura"},
                          {"Formato", 21},
                          {"Denominacion", "Informe"},
                          {"Texto", "x"}});
    auto f = Forma();
    const auto antes = Filas({"Ventas", "Factura", 21}, "Primario, Texto, Denominacion");

    f->NuevoDiseno();
    f->CFormato->setCurrentText("21");
    f->BDisenoClick();
    EXPECT_EQ(disenadores, 0);
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Informacion);
    EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("Los diseños de formato superior a 20"))
        << mensajes->textos()[0].toStdString();
    EXPECT_EQ(Filas({"Ventas", "Factura", 21}, "Primario, Texto, Denominacion"), antes);

    // A key without rows gets one holding its key, and shows in the list.
    f->CFormato->setCurrentText("29");
    f->BDisenoClick();
    // The added row has null part and object: it only holds the key so the list can show it.
    EXPECT_EQ(Filas({"Ventas", "Factura", 29}, "Parte, Objeto"), pruebas::FilasTexto{"null|null"});
    EXPECT_TRUE(Lista(*f).contains("Ventas|Factura|29|"));
    // A second click finds the row already there and adds nothing, so the count stays 1.
    f->BDisenoClick();
    EXPECT_EQ(Filas({"Ventas", "Factura", 29}).size(), 1u);
}

// The first delete is answered No by the queued answer; the second, with no answer queued, goes
// ahead and removes only the Factura rows, and the list drops that line.
TEST_F(EmpresaDocumentosTest, BorraConConfirmacion) {
    Diseno("Ventas", "Factura", 1, "A4");
    Diseno("Compras", "Pedido", 3, "Folio");
    auto f = Forma();
    ASSERT_TRUE(Elige(*f, kFactura));
    mensajes->respuestas = {core::Respuesta::No};
    f->NDisenosAlBorrar();
    EXPECT_EQ(Filas(kFactura).size(), 4u);
    f->NDisenosAlBorrar();
    EXPECT_TRUE(Filas(kFactura).empty());
    EXPECT_EQ(Filas(kPedido).size(), 4u);
    EXPECT_EQ(Lista(*f), QStringList{"Compras|Pedido|3|Folio"});
    // Both deletes asked the same question before acting.
    EXPECT_EQ(mensajes->textos(), QStringList(2, "Esta Ud. Seguro de Borrar el Diseno ..."));
}

TEST_F(EmpresaDocumentosTest, CambiaPapelYPoneNombre) {
    Diseno("Ventas", "Factura", 1, "A4");
    Diseno("Compras", "Pedido", 3, "Folio");
    auto f = Forma();
    ASSERT_TRUE(Elige(*f, kFactura));

    // Cancelled boxes write nothing.
    const auto antes = Filas(kFactura, "Primario, Texto, Denominacion");
    // With respuesta null both boxes are cancelled; after that an empty name is also taken as no
    // change, so the rows stay as read before.
    f->SBCambiarPapelClick();
    f->SBPonerNombreClick();
    respuesta = "";
    f->SBPonerNombreClick();
    // The paper box starts from the stored "A4" and the name box from the current, empty name.
    EXPECT_EQ(preguntas, QStringList({"Formato|Papel|A4", "Nombre de Documento|Nombre Documento|",
                                      "Nombre de Documento|Nombre Documento|"}));
    EXPECT_EQ(Filas(kFactura, "Primario, Texto, Denominacion"), antes);

    respuesta = "Factura Grande";
    // The name goes to every row of the selected design only; the Pedido rows keep no name.
    f->SBPonerNombreClick();
    EXPECT_EQ(f->EDenominacion->text(), "Factura Grande");
    for (const auto& fila : Filas(kFactura, "Denominacion")) EXPECT_EQ(fila, "Factura Grande");
    EXPECT_EQ(Filas(kPedido, "coalesce(Denominacion, '')"), pruebas::FilasTexto(4, ""));

    // A paper of the table is chosen when the design is next read; one outside it leaves the choice.
    const std::vector<std::pair<QString, QString>> casos{{"12Pulgadas", "12 Pulgadas"}, {"Carta", "12 Pulgadas"}};
    // Each paper text is stored as given, even "Carta", which is outside the table; the paper row
    // is last by Primario, so back() is its text.
    for (const auto& [papel, elegido] : casos) {
        respuesta = papel;
        f->SBCambiarPapelClick();
        EXPECT_EQ(Filas(kFactura, "Texto").back(), papel.toStdString());
        f->CGenero->setCurrentText("Ventas");
        f->CDocumento->setCurrentText("Factura");
        f->CFormato->setCurrentText("1");
        // Reading the design again selects "12 Pulgadas" for the first case and, for "Carta",
        // finds no entry and keeps that choice.
        f->LeePapelDiseno();
        EXPECT_EQ(f->CImpresora->currentText(), elegido);
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaDocumentosTest, ExportaEImportaEnOtraClave) {
    Diseno("Ventas", "Factura", 1, "A4", "Factura Normal");
    Diseno("Compras", "Pedido", 3, "Folio", "Viejo");
    auto f = Forma();
    ASSERT_TRUE(Elige(*f, kFactura));

    // Cancelled: no file.
    f->ExportaDiseno();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith("Exporta Diseno Documentos|"));
    EXPECT_TRUE(dialogos[0].endsWith("|Formato Documentos (*.for)"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Exportando Formato FacturaVentas Número 1"});

    // A name without its extension gets ".for".
    elegido = empresa.carpeta().fichero("factura");
    f->ExportaDiseno();
    const QString fichero = elegido + ".for";
    ASSERT_TRUE(QFile::exists(fichero));
    // The file holds one fixed-size record per row, so the four Factura rows take 4 *
    // TamanoRegistro bytes.
    EXPECT_EQ(QFileInfo(fichero).size(), 4 * ArchivoFormato::TamanoRegistro);

    // Into the order: it replaces that design, in the same order, with the order's key and no name.
    ASSERT_TRUE(Elige(*f, kPedido));
    elegido = fichero;
    dialogos.clear();
    mensajes->limpia();
    f->ImportaDiseno();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos[0].startsWith("Importar Fichero Formato Facturacion|"));
    const auto origen = Lee(kFactura);
    const auto copia = Lee(kPedido);
    ASSERT_EQ(copia.size(), origen.size());
    for (size_t i = 0; i < copia.size(); ++i) {
        FilaDiseno esperada = origen[i];
        esperada.Genero = kPedido.Genero;
        esperada.Documento = kPedido.Documento;
        esperada.Formato = kPedido.Formato;
        esperada.Denominacion.clear();
        EXPECT_TRUE(copia[i].MismoContenido(esperada)) << i;
        EXPECT_NE(copia[i].Primario, origen[i].Primario);
    }
    // Pedido's list line now shows the imported paper, "A4".
    EXPECT_TRUE(Lista(*f).contains("Compras|Pedido|3|A4"));

    // A cancelled open dialog changes nothing.
    elegido.clear();
    const auto antes = Filas(kPedido, "Primario");
    f->ImportaDiseno();
    EXPECT_EQ(Filas(kPedido, "Primario"), antes);
}

// On an empty list (a company without designs) the import opens in the folder of the shipped
// designs and stores the file under the key it was written with, which is then selected.
TEST_F(EmpresaDocumentosTest, ImportaConLaListaVacia) {
    auto f = Forma();
    ASSERT_TRUE(f->Lineas().empty());
    elegido = pruebas::DatosPrueba() + "Factura.for";
    f->ImportaDiseno();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos[0], "Importar Fichero Formato Facturacion|" + esquema::CarpetaDatosIniciales() +
                               "|Formato Documentos (*.for)");
    EXPECT_EQ(Lista(*f), QStringList{"Ventas|Factura|1|A4"});
    EXPECT_EQ(f->LineaActual(), 0);
    ArchivoFormato::Lectura lectura;
    ASSERT_TRUE(ArchivoFormato::Lee(elegido, lectura));
    EXPECT_EQ(Lee(kFactura).size(), lectura.Filas.size());
}

TEST_F(EmpresaDocumentosTest, FallosDeExportacionEImportacionSeDicen) {
    Diseno("Ventas", "Factura", 1, "A4");
    auto f = Forma();
    ASSERT_TRUE(Elige(*f, kFactura));
    const auto antes = Filas(kFactura, "Primario");

    // A folder that does not exist: the export says it failed.
    elegido = empresa.carpeta().fichero("no/existe/factura.for");
    f->ExportaDiseno();
    // The first message is the export text and the second the error; no file may be left at the
    // bad path.
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[1].tipo, core::TipoMensaje::Error);
    EXPECT_FALSE(QFile::exists(elegido));

    // A missing file, an empty one and a cut one leave the design in place.
    QFile vacio(empresa.carpeta().fichero("vacio.for"));
    ASSERT_TRUE(vacio.open(QIODevice::WriteOnly));
    vacio.close();
    QFile corto(empresa.carpeta().fichero("corto.for"));
    ASSERT_TRUE(corto.open(QIODevice::WriteOnly));
    corto.write(QByteArray(100, 'x'));
    corto.close();
    // Each must give exactly one error and leave the same Primario keys, so no row was removed
    // before the read failed.
    for (const QString& nombre : {QString("falta.for"), QString("vacio.for"), QString("corto.for")}) {
        SCOPED_TRACE(nombre.toStdString());
        mensajes->limpia();
        elegido = empresa.carpeta().fichero(nombre);
        f->ImportaDiseno();
        ASSERT_EQ(mensajes->mensajes.size(), 1u);
        EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
        EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("Error Importando Diseño ...\n"))
            << mensajes->textos()[0].toStdString();
        EXPECT_EQ(Filas(kFactura, "Primario"), antes);
    }
}

TEST_F(EmpresaDocumentosTest, CargaNuevaDeclaracion) {
    Diseno("Ventas", "Albaran", 9, "Declaracion", "Declaración Vieja");
    Diseno("Ventas", "Factura", 1, "A4");
    const ClaveDiseno declaracion{"Ventas", "Albaran", 9};
    const auto vieja = Filas(declaracion, "Primario");
    // The declaration file is looked for in the folder named by DALMURO_DATOS_INICIALES; pointing
    // it at a folder of the company copy lets the test create, empty and fill the file. The
    // trailing '/' lets the file name be joined directly.
    const QString carpeta = empresa.carpeta().fichero("datos/");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const Entorno datos("DALMURO_DATOS_INICIALES", carpeta);
    const QString fichero = carpeta + "NuevaDeclaracion.for";
    ASSERT_EQ(ReglasDocumentos::FicheroDeclaracion(), fichero);

    auto f = Forma();
    // Missing, then empty: an error, the old design kept, no success.
    for (bool crea : {false, true}) {
        if (crea) {
            QFile v(fichero);
            ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        }
        mensajes->limpia();
        // The load is called through Qt's meta-object system, which returns false when no method
        // of that name is callable, so this also checks that it is reachable by name.
        ASSERT_TRUE(QMetaObject::invokeMethod(f.get(), "CargaNuevaDeclaracion"));
        ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join('\n').toStdString();
        EXPECT_TRUE(mensajes->mensajes[0].texto.startsWith("Error Importando Diseño ..."));
        EXPECT_EQ(Filas(declaracion, "Primario"), vieja);
    }

    // A good file: the design replaced and the success told.
    ASSERT_TRUE(ArchivoFormato::Escribe(fichero, Lee(kFactura)));
    mensajes->limpia();
    f->CargaNuevaDeclaracion();
    EXPECT_EQ(mensajes->textos(), QStringList{"Operación Ocurrida Satisfactoriamente ..."});
    // Columns 2 then 1 order the rows by object and then part, so the loaded declaration must hold
    // the same part, object and text as Factura.
    EXPECT_EQ(Filas(declaracion, "Parte, Objeto, coalesce(Texto, '')", "2, 1"),
              Filas(kFactura, "Parte, Objeto, coalesce(Texto, '')", "2, 1"));
    // None of the four rows keeps a name: "Declaración Vieja" is gone with the old design.
    EXPECT_EQ(Filas(declaracion, "coalesce(Denominacion, '')"), pruebas::FilasTexto(4, ""));
}

// Captures of the list page with the last line selected and of the general page after a new
// design; only that each capture is not empty is checked.
TEST_F(EmpresaDocumentosTest, Capturas) {
    Diseno("Ventas", "Factura", 1, "A4", "Factura Normal");
    Diseno("Ventas", "Albaran", 2, "11Pulgadas", "Albarán Valorado");
    Diseno("Compras", "Pedido", 3, "Folio");
    auto f = Forma();
    f->NDisenosAlUltimo();
    EXPECT_FALSE(pruebas::Captura(*f, "THDOCUMENTOS_lista").isEmpty());
    f->NuevoDiseno();
    EXPECT_FALSE(pruebas::Captura(*f, "THDOCUMENTOS_general").isEmpty());
}

}  // namespace
