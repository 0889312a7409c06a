// The information notes on a copy of the template company: the list (notes without a date never
// show), the filter by number, date and agent, a new row typed into the grid (series numbering,
// the date of the note, the agent and its search), the note saved with its row and kept when it
// cannot be saved, the listing to PDF, the keys, and pictures of both pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/ReglasInformaciones.h"
#include "ClienteServidor/Facturacion/utilidades/THINFORMACION.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace ri = ReglasInformaciones;

TEST(ReglasInformaciones, FechaDeLaNotaEnElAnoDelPeriodo) {
    struct Caso {
        const char* fechaOrden;
        const char* periodo;
        QDate fecha;
    };
    const Caso casos[] = {
        {"1503", "2014", QDate(2014, 3, 15)},
        {"1012", "2014", QDate(2014, 12, 10)},
        {"15/03", "2026", QDate(2026, 3, 15)},
        {"2902", "2024", QDate(2024, 2, 29)},
        {"2902", "2026", QDate()},
        {"3204", "2026", QDate()},
        {"", "2026", QDate()},
        {"15", "2026", QDate()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ri::FechaNota(c.fechaOrden, c.periodo), c.fecha) << c.fechaOrden << " " << c.periodo;
    EXPECT_EQ(ri::DiaMes("05/03/26"), "0503");
}

TEST(ReglasInformaciones, TextoDeLaNotaEnBytes) {
    EXPECT_TRUE(ri::BytesNota({}).isEmpty());
    EXPECT_TRUE(ri::LineasNota({}).isEmpty());
    const QStringList lineas{"Llamar el lunes", "", "Pedir catálogo"};
    EXPECT_EQ(ri::LineasNota(ri::BytesNota(lineas)), lineas);
    // Notes of old workstations: Latin-1 and CR LF.
    EXPECT_EQ(ri::LineasNota(QByteArray("Cami\xf3n\r\nsegunda\r\n")), (QStringList{"Camión", "segunda"}));
}

namespace {

using Estado = fb::DataSetState;

// Agents 1 and 2; notes A00001 (agent 1, 1 March), A00002 (agent 2, 15 March), B00001 (agent 1,
// 20 October, with address and a two-line note) and C00001 without a date.
class EmpresaInformaciones : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        empresa.ejecuta("delete from Informacion");
        empresa.ejecuta("delete from Representantes");
        empresa.ejecuta("set generator GeTesoreria to 100");
        Comercial(1, "ANA COMERCIAL");
        Comercial(2, "LUIS VENTAS");
        const QString ano = TAp().Periodo;
        Nota(1, "A00001", "0103", 1, "CLINICA NORTE", "");
        Nota(2, "A00002", "1503", 2, "TALLER SUR", "");
        Nota(3, "B00001", "2010", 1, "FERRETERIA ESTE", "Primera linea\nSegunda linea\n");
        Nota(4, "C00001", "", 1, "SIN FECHA", "");
        empresa.ejecuta(
            "update Informacion set Direccion = 'CALLE MAYOR 5', Poblacion = 'VALENCIA' where Primario = 3");
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    }
    void TearDown() override {
        forma.reset();
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    void Comercial(int codigo, const char* nombre) {
        pruebas::InsertaFila(empresa.db(), "Representantes",
                             {{"CodigoRepresentantes", codigo}, {"Denominacion", nombre}});
    }
    void Nota(int primario, const char* orden, const QString& fechaOrden, int comercial, const char* nombre,
              const QString& nota) {
        pruebas::InsertaFila(empresa.db(), "Informacion",
                             {{"Primario", primario},
                              {"Orden", orden},
                              {"FechaOrden", fechaOrden},
                              {"Comercial", comercial},
                              {"Nombre", nombre}});
        if (!fechaOrden.isEmpty())
            empresa.ejecuta(QString("update Informacion set Fecha = '%1.%2.%3' where Primario = %4")
                                .arg(fechaOrden.left(2), fechaOrden.mid(2, 2), TAp().Periodo)
                                .arg(primario));
        if (!nota.isEmpty()) {
            fb::TransactionGuard g(empresa.db());
            fb::Statement s(&empresa.db(), &g.transaction());
            s.setSql("update Informacion set Observaciones = :Nota where Primario = :Primario");
            s.param("Nota").setBytes(nota.toUtf8());
            s.param("Primario").setInteger(primario);
            s.execQuery();
            g.commit();
        }
    }

    THINFORMACION& Abre() {
        forma = std::make_unique<THINFORMACION>();
        forma->BuscaComercial = [this](const PeticionBusqueda& p) -> std::optional<ResultadoBusqueda> {
            ++busquedas;
            EXPECT_EQ(p.TipoBusqueda, 10);
            if (eleccion == 0) return std::nullopt;
            ResultadoBusqueda r;
            r.EnteroBusqueda = eleccion;
            return r;
        };
        return *forma;
    }
    TIBDataGet& Datos() { return DMTablas().FInformacion; }
    QStringList Ordenes() {
        QStringList r;
        TIBDataGet& d = Datos();
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName("Orden").asString().trimmed();
        return r;
    }
    bool Situa(const char* orden) { return Datos().locate("Orden", fb::Value(QString(orden))); }
    QByteArray NotaGuardada(int primario) {
        const auto filas =
            pruebas::Filas(empresa.db(), QString("select Observaciones from Informacion where Primario = "
                                                 "%1")
                                             .arg(primario));
        return filas.empty() ? QByteArray() : filas.front().front().asBytes();
    }
    void Filtra(const char* desde, const char* hasta, const char* fechaD, const char* fechaH, int comercial) {
        THINFORMACION& f = *forma;
        f.MuestraFiltro();
        f.EOrdenD->setText(desde);
        f.EOrdenH->setText(hasta);
        f.EFechaD->setText(fechaD);
        f.EFechaH->setText(fechaH);
        f.CComerciales->setCurrentIndex(
            f.CComerciales->ListaCodigos.indexOf(comercial ? QString::number(comercial) : QString()));
        f.BProcesarClick();
    }
    // The output dialog answered "Pdf" under that name; the file written.
    QString SalidaPdf(const QString& nombre) {
        EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
            d.KPdf->setChecked(true);
            d.PulsaOk();
            return int(QDialog::Accepted);
        };
        EntornoImp().PideTexto = [nombre](const QString&, const QString&, QString& valor) {
            valor = nombre;
            return true;
        };
        EntornoImp().AbreFichero = [](const QString&) { return true; };
        return FuncionesFicheros::MisDocumentos() + "/" + nombre + ".pdf";
    }

    std::unique_ptr<THINFORMACION> forma;
    int busquedas = 0;
    int eleccion = 0;
};

}  // namespace

