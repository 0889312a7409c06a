// The calendar and agenda tab on a copy of the template company: the day's hour rows made once,
// the notes' Avisa column, the due dates of the week and the day's pending orders, the user's
// appointments loaded in one batch, stored (insert, then update) with their time key, moved and
// deleted, the old time keys converted, the provisioning list printed to PDF, and pictures of
// the views for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/utilidades/ManejadorAgenda.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaCalendario.h"
#include "ClienteServidor/Facturacion/utilidades/ReglasCalendario.h"
#include "ClienteServidor/Facturacion/utilidades/THASUNTO.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "ClienteServidor/Facturacion/utilidades/VistasAgenda.h"
#include "IBObjetos/core/FuncionesFicheros.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TSETUPIMPRESORA.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using pruebas::FilasTexto;

// The due-date week used below runs from Sunday 1 March to Sunday 8 March around this Thursday.
const QDate kJueves(2026, 3, 5);  // the test clock's day

// The fixture keeps the window it opens so that TearDown can destroy it before the printer
// environment and the company are reset.
class EmpresaCalendario : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        // EdicionCompleta 0 keeps the due-date list shown. User 1, named ANA, is the one whose
        // appointments load; user 2's rows are left out.
        TAp().EdicionCompleta = 0;
        TAp().CodigoUsuario = 1;
        TAp().NombreUsuario = "ANA";
        TAp().NombreEmpresa = "EMPRESA DE PRUEBAS";
    }
    void TearDown() override {
        ventana.reset();
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    // Each call replaces any earlier window and opens a new one on the calendar tab, so settings
    // changed in TAp are read afresh.
    THVARIOSFACTURACION& Ventana() {
        ventana = std::make_unique<THVARIOSFACTURACION>();
        ventana->Muestra(ventana->TabCalendario);
        return *ventana;
    }
    PestanaCalendario& Tab() { return *ventana->TabCalendario; }

    // Each row comes back as
    // Identificador|Usuario|start|end|HoraIni|HoraFin|Alarma|Avance|Segundos, with dates cast to
    // date and shown as dd/mm/yy.
    FilasTexto Asuntos() {
        return pruebas::Textos(empresa.db(),
                               "select Identificador, Usuario, cast( FechaIni as date ), cast( FechaFin as date ), "
                               "HoraIni, HoraFin, Alarma, Avance, Segundos from Asunto order by Identificador");
    }
    // Segundos is written as given, so tests can store stale or current time keys. The current key
    // is HoraIni in seconds from midnight, e.g. 10:30 gives 10*3600 + 30*60 = 37800. FechaFin
    // defaults to FechaIni.
    void Asunto(const QString& id, int usuario, const QString& fecha, const QString& desde, const QString& hasta,
                const QString& alarma = "Si", int segundos = 0, const QString& fechaFin = QString()) {
        pruebas::InsertaFila(empresa.db(), "Asunto",
                             {{"Identificador", id},
                              {"Usuario", usuario},
                              {"FechaIni", fecha},
                              {"FechaFin", fechaFin.isEmpty() ? fecha : fechaFin},
                              {"HoraIni", desde},
                              {"HoraFin", hasta},
                              {"Descripcion", "Asunto " + id},
                              {"Alarma", alarma},
                              {"Avance", 10},
                              {"Segundos", segundos}});
    }
    void Pedido(int documento, const QString& pedido, const QString& entrega, int cliente, const QString& nombre) {
        pruebas::InsertaFila(empresa.db(), "CabPedidosVentas",
                             {{"Documento", documento},
                              {"Pedido", pedido},
                              {"FechaEntregaPedido", entrega},
                              {"Codigo", cliente},
                              {"Denominacion", nombre},
                              {"Obs1", "Entregar por la mañana"}});
    }
    // The article is inserted only when missing, so several lines can share ART1.
    void Linea(int primario, int documento, const QString& articulo, const QString& nombre, double unidades) {
        if (empresa.numero("select count(*) from Articulos where CodigoArticulos = '" + articulo + "'") == 0)
            pruebas::InsertaFila(empresa.db(), "Articulos", {{"CodigoArticulos", articulo}, {"Denominacion", nombre}});
        pruebas::InsertaFila(empresa.db(), "LinPedidosVentas",
                             {{"Primario", primario},
                              {"Documento", documento},
                              {"Articulo", articulo},
                              {"Denominacion", nombre},
                              {"TotalUnidades", unidades}});
    }
    // Returns an empty list for an inactive dataset. Otherwise it walks every row from the first
    // and returns the trimmed display texts.
    QStringList Columna(fb::DataSet& d, const char* campo) {
        QStringList r;
        if (!d.active()) return r;
        for (d.first(); !d.eof(); d.next()) r << d.fieldByName(campo).displayText().trimmed();
        return r;
    }
    // Builds an appointment for ANA on the given day, held only in memory until it is stored. Its
    // Avance is 15, unlike the 10 that Asunto writes.
    std::unique_ptr<CitaAgenda> Cita(const QString& descripcion, const QTime& desde, const QTime& hasta,
                                     const QDate& dia = kJueves) {
        auto c = ManejadorAgenda::Crea();
        c->Agenda = "ANA";
        c->Inicio = QDateTime(dia, desde);
        c->Fin = QDateTime(dia, hasta);
        c->Descripcion = descripcion;
        c->Alarma = true;
        c->Avance = 15;
        return c;
    }

    std::unique_ptr<THVARIOSFACTURACION> ventana;
};

