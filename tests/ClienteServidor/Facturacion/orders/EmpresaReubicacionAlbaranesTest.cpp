// The period page on a company copy: uninvoiced notes moved to the neighbouring years with and
// without their lines, and renumbered from a typed number; the refusals and failures half-way
// leave every note as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ReubicacionAlbaranes.h"
#include "ClienteServidor/Facturacion/orders/PaginasTicketsPeriodo.h"
#include "ClienteServidor/Facturacion/orders/THFACTURARALBARANESVENTAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The neighbours are the year minus and plus one, including across centuries (2099 to 2100, 2000
// to 1999). An empty period or one that is not numeric, such as "20x6", gives empty text for both.
TEST(ReubicacionAlbaranesTest, PeriodosVecinosDeCualquierAno) {
    struct Caso {
        const char *periodo, *anterior, *siguiente;
    };
    for (const Caso& c : {Caso{"2019", "2018", "2020"}, Caso{"2026", "2025", "2027"}, Caso{"2099", "2098", "2100"},
                          Caso{"2000", "1999", "2001"}, Caso{"", "", ""}, Caso{"20x6", "", ""}}) {
        SCOPED_TRACE(c.periodo);
        EXPECT_EQ(ReubicacionAlbaranes::PeriodoAnterior(c.periodo), c.anterior);
        EXPECT_EQ(ReubicacionAlbaranes::PeriodoSiguiente(c.periodo), c.siguiente);
    }
}

// An answer is trimmed and upper-cased, then read as one series letter, or none, followed by
// digits, and padded to six characters: " a100 " becomes A00100 and "000007" stays as it is. "A"
// has no digits, "AB12" has two letters and "A123456" is too long, so each gives no number and an
// error.
TEST(ReubicacionAlbaranesTest, RespuestaDelPrimerAlbaran) {
    struct Caso {
        const char *respuesta, *primero;
    };
    for (const Caso& c :
         {Caso{"A12", "A00012"}, Caso{" a100 ", "A00100"}, Caso{"B99999", "B99999"}, Caso{"000007", "000007"},
          Caso{"", ""}, Caso{"A", ""}, Caso{"AB12", ""}, Caso{"A123456", ""}}) {
        SCOPED_TRACE(c.respuesta);
        const TRenumeracion r = ReubicacionAlbaranes::PrimerNumero(c.respuesta);
        EXPECT_EQ(r.Primero, c.primero);
        // `Error` is empty exactly when a first number was produced.
        EXPECT_EQ(r.Error.isEmpty(), !QString(c.primero).isEmpty());
    }
}

class EmpresaReubicacionAlbaranesTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        Datos();
    }
    // Notes 100 to 102 are uninvoiced and have one line each, with Primario equal to the document
    // plus 200. Note 103 is invoiced and 104 is a ticket. User code 7 is what a mark writes into
    // Seleccion.
    void Datos() {
        periodo = TAp().Periodo;
        TAp().CodigoUsuario = 7;
        empresa.ejecuta(
            "insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) "
            "values ('430000001', 1, 'CLI', 'Distribuciones Norte SL')");
        empresa.ejecuta("insert into Articulos (CodigoArticulos, Denominacion) values ('A1', 'Tornillo')");
        Nota(100, "A00005");
        Nota(101, "A00001");
        Nota(102, "A00003");
        Nota(103, "A00002", "F00001");  // invoiced: not listed
        Nota(104, "", {}, "T00001");    // a ticket
        for (int doc : {100, 101, 102})
            empresa.ejecuta(QString("insert into LinVentas (Primario, Documento, Periodo, Articulo, Unidades, "
                                    "TotalUnidades, Precio, Importe) values (%1, %2, '%3', 'A1', 2, 2, 10, 20)")
                                .arg(doc + 200)
                                .arg(doc)
                                .arg(periodo));
    }
    // Empty values are written as SQL null rather than '', so that a ticket row has no Albaran and
    // an uninvoiced note has no Factura.
    void Nota(int doc, const QString& albaran, const QString& factura = {}, const QString& ticket = {}) {
        empresa.ejecuta(
            QString("insert into CabVentas (Documento, Periodo, Albaran, Ticket, FechaAlb, Codigo, Cliente, "
                    "Denominacion, Factura) values (%1, '%2', %3, %4, '%2-03-01', 1, '430000001', "
                    "'Distribuciones Norte SL', %5)")
                .arg(doc)
                .arg(periodo)
                .arg(albaran.isEmpty() ? "null" : "'" + albaran + "'")
                .arg(ticket.isEmpty() ? "null" : "'" + ticket + "'")
                .arg(factura.isEmpty() ? "null" : "'" + factura + "'"));
    }
    // Reads as Periodo|Albaran|Seleccion with nulls shown empty. For example, a note marked by
    // user 7 reads "<period>|A00001|7".
    QString Cabecera(int doc) {
        return empresa.texto(
            QString("select Periodo || '|' || coalesce(Albaran, '') || '|' || coalesce(Seleccion, '') from CabVentas "
                    "where Documento = %1")
                .arg(doc));
    }
    // Each note has a single line, so the maximum is that line's period.
    QString PeriodoLineas(int doc) {
        return empresa.texto(QString("select max(Periodo) from LinVentas where Documento = %1").arg(doc));
    }
    // Albaran and Ticket are concatenated because each row has only one of them. The bookmark is
    // restored so that walking the dataset does not move the grid's current row.
    static QStringList Lista() {
        QStringList l;
        TIBDataGet& c = DMFactu().FCabVentas;
        const int actual = c.bookmark();
        for (c.first(); !c.eof(); c.next())
            l << c.fieldByName("ALBARAN").asString().trimmed() + c.fieldByName("TICKET").asString().trimmed();
        c.gotoBookmark(actual);
        return l;
    }
    // The window must be active before the key clicks, or they would not reach the list. The
    // loader is invoked through the meta-object by name, as the menu does.
    void Abre(THFACTURARALBARANESVENTAS& f) {
        f.resize(1000, 640);
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // The main menu's preset: the page, then its list.
        f.PFacturarAlbaranes->setCurrentWidget(f.TabCambioPeriodo);
        ASSERT_TRUE(QMetaObject::invokeMethod(&f, "CargaAlbaranesSinFacturar"));
        f.TicketsPeriodo().BAlbaranesReubicar->setFocus(Qt::OtherFocusReason);
    }
    // Space on the rows of the given notes.
    void Marca(THFACTURARALBARANESVENTAS& f, std::initializer_list<const char*> albaranes) {
        // `locate` makes the note the current row, and Space then toggles its mark. A note pressed
        // twice ends up unmarked.
        for (const char* a : albaranes) {
            ASSERT_TRUE(DMFactu().FCabVentas.locate("ALBARAN", fb::Value(QString(a))));
            QTest::keyClick(f.TicketsPeriodo().BAlbaranesReubicar, Qt::Key_Space);
        }
    }
    void Responde(THFACTURARALBARANESVENTAS& f, const QString& texto) {
        // Stands in for the page's text prompt: it records title plus question and answers with
        // the given text, as if the user had accepted.
        f.TicketsPeriodo().PideTexto = [this, texto](const QString& titulo, const QString& pregunta, QString& valor) {
            preguntas << titulo + pregunta;
            valor = texto;
            return true;
        };
    }

    QString periodo;
    QStringList preguntas;
};

