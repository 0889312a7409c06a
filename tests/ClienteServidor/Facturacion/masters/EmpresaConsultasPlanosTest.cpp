// The masters hub's drawings, spreadsheet bills of materials and product price files on a copy of
// the template company: a drawing stored twice, viewed and deleted (an article code with a quote,
// a stored name with folders written by its bare name only, a program asked before it is
// opened); the bill of materials read from an old ".xls" and from ".xlsx" files (the rows read,
// blank and missing components, the grid emptied between imports, a failure half-way that adds
// nothing); the rates saved and read back; and the pop-up menu on screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/EscandalloHoja.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/LibroExcel.h"
#include "tests/IBObjetos/print/LibroXlsPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The product comes from the file name alone. Folders are dropped whichever slash they use, and
// the name is cut at its first dot, so "/planos/T100.ok.xls" gives "T100" and not "T100.ok". A
// name with no dot stays whole, and the 24-digit name comes back as its first 20 digits, so the
// result is also capped at 20 characters.
TEST(EscandalloHoja, ElProductoEsElNombreHastaSuPrimerPunto) {
    struct Caso {
        const char* fichero;
        const char* producto;
    };
    for (const Caso& k : {Caso{"/planos/T100.ok.xls", "T100"}, Caso{"C:\\Mechanical\\T7.xlsx", "T7"},
                          Caso{"SINPUNTO", "SINPUNTO"}, Caso{"123456789012345678901234.xls", "12345678901234567890"}})
        EXPECT_EQ(EscandalloHoja::Producto(k.fichero), k.producto) << k.fichero;
}

// Each test works on a company copy with the modules loaded and gets its own hub. The helpers
// below read the tables straight from the database, so the checks do not depend on the hub's own
// datasets.
class EmpresaConsultasPlanos : public pruebas::ConModulosEmpresa {
protected:
    // Edition and profile are set before the hub is built. The file dialog returns whatever
    // `fichero` holds at the moment it is called, and opening a drawing only appends the path to
    // `abiertos`, so tests steer both by assigning the member before each click.
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().EdicionCompleta = 0;
        TAp().PerfilUsuario = "Administrador";
        hub = std::make_unique<THCONSULTAS>();
        // An empty `fichero` acts as a cancelled dialog; the drawing test relies on that when it
        // expects no row to be stored.
        hub->PideFichero = [this](const QString&) { return fichero; };
        hub->AbrePlano = [this](const QString& f) { abiertos << f; };
    }
    void TearDown() override {
        // The hub goes first, then objects queued with deleteLater are destroyed here, so none of
        // them outlives this test or runs after the company copy is torn down.
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ConModulosEmpresa::TearDown();
    }

    // Inserts a visible, non-obsolete article; with no name given it is called "ARTICULO " plus
    // the code, e.g. "ARTICULO ZP01".
    void Articulo(const QString& codigo, const QString& nombre = {}) {
        pruebas::InsertaFila(empresa.db(), "Articulos",
                             {{"CodigoArticulos", codigo},
                              {"Denominacion", nombre.isEmpty() ? "ARTICULO " + codigo : nombre},
                              {"Visible", "Si"},
                              {"Obsoleto", "No"}});
    }
    // Writes the bytes under the company folder, creating any missing folders first, and returns
    // the full path; a failed open is reported as a test failure but the path is still returned.
    QString Escribe(const QString& nombre, const QByteArray& contenido) {
        const QString ruta = empresa.carpeta().fichero(nombre);
        QDir().mkpath(QFileInfo(ruta).path());
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        return ruta;
    }
    // Moves the hub's articles list to `desde` through the search code. The assertion only ends
    // this helper, not the calling test, so a failed positioning is reported here while the test
    // runs on.
    void Articulos(const QString& desde) {
        DMFactu().CodigoBusqueda = desde;
        hub->MuestraArticulos();
        ASSERT_EQ(DMFactu().FArticulos.fieldByName("CodigoArticulos").asString().trimmed(), desde);
    }
    // Each row comes as "Primario|Descripcion|NombreFichero", ordered by article, which is why the
    // tests match on the end "|ZP'02|plano.pdf" and compare the key before the first '|'.
    pruebas::FilasTexto Planos() {
        return pruebas::Textos(empresa.db(),
                               "select Primario, Descripcion, NombreFichero from Graficos "
                               "where TipoGrafico = 'PlanoPro' order by Descripcion");
    }
    // The quote is doubled so that an article such as "ZP'02" fits in the SQL literal; an article
    // with no drawing gives an empty byte array.
    QByteArray Contenido(const QString& articulo) {
        const auto filas = pruebas::Filas(empresa.db(),
                                          "select Grafico from Graficos where TipoGrafico = 'PlanoPro' "
                                          "and Descripcion = '" +
                                              QString(articulo).replace("'", "''") + "'");
        return filas.empty() ? QByteArray() : filas.front().front().asBytes();
    }
    // Rows come in key order, so lines read from a sheet appear in the order they were added, and
    // numbers carry a decimal point, e.g. "1.5". The product goes into the statement as given, so
    // it must hold no quote.
    pruebas::FilasTexto Escandallo(const QString& producto) {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select Articulo, Denominacion, Unidades, Visible, Facturable from Escandallos "
                                       "where Producto = '" +
                                           producto + "' order by Primario");
    }
    // Creates the product T100 and the components the workbooks name; "ZC_NOEXISTE" is not
    // created, so the import meets one missing article.
    void Componentes() {
        Articulo("T100", "PRODUCTO T100");
        for (const char* c : {"ZC01", "ZC02", "ZC03", "ZC04", "ZC05", "ZC_CAB1", "ZC_CAB2", "ZC_OTRA", "1234"})
            Articulo(c, QString("COMPONENTE ") + c);
    }

    std::unique_ptr<THCONSULTAS> hub;
    QString fichero;
    QStringList abiertos;
};

