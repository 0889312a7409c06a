// The posted and collected lock of the sales document screen on a company copy: line editing and
// deletion of posted, collected, closed and closed-period documents by a user with and without the
// right "ModificaVentasCerrada", and the lock read from the database for other commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/BloqueoVentas.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasPrueba.h"

namespace {

using core::TipoMensaje;
using ventas::BloqueoVentas;

// Each text below is compared whole against the message service, so any change of wording or of a
// trailing space breaks the expectations.
const char* const kContabilizada = "Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla ";
const char* const kNoAutorizado = "Factura Contabilizada, Usuario no Autorizado a Modificar ...";
const char* const kCerrada = "Factura Cerrada, Operacion no Aplicable ...";
const char* const kPeriodo = "Contabilidad CERRADA ...";
const char* const kBorrar = "Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...";
const char* const kConfirmaBorrar = "Esta Ud. seguro de Eliminar el Registro Seleccionado ... ";

// The documents of the table, one per state; each has one line.
enum Estado { Libre, Contabilizada, Cobrada, Cerrada, PeriodoCerrado, Albaran };
// Indexed by Estado, so its order must follow the enum; it only labels the traces.
const char* const kNombres[] = {"libre", "contabilizada", "cobrada", "cerrada", "periodo cerrado", "albaran"};

// Each test starts from a company with customer 7 and article AZ01, builds its documents with
// Documento and then places the screen on one with Situa.
class EmpresaBloqueoVentas : public pruebas::ConPantallaVentas {
protected:
    void SetUp() override {
        ConPantallaVentas::SetUp();
        InsertaCliente(7, "Siete");
        InsertaArticulo("AZ01", "Azulejo", 10);
    }

    // A document in that state; its key is 3000 + the state plus 10 * serie.
    int Documento(Estado e, int serie = 0) {
        // The state is below 10, so state and serie never collide: a collected document (2) of
        // serie 1 gets 3012, and with it the numbers A03012 and F03012.
        const int doc = 3000 + e + 10 * serie;
        // Only the Albaran state has no invoice number, which leaves it a bare delivery note.
        const QString factura = e == Albaran ? QString() : QString("F%1").arg(doc, 5, 10, QLatin1Char('0'));
        InsertaCabecera(doc, QString("A%1").arg(doc, 5, 10, QLatin1Char('0')), factura, 7);
        // Only a document with an invoice gets an invoice date, the same one the Tesoreria row
        // below carries.
        if (!factura.isEmpty())
            empresa.ejecuta(QString("update CabVentas set FechaFra = '2026-03-01' where Documento = %1").arg(doc));
        InsertaLinea(doc, doc, "AZ01", 1, 10);
        // The totals row is made for every state, so each lock below only switches one column on.
        empresa.ejecuta(QString("update or insert into TotVentas( Documento ) values( %1 )").arg(doc));
        if (e == Contabilizada)
            empresa.ejecuta(QString("update TotVentas set Contabilizada = 'Si' where Documento = %1").arg(doc));
        if (e == Cerrada)
            empresa.ejecuta(QString("update TotVentas set DocumentoCerrado = 'Si' where Documento = %1").arg(doc));
        // A collected document is not marked in its totals but by an issued Tesoreria row on its
        // invoice and date with 5 collected.
        if (e == Cobrada)
            empresa.ejecuta(
                QString("insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobro, Cobrado )"
                        " values( %1, '%2', '2026-03-01', 'Emitido', 12.1, 5 )")
                    .arg(doc)
                    .arg(factura));
        // The period-closed state is a plain free document here; its lock comes from the screen
        // state set in Situa.
        return doc;
    }

    // The screen on that document, its totals read again.
    void Situa(int doc, Estado e) {
        TDMFactu& dm = DMFactu();
        // Clearing the invoice number makes the headers open by delivery note, so every state, the
        // bare delivery note included, is reached the same way.
        dm.FacturaActual = QString();
        dm.AlbaranActual = QString("A%1").arg(doc, 5, 10, QLatin1Char('0'));
        f().AbreCabecerasAlbaran();
        ASSERT_TRUE(dm.FCabVentas.locate("Documento", fb::Value(doc)));
        // Only the period-closed case marks the accounting closed; every other case clears it, so
        // nothing carries over to the next case.
        f().Estado.CierreContable = e == PeriodoCerrado ? QStringLiteral("Si") : QString();
        // Read again so the screen sees the lock columns Documento set.
        f().RefrescaTotales();
        // Messages from opening are dropped, so each case counts only those of the command it
        // tests.
        mensajes->limpia();
    }

    // A result that is not a number counts as 0.
    int Cuenta(const QString& sql) { return empresa.texto(sql).toInt(); }