TEST_F(EmpresaReubicacionAlbaranesTest, MueveConYSinStock) {
    const QString anterior = QString::number(periodo.toInt() - 1), siguiente = QString::number(periodo.toInt() + 1);
    struct Caso {
        int combo;
        QPushButton* PaginasTicketsPeriodo::*boton;
        QString destino, lineas;
    };
    // Combo index 0 moves the lines along with the header into the next year. Index 1 moves only
    // the header to the previous year, so its lines stay in the working period.
    for (const Caso& c : {Caso{0, &PaginasTicketsPeriodo::BSiguientePeriodo, siguiente, siguiente},
                          Caso{1, &PaginasTicketsPeriodo::BAnteriorPeriodo, anterior, periodo}}) {
        SCOPED_TRACE(c.destino.toStdString() + " " + std::to_string(c.combo));
        // Both tables are reset on each pass, because the first pass has already moved note 101
        // and cleared its mark.
        empresa.ejecuta(QString("update CabVentas set Periodo = '%1', Seleccion = null").arg(periodo));
        empresa.ejecuta(QString("update LinVentas set Periodo = '%1'").arg(periodo));
        THFACTURARALBARANESVENTAS f;
        ASSERT_NO_FATAL_FAILURE(Abre(f));
        PaginasTicketsPeriodo& p = f.TicketsPeriodo();
        EXPECT_EQ(p.BAnteriorPeriodo->text(), anterior);
        EXPECT_EQ(p.BSiguientePeriodo->text(), siguiente);
        // The ticket is listed first, then the notes in number order. Invoiced note 103 is absent.
        EXPECT_EQ(Lista(), (QStringList{"T00001", "A00001", "A00003", "A00005"}));
        // A00003 is pressed twice, so it ends unmarked. Only note 101 carries mark 7 and only note
        // 101 moves.
        ASSERT_NO_FATAL_FAILURE(Marca(f, {"A00001", "A00003", "A00003"}));
        EXPECT_EQ(Cabecera(101), periodo + "|A00001|7");
        if (c.combo == 0) pruebas::Captura(f, "THFACTURARALBARANESVENTASCambioPeriodo");
        p.CMoverStock->setCurrentIndex(c.combo);
        // The pointer to member picks the button for this pass.
        QTest::mouseClick(p.*c.boton, Qt::LeftButton);
        // After the move, the note's mark is reset to 0 and it drops off the list of the working
        // period.
        EXPECT_EQ(Cabecera(101), c.destino + "|A00001|0");
        EXPECT_EQ(PeriodoLineas(101), c.lineas);
        EXPECT_EQ(Cabecera(102), periodo + "|A00003|");
        EXPECT_EQ(PeriodoLineas(102), periodo);
        EXPECT_EQ(Lista(), (QStringList{"T00001", "A00003", "A00005"}));
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('|').toStdString();
        f.reject();
    }
    // A target that is not a neighbouring year moves nothing.
    empresa.ejecuta("update CabVentas set Seleccion = 7 where Documento = 100");
    // A period that is not a neighbouring year, or an empty one, is refused before anything is
    // written: note 100 keeps both its period and its mark.
    EXPECT_EQ(ReubicacionAlbaranes::MueveAlbaranes(DMFactu().DataFactu, periodo, "1999", true, 7),
              ReubicacionAlbaranes::kPeriodoIncorrecto);
    EXPECT_EQ(ReubicacionAlbaranes::MueveAlbaranes(DMFactu().DataFactu, periodo, "", true, 7),
              ReubicacionAlbaranes::kPeriodoIncorrecto);
    EXPECT_EQ(Cabecera(100), periodo + "|A00005|7");
}

TEST_F(EmpresaReubicacionAlbaranesTest, UnFalloAlMoverNoDejaNada) {
    empresa.ejecuta("create exception EPRUEBAREUBICA 'Fallo de prueba'");
    empresa.ejecuta(
        "create trigger TRPRUEBAREUBICA for CabVentas active before update position 99 as begin "
        "if (new.Documento = 102 and new.Periodo <> old.Periodo) then exception EPRUEBAREUBICA; end");
    Conecta();
    // The user code is set again after `Conecta`, because the marks must be written as 7 for the
    // checks on Seleccion.
    TAp().CodigoUsuario = 7;
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(Abre(f));
    ASSERT_NO_FATAL_FAILURE(Marca(f, {"A00001", "A00003"}));
    QTest::mouseClick(f.TicketsPeriodo().BSiguientePeriodo, Qt::LeftButton);
    // The trigger fails only on note 102. Note 101, already updated in the same move, still shows
    // its original period, mark and line period, and the list is unchanged.
    EXPECT_EQ(mensajes->textos(), QStringList{FacturacionParticular::kCancelada});
    for (int doc : {101, 102}) {
        SCOPED_TRACE(doc);
        EXPECT_EQ(Cabecera(doc).section('|', 0, 0), periodo);
        EXPECT_EQ(Cabecera(doc).section('|', 2), "7");
        EXPECT_EQ(PeriodoLineas(doc), periodo);
    }
    EXPECT_EQ(Lista(), (QStringList{"T00001", "A00001", "A00003", "A00005"}));
}