TEST_F(EmpresaConsultasPlanos, PlanoGrabadoDosVecesVistoYBorrado) {
    Articulo("ZP01");
    Articulo("ZP'02");
    Articulo("ZP03");
    THCONSULTAS& h = *hub;
    const QString documentos = core::Carpetas::documentos();

    // The chosen file's folders are not stored; the second store replaces the first in its row.
    Articulos("ZP'02");
    // The chosen file sits two folders deep, yet the stored name checked below is the bare
    // "plano.pdf".
    fichero = Escribe("entrada/planos/plano.pdf", "%PDF-1 primero");
    h.MNuevoPlanoClick();
    const pruebas::FilasTexto primero = Planos();
    ASSERT_EQ(primero.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(primero[0]).endsWith("|ZP'02|plano.pdf")) << primero[0];
    fichero = Escribe("otro.pdf", "%PDF-1 segundo");
    h.MNuevoPlanoClick();
    const pruebas::FilasTexto segundo = Planos();
    ASSERT_EQ(segundo.size(), 1u);
    // The row's key is the same after the second store, so the drawing was replaced in place
    // rather than added as a new row.
    EXPECT_EQ(QString::fromStdString(segundo[0]).section('|', 0, 0),
              QString::fromStdString(primero[0]).section('|', 0, 0));
    EXPECT_TRUE(QString::fromStdString(segundo[0]).endsWith("|ZP'02|otro.pdf")) << segundo[0];
    EXPECT_EQ(Contenido("ZP'02"), "%PDF-1 segundo");
    // A cancelled dialog stores nothing.
    fichero.clear();
    // ZP01 has no drawing, and it stays the current article for the first view below.
    Articulos("ZP01");
    h.MNuevoPlanoClick();
    EXPECT_EQ(Planos().size(), 1u);

    // Viewing: none for ZP01, nothing happens; ZP'02's written to the documents folder and opened.
    h.MVerPlanoClick();
    EXPECT_TRUE(abiertos.isEmpty());
    Articulos("ZP'02");
    h.MVerPlanoClick();
    // Two views gave a single open: ZP01's recorded nothing, while ZP'02's wrote the stored bytes
    // to the documents folder under the stored name and opened that path.
    EXPECT_EQ(abiertos, QStringList{QDir(documentos).filePath("otro.pdf")});
    QFile leido(QDir(documentos).filePath("otro.pdf"));
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll(), "%PDF-1 segundo");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();

    // Deleting asks; No keeps it.
    mensajes->respuestas = {core::Respuesta::Cancel};
    // The first delete takes the queued Cancel and keeps the row.
    h.MBorrarPlanoClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Borrar el Plano ..."});
    EXPECT_EQ(Planos().size(), 1u);
    // With the answer queue now empty, the message service answers on its own, and under that
    // answer the drawing is deleted.
    h.MBorrarPlanoClick();
    EXPECT_TRUE(Planos().empty());
}