TEST_F(EmpresaCalendario, ElDiaTieneSusTreceHorasUnaSolaVez) {
    const QDate dia(2026, 3, 10);
    // The first call makes the rows for 8 to 20 o'clock and returns 13. The second finds them and
    // makes none.
    EXPECT_EQ(ReglasCalendario::CreaHorasDia(empresa.db(), dia), 13);
    EXPECT_EQ(ReglasCalendario::CreaHorasDia(empresa.db(), dia), 0);
    const FilasTexto horas =
        pruebas::Textos(empresa.db(), "select Hora from Agenda where FechaAviso = '2026-03-10' order by Hora");
    EXPECT_EQ(horas, (FilasTexto{"8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));

    // The tab makes the day it opens on and each day it changes to, and shows it.
    Ventana();
    // The tab opens on the test clock's day. Activada loads that day's 13 hours, and grid column 1
    // is titled with the date as dd/MM/yy.
    EXPECT_EQ(Tab().Dia(), kJueves);
    Tab().Activada();
    TIBDataGet& agenda = DMConta().FAgenda;
    EXPECT_EQ(Columna(agenda, "Hora").size(), 13);
    EXPECT_EQ(Tab().BAgenda->Columns.Items(1)->Title.Caption, "05/03/26");
    Tab().CambiaDia(dia);
    EXPECT_EQ(Columna(agenda, "Hora").first(), "8");
    EXPECT_EQ(Tab().BAgenda->Columns.Items(1)->Title.Caption, "10/03/26");
    // The next-day button moves both the day and the mini calendar and makes the 11th's hours. The
    // 10th still has exactly 13 rows.
    Tab().BDiaSiguiente->click();
    EXPECT_EQ(Tab().Dia(), QDate(2026, 3, 11));
    EXPECT_EQ(Tab().CMiniCalendario->date(), QDate(2026, 3, 11));
    EXPECT_EQ(empresa.numero("select count(*) from Agenda where FechaAviso = '2026-03-11'"), 13);
    EXPECT_EQ(empresa.numero("select count(*) from Agenda where FechaAviso = '2026-03-10'"), 13);
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// The notes grid driven by the keys a user presses: Enter takes the line into edit on its text,
// Enter again goes to "Avisa", and Enter there stores the line.
TEST_F(EmpresaCalendario, LasNotasSeTecleanYAvisaGuardaSiParaOtroValor) {
    Ventana().resize(980, 640);
    ventana->show();
    // On a real display the keys go to the focus of the active window only.
    ventana->activateWindow();
    (void)QTest::qWaitForWindowActive(ventana.get());
    PestanaCalendario& t = Tab();
    t.PListas->setCurrentWidget(t.TabAgenda);
    TIBGridGet& g = *t.BAgenda;
    g.setFocus();
    QApplication::processEvents();
    TIBDataGet& agenda = DMConta().FAgenda;
    // Each character goes as a key to whatever has the focus at that moment, so after Return opens
    // the editor the text lands in it.
    const auto teclea = [](const QString& texto) {
        for (const QChar c : texto) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    };
    const auto pulsa = [](Qt::Key tecla) { QTest::keyClick(QApplication::focusWidget(), tecla); };
    const auto nota = [&](int hora) {
        return empresa.texto(QString("select TrimM( Texto ) || '|' || TrimM( Avisa ) from Agenda where FechaAviso = "
                                     "'2026-03-05' and Hora = %1")
                                 .arg(hora));
    };
    struct Caso {
        int hora;
        const char* texto;
        const char* avisa;  // typed over what the column shows
        const char* guardado;
    };
    // Any Avisa other than "No" is stored as "Si", including an empty one. A line with no text is
    // still stored when Return is pressed on Avisa.
    const Caso casos[] = {{8, "Llamar al banco", "x", "Llamar al banco|Si"},
                          {9, "Pedir toner", "No", "Pedir toner|No"},
                          {10, "Revisar caja", "Si", "Revisar caja|Si"},
                          {11, "", "", "|Si"}};
    for (const Caso& c : casos) {
        ASSERT_TRUE(agenda.locate("Hora", fb::Value(c.hora)));
        pulsa(Qt::Key_Return);
        ASSERT_TRUE(g.Editando());
        teclea(QString::fromUtf8(c.texto));
        pulsa(Qt::Key_Return);
        // Ctrl+A and Backspace clear what the Avisa editor shows before the case's value is typed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        pulsa(Qt::Key_Backspace);
        teclea(QString::fromUtf8(c.avisa));
        pulsa(Qt::Key_Return);
        EXPECT_FALSE(g.Editando()) << c.hora;
        EXPECT_EQ(nota(c.hora).toStdString(), c.guardado) << c.hora;
    }
    // A "No" taken into edit and left as it shows stays "No".
    ASSERT_TRUE(agenda.locate("Hora", fb::Value(9)));
    // The three Returns open the editor, move to Avisa and store the line, without typing
    // anything.
    pulsa(Qt::Key_Return);
    pulsa(Qt::Key_Return);
    pulsa(Qt::Key_Return);
    EXPECT_EQ(nota(9), "Pedir toner|No");

    // A note half typed when the user picks another day is stored, not lost (its Avisa untouched).
    ASSERT_TRUE(agenda.locate("Hora", fb::Value(12)));
    pulsa(Qt::Key_Return);
    teclea("Cita medico");
    // Picking another day in Calendario stores the half-typed note at 12 with Avisa left empty,
    // and the grid title moves to 06/03/26.
    t.Calendario->setSelectedDate(QDate(2026, 3, 6));
    EXPECT_EQ(nota(12), "Cita medico|");
    EXPECT_EQ(t.BAgenda->Columns.Items(1)->Title.Caption, "06/03/26");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaCalendario, VencimientosDeLaSemanaSinSaldarYPedidosDelDia) {
    // The extra text supplies Cobrado, Pagado and RecibidoDocumento, the three columns that decide
    // whether a bill counts as still open.
    const auto bill = [&](int primario, const char* vence, int tercero, const char* extra) {
        empresa.ejecuta(QString("insert into Tesoreria (Primario, Vencimiento, Tercero, Denominacion, Cobro, Pago, "
                                "MedioPago, Cobrado, Pagado, RecibidoDocumento) values (%1, '%2', %3, 'TERCERO %1', "
                                "1234.5, 0, 'GIRO', %4)")
                            .arg(primario)
                            .arg(vence)
                            .arg(tercero)
                            .arg(extra));
    };
    bill(1, "2026-03-01", 7, "0, 0, 'No'");    // the Sunday before: in
    bill(2, "2026-03-08", 7, "0, 0, 'No'");    // the Sunday after: in
    bill(3, "2026-02-28", 7, "0, 0, 'No'");    // a day before the week
    bill(4, "2026-03-09", 7, "0, 0, 'No'");    // a day after it
    bill(5, "2026-03-04", 7, "100, 0, 'No'");  // partly collected
    bill(6, "2026-03-04", 7, "0, 0, 'Si'");    // its document received
    bill(7, "2026-03-04", 0, "0, 0, 'No'");    // no third party
    bill(8, "2026-03-05", 9, "0, 0, 'No'");    // in
    Pedido(101, "A00001", "2026-03-05", 430, "CLIENTE UNO");
    Linea(1, 101, "ART1", "TORNILLO", 10);
    Linea(2, 101, "ART2", "TUERCA", 5);
    Pedido(102, "A00002", "2026-03-05", 431, "CLIENTE DOS");
    Linea(3, 102, "ART1", "TORNILLO", 4);
    Pedido(103, "A00003", "2026-03-06", 432, "OTRO DIA");
    Linea(4, 103, "ART1", "TORNILLO", 99);
    Pedido(104, "", "2026-03-05", 433, "SIN NUMERO");
    Linea(5, 104, "ART1", "TORNILLO", 99);

    Ventana();
    Tab().Activada();
    TIBDataGet& v = *Tab().QVencimientos();
    // Bills 3 and 4 fall outside 1 to 8 March, bill 5 is partly collected, bill 6 has its document
    // received and bill 7 has no third party. This leaves bills 1, 8 and 2, in due-date order.
    EXPECT_EQ(Columna(v, "Tercero"), (QStringList{"7", "9", "7"}));
    // 1234.5 is shown with a thousands dot and a comma decimal.
    EXPECT_EQ(Columna(v, "Cobro").first(), "1.234,50");
    TIBDataGet& p = *Tab().QPendientes();
    // Order 103 is for 6 March and order 104 has no number, so only the two numbered orders of 5
    // March are listed.
    EXPECT_EQ(Columna(p, "Pedido"), (QStringList{"A00001", "A00002"}));
    EXPECT_EQ(Columna(p, "Denominacion"), (QStringList{"CLIENTE UNO", "CLIENTE DOS"}));

    // The navigator moves in the list shown.
    Tab().PListas->setCurrentWidget(Tab().TabPendientes);
    p.first();
    // With the pending tab current, the navigator's Last button moves QPendientes to its final
    // row.
    Tab().NCalendario->Boton(TIBNavegador::bnUltimo)->click();
    EXPECT_EQ(p.fieldByName("Pedido").asString().trimmed(), "A00002");

    // The full edition neither shows nor loads the due dates.
    ventana.reset();
    // The first window is destroyed before the full edition is set, so the new window reads
    // EdicionCompleta as 1 when it is built.
    TAp().EdicionCompleta = 1;
    Ventana();
    Tab().Activada();
    EXPECT_FALSE(Tab().PListas->isTabVisible(Tab().PListas->indexOf(Tab().TabVencimientos)));
    EXPECT_FALSE(Tab().QVencimientos()->active());
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaCalendario, ElListadoDeAprovisionamientoSumaCadaArticuloEnPdf) {
    if (!pruebas::Hay("pdftotext")) GTEST_SKIP() << "pdftotext no está instalado";
    // The test printers back the setup dialog. EjecutaDialogo ticks PDF, PideTexto gives the file
    // name, and AbreFichero returns true in place of opening a viewer.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    Pedido(101, "A00001", "2026-03-05", 430, "CLIENTE UNO");
    Linea(1, 101, "ART1", "TORNILLO", 10);
    Linea(2, 101, "ART2", "TUERCA", 5);
    Pedido(102, "A00002", "2026-03-05", 431, "CLIENTE DOS");
    Linea(3, 102, "ART1", "TORNILLO", 4);
    Pedido(103, "A00003", "2026-03-06", 432, "OTRO DIA");
    Linea(4, 103, "ART3", "ARANDELA", 99);

    Ventana();
    Tab().Activada();
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA& d) {
        d.KPdf->setChecked(true);
        return int(QDialog::Accepted);
    };
    EntornoImp().PideTexto = [](const QString&, const QString&, QString& valor) {
        valor = "Aprovisionamiento";
        return true;
    };
    EntornoImp().AbreFichero = [](const QString&) { return true; };
    Tab().NCalendario->Boton(TIBNavegador::bnImprimir)->click();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();

    // The PDF is written to the documents folder under the name PideTexto returned.
    const QString pdf = FuncionesFicheros::MisDocumentos() + "/Aprovisionamiento.pdf";
    ASSERT_TRUE(QFile::exists(pdf));
    const QString texto = pruebas::PdfATexto(pdf);
    EXPECT_TRUE(texto.contains("APROVISIONAMIENTO PRODUCTOS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("EMPRESA DE PRUEBAS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Fecha. 05/03/26")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Denominación")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Unidades")) << texto.toStdString();
    const QStringList lineas = texto.split('\n');
    const auto linea = [&](const QString& articulo) {
        for (const QString& l : lineas)
            if (l.trimmed().startsWith(articulo + ' ')) return l.simplified();
        return QString();
    };
    // ART1 adds the two 5 March orders, 10 + 4 = 14. ART3 appears only in the 6 March order, so it
    // has no line.
    EXPECT_TRUE(linea("ART1").startsWith("ART1 TORNILLO 14")) << linea("ART1").toStdString();
    EXPECT_TRUE(linea("ART2").startsWith("ART2 TUERCA 5")) << linea("ART2").toStdString();
    EXPECT_TRUE(linea("ART3").isEmpty());
    // The list keeps its rows per article until it is loaded again.
    EXPECT_EQ(Columna(*Tab().QPendientes(), "Articulo"), (QStringList{"ART1", "ART2"}));

    if (pruebas::Hay("pdftoppm")) {
        // Only the first rendered page is copied to the captures folder, replacing any earlier
        // picture.
        const QStringList paginas = pruebas::PdfAPng(pdf, empresa.carpeta().ruta(), 80);
        ASSERT_FALSE(paginas.isEmpty());
        const QString destino = pruebas::CarpetaCapturas() + "/AprovisionamientoPdf.png";
        QFile::remove(destino);
        QFile::copy(paginas.first(), destino);
    }
}

TEST_F(EmpresaCalendario, LosAsuntosDelUsuarioSeCarganEnUnLote) {
    Asunto("A1", 1, "2026-03-05", "10:30:00", "11:00:00", "Si", 37800, "2026-03-07");
    Asunto("A2", 1, "2026-03-03", "9:05", "9:45", "No");
    Asunto("B1", 2, "2026-03-05", "12:00:00", "13:00:00");
    Asunto("A3", 1, "2026-03-05", "sin hora", "");

    Ventana();
    ManejadorAgenda& m = *Tab().SManejador;
    // B1 belongs to user 2, and A3's hour texts do not load, so only A1 and A2 are held.
    ASSERT_EQ(m.Citas().size(), 2u);
    const CitaAgenda* a1 = m.Busca("A1");
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->Agenda, "ANA");
    EXPECT_EQ(a1->Inicio, QDateTime(kJueves, QTime(10, 30)));
    EXPECT_EQ(a1->Fin, QDateTime(kJueves, QTime(11, 0)));  // the end on the start's day
    EXPECT_EQ(a1->Descripcion, "Asunto A1");
    EXPECT_TRUE(a1->Alarma);
    EXPECT_EQ(a1->Avance, 10);
    EXPECT_FALSE(a1->Modificada);
    const CitaAgenda* a2 = m.Busca("A2");
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->Inicio, QDateTime(QDate(2026, 3, 3), QTime(9, 5)));
    EXPECT_FALSE(a2->Alarma);
    EXPECT_EQ(m.Busca("B1"), nullptr);

    // A second batch adds only what is new and keeps what is held.
    m.Busca("A1")->Descripcion = "cambiada aquí";
    Asunto("A4", 1, "2026-03-06", "08:00:00", "08:30:00");
    Tab().CambiaDia(QDate(2026, 3, 6));
    EXPECT_EQ(m.Citas().size(), 3u);
    EXPECT_EQ(m.Busca("A1")->Descripcion, "cambiada aquí");
    EXPECT_EQ(Tab().SDiario->Fecha(), QDate(2026, 3, 6));
    EXPECT_EQ(Tab().SDiario->Titulo(), "06/03/26");
    EXPECT_EQ(Tab().SSemanal->Fecha(), QDate(2026, 3, 6));
    EXPECT_EQ(Tab().SMensual->Agenda, "ANA");
}

TEST_F(EmpresaCalendario, ElAsuntoSeInsertaYLuegoSeActualizaConSuClaveHoraria) {
    Ventana();
    PestanaCalendario& t = Tab();
    int veces = 0;
    // The first run edits a new appointment. Its description carries a quote and a semicolon, and
    // the check below finds it stored literally. The second run edits the same appointment's times
    // and alarm.
    ventana->EjecutaDialogo = [&](QDialog& d) {
        auto& a = dynamic_cast<THASUNTO&>(d);
        ++veces;
        if (veces == 1) {
            EXPECT_TRUE(a.Creada());
            a.Edit1->setText("Reunión 'trimestral'; drop table Asunto");
        } else {
            EXPECT_FALSE(a.Creada());
            EXPECT_EQ(a.Edit1->text(), "Reunión 'trimestral'; drop table Asunto");
            a.StartTimePicker->setTime(QTime(16, 15));
            a.EndTimePicker->setTime(QTime(17, 0));
            a.AlarmEnabledCheck->setChecked(false);
        }
        a.BOk->click();
        return a.result();
    };
    // Rows are half hours from 8:00, so row 5 is 8:00 + 5 * 30 minutes = 10:30.
    t.SDiario->SeleccionaFilas(5, 5);  // 10:30 to 11:00
    t.SDiarioDblClick();
    ASSERT_EQ(t.SManejador->Citas().size(), 1u);
    const QString id = t.SManejador->Citas().front()->Identificador;
    // A new appointment stores alarm Si, advance 15 and the time key 37800 for 10:30. Storing it
    // clears Modificada.
    EXPECT_EQ(Asuntos(), FilasTexto{(id + "|1|05/03/26|05/03/26|10:30:00|11:00:00|Si|15|37800").toStdString()});
    EXPECT_EQ(pruebas::Filas(empresa.db(), "select Descripcion from Asunto").front().front().asString(),
              "Reunión 'trimestral'; drop table Asunto");
    EXPECT_FALSE(t.SManejador->Citas().front()->Modificada);

    // The selected appointment opens for editing and its row is updated, not doubled.
    EXPECT_EQ(t.SDiario->CitaSeleccionada(), t.SManejador->Citas().front().get());
    t.SDiarioDblClick();
    EXPECT_EQ(veces, 2);
    // The same identifier is updated in place, with 16:15 giving 16*3600 + 15*60 = 58500.
    EXPECT_EQ(Asuntos(), FilasTexto{(id + "|1|05/03/26|05/03/26|16:15:00|17:00:00|No|15|58500").toStdString()});
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaCalendario, UnAsuntoQueNoSeGrabaQuedaPendienteYSeGrabaAlCambiarDeDia) {
    Ventana();
    PestanaCalendario& t = Tab();
    CitaAgenda& c = t.SManejador->Anade(Cita("Sin grabar", QTime(9, 0), QTime(9, 30)));
    c.Modificada = true;
    // Another station holds a row with that key: the store fails and says so.
    Asunto(c.Identificador, 2, "2026-03-01", "08:00:00", "08:30:00");
    EXPECT_FALSE(t.SManejador->Graba(c));
    EXPECT_TRUE(c.Modificada);
    EXPECT_EQ(mensajes->textos().size(), 1);
    empresa.ejecuta("delete from Asunto");
    // Once the conflicting row is gone, changing the day stores the pending appointment and clears
    // its mark.
    t.CambiaDia(QDate(2026, 3, 6));
    EXPECT_FALSE(c.Modificada);
    EXPECT_EQ(empresa.numero("select count(*) from Asunto where Usuario = 1"), 1);
}

TEST_F(EmpresaCalendario, BorrarSinAsuntoElegidoNoCambiaNada) {
    Asunto("A1", 1, "2026-03-05", "10:30:00", "11:00:00");
    Asunto("A2", 1, "2026-03-05", "12:00:00", "12:30:00");
    Ventana();
    PestanaCalendario& t = Tab();
    const FilasTexto antes = Asuntos();
    // With rows selected but no appointment, Delete touches neither the table nor the manager.
    t.SDiario->SeleccionaFilas(5, 5);  // rows, but no appointment
    t.NCalendario->Boton(TIBNavegador::bnBorrar)->click();
    EXPECT_EQ(Asuntos(), antes);
    EXPECT_EQ(t.SManejador->Citas().size(), 2u);

    t.SDiario->SeleccionaCita("A1");
    t.NCalendario->Boton(TIBNavegador::bnBorrar)->click();
    EXPECT_EQ(Asuntos().size(), 1u);
    EXPECT_EQ(t.SManejador->Busca("A1"), nullptr);
    EXPECT_EQ(t.SDiario->CitaSeleccionada(), nullptr);
    EXPECT_NE(t.SManejador->Busca("A2"), nullptr);
}

TEST_F(EmpresaCalendario, ArrastrarUnAsuntoLoMueveYLoGraba) {
    Asunto("A1", 1, "2026-03-05", "10:00:00", "11:00:00", "Si", 36000);
    Ventana().resize(980, 640);
    Tab().MuestraAgendaDiaria();
    ventana->show();
    QApplication::processEvents();
    VistaDiaria& d = *Tab().SDiario;
    const QRect caja = d.RectanguloCita("A1");
    ASSERT_TRUE(caja.isValid());
    // The row height is the distance between the tops of rows 0 and 1, so three rows are an hour
    // and a half.
    const int alto = d.RectanguloFila(1).top() - d.RectanguloFila(0).top();
    QWidget* lienzo = d.Lienzo();
    const QPoint desde = caja.center();
    QTest::mousePress(lienzo, Qt::LeftButton, {}, desde);
    // The move is sent by hand with the left button held, so the canvas takes it as a drag.
    QMouseEvent mueve(QEvent::MouseMove, desde + QPoint(0, 3 * alto), lienzo->mapToGlobal(desde + QPoint(0, 3 * alto)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lienzo, &mueve);
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, desde + QPoint(0, 3 * alto));
    EXPECT_EQ(Tab().SManejador->Busca("A1")->Inicio.time(), QTime(11, 30));
    // Moved by 90 minutes: 10:00 to 11:30, the end 11:00 to 12:30, and the key 11*3600 + 30*60 =
    // 41400. The change is stored at once.
    EXPECT_EQ(Asuntos(), FilasTexto{"A1|1|05/03/26|05/03/26|11:30:00|12:30:00|Si|10|41400"});

    // A double click on it opens it; the window cancelled changes nothing.
    ventana->EjecutaDialogo = [](QDialog& v) {
        EXPECT_EQ(v.windowTitle(), "Edit Appointment");
        return int(QDialog::Rejected);
    };
    QTest::mouseDClick(lienzo, Qt::LeftButton, {}, d.RectanguloCita("A1").center());
    EXPECT_EQ(Asuntos(), FilasTexto{"A1|1|05/03/26|05/03/26|11:30:00|12:30:00|Si|10|41400"});
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

// The day view by the keys: the arrows pick a row, Shift widens the choice, Enter opens the
// appointment window, where the subject is typed and Enter is OK.
TEST_F(EmpresaCalendario, ElDiaSeEligeConLasTeclasYEnterAbreElAsunto) {
    Ventana().resize(980, 640);
    Tab().MuestraAgendaDiaria();
    ventana->show();
    QApplication::processEvents();
    VistaDiaria& d = *Tab().SDiario;
    QWidget* lienzo = d.Lienzo();
    lienzo->setFocus();
    for (int i = 0; i < 5; ++i) QTest::keyClick(lienzo, Qt::Key_Down);  // row 4: 10:00
    // Shift+Down twice and Shift+Up once widen the choice from row 4 to row 5, so 10:00 to 11:00.
    QTest::keyClick(lienzo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(lienzo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(lienzo, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(d.InicioSeleccion(), QDateTime(kJueves, QTime(10, 0)));
    EXPECT_EQ(d.FinSeleccion(), QDateTime(kJueves, QTime(11, 0)));
    ventana->EjecutaDialogo = [](QDialog& v) {
        auto& a = dynamic_cast<THASUNTO&>(v);
        a.show();
        QApplication::processEvents();
        QTest::keyClicks(a.Edit1, "Llamar a la gestoria");
        QTest::keyClick(a.Edit1, Qt::Key_Return);
        return a.result();
    };
    QTest::keyClick(lienzo, Qt::Key_Return);
    ASSERT_EQ(Tab().SManejador->Citas().size(), 1u);
    // The first 22 characters, the generated identifier, are skipped. The rest holds the 10:00
    // start with key 36000 and advance 15.
    EXPECT_EQ(Asuntos().front().substr(22), "|1|05/03/26|05/03/26|10:00:00|11:00:00|Si|15|36000");
    EXPECT_EQ(pruebas::Filas(empresa.db(), "select Descripcion from Asunto").front().front().asString(),
              "Llamar a la gestoria");
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
}

TEST_F(EmpresaCalendario, LaAgendaDiariaOcultaLasPestanasYEscCierraSinEdicion) {
    auto& v = Ventana();
    v.MuestraAgendaDiaria();
    PestanaCalendario& t = Tab();
    EXPECT_EQ(v.PestanaActiva(), &t);
    EXPECT_EQ(t.PCalendario->currentWidget(), t.Agenda);
    EXPECT_EQ(t.PAgenda->currentWidget(), t.TabDiaria);
    EXPECT_TRUE(t.PCalendario->tabBar()->isHidden());
    EXPECT_TRUE(t.PAgenda->tabBar()->isHidden());

    t.Activada();
    DMConta().FAgenda.edit();
    // Escape is refused while FAgenda is in edit. Once the edit is cancelled, Escape hides the
    // window and closes it as rejected.
    EXPECT_FALSE(t.Tecla(Qt::Key_Escape, Qt::NoModifier));
    DMConta().FAgenda.cancel();
    v.show();
    EXPECT_TRUE(t.Tecla(Qt::Key_Escape, Qt::NoModifier));
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.result(), int(QDialog::Rejected));
}

TEST_F(EmpresaCalendario, ElAjusteDeVersionRecalculaLaClaveHoraria) {
    Asunto("A1", 1, "2026-03-05", "10:30:00", "11:00:00", "Si", 2400);
    Asunto("A2", 1, "2026-03-05", "9:05", "9:30", "Si", 840);
    Asunto("A3", 2, "2026-03-05", "nada", "", "Si", 77);
    // At 627 the keys are taken as already converted and stay as they are. At 626 they are
    // recomputed from HoraIni, e.g. 9:05 gives 9*3600 + 5*60 = 32700, while A3's unreadable hour
    // keeps its 77.
    DMProcesos().ArreglosVersion(627);  // already converted: nothing happens
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Segundos from Asunto order by Identificador"),
              (FilasTexto{"2400", "840", "77"}));
    DMProcesos().ArreglosVersion(626);
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select Segundos from Asunto order by Identificador"),
              (FilasTexto{"37800", "32700", "77"}));
}

TEST_F(EmpresaCalendario, CapturasDeLasVistas) {
    Asunto("A1", 1, "2026-03-05", "09:00:00", "10:00:00", "Si", 32400);
    // A2 overlaps A1, and A3 to A6 spread over the week and the month, so each view has something
    // to draw.
    Asunto("A2", 1, "2026-03-05", "09:30:00", "11:00:00", "No", 34200);
    Asunto("A3", 1, "2026-03-03", "16:00:00", "17:30:00", "Si", 57600);
    Asunto("A4", 1, "2026-03-06", "12:00:00", "13:00:00", "Si", 43200);
    Asunto("A5", 1, "2026-03-02", "08:30:00", "09:00:00", "No", 30600);
    Asunto("A6", 1, "2026-03-18", "11:00:00", "11:30:00", "Si", 39600);
    Pedido(101, "A00001", "2026-03-05", 430, "CLIENTE UNO");
    Linea(1, 101, "ART1", "TORNILLO", 10);
    empresa.ejecuta(
        "insert into Tesoreria (Primario, Vencimiento, Tercero, Denominacion, Cobro, Pago, MedioPago, "
        "Cobrado, Pagado, RecibidoDocumento) values (1, '2026-03-06', 430, 'CLIENTE UNO', 1234.5, 0, "
        "'GIRO', 0, 0, 'No')");
    auto& v = Ventana();
    v.resize(1000, 660);
    Tab().Activada();
    ManejadorAgenda& m = *Tab().SManejador;
    m.Busca("A2")->Modificada = true;  // shown with its mark of changes
    Tab().SDiario->SeleccionaCita("A1");
    Tab().PListas->setCurrentWidget(Tab().TabPendientes);
    EXPECT_FALSE(pruebas::Captura(v, "CalendarioListas").isEmpty());
    Tab().PListas->setCurrentWidget(Tab().TabAgenda);
    EXPECT_FALSE(pruebas::Captura(v, "CalendarioAgendaNotas").isEmpty());
    Tab().PCalendario->setCurrentWidget(Tab().Agenda);
    for (QWidget* hoja : {Tab().TabDiaria, Tab().TabSemanal, Tab().TabMensual, Tab().TabCalendarios}) {
        Tab().PAgenda->setCurrentWidget(hoja);
        // Each picture is named after the sheet's object name with its first three characters
        // dropped.
        EXPECT_FALSE(pruebas::Captura(v, "Calendario" + hoja->objectName().mid(3)).isEmpty());
    }
    // The appointment window is built directly on A1 with the manager and the daily view, so it
    // can be pictured without running it.
    THASUNTO f(m, Tab().SDiario, m.Busca("A1"), &v);
    EXPECT_FALSE(pruebas::Captura(f, "THASUNTO").isEmpty());
}

}  // namespace