    void Muestra() {
        f().show();
        f().activateWindow();
        // The focus and key steps of the deletion tests need the window active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f()));
    }
    void Foco(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        // The navigator's delete button acts on the grid that holds the focus, so a failed focus
        // would test the wrong grid.
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
};

// With the right, posted and collected documents are still refused but as warnings and a closed
// one opens; without it those refusals are errors; a closed period refuses both as a warning.
TEST_F(EmpresaBloqueoVentas, EditarUnaLineaSegunEstadoYDerecho) {
    struct Caso {
        Estado estado;
        const char* perfil;  // "Jefe Contable" has the right (level 2), "Jefe Tienda" not (level 4)
        bool edita;
        TipoMensaje tipo;
        const char* aviso;  // null: none
    } casos[] = {
        {Libre, "Jefe Tienda", true, TipoMensaje::Aviso, nullptr},
        {Albaran, "Jefe Tienda", true, TipoMensaje::Aviso, nullptr},
        {Contabilizada, "Jefe Contable", false, TipoMensaje::Aviso, kContabilizada},
        {Contabilizada, "Jefe Tienda", false, TipoMensaje::Error, kNoAutorizado},
        {Cobrada, "Jefe Contable", false, TipoMensaje::Aviso, kContabilizada},
        {Cobrada, "Jefe Tienda", false, TipoMensaje::Error, kNoAutorizado},
        {Cerrada, "Jefe Contable", true, TipoMensaje::Aviso, nullptr},
        {Cerrada, "Administrador", true, TipoMensaje::Aviso, nullptr},
        {Cerrada, "Jefe Tienda", false, TipoMensaje::Error, kCerrada},
        {PeriodoCerrado, "Jefe Contable", false, TipoMensaje::Aviso, kPeriodo},
        {PeriodoCerrado, "Jefe Tienda", false, TipoMensaje::Aviso, kPeriodo},
    };
    // One document per state at serie 0, so each case finds its document at 3000 plus its state.
    for (Estado e : {Libre, Contabilizada, Cobrada, Cerrada, PeriodoCerrado, Albaran}) Documento(e);
    TIBDataGet& lin = DMFactu().FLinVentas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(kNombres[c.estado]) + " / " + c.perfil);
        TAp().PerfilUsuario = QLatin1String(c.perfil);
        Situa(3000 + c.estado, c.estado);
        ASSERT_FALSE(lin.isEmpty());
        f().BLinVentas->EditaLinea();
        // Whether the edit got through is read from the lines dataset's state, not from the
        // messages.
        EXPECT_EQ(lin.state() == fb::DataSetState::Edit, c.edita);
        if (c.aviso) {
            ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join(" | ").toStdString();
            EXPECT_EQ(mensajes->mensajes[0].texto, QLatin1String(c.aviso));
            EXPECT_EQ(mensajes->mensajes[0].tipo, c.tipo);
        } else {
            EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join(" | ").toStdString();
        }
        // An accepted edit is cancelled, so the next case starts from browsing with the line
        // unchanged.
        if (lin.state() == fb::DataSetState::Edit) f().BLinVentas->CancelaEdicion();
    }
}

// Only posted and collected documents refuse deletion, from the button and the key alike; a closed
// document or closed period lets it through.
TEST_F(EmpresaBloqueoVentas, BorrarConElNavegadorOSuprimir) {
    struct Caso {
        Estado estado;
        bool tecla;  // Delete in the header grid instead of the navigator's button
        bool borra;
        const char* aviso;  // null: the grid's own question, answered yes
    } casos[] = {
        {Libre, false, true, nullptr},
        {Libre, true, true, nullptr},
        {Albaran, false, true, nullptr},
        // A closed document may go: its permission always allows; the period's state is not asked.
        {Cerrada, false, true, nullptr},
        {PeriodoCerrado, true, true, nullptr},
        {Contabilizada, false, false, kBorrar},
        {Contabilizada, true, false, kBorrar},
        {Cobrada, false, false, kBorrar},
    };
    TAp().PerfilUsuario = QStringLiteral("Jefe Tienda");
    int serie = 0;
    // Each case gets its own serie, so the two free and two posted cases never share a key: the
    // second case, free of serie 1, is 3010.
    for (const Caso& c : casos) Documento(c.estado, serie++);
    Muestra();
    serie = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(kNombres[c.estado]) + (c.tecla ? " / Supr" : " / boton"));
        // Recomputes the key Documento gave the same case, since cases and series advance in the
        // same order.
        const int doc = 3000 + c.estado + 10 * serie++;
        Situa(doc, c.estado);
        Foco(f().BCabVentas);
        if (c.tecla)
            QTest::keyClick(f().BCabVentas, Qt::Key_Delete);
        else
            f().NDocumentos->Boton(TIBNavegador::bnBorrar)->click();
        // Header and line go together, or neither does.
        EXPECT_EQ(Cuenta(QString("select count(*) from CabVentas where Documento = %1").arg(doc)), c.borra ? 0 : 1);
        EXPECT_EQ(Cuenta(QString("select count(*) from LinVentas where Documento = %1").arg(doc)), c.borra ? 0 : 1);
        // A refusal comes without the question, so the lock is checked before asking; an allowed
        // deletion shows only the question.
        EXPECT_EQ(mensajes->textos(), QStringList{QLatin1String(c.aviso ? c.aviso : kConfirmaBorrar)});
    }
}