TEST_F(EmpresaConsultasPlanos, UnNombreGuardadoConCarpetasSoloEscribeSuNombre) {
    Articulo("ZP10");
    const QString documentos = core::Carpetas::documentos();
    Articulos("ZP10");
    fichero = Escribe("plano.pdf", "contenido");
    hub->MNuevoPlanoClick();
    struct Caso {
        const char* guardado;
        const char* escrito;
        bool programa;
    };
    // Each stored name carries folders, either "../" climbs or Windows folders, and only the last
    // part is written into the documents folder. The ".sh" file is the case the test treats as a
    // program.
    for (const Caso& k : {Caso{"../../fuera/plano.pdf", "plano.pdf", false},
                          Caso{"C:\\Planos\\Antiguos\\viejo.pdf", "viejo.pdf", false},
                          Caso{"..\\..\\bin\\lanza.sh", "lanza.sh", true}}) {
        SCOPED_TRACE(k.guardado);
        // Only the stored name changes between cases; the bytes stay those stored at the start.
        empresa.ejecuta(QString("update Graficos set NombreFichero = '%1' where TipoGrafico = 'PlanoPro'")
                            .arg(QString(k.guardado)));
        // Opened paths and messages are cleared, so each case counts only its own.
        abiertos.clear();
        mensajes->limpia();
        // A program is opened only after the user agrees: first No, then Yes.
        mensajes->respuestas = {core::Respuesta::Cancel};
        hub->MVerPlanoClick();
        const QString escrito = QDir(documentos).filePath(k.escrito);
        EXPECT_TRUE(QFile::exists(escrito));
        // A document opens at once with no question. A program opens nothing after the Cancel and
        // leaves exactly one question.
        EXPECT_EQ(abiertos, k.programa ? QStringList() : QStringList{escrito});
        EXPECT_EQ(mensajes->textos().size(), k.programa ? 1 : 0);
        if (k.programa) {
            // The second view finds the queue empty, gets the service's own answer and opens the
            // program.
            hub->MVerPlanoClick();
            EXPECT_EQ(abiertos, QStringList{escrito});
        }
    }
    // Nothing was written outside the documents folder.
    EXPECT_FALSE(QFile::exists(QDir(documentos).filePath("../../fuera/plano.pdf")));
    // Neither the path the first name would climb to from the documents folder nor the matching
    // path inside the company folder exists.
    EXPECT_FALSE(QFile::exists(QDir(empresa.carpeta().ruta()).filePath("fuera/plano.pdf")));
}

TEST_F(EmpresaConsultasPlanos, EscandalloDeUnLibroXlsFilas3a100) {
    Componentes();
    // A line with an explicit key of 900000 and only a code and units; it is the
    // "ZC05|null|9|null|null" row checked after the import.
    pruebas::InsertaFila(empresa.db(), "Escandallos",
                         {{"Primario", 900000}, {"Producto", "T100"}, {"Articulo", "ZC05"}, {"Unidades", 9}});
    fichero = empresa.carpeta().fichero("T100.ok.xls");
    // The workbook helper writes the same sheet whatever the name, so only the name sets the
    // product: T100 here and T999 below.
    ASSERT_TRUE(pruebas::EscribeLibroXlsT100(fichero));

    // Refused: the grid holds the sheet, nothing is added.
    mensajes->respuestas = {core::Respuesta::Cancel};
    // The grid is filled even when the question is refused: row 3, column 4 holds "ZC01", the same
    // cell the xlsx helper below writes an article code to.
    hub->MCargarEscandalloMechanicalClick();
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Deguro de Importar este Fichero al Producto T100... "});
    EXPECT_EQ(QString(DMFactu().ProductoEscandallo), "T100");
    EXPECT_EQ(hub->Grid->item(3, 4)->text(), "ZC01");
    EXPECT_EQ(hub->Grid->item(0, 3)->text(), "3");
    EXPECT_EQ(Escandallo("T100").size(), 1u);

    mensajes->limpia();
    // No answer is queued now, so the service's own answer lets the import run.
    hub->MCargarEscandalloMechanicalClick();
    // The article missing from the articles table is reported after the question and its line is
    // not stored. The numeric code 1234 is read as an article code like the others.
    EXPECT_EQ(mensajes->textos(), QStringList({"Esta Ud. Deguro de Importar este Fichero al Producto T100... ",
                                               "ZC_NOEXISTE NO EXISTE ..."}));
    // The line already there (its key above the generator's) stays.
    EXPECT_EQ(Escandallo("T100"), pruebas::FilasTexto({"ZC01|COMPONENTE ZC01|2|Si|No", "ZC02|COMPONENTE ZC02|1.5|Si|No",
                                                       "ZC03|COMPONENTE ZC03|2.5|Si|No", "1234|COMPONENTE 1234|2|Si|No",
                                                       "ZC04|COMPONENTE ZC04|5|Si|No", "ZC05|null|9|null|null"}));

    // A product that does not exist adds nothing.
    mensajes->limpia();
    // T999 has no article, so the product check stops the import after the question.
    fichero = empresa.carpeta().fichero("T999.xls");
    ASSERT_TRUE(pruebas::EscribeLibroXlsT100(fichero));
    hub->MCargarEscandalloMechanicalClick();
    EXPECT_EQ(mensajes->textos(), QStringList({"Esta Ud. Deguro de Importar este Fichero al Producto T999... ",
                                               "Producto Base NO EXISTE ..."}));
    EXPECT_TRUE(Escandallo("T999").empty());
}