TEST_F(EmpresaInformaciones, ListaCompletaYFiltros) {
    THINFORMACION& f = Abre();
    EXPECT_EQ(f.PInformacion->currentWidget(), f.TInformacion);
    EXPECT_EQ(f.Filtrado, 0);
    // The list opens on its last row; a note without a date never shows.
    EXPECT_EQ(Datos().fieldByName("Orden").asString().trimmed(), "B00001");
    EXPECT_EQ(f.EDenominacion->text(), "ANA COMERCIAL");
    EXPECT_EQ(f.MObservaciones->toPlainText(), "Primera linea\nSegunda linea");
    EXPECT_EQ(Ordenes(), (QStringList{"A00001", "A00002", "B00001"}));
    EXPECT_EQ(f.CComerciales->count(), 3);
    EXPECT_EQ(f.CComerciales->itemText(0), "Todos");

    struct Caso {
        const char *desde, *hasta, *fechaD, *fechaH;
        int comercial;
        QStringList ordenes;
    };
    const Caso casos[] = {
        {"000001", "Z00001", "0101", "3112", 0, {"A00001", "A00002", "B00001"}},  // "Todos": every agent
        {"000001", "Z00001", "01/01", "31/12", 1, {"A00001", "B00001"}},
        {"A00002", "B99999", "0101", "3112", 0, {"A00002", "B00001"}},
        {"000001", "Z00001", "1003", "3103", 0, {"A00002"}},
        {"", "", "0101", "3112", 2, {"A00002"}},  // empty limits take every number
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.desde) + " " + c.fechaD + " " + std::to_string(c.comercial));
        Filtra(c.desde, c.hasta, c.fechaD, c.fechaH, c.comercial);
        EXPECT_EQ(f.Filtrado, 1);
        EXPECT_EQ(f.PInformacion->currentWidget(), f.TInformacion);
        EXPECT_EQ(Ordenes(), c.ordenes);
    }
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // A date that is none is said, and the list stays as it was.
    Filtra("000001", "Z00001", "3202", "3112", 0);
    EXPECT_EQ(mensajes->textos(), QStringList{"Fecha No Valida ..."});
    EXPECT_EQ(f.PInformacion->currentWidget(), f.TFiltroInformaciones);
    EXPECT_EQ(Ordenes(), QStringList{"A00002"});

    // Undoing the filter brings back the full list; "Volver" only leaves the page.
    f.NInformacionAlDesHacerFiltro();
    EXPECT_EQ(f.Filtrado, 0);
    EXPECT_EQ(Ordenes(), (QStringList{"A00001", "A00002", "B00001"}));
    Filtra("000001", "Z00001", "0101", "3112", 2);
    f.MuestraFiltro();
    f.BVolverClick();
    EXPECT_EQ(f.Filtrado, 0);
    EXPECT_EQ(Ordenes(), QStringList{"A00002"});
}