TEST_F(EmpresaBloqueoVentas, BorrarUnaLineaSoloSiLaFacturaNoEstaBloqueada) {
    TAp().PerfilUsuario = QStringLiteral("Jefe Tienda");
    const int libre = Documento(Libre);
    const int cobrada = Documento(Cobrada);
    Muestra();
    // The collected document comes first; queda is the number of lines expected to remain.
    for (const auto& [doc, estado, queda] : {std::tuple{cobrada, Cobrada, 1}, std::tuple{libre, Libre, 0}}) {
        SCOPED_TRACE(kNombres[estado]);
        Situa(doc, estado);
        // With the lines grid focused the navigator's button deletes the current line and never
        // the header, which the header count checks.
        Foco(f().BLinVentas);
        f().NDocumentos->Boton(TIBNavegador::bnBorrar)->click();
        QApplication::processEvents();
        EXPECT_EQ(Cuenta(QString("select count(*) from LinVentas where Documento = %1").arg(doc)), queda);
        EXPECT_EQ(Cuenta(QString("select count(*) from CabVentas where Documento = %1").arg(doc)), 1);
        EXPECT_EQ(mensajes->textos(), QStringList{QLatin1String(queda ? kBorrar : kConfirmaBorrar)});
    }
}

// Several lines chosen: the question for several; No deletes none, a refusal half-way is told once
// and deletes none, OK deletes them all and the grid stands on the line after the first one.
TEST_F(EmpresaBloqueoVentas, VariasLineasElegidasTodasONinguna) {
    TAp().PerfilUsuario = QStringLiteral("Jefe Tienda");
    const int doc = Documento(Libre);
    // Two more lines keyed doc + 100 and doc + 200, so the grid shows three rows.
    InsertaLinea(doc, doc + 100, "AZ01", 2, 10);
    InsertaLinea(doc, doc + 200, "AZ01", 3, 10);
    // The trigger refuses only the line keyed doc + 200, so a selection that includes it fails
    // part way.
    empresa.ejecuta("create exception ExPruebaBorrado 'Fallo de prueba al borrar'");
    empresa.ejecuta(QString("create trigger TrPruebaBorrado for LinVentas before delete as begin"
                            " if (old.Primario = %1) then exception ExPruebaBorrado; end")
                        .arg(doc + 200));
    Muestra();
    Situa(doc, Libre);
    Foco(f().BLinVentas);
    TIBDataGet& lin = DMFactu().FLinVentas;
    // Rows {0, 2} include the refused line and rows {0, 1} do not, as the final check on the
    // remaining line confirms.
    ASSERT_EQ(lin.recordCount(), 3);
    const QString lineas = QString("select count(*) from LinVentas where Documento = %1").arg(doc);
    struct Caso {
        const char* caso;
        QList<int> filas;
        core::Respuesta respuesta;
        int quedan;
        const char* aviso;  // after the question; null: none
    } casos[] = {
        {"no", {0, 2}, core::Respuesta::Cancel, 3, nullptr},
        {"la segunda rechazada", {0, 2}, core::Respuesta::Ok, 3, "Imposible Borrar Registro ..."},
        {"si", {0, 1}, core::Respuesta::Ok, 1, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        mensajes->limpia();
        f().BLinVentas->ClearSelectedRows();
        for (int fila : c.filas)
            f().BLinVentas->selectionModel()->select(f().BLinVentas->model()->index(fila, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // One queued answer for the one question; Cancel stands for No.
        mensajes->respuestas = {c.respuesta};
        f().NDocumentos->Boton(TIBNavegador::bnBorrar)->click();
        QApplication::processEvents();
        // Table and dataset must agree: a refusal leaves all three lines, so no deletion made
        // before it stays.
        EXPECT_EQ(Cuenta(lineas), c.quedan);
        EXPECT_EQ(lin.recordCount(), c.quedan);
        const QStringList textos = mensajes->textos();
        // The question always comes first; a refusal adds one message, not one per line.
        ASSERT_EQ(textos.size(), c.aviso ? 2 : 1) << textos.join(" | ").toStdString();
        EXPECT_EQ(textos[0], "Esta Ud. seguro de Eliminar los Registros Seleccionados ... ");
        if (c.aviso) {
            EXPECT_TRUE(textos[1].startsWith(QLatin1String(c.aviso))) << textos[1].toStdString();
        }
    }
    // After deleting rows 0 and 1 the grid stands on the one line left, the refused doc + 200,
    // with the selection cleared.
    EXPECT_EQ(lin.fieldByName("Primario").asInteger(), doc + 200);
    EXPECT_TRUE(f().BLinVentas->SelectedRows().isEmpty());
    // The totals follow the deletion: 30 is the 3 × 10 of the one line left.
    EXPECT_DOUBLE_EQ(empresa.numero(QString("select Importes from TotVentas where Documento = %1").arg(doc)), 30);
}

// The lock other commands ask by document key: read from the database, the period's item
// "CIERRE" + period included.
TEST_F(EmpresaBloqueoVentas, BloqueoDeUnDocumentoLeidoDeLaBaseDeDatos) {
    struct Caso {
        Estado estado;
        const char* perfil;
        BloqueoVentas bloqueo;
    } casos[] = {
        {Libre, "Jefe Tienda", BloqueoVentas::Libre},
        {Albaran, "Jefe Tienda", BloqueoVentas::Libre},
        {Contabilizada, "Administrador", BloqueoVentas::Contabilizada},
        {Cobrada, "Administrador", BloqueoVentas::Cobrada},
        {Cerrada, "Jefe Contable", BloqueoVentas::Libre},
        {Cerrada, "Jefe Tienda", BloqueoVentas::Cerrada},
    };
    // No period-closed document is made: the period lock here comes from the configuration row
    // added further down.
    for (Estado e : {Libre, Contabilizada, Cobrada, Cerrada, Albaran}) Documento(e);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(kNombres[c.estado]) + " / " + c.perfil);
        TAp().PerfilUsuario = QLatin1String(c.perfil);
        // A closed document reads as free for the profile with the right and as closed for one
        // without it.
        EXPECT_EQ(ventas::BloqueoDocumento(3000 + c.estado), c.bloqueo);
    }
    // Shown as the line lock shows it; a free document says nothing.
    mensajes->limpia();
    TAp().PerfilUsuario = QStringLiteral("Jefe Tienda");
    // The null argument still shows the same refusal text as the line lock.
    EXPECT_TRUE(ventas::DocumentoBloqueado(3000 + Contabilizada, nullptr));
    EXPECT_FALSE(ventas::DocumentoBloqueado(3000 + Libre, nullptr));
    // Only one text: the free document showed nothing.
    EXPECT_EQ(mensajes->textos(), QStringList{kNoAutorizado});

    // The period's accounting closed locks every document of it, first of all.
    empresa.ejecuta(
        QString("insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', 'CIERRE%1', 'Si' )")
            .arg(TAp().Periodo));
    // The closed period wins over every document state, posted included.
    EXPECT_EQ(ventas::BloqueoDocumento(3000 + Libre), BloqueoVentas::PeriodoCerrado);
    EXPECT_EQ(ventas::BloqueoDocumento(3000 + Contabilizada), BloqueoVentas::PeriodoCerrado);
    // A key that is no document has nothing to lock.
    EXPECT_EQ(ventas::BloqueoDocumento(99999), BloqueoVentas::Libre);
}

TEST_F(EmpresaBloqueoVentas, CobrosDeLasFacturasEmitidas) {
    // Each row has a charge of 100 and the given amount collected, all with the same invoice date.
    const auto tesoreria = [&](int primario, const char* factura, const char* emitido, double cobrado) {
        empresa.ejecuta(QString("insert into Tesoreria( Primario, Factura, FechaFra, EmitidoRecibido, Cobro, Cobrado )"
                                " values( %1, '%2', '2026-03-01', '%3', 100, %4 )")
                            .arg(primario)
                            .arg(factura, emitido)
                            .arg(cobrado));
    };
    tesoreria(1, "F00001", "Emitido", 40);
    tesoreria(2, "F00002", "Emitido", 0);
    tesoreria(3, "F00003", "Recibido", 40);  // a supplier's invoice of the same number
    tesoreria(4, "F00004", "Emitido", 30);
    // The two issued rows on F00004 add up to nothing collected.
    tesoreria(5, "F00004", "Emitido", -30);  // collected and given back: nothing collected
    const struct {
        const char* factura;
        const char* fecha;
        bool cobros;
    } casos[] = {
        {"F00001", "01/03/26", true},  {"F00001", "02/03/26", false}, {"F00002", "01/03/26", false},
        {"F00003", "01/03/26", false}, {"F00004", "01/03/26", false}, {"", "", false},
    };
    // Only F00001 on its own invoice date counts: another date, nothing collected, a received row,
    // a net of 0 and an empty invoice all give false.
    for (const auto& c : casos)
        EXPECT_EQ(ventas::TieneCobros(QLatin1String(c.factura), QLatin1String(c.fecha)), c.cobros)
            << c.factura << " " << c.fecha;
}

}  // namespace