TEST_F(EmpresaConsultasPlanos, EscandalloDeLibrosXlsxRejillaVaciadaYFalloAMedias) {
    Componentes();
    Articulo("T200", "PRODUCTO T200");
    Articulo("T300", "PRODUCTO T300");
    // Writes a one-sheet workbook with the article code in column 4 and the units in column 2,
    // from row 3 down, and points `fichero` at it. The assertion inside the lambda only leaves the
    // lambda.
    const auto libro = [&](const QString& nombre, const std::vector<std::pair<QString, QString>>& filas) {
        LibroExcel l;
        l.Nuevo("Hoja1");
        int fila = 3;
        for (const auto& [articulo, unidades] : filas) {
            l.PonTexto(fila, 4, articulo);
            l.PonCelda(fila, 2, unidades);
            ++fila;
        }
        fichero = empresa.carpeta().fichero(nombre);
        ASSERT_TRUE(l.Guarda(fichero));
    };

    // A larger sheet, then a smaller one for the same product: only the second one's rows.
    libro("T200.xlsx", {{"ZC01", "1"}, {"ZC02", "2"}, {"ZC03", "3"}});
    hub->MCargarEscandalloMechanicalClick();
    libro("T200.b.xlsx", {{"ZC04", "4"}});
    hub->MCargarEscandalloMechanicalClick();
    EXPECT_EQ(Escandallo("T200"),
              pruebas::FilasTexto({"ZC01|COMPONENTE ZC01|1|Si|No", "ZC02|COMPONENTE ZC02|2|Si|No",
                                   "ZC03|COMPONENTE ZC03|3|Si|No", "ZC04|COMPONENTE ZC04|4|Si|No"}));
    EXPECT_EQ(hub->Grid->rowCount(), 4);

    // Units that are no number on the third row: the error is shown and no row is added.
    mensajes->limpia();
    libro("T300.xlsx", {{"ZC01", "1"}, {"ZC02", "2"}, {"ZC03", "tres"}});
    // The import runs through the pop-up menu's action, found by its object name, so the check
    // covers the menu's wiring as well as the handler.
    QAction* cargar = hub->SBGestionPlano->menu()->findChild<QAction*>("MCargarEscandalloMechanical");
    ASSERT_NE(cargar, nullptr);
    cargar->trigger();
    // The first message is the question and the second the error. ZC01 and ZC02, read before the
    // bad row, are not stored either.
    ASSERT_EQ(mensajes->mensajes.size(), 2u);
    EXPECT_EQ(mensajes->mensajes[1].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(Escandallo("T300").empty());

    // A file that is no workbook is said, and nothing is asked.
    mensajes->limpia();
    // A text file whose name the product check would accept still fails as a workbook, and that
    // failure is the only message.
    fichero = Escribe("T200.txt", "ZC01;1\n");
    hub->MCargarEscandalloMechanicalClick();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().front().contains("no es un libro")) << mensajes->textos().front().toStdString();
}