TEST_F(EmpresaReubicacionAlbaranesTest, RenumeraEnElOrdenDeLaLista) {
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(Abre(f));
    // The notes are marked in the order A00005, A00001, A00003, yet the numbers follow the list
    // order: A00001 becomes A00100, A00003 becomes A00101 and A00005 becomes A00102.
    ASSERT_NO_FATAL_FAILURE(Marca(f, {"A00005", "A00001", "A00003"}));
    Responde(f, "A100");
    // The single Ok answers the confirmation question.
    mensajes->respuestas = {core::Respuesta::Ok};
    // Ctrl+Shift+F8, as the user presses it on the list.
    QTest::keyClick(f.TicketsPeriodo().BAlbaranesReubicar, Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(preguntas, QStringList{"Renumeración de Albaranes ...Primer Albarán "});
    EXPECT_EQ(mensajes->textos(),
              QStringList{"Esta Ud. Seguro de Renumerar los Albaranes con CHEQUING, a partir del A00100"});
    EXPECT_EQ(Cabecera(101), periodo + "|A00100|0");
    EXPECT_EQ(Cabecera(102), periodo + "|A00101|0");
    EXPECT_EQ(Cabecera(100), periodo + "|A00102|0");
    EXPECT_EQ(Lista(), (QStringList{"T00001", "A00100", "A00101", "A00102"}));
    // Focus goes back to the list afterwards.
    EXPECT_EQ(QApplication::focusWidget(), f.TicketsPeriodo().BAlbaranesReubicar);
}

TEST_F(EmpresaReubicacionAlbaranesTest, RenumeracionRechazada) {
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(Abre(f));
    ASSERT_NO_FATAL_FAILURE(Marca(f, {"A00005", "A00001"}));
    struct Caso {
        QString respuesta;
        std::vector<core::Respuesta> respuestas;
        QStringList mensajes;
    };
    const QString pregunta = "Esta Ud. Seguro de Renumerar los Albaranes con CHEQUING, a partir del ";
    // "" and "A" are refused before any question. A99999 leaves no room for the second note in a
    // six-character number. A3 collides with note 102, which is unmarked. A1 keeps note 101's own
    // A00001 but then needs A00002, which belongs to invoiced note 103. Cancel on A7 writes
    // nothing. In every case all three notes stay as they were.
    for (const Caso& c :
         {Caso{"", {}, {ReubicacionAlbaranes::kPrimerAlbaranIncorrecto}},
          Caso{"A", {}, {ReubicacionAlbaranes::kPrimerAlbaranIncorrecto}},
          Caso{"A99999", {core::Respuesta::Ok}, {pregunta + "A99999", ReubicacionAlbaranes::SerieAgotada("A")}},
          // A00003 belongs to a note that is not renumbered, A00002 to an invoiced one.
          Caso{"A3", {core::Respuesta::Ok}, {pregunta + "A00003", ReubicacionAlbaranes::AlbaranExistente("A00003")}},
          Caso{"A1", {core::Respuesta::Ok}, {pregunta + "A00001", ReubicacionAlbaranes::AlbaranExistente("A00002")}},
          Caso{"A7", {core::Respuesta::Cancel}, {pregunta + "A00007"}}}) {
        SCOPED_TRACE(c.respuesta.toStdString());
        mensajes->limpia();
        mensajes->respuestas = c.respuestas;
        Responde(f, c.respuesta);
        f.RenumeraAlbaranesExecute();
        EXPECT_EQ(mensajes->textos(), c.mensajes);
        EXPECT_EQ(Cabecera(100), periodo + "|A00005|7");
        EXPECT_EQ(Cabecera(101), periodo + "|A00001|7");
        EXPECT_EQ(Cabecera(102), periodo + "|A00003|");
    }
    // Its own number is no obstacle: A00005 stays with the second marked note.
    mensajes->limpia();
    mensajes->respuestas = {core::Respuesta::Ok};
    // Notes 101 and 100 take A00004 and A00005 in list order. The second one reuses its own
    // number, so there is no collision.
    Responde(f, "A4");
    f.RenumeraAlbaranesExecute();
    EXPECT_EQ(Cabecera(101), periodo + "|A00004|0");
    EXPECT_EQ(Cabecera(100), periodo + "|A00005|0");
}

TEST_F(EmpresaReubicacionAlbaranesTest, UnFalloAlRenumerarNoDejaNada) {
    empresa.ejecuta("create exception EPRUEBARENUMERA 'Fallo de prueba'");
    // The trigger fails when A00101 is assigned, which happens to the second note in list order.
    // The first note, already renumbered to A00100, keeps A00001 once the failure is handled.
    empresa.ejecuta(
        "create trigger TRPRUEBARENUMERA for CabVentas active before update position 99 as begin "
        "if (new.Albaran = 'A00101') then exception EPRUEBARENUMERA; end");
    Conecta();
    TAp().CodigoUsuario = 7;
    THFACTURARALBARANESVENTAS f;
    ASSERT_NO_FATAL_FAILURE(Abre(f));
    ASSERT_NO_FATAL_FAILURE(Marca(f, {"A00005", "A00001", "A00003"}));
    Responde(f, "A100");
    mensajes->respuestas = {core::Respuesta::Ok};
    f.RenumeraAlbaranesExecute();
    EXPECT_EQ(mensajes->textos().last(), FacturacionParticular::kCancelada);
    EXPECT_EQ(Cabecera(101), periodo + "|A00001|7");
    EXPECT_EQ(Cabecera(102), periodo + "|A00003|7");
    EXPECT_EQ(Cabecera(100), periodo + "|A00005|7");
}

}  // namespace