TEST_F(EmpresaInformaciones, FilaNuevaConSerieFechaComercialYNota) {
    THINFORMACION& f = Abre();
    // While filtered, a new row goes into the full list.
    Filtra("000001", "Z00001", "0101", "3112", 2);
    f.BInformacion->InsertaLinea();
    ASSERT_EQ(Datos().state(), Estado::Insert);
    EXPECT_EQ(f.Filtrado, 0);
    EXPECT_TRUE(f.MObservaciones->toPlainText().isEmpty());

    TIBGridGet& g = *f.BInformacion;
    // The series alone takes its next number; an empty series starts at 1.
    EXPECT_TRUE(pruebas::TecleaColumna(g, Datos(), "Orden", "D"));
    EXPECT_EQ(Datos().fieldByName("Orden").asString(), "D00001");
    EXPECT_TRUE(pruebas::TecleaColumna(g, Datos(), "Orden", "A"));
    EXPECT_EQ(Datos().fieldByName("Orden").asString(), "A00003");
    // A series with no number left is refused, not wrapped.
    Nota(5, "F99999", "0103", 1, "SERIE LLENA", "");
    mensajes->limpia();
    EXPECT_FALSE(pruebas::TecleaColumna(g, Datos(), "Orden", "F"));
    EXPECT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(pruebas::TecleaColumna(g, Datos(), "Orden", "A00009"));
    EXPECT_EQ(Datos().fieldByName("Orden").asString(), "A00009");

    // Entering the date of a new row offers the working day; an empty one is refused.
    Datos().fieldByName("FechaOrden").setString("");
    g.SetSelectedIndex(g.IndiceColumna("FechaOrden"));
    f.BInformacionAlCogerColumna("FECHAORDEN");
    EXPECT_EQ(Datos().fieldByName("FechaOrden").asString(), ri::DiaMes(TAp().FechaTrabajo));
    mensajes->limpia();
    EXPECT_FALSE(pruebas::TecleaColumna(g, Datos(), "FechaOrden", ""));
    EXPECT_FALSE(pruebas::TecleaColumna(g, Datos(), "FechaOrden", "3113"));
    EXPECT_TRUE(pruebas::TecleaColumna(g, Datos(), "FechaOrden", "1503"));
    EXPECT_EQ(mensajes->textos(), (QStringList{"Obligatorio Fecha ...", "Fecha No Valida ..."}));

    // The agent: 0 opens the search; none chosen or an unknown code is refused.
    struct Caso {
        const char* codigo;
        int eleccion;
        bool valido;
        int busquedas;
        QString nombre;
    };
    const Caso casos[] = {{"0", 0, false, 1, ""},
                          {"0", 2, true, 1, "LUIS VENTAS"},
                          {"99", 0, false, 0, ""},
                          {"1", 0, true, 0, "ANA COMERCIAL"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        mensajes->limpia();
        busquedas = 0;
        eleccion = c.eleccion;
        EXPECT_EQ(pruebas::TecleaColumna(g, Datos(), "Comercial", c.codigo), c.valido);
        EXPECT_EQ(busquedas, c.busquedas);
        EXPECT_EQ(f.EDenominacion->text(), c.nombre);
        EXPECT_EQ(mensajes->textos(), c.valido ? QStringList{} : QStringList{"Error Comercial ..."});
    }
    pruebas::TecleaColumna(g, Datos(), "Nombre", "DROGUERIA OESTE");

    // The note typed in the memo before the row is saved: leaving the memo writes nothing yet...
    const int antes = pruebas::Filas(empresa.db(), "select count(*) from Informacion").front().front().asInteger();
    f.MObservaciones->setPlainText("Llamar el lunes\nPedir catálogo");
    f.MObservaciones->document()->setModified(true);
    f.MObservacionesExit();
    EXPECT_EQ(pruebas::Filas(empresa.db(), "select count(*) from Informacion").front().front().asInteger(), antes);
    EXPECT_EQ(Datos().state(), Estado::Insert);
    // ...and it is saved with its row, which gets its key and its date.
    mensajes->limpia();
    g.SetSelectedIndex(g.IndiceColumna("EMail"));
    g.GrabaRegistro();
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_EQ(Datos().state(), Estado::Browse);
    const auto filas = pruebas::Filas(empresa.db(),
                                      "select Primario, Fecha, Comercial, Nombre from Informacion "
                                      "where Orden = 'A00009'");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_GT(filas[0][0].asDouble(), 100);
    EXPECT_EQ(filas[0][1].asDateTime().date(), QDate(TAp().Periodo.toInt(), 3, 15));
    EXPECT_EQ(filas[0][2].asInteger(), 1);
    EXPECT_EQ(NotaGuardada(filas[0][0].asInteger()), QByteArray("Llamar el lunes\nPedir catálogo\n"));
    EXPECT_FALSE(f.MObservaciones->document()->isModified());

    // A row without its date is never saved, and a cancelled row leaves nothing.
    f.BInformacion->InsertaLinea();
    pruebas::TecleaColumna(g, Datos(), "Orden", "E00001");
    mensajes->limpia();
    g.SetSelectedIndex(g.IndiceColumna("EMail"));
    g.GrabaRegistro();
    EXPECT_EQ(Datos().state(), Estado::Insert);
    EXPECT_TRUE(mensajes->textos().contains("Obligatorio Fecha ...")) << mensajes->textos().join('|').toStdString();
    f.MObservaciones->setPlainText("se pierde con la fila");
    f.BInformacion->CancelaEdicion();
    EXPECT_EQ(pruebas::Filas(empresa.db(), "select count(*) from Informacion where Orden = 'E00001'")
                  .front()
                  .front()
                  .asInteger(),
              0);
    EXPECT_NE(f.MObservaciones->toPlainText(), "se pierde con la fila");
}

TEST_F(EmpresaInformaciones, LaNotaSeGuardaAlSalirYNoSePierdeSiFalla) {
    THINFORMACION& f = Abre();
    ASSERT_TRUE(Situa("A00001"));
    EXPECT_TRUE(f.MObservaciones->toPlainText().isEmpty());
    f.MObservaciones->setPlainText("Visitar en abril");
    f.MObservaciones->document()->setModified(true);
    f.MObservacionesExit();
    EXPECT_EQ(NotaGuardada(1), QByteArray("Visitar en abril\n"));
    // The text travels through its file, plain lines.
    QFile fichero(ri::FicheroNotas());
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichero.readAll(), QByteArray("Visitar en abril\n"));
    fichero.close();

    // The row's note is shown as the cursor moves.
    ASSERT_TRUE(Situa("B00001"));
    EXPECT_EQ(f.MObservaciones->toPlainText(), "Primera linea\nSegunda linea");

    // A note the database refuses: the user is told, the row keeps its old note and the memo the text,
    // also when the cursor moves on; once the database takes it, it is saved.
    empresa.ejecuta("create exception ENotaRechazada 'nota rechazada'");
    empresa.ejecuta(
        "create trigger TInformacionPrueba for Informacion before update as begin "
        "exception ENotaRechazada; end");
    f.MObservaciones->setPlainText("Nueva nota importante");
    f.MObservaciones->document()->setModified(true);
    mensajes->limpia();
    f.MObservacionesExit();
    ASSERT_EQ(mensajes->mensajes.size(), 1u);
    EXPECT_TRUE(mensajes->textos().front().contains("nota rechazada")) << mensajes->textos().front().toStdString();
    EXPECT_EQ(NotaGuardada(3), QByteArray("Primera linea\nSegunda linea\n"));
    EXPECT_EQ(f.MObservaciones->toPlainText(), "Nueva nota importante");
    ASSERT_TRUE(Situa("A00002"));
    EXPECT_EQ(f.MObservaciones->toPlainText(), "Nueva nota importante");
    empresa.ejecuta("drop trigger TInformacionPrueba");
    ASSERT_TRUE(Situa("A00001"));
    EXPECT_EQ(NotaGuardada(3), QByteArray("Nueva nota importante\n"));
    EXPECT_EQ(f.MObservaciones->toPlainText(), "Visitar en abril");

    // Editing a row in the grid keeps the note saved from the memo.
    ASSERT_TRUE(Situa("B00001"));
    f.BInformacion->EditaLinea();
    ASSERT_EQ(Datos().state(), Estado::Edit);
    Datos().fieldByName("Nombre").setString("FERRETERIA ESTE SL");
    f.BInformacion->SetSelectedIndex(f.BInformacion->IndiceColumna("EMail"));
    f.BInformacion->GrabaRegistro();
    EXPECT_EQ(Datos().state(), Estado::Browse);
    EXPECT_EQ(NotaGuardada(3), QByteArray("Nueva nota importante\n"));
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Nombre from Informacion where Primario = 3"),
              pruebas::FilasTexto{"FERRETERIA ESTE SL"});
}