TEST_F(EmpresaConsultasPlanos, PreciosDeProductosAUnFicheroYDeVuelta) {
    struct Producto {
        const char* articulo;
        const char* codigo;
        QVariant tarifa;
        const char* visible;
        const char* obsoleto;
    };
    // P1 has a rate, P2 none, P3 is obsolete and P4 hidden, giving one case each for the export's
    // filter and its handling of a missing rate.
    for (const Producto& p : {Producto{"ZL01", "P1", 12.5, "Si", "No"}, Producto{"ZL02", "P2", QVariant(), "Si", "No"},
                              Producto{"ZL03", "P3", 7.0, "Si", "Si"}, Producto{"ZL04", "P4", 8.0, "No", "No"}}) {
        pruebas::Columnas c{{"CodigoArticulos", p.articulo}, {"Denominacion", QString("PRODUCTO ") + p.codigo},
                            {"Barras2", p.codigo},           {"Producto", "Si"},
                            {"Visible", p.visible},          {"Obsoleto", p.obsoleto}};
        // P2's Tarifa1 is left unset, and the export writes it as 0.
        if (p.tarifa.isValid()) c.insert("Tarifa1", p.tarifa);
        pruebas::InsertaFila(empresa.db(), "Articulos", c);
    }
    // Reads back every test product's rate, with a decimal point, ordered by code.
    const auto tarifas = [&] {
        return pruebas::TextosConPunto(empresa.db(),
                                       "select Barras2, Tarifa1 from Articulos where Barras2 starting "
                                       "with 'P' and CodigoArticulos starting with 'ZL' order by 1");
    };
    // Options are run by their menu text; the export goes to "Productos.Txt" in the shared folder.
    ASSERT_TRUE(hub->EjecutaOpcion("Saca Precios Productos"));
    QFile guardado(core::Carpetas::compartidos() + "Productos.Txt");
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    const QByteArray texto = guardado.readAll();
    // Lines are "code;rate" with a decimal comma and CRLF endings, e.g. 12.5 written as "P1;12,5".
    // P3 and P4 are left out of the file.
    EXPECT_TRUE(texto.contains("P1;12,5\r\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("P2;0\r\n")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("P3;")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("P4;")) << texto.toStdString();

    // Both exported rates are overwritten, so the import's effect can be seen.
    empresa.ejecuta("update Articulos set Tarifa1 = 99 where Barras2 in ('P1', 'P2')");
    fichero = guardado.fileName();
    ASSERT_TRUE(hub->EjecutaOpcion("Recupera Precios Productos"));
    // P1 and P2 are back as exported; P3 and P4, absent from the file, keep their rates.
    EXPECT_EQ(tarifas(), pruebas::FilasTexto({"P1|12.5", "P2|0", "P3|7", "P4|8"}));

    // An empty file changes nothing; a line without a code is passed over.
    fichero = Escribe("vacio.txt", "");
    hub->RecuperaPreciosProductosExecute();
    EXPECT_EQ(tarifas(), pruebas::FilasTexto({"P1|12.5", "P2|0", "P3|7", "P4|8"}));
    // ";5" has no code and is passed over. "1.234,5" reads the dot as thousands and the comma as
    // decimals, giving 1234.5. "P4" with no rate sets 0, and a bare LF also ends a line.
    fichero = Escribe("otro.txt", ";5\r\nP3;1.234,5\nP4\n");
    hub->RecuperaPreciosProductosExecute();
    EXPECT_EQ(tarifas(), pruebas::FilasTexto({"P1|12.5", "P2|0", "P3|1234.5", "P4|0"}));
    // Neither the empty file nor the odd lines raised a message.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaConsultasPlanos, CapturaDelMenuDePlanos) {
    OpModulos().MoldesCeramicosPR = "Si";
    // The hub is built again after the option is set, replacing the fixture's, so it is made with
    // the option on.
    hub = std::make_unique<THCONSULTAS>();
    Articulo("ZV01");
    Articulos("ZV01");
    hub->resize(900, 420);
    // The capture returns the saved picture's path, or an empty string when it failed.
    const QString hubPng = pruebas::Captura(*hub, "consultas-planos");
    ASSERT_FALSE(hubPng.isEmpty());
    ASSERT_TRUE(hub->SBGestionPlano->isVisible());
    QMenu* menu = hub->SBGestionPlano->menu();
    ASSERT_NE(menu, nullptr);
    QStringList textos;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) textos << a->text();
    // Separators are left out, so only the five entries' texts are compared, in menu order.
    EXPECT_EQ(textos,
              QStringList({"Nuevo Plano", "Ver Plano", "Borrar Plano", "Cargar Escandallo Mechanical", "Idiomas"}));
    // The menu drawn where it drops, under the button's lower left corner.
    menu->popup(hub->SBGestionPlano->mapToGlobal(hub->SBGestionPlano->rect().bottomLeft()));
    // A few event rounds let the pop-up show and lay itself out before it is grabbed.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // The hub's grab does not include the pop-up, which is a window of its own, so the menu's
    // picture is painted onto it at the same corner in hub coordinates. The painter's scope ends
    // before the picture is saved.
    QPixmap imagen = hub->grab();
    {
        QPainter p(&imagen);
        p.drawPixmap(hub->SBGestionPlano->mapTo(hub.get(), hub->SBGestionPlano->rect().bottomLeft()), menu->grab());
    }
    menu->hide();
    EXPECT_TRUE(imagen.save(QDir(pruebas::CarpetaCapturas()).filePath("consultas-planos-menu.png")));
}

}  // namespace
