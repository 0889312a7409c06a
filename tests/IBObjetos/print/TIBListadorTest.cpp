// The table lister panel: the definition line, the query it writes (and what that query lists on
// a real table), the list operations, the columns it gives the listing and the titles file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QWidget>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBListador.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/BaseDatosPrueba.h"

namespace {

// Lists compared as one text, so that a failure reads.
std::string Une(const QStringList& l) { return l.join(" | ").toStdString(); }

// Reads the entries of the listing as the panel shows them, "label,width".
QStringList Entradas(const TIBListador& l) {
    QStringList r;
    for (int i = 0; i < l.CamposDeListado->count(); ++i) r << l.CamposDeListado->item(i)->text();
    return r;
}

// A form with the panel over a declared table of four fields; the data set has no database
// unless a test gives it one.
class ListadorTest : public ::testing::Test {
protected:
    // The form's object name also names the sections of the titles file. The ini path is set in
    // the temporary folder before Loaded, which fills the field, title, order and condition lists
    // from the four declared fields.
    void SetUp() override {
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
        forma.setObjectName("HPRUEBA");
        ds.NombreTabla = "Socios";
        ds.IBCamposGet.Declara("Codigo", tpCliPro, 6, "Código");
        ds.IBCamposGet.Declara("Nombre", tpSinPicture, 40, "Nombre");
        ds.IBCamposGet.Declara("Cuota", tpEuros, 12, "Cuota");
        ds.IBCamposGet.Declara("Alta", tpFecha6, 8, "Fecha Alta");
        fuente.setDataSet(&ds);
        listador = new TIBListador(&forma);
        listador->FicheroIni = carpeta.fichero("DefaultGet.Ini");
        listador->DataSource = &fuente;
        listador->Loaded();
    }
    // Only the print environment is put back; the register installed in SetUp stays until the next
    // SetUp replaces it.
    void TearDown() override { EntornoImpresion::reinicia(); }

    // Row i: the field by its label and the two bounds.
    void Condicion(int fila, const QString& etiqueta, const QString& desde, const QString& hasta) {
        // The field must be chosen before the bounds, because changing a row's field clears both
        // bounds. Rows 0 to 4 carry the letters A to E in the query parameters.
        TIBListador::FilaCondicion& f = listador->Condiciones[size_t(fila)];
        f.Campo->setCurrentIndex(f.Campo->findText(etiqueta));
        f.Desde->setText(desde);
        f.Hasta->setText(hasta);
    }