TEST_F(EmpresaInformaciones, ListadoEnPdfConDireccionYNota) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin pdftotext";
    THINFORMACION& f = Abre();
    const QString pdf = SalidaPdf("Informaciones");
    f.NInformacionAlImprimir();
    QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
    EXPECT_TRUE(texto.contains("LISTADO INFORMACIONES")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Comercial:")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("A00001 *\\d\\d/03/\\d\\d +ANA COMERCIAL +CLINICA NORTE")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("A00002 *15/03/\\d\\d +LUIS VENTAS +TALLER SUR")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("SIN FECHA")) << texto.toStdString();
    // Under B00001 its address, its town and its note; the notes without text print no lines.
    EXPECT_TRUE(texto.contains(QRegularExpression(
        "B00001[^\\n]*FERRETERIA ESTE\\s*\\n\\s*CALLE MAYOR 5\\s*\\n\\s*VALENCIA\\s*\\n\\s*Primera linea\\s*\\n\\s*"
        "Segunda linea")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("TALLER SUR\\s+B00001"))) << texto.toStdString();

    // Filtered: the conditions and the agent chosen head it.
    Filtra("000001", "Z00001", "0101", "3112", 1);
    const QString filtrado = SalidaPdf("InformacionesFiltradas");
    f.NInformacionAlImprimir();
    texto = pruebas::PdfATexto(filtrado);
    EXPECT_TRUE(texto.contains(QRegularExpression("Orden: +000001 +Z00001 +Fecha: +01/?01 +31/?12")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression("Comercial: +ANA COMERCIAL"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains("TALLER SUR")) << texto.toStdString();
    if (pruebas::Hay("pdftoppm")) {
        const QStringList paginas = pruebas::PdfAPng(pdf, empresa.carpeta().ruta(), 80);
        ASSERT_FALSE(paginas.isEmpty());
        QFile::remove(pruebas::CarpetaCapturas() + "/ListadoInformaciones.png");
        QFile::copy(paginas.first(), pruebas::CarpetaCapturas() + "/ListadoInformaciones.png");
    }
}

TEST_F(EmpresaInformaciones, TeclasYCapturas) {
    THINFORMACION& f = Abre();
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    ASSERT_TRUE(Situa("B00001"));
    pruebas::Captura(f, "THINFORMACION");
    // Every button but the search, which the notes have not.
    for (int b = 0; b < TIBNavegador::NumeroBotones; ++b)
        EXPECT_EQ(f.NInformacion->Boton(b)->isEnabled(), b != TIBNavegador::bnBuscar) << b;
    // The keys go where the user's focus is.
    const auto pulsa = [](Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), tecla, mods);
    };
    const auto teclea = [](const char* texto) { QTest::keyClicks(QApplication::focusWidget(), texto); };

    // Text typed in the memo is the row's note once End takes the focus back to the grid.
    ASSERT_TRUE(Situa("A00001"));
    f.MObservaciones->setFocus();
    teclea("Hola");
    pulsa(Qt::Key_End);
    EXPECT_TRUE(f.BInformacion->hasFocus() || f.BInformacion->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(NotaGuardada(1), QByteArray("Hola\n"));

    // Enter browsing stays in the grid; Insert starts a row whose series alone takes its number and
    // whose date offers the working day; Esc cancels it.
    pulsa(Qt::Key_Return);
    EXPECT_EQ(Datos().state(), Estado::Browse);
    pulsa(Qt::Key_Insert);
    ASSERT_EQ(Datos().state(), Estado::Insert);
    teclea("A");
    pulsa(Qt::Key_Return);
    EXPECT_EQ(Datos().fieldByName("Orden").asString(), "A00003");
    EXPECT_EQ(f.BInformacion->SelectedField()->name().toUpper(), "FECHAORDEN");
    EXPECT_EQ(Datos().fieldByName("FechaOrden").asString(), ri::DiaMes(TAp().FechaTrabajo));
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(Datos().state(), Estado::Browse);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select count(*) from Informacion where Orden = 'A00003'"),
              pruebas::FilasTexto{"0"});

    // Ctrl+F opens the filter page; Enter on an empty number writes its limit; Esc goes back.
    pulsa(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(f.PInformacion->currentWidget(), f.TFiltroInformaciones);
    EXPECT_TRUE(f.EOrdenD->hasFocus());
    pulsa(Qt::Key_Return);
    EXPECT_EQ(f.EOrdenD->text(), "000001");
    pulsa(Qt::Key_Escape);
    EXPECT_EQ(f.PInformacion->currentWidget(), f.TInformacion);
    EXPECT_TRUE(f.isVisible());

    // The limits typed as a user types them, then "Procesar".
    pulsa(Qt::Key_F, Qt::ControlModifier);
    f.EOrdenH->clear();
    f.EOrdenH->setFocus();
    pulsa(Qt::Key_Return);
    EXPECT_EQ(f.EOrdenH->text(), "Z00001");
    f.EFechaD->setFocus();
    teclea("1003");
    f.EFechaH->setFocus();
    teclea("3103");
    pruebas::Captura(f, "THINFORMACION_Filtro");
    f.BProcesar->click();
    EXPECT_EQ(f.PInformacion->currentWidget(), f.TInformacion);
    EXPECT_EQ(Ordenes(), QStringList{"A00002"});
    EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();

    // Esc on the list closes the window.
    f.BInformacion->setFocus();
    pulsa(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
}

TEST_F(EmpresaInformaciones, RegistradoPorSuNombre) {
    RegistraTHINFORMACION();
    std::unique_ptr<QWidget> w(RegistroFormularios::instancia().Crea("THINFORMACION"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Mantenimiento Informaciones");
}