    pruebas::CarpetaPrueba carpeta;
    core::RegistroMensajes* mensajes = nullptr;
    QWidget forma;
    TIBDataGet ds;
    FuenteDatos fuente;
    TIBListador* listador = nullptr;
};

TEST_F(ListadorTest, AlCargarListaTodosLosCamposConSuAnchoYTreintaYSeisTitulos) {
    EXPECT_EQ(Une(Entradas(*listador)), Une(QStringList{"Código,6", "Nombre,40", "Cuota,12", "Fecha Alta,8"}));
    EXPECT_EQ(listador->ListaCampos->count(), 4);
    ASSERT_EQ(listador->ListaTitulos->count(), TIBListador::NumeroTitulos);
    EXPECT_EQ(listador->ListaTitulos->item(0)->text(), "Cambie Titulo con DblClick");
    EXPECT_EQ(listador->COrden->count(), 5);
    EXPECT_EQ(listador->COrden->itemText(0), " Orden Natural ");
    EXPECT_EQ(listador->Condiciones[4].Campo->itemText(0), " Todos ");
    EXPECT_EQ(listador->COpcion->count(), 1);
    EXPECT_EQ(listador->COpcion->itemText(0), "Listado Columnas");
}

TEST_F(ListadorTest, LaDefinicionVaYVuelveIgual) {
    listador->Limpia();
    listador->ListaCampos->setCurrentRow(2);
    listador->Anade();  // Cuota, and the selection moves on to Fecha Alta
    listador->Anade();
    listador->ListaCampos->setCurrentRow(1);
    listador->Anade();
    Condicion(0, "Cuota", "", "100");
    Condicion(3, "Nombre", "A", "M");
    listador->ListaTitulos->item(5)->setText("Socios por Cuota");
    const QString linea = listador->DefinicionListado(5);
    EXPECT_EQ(linea, "Cuota,12:Fecha Alta,8:Nombre,40|1::100:0:::0:::3:A:M:0::|Socios por Cuota");

    // A second panel on a form with the same name and ini file must read the line back into the
    // same fields and conditions and write it out unchanged. The title is set by hand because
    // AplicaDefinicion is given the line only.
    QWidget otraForma;
    otraForma.setObjectName("HPRUEBA");
    TIBListador otro(&otraForma);
    otro.FicheroIni = listador->FicheroIni;
    otro.DataSource = &fuente;
    otro.Loaded();
    otro.ListaTitulos->item(5)->setText("Socios por Cuota");
    otro.AplicaDefinicion(linea);
    EXPECT_EQ(Une(Entradas(otro)), Une(QStringList{"Cuota,12", "Fecha Alta,8", "Nombre,40"}));
    EXPECT_EQ(otro.Condiciones[3].Campo->currentText(), "Nombre");
    EXPECT_EQ(otro.Condiciones[3].Desde->text(), "A");
    EXPECT_EQ(otro.DefinicionListado(5), linea);
    // The numeric row's fields take the field's picture.
    EXPECT_EQ(otro.Condiciones[0].Hasta->TipoDato, tdNumerico);
    EXPECT_EQ(otro.Condiciones[3].Hasta->TipoDato, tdAlfaNumerico);
}

TEST_F(ListadorTest, SinCondicionesNiOrdenLaConsultaEsLaTablaEntera) {
    // With no condition and no order the query is one line and has no parameters.
    const TIBListador::Consulta q = listador->MontaConsulta();
    EXPECT_EQ(Une(q.lineas), "Select * From Socios");
    EXPECT_TRUE(q.parametros.empty());
}

// Refresh clears the rows between cases. For a numeric row the nulls come in only in row A, and
// only when the from bound is below 1 and the to bound above 0; text rows let nulls in when one
// bound is empty.
TEST_F(ListadorTest, LasFilasEscribenSusCondicionesConNulosSoloDondeTocan) {
    struct Caso {
        const char* nombre;
        int fila;
        const char* campo;
        const char* desde;
        const char* hasta;
        QString linea;
        QStringList parametros;
    };
    const Caso casos[] = {
        // Row A, numeric: from below 1 and to above 0 lets the nulls in; row B never does.
        {"A numerica",
         0,
         "Cuota",
         "",
         "100",
         "( ( Cuota >= :DesdeA  and Cuota <= :HastaA ) OR ( Cuota is null ) )",
         {"DesdeA", "HastaA"}},
        {"B numerica", 1, "Cuota", "", "100", "( Cuota >= :DesdeB  and Cuota <= :HastaB )", {"DesdeB", "HastaB"}},
        {"A numerica desde 5",
         0,
         "Cuota",
         "5",
         "100",
         "( Cuota >= :DesdeA  and Cuota <= :HastaA )",
         {"DesdeA", "HastaA"}},
        {"A texto completa",
         0,
         "Nombre",
         "A",
         "M",
         "( Nombre >= :DesdeA  and Nombre <= :HastaA )",
         {"DesdeA", "HastaA"}},
        // A text row with one bound has no bound on the other side; an empty bound lets nulls in.
        {"A texto solo desde", 0, "Nombre", "M", "", "( ( Nombre >= :DesdeA ) OR ( Nombre is null ) )", {"DesdeA"}},
        {"C texto solo hasta", 2, "Nombre", "", "M", "( ( Nombre <= :HastaC ) OR ( Nombre is null ) )", {"HastaC"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        listador->Refresh();
        Condicion(c.fila, c.campo, c.desde, c.hasta);
        const TIBListador::Consulta q = listador->MontaConsulta();
        EXPECT_EQ(Une(q.lineas), Une({"Select * From Socios", "where ", c.linea}));
        QStringList nombres;
        for (const auto& p : q.parametros) nombres << p.first;
        EXPECT_EQ(Une(nombres), Une(c.parametros));
    }
}

// Rows are joined by a separate "and" line, and the order goes last under the column name Alta,
// not its label. Parameters follow the rows, from before to; "1.500,50" reads with '.' as
// thousands and ',' as decimals, giving 1500.5.
TEST_F(ListadorTest, VariasFilasSeUnenConAndYElOrdenVaAlFinal) {
    Condicion(0, "Nombre", "A", "M");
    Condicion(4, "Cuota", "1.500,50", "2.000");
    listador->COrden->setCurrentIndex(listador->COrden->findText("Fecha Alta"));
    const TIBListador::Consulta q = listador->MontaConsulta();
    EXPECT_EQ(Une(q.lineas), Une({"Select * From Socios", "where ", "( Nombre >= :DesdeA  and Nombre <= :HastaA )",
                                  "and", "( Cuota >= :DesdeE  and Cuota <= :HastaE )", "Order by Alta"}));
    ASSERT_EQ(q.parametros.size(), 4u);
    EXPECT_EQ(q.parametros[2].first, "DesdeE");
    EXPECT_DOUBLE_EQ(q.parametros[2].second.asDouble(), 1500.5);  // thousands separator dropped
    EXPECT_EQ(q.parametros[0].second.asString(), "A");
}

// Changing the field of a row empties both bounds and gives them the new field's picture, with
// from and to requests.
TEST_F(ListadorTest, CambiarElCampoDeUnaFilaVaciaSusLimites) {
    Condicion(1, "Nombre", "A", "M");
    TIBListador::FilaCondicion& f = listador->Condiciones[1];
    f.Campo->setCurrentIndex(f.Campo->findText("Cuota"));
    EXPECT_TRUE(f.Desde->text().isEmpty());
    EXPECT_TRUE(f.Hasta->text().isEmpty());
    EXPECT_EQ(f.Desde->TipoPicture, tpEuros);
    EXPECT_EQ(f.Desde->TipoPeticion, tpDesde);
    EXPECT_EQ(f.Hasta->TipoPeticion, tpHasta);
}

TEST_F(ListadorTest, ElAnchoTecleadoSeQuedaEnTresCifrasYLlegaALasColumnas) {
    // The prompt is stubbed: it checks the title, the question and the current width 40, then
    // answers 1234, which the panel cuts to its first three digits.
    EntornoImp().PideTexto = [](const QString& titulo, const QString& pregunta, QString& valor) {
        EXPECT_EQ(titulo, "Ancho del Campo");
        EXPECT_EQ(pregunta, "Ancho del Campo");
        EXPECT_EQ(valor, "40");
        valor = "1234";
        return true;
    };
    listador->CamposDeListado->setCurrentRow(1);
    listador->CambiaAncho();
    EXPECT_EQ(listador->CamposDeListado->item(1)->text(), "Nombre,123");
    EXPECT_EQ(listador->CamposDeListado->currentRow(), 1);

    // MontaColumnas gives one report column per listed entry, in order, with the typed width. The
    // euro field accumulates and the text field does not, and each title is cut to its width:
    // "Fecha Alta" at width 8 becomes "Fecha Al".
    IBQReportGet informe;
    informe.DataSource = &fuente;
    listador->QReport = &informe;
    listador->MontaColumnas();
    ASSERT_EQ(informe.GetCamposReport.Count(), 4);
    const TGetCampoReport& nombre = informe.GetCamposReport[1];
    EXPECT_EQ(nombre.Ancho, 123);
    EXPECT_EQ(nombre.Titulo, "Nombre");
    EXPECT_EQ(nombre.ListaCampos, "Nombre");
    EXPECT_FALSE(nombre.Acumula);
    const TGetCampoReport& cuota = informe.GetCamposReport[2];
    EXPECT_TRUE(cuota.Acumula);
    EXPECT_EQ(cuota.TipoPicture(), tpEuros);
    EXPECT_EQ(cuota.ListaCampos, "Cuota");
    // The title is cut to the width.
    EXPECT_EQ(informe.GetCamposReport[3].Titulo, "Fecha Al");
}

// Sube on the first entry and Baja on the last change nothing, Baja swaps with the next, and Quita
// removes the current entry. The order combo keeps " Orden Natural " plus one item per entry, so
// three entries give 4.
TEST_F(ListadorTest, LasOperacionesDeListaMuevenLasEntradas) {
    listador->CamposDeListado->setCurrentRow(0);
    listador->Sube();  // the first stays
    listador->Baja();
    EXPECT_EQ(Une(Entradas(*listador)), Une(QStringList{"Nombre,40", "Código,6", "Cuota,12", "Fecha Alta,8"}));
    listador->CamposDeListado->setCurrentRow(3);
    listador->Baja();  // the last stays
    listador->Quita();
    EXPECT_EQ(Une(Entradas(*listador)), Une(QStringList{"Nombre,40", "Código,6", "Cuota,12"}));
    EXPECT_EQ(listador->COrden->count(), 4);  // the order combo follows the listing
}

// After Limpia and one Anade, Procesar still calls AlProcesar once, but only shows the message: no
// printer dialog runs and no column is built.
TEST_F(ListadorTest, ConUnSoloCampoAvisaYNoImprime) {
    IBQReportGet informe;
    informe.DataSource = &fuente;
    listador->QReport = &informe;
    int procesados = 0;
    listador->AlProcesar = [&](QObject*) { ++procesados; };
    int dialogos = 0;
    EntornoImp().EjecutaDialogo = [&](TSETUPIMPRESORA&) {
        ++dialogos;
        return 0;
    };
    listador->Limpia();
    listador->ListaCampos->setCurrentRow(1);
    listador->Anade();
    listador->Procesar();
    EXPECT_EQ(procesados, 1);
    EXPECT_EQ(mensajes->textos(), QStringList{"Elija algún Campo para Listar ..."});
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(informe.GetCamposReport.Count(), 0);
}

// Enter moves focus through the field lists, each condition row's field, from and to, the option
// and order combos and the process button. Keypad plus goes to the exit button and then back to
// the field list.
TEST_F(ListadorTest, IntroRecorreElPanelYElMasDeSalirVuelveAlPrincipio) {
    forma.show();
    QApplication::setActiveWindow(&forma);
    listador->ListaCampos->setFocus();
    QApplication::processEvents();
    auto pulsa = [](const QString& texto, int tecla) {
        QWidget* w = QApplication::focusWidget();
        // Only the plus key is sent with KeypadModifier.
        QKeyEvent e(QEvent::KeyPress, tecla, tecla == Qt::Key_Plus ? Qt::KeypadModifier : Qt::NoModifier, texto);
        QApplication::sendEvent(w, &e);
        QApplication::processEvents();
        return QApplication::focusWidget();
    };
    QList<QWidget*> esperados{listador->CamposDeListado, listador->ListaTitulos};
    for (const TIBListador::FilaCondicion& f : listador->Condiciones) esperados << f.Campo << f.Desde << f.Hasta;
    esperados << listador->COpcion << listador->COrden << listador->BProcesar;
    for (QWidget* w : esperados) {
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_EQ(pulsa("\r", Qt::Key_Return), w);
    }
    EXPECT_EQ(pulsa("+", Qt::Key_Plus), listador->BSalir);
    EXPECT_EQ(pulsa("+", Qt::Key_Plus), listador->ListaCampos);
}

// Sections are named by the form name plus the title's index, with a Titulo<n> key. The title is
// the third '|' part, trimmed. Sections of another form are ignored, an index with no section
// stays empty, and the current row goes back to 0.
TEST_F(ListadorTest, LosTitulosSeLeenDelFicheroDeLaForma) {
    QFile f(listador->FicheroIni);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "[HPRUEBA0]\r\nTitulo0=Nombre,40:Cuota,12|0::::::::::::::| Socios por Cuota \r\n"
        "[HPRUEBA7]\r\nTitulo7=Codigo,6|0::|Altas del Mes\r\n"
        "[OTRAFORMA1]\r\nTitulo1=x|y|No es de esta forma\r\n");
    f.close();
    listador->Loaded();
    ASSERT_EQ(listador->ListaTitulos->count(), TIBListador::NumeroTitulos);
    EXPECT_EQ(listador->ListaTitulos->item(0)->text(), "Socios por Cuota");
    EXPECT_EQ(listador->ListaTitulos->item(1)->text(), "");
    EXPECT_EQ(listador->ListaTitulos->item(7)->text(), "Altas del Mes");
    EXPECT_EQ(listador->ListaTitulos->currentRow(), 0);
}

// What the conditions list on a real table: the null rule of row A, and a text row with only
// its lower bound (the old query bounded it above by the empty text and listed only the nulls).
TEST_F(ListadorTest, LaConsultaListaLasFilasQueDicenLasCondiciones) {
    pruebas::BaseDatosPrueba base;
    base.ejecuta(
        "create table Socios (Codigo varchar(6), Nombre varchar(40), Cuota double precision, "
        "Alta varchar(8))");
    base.ejecuta("insert into Socios values ('000001', 'ANA', 50, '010126')");
    base.ejecuta("insert into Socios values ('000002', 'MARTA', 150, '010126')");
    base.ejecuta("insert into Socios values ('000003', 'PEDRO', null, '010126')");
    base.ejecuta("insert into Socios values ('000004', null, 20, '010126')");
    fb::Transaction tr(&base.db());
    ds.setDatabase(&base.db());
    ds.setTransaction(&tr);
    auto codigos = [&] {
        QStringList r;
        EXPECT_TRUE(listador->EjecutaConsulta());
        for (ds.first(); !ds.eof(); ds.next()) r << ds.fieldByName("Codigo").asString();
        r.sort();
        return r;
    };
    Condicion(0, "Cuota", "", "100");
    EXPECT_EQ(Une(codigos()), Une(QStringList{"000001", "000003", "000004"}));
    listador->Refresh();
    Condicion(1, "Cuota", "", "100");
    EXPECT_EQ(Une(codigos()), Une(QStringList{"000001", "000004"}));
    listador->Refresh();
    Condicion(0, "Nombre", "M", "");
    EXPECT_EQ(Une(codigos()), Une(QStringList{"000002", "000003", "000004"}));
    listador->Refresh();
    Condicion(1, "Nombre", "M", "P");
    EXPECT_EQ(Une(codigos()), Une(QStringList{"000002"}));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    // The data set is closed and the transaction rolled back before the next query runs on the
    // same transaction.
    ds.close();
    fb::rollbackQuietly(tr);

    // A query the server refuses is reported, not thrown.
    ds.NombreTabla = "NoExiste";
    listador->Refresh();
    EXPECT_FALSE(listador->EjecutaConsulta());
    EXPECT_EQ(mensajes->textos(), QStringList{"Error en Selección de Datos ..."});
    ds.close();
    fb::rollbackQuietly(tr);
    // ds is a fixture member that outlives base and tr, so it is detached from both before they
    // are destroyed at the end of the test.
    ds.setTransaction(nullptr);
    ds.setDatabase(nullptr);
}

}  // namespace
