// The order-advances dialog on a company copy: the posting of an advance (both journal lines and
// the posted mark in one transaction, nothing of it after a failure, the question before a second
// posting, the treasury data asked first), the reference page's rows typed, changed and deleted
// with the user's keys, Escape, and the order header saved on closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/sales/ReglasAnticipos.h"
#include "ClienteServidor/Facturacion/sales/THANTICIPOSPEDIDOS.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

constexpr const char* kLineas =
    "select Departamento, Asiento, Codigo, ContraPartida, Denominacion, Factura, Fecha, Periodo, "
    "extract(day from FechaAsiento) || '-' || extract(month from FechaAsiento) || '-' || "
    "extract(year from FechaAsiento), Concepto, Observaciones, Coste, Debe, Haber from Apuntes order by Primario";

class EmpresaAnticipos : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Caja = QStringLiteral("570000001");
        TAp().Cobros = 7;
        TAp().SerieAsientoEnlaceTE = QStringLiteral("T");
        TAp().DepartamentoUsuario = 0;
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", "430000001"}, {"Denominacion", "CLIENTE OBRA"}, {"Periodo", TAp().Periodo}});
        pruebas::InsertaFila(empresa.db(), "Cuentas", {{"CodigoCuentas", "572000001"}, {"Denominacion", "BANCO NORTE"}});
        empresa.ejecuta("insert into CabPedidosVentas( Documento, Pedido, Cliente, Denominacion, Almacen, "
                        "ReferenciaCliente, ACuenta1, ACuenta2, ACuenta3 ) "
                        "values( 700001, 'P00001', '430000001', 'OBRA NORTE   ', 2, 55, 100, -20, 0 )");
        AbreCabecera();
    }

    static TIBDataGet& Cabecera() { return DMPedidos().FCabPedidosVentas; }
    static void AbreCabecera() {
        TIBDataGet& c = Cabecera();
        c.close();
        c.selectSql = {QStringLiteral("select * from CabPedidosVentas where Documento = 700001")};
        c.open();
    }
    pruebas::FilasTexto Textos(const QString& sql) { return pruebas::Textos(empresa.db(), sql); }
    QStringList Mensajes() const { return mensajes->textos(); }
    static ReglasAnticipos::TDatosCobro Cobro(const char* cuenta = "572000001") {
        return {QStringLiteral("05/03/26"), QLatin1String(cuenta), QStringLiteral("Entrega a cuenta")};
    }
    void Muestra(QDialog& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
};

TEST_F(EmpresaAnticipos, ContabilizarEscribeLasDosLineasDelAsientoYMarcaElAnticipo) {
    THANTICIPOSPEDIDOS w;
    w.MuestraAnticiposPedido();
    // The customer is credited and the bank debited; a refund the other way round, kept
    // negative; an advance of 0 leaves concept and amounts empty. Each posting is a new entry.
    struct Caso {
        int anticipo;
        pruebas::FilasTexto lineas;
    };
    const Caso casos[] = {
        {1,
         {"1|T00001|430000001|572000001|OBRA NORTE||0503|2026|5-3-2026|7|Entrega a cuenta|2|null|100",
          "1|T00001|572000001|430000001|OBRA NORTE||0503|2026|5-3-2026|7|Entrega a cuenta|2|100|null"}},
        {2,
         {"1|T00002|430000001|572000001|OBRA NORTE||0503|2026|5-3-2026|7|Entrega a cuenta|2|-20|null",
          "1|T00002|572000001|430000001|OBRA NORTE||0503|2026|5-3-2026|7|Entrega a cuenta|2|null|-20"}},
        {3,
         {"1|T00003|430000001|572000001|OBRA NORTE||0503|2026|5-3-2026|null|Entrega a cuenta|2|null|null",
          "1|T00003|572000001|430000001|OBRA NORTE||0503|2026|5-3-2026|null|Entrega a cuenta|2|null|null"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anticipo);
        mensajes->limpia();
        const auto antes = Textos(kLineas);
        ASSERT_TRUE(w.Contabiliza(c.anticipo, Cobro()));
        auto lineas = Textos(kLineas);
        lineas.erase(lineas.begin(), lineas.begin() + antes.size());
        EXPECT_EQ(lineas, c.lineas);
        EXPECT_EQ(Mensajes(), QStringList({"Anticipo Contabilizado Correctamente ..."}));
        const QString marca = QStringLiteral("Conta%1").arg(c.anticipo);
        EXPECT_EQ(Textos("select " + marca + " from CabPedidosVentas where Documento = 700001"),
                  pruebas::FilasTexto({"Si"}));
        EXPECT_EQ(Cabecera().fieldByName(marca).asString().trimmed(), "Si");
        EXPECT_EQ(w.EConta[c.anticipo - 1]->text().trimmed(), "Si");
        EXPECT_EQ(Cabecera().state(), fb::DataSetState::Browse);
    }
    // The user's department 0 became 1 for the rest of the session.
    EXPECT_EQ(TAp().DepartamentoUsuario, 1);
    pruebas::Captura(w, "THANTICIPOSPEDIDOS_pedido");
}

TEST_F(EmpresaAnticipos, UnFalloAMitadNoDejaNadaYSeMuestra) {
    THANTICIPOSPEDIDOS w;
    w.MuestraAnticiposPedido();
    // The customer's line goes in; the bank's names an account that does not exist.
    EXPECT_FALSE(w.Contabiliza(1, Cobro("579999999")));
    EXPECT_TRUE(Textos("select Primario from Apuntes").empty());
    EXPECT_EQ(Textos("select coalesce(Conta1, 'null') from CabPedidosVentas where Documento = 700001"),
              pruebas::FilasTexto({"null"}));
    EXPECT_TRUE(Cabecera().fieldByName("Conta1").asString().trimmed().isEmpty());
    ASSERT_EQ(Mensajes().size(), 1) << Mensajes().join("\n").toStdString();
    EXPECT_NE(Mensajes().at(0), "Anticipo Contabilizado Correctamente ...");
    // Nothing is left pending: the next posting goes in whole, as the first entry.
    mensajes->limpia();
    EXPECT_TRUE(w.Contabiliza(1, Cobro()));
    EXPECT_EQ(Textos("select distinct Asiento from Apuntes"), pruebas::FilasTexto({"T00001"}));
}

TEST_F(EmpresaAnticipos, UnAnticipoContabilizadoPreguntaYPideLosDatosDeTesoreria) {
    THANTICIPOSPEDIDOS w;
    w.MuestraAnticiposPedido();
    Muestra(w);
    ASSERT_TRUE(w.Contabiliza(1, Cobro()));
    mensajes->limpia();

    // Asked again: No stops before the treasury data.
    mensajes->respuestas = {core::Respuesta::Cancel};
    EXPECT_FALSE(w.BContabilizarClick(1));
    EXPECT_EQ(Mensajes(), QStringList({"Anticipo Contabilizado Anteriormente desea Ud. Seguir ..."}));

    // OK, then the treasury data cancelled: nothing posted.
    mensajes->limpia();
    QString titulo;
    bool importeOculto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<THDATOSTESORERIA*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        titulo = d->windowTitle();
        importeOculto = d->ECobradoPagado->isHidden();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(w.BContabilizarClick(1));
    EXPECT_EQ(titulo, "Cobrar");
    EXPECT_TRUE(importeOculto);
    EXPECT_EQ(Textos("select count(*) from Apuntes"), pruebas::FilasTexto({"2"}));

    // OK and the data given: a second entry for the same advance.
    mensajes->limpia();
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<THDATOSTESORERIA*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->EFecha->setText("10/03/26");
        d->ETesoreria->setText("570000001");
        d->EObservaciones->setText("Segunda");
        d->BOkClick();
    });
    EXPECT_TRUE(w.BContabilizarClick(1));
    EXPECT_EQ(Textos("select Asiento, Codigo, Fecha, Observaciones, Debe, Haber from Apuntes where Asiento = 'T00002' "
                     "order by Primario"),
              pruebas::FilasTexto({"T00002|430000001|1003|Segunda|null|100", "T00002|570000001|1003|Segunda|100|null"}));
    EXPECT_EQ(Mensajes(), QStringList({"Anticipo Contabilizado Anteriormente desea Ud. Seguir ...",
                                       "Anticipo Contabilizado Correctamente ..."}));
}

TEST_F(EmpresaAnticipos, LoTecleadoEnElPedidoSeGrabaAntesDeContabilizarYAlCerrar) {
    auto w = std::make_unique<THANTICIPOSPEDIDOS>();
    w->MuestraAnticiposPedido();
    Muestra(*w);
    // An amount typed and not yet saved is the one posted, and it is stored.
    w->EACuenta[3]->setFocus();
    for (QChar c : QString("50")) QTest::keyClick(w->EACuenta[3], c.toLatin1());
    w->ETexto[3]->setFocus();
    ASSERT_TRUE(w->Contabiliza(4, Cobro()));
    EXPECT_EQ(Textos("select Haber from Apuntes where Codigo = '430000001'"), pruebas::FilasTexto({"50"}));
    EXPECT_EQ(Textos("select ACuenta4, Conta4 from CabPedidosVentas where Documento = 700001"),
              pruebas::FilasTexto({"50|Si"}));

    // A text still in its field when the dialog closes is saved.
    w->ETexto[0]->setFocus();
    for (QChar c : QString("Senal")) QTest::keyClick(w->ETexto[0], c.toLatin1());
    ASSERT_TRUE(w->ETexto[0]->hasFocus());
    QTest::keyClick(w->ETexto[0], Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Textos("select Texto1 from CabPedidosVentas where Documento = 700001"), pruebas::FilasTexto({"Senal"}));
}

TEST_F(EmpresaAnticipos, LaReferenciaAltaCambioYBajaDeAnticiposConLasTeclas) {
    empresa.ejecuta("insert into Bancos( Primario, Tesoreria, FechaEmision, Observaciones, Importe, Referencia ) "
                    "values( 9002, '570000001', '2026-02-10', 'Segundo', 200, 55 )");
    empresa.ejecuta("insert into Bancos( Primario, Tesoreria, FechaEmision, Observaciones, Importe, Referencia ) "
                    "values( 9001, '570000001', '2026-01-10', 'Primero', 100, 55 )");
    empresa.ejecuta("insert into Bancos( Primario, Tesoreria, FechaEmision, Observaciones, Importe, Referencia ) "
                    "values( 9003, '570000001', '2026-01-05', 'Otra obra', 70, 56 )");
    THANTICIPOSPEDIDOS w;
    w.CargaAnticipos(55);
    EXPECT_EQ(w.Referencia, 55);
    EXPECT_EQ(w.PAnticipos->currentWidget(), w.TabAnticiposReferencia);
    Muestra(w);
    TIBDataGet& bancos = DMTeso().FBanco;
    QStringList conceptos;
    for (bancos.first(); !bancos.eof(); bancos.next()) conceptos << bancos.fieldByName("Observaciones").asString();
    EXPECT_EQ(conceptos, QStringList({"Primero", "Segundo"}));
    pruebas::Captura(w, "THANTICIPOSPEDIDOS_referencia");

    TIBGridGet* g = w.BAnticipoReferencia;
    g->setFocus();
    const auto teclea = [&w](const QString& texto) {
        QWidget* campo = w.focusWidget();
        for (QChar c : texto) QTest::keyClick(campo, c.toLatin1());
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
    };
    // A new row at the end, typed as the user does; it takes its key, the cash account and the
    // reference.
    QTest::keyClick(g, Qt::Key_Insert);
    ASSERT_EQ(bancos.state(), fb::DataSetState::Insert);
    teclea("150326");
    teclea("Tercero");
    teclea("25,5");
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join("\n").toStdString();
    EXPECT_EQ(Textos("select Tesoreria, Referencia, Observaciones, Importe from Bancos where Primario < 9000"),
              pruebas::FilasTexto({"570000001|55|Tercero|25,5"}));

    // Escape drops a pending row and leaves the dialog open.
    if (bancos.state() != fb::DataSetState::Browse) {
        QTest::keyClick(w.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(bancos.state(), fb::DataSetState::Browse);
        EXPECT_TRUE(w.isVisible());
    }

    // A row changed in its concept and amount, cell by cell with Enter.
    ASSERT_TRUE(bancos.locate("Primario", fb::Value(9001.0)));
    g->setFocus();
    g->EditaLinea();
    ASSERT_EQ(bancos.state(), fb::DataSetState::Edit);
    teclea("");
    QTest::keyClick(w.focusWidget(), Qt::Key_A, Qt::ControlModifier);
    teclea("Primero bis");
    QTest::keyClick(w.focusWidget(), Qt::Key_A, Qt::ControlModifier);
    teclea("120");
    g->GrabaRegistro();
    EXPECT_EQ(Textos("select Observaciones, Importe from Bancos where Primario = 9001"),
              pruebas::FilasTexto({"Primero bis|120"}));

    // Delete, once confirmed, takes a row away.
    g->CancelaEdicion();
    ASSERT_TRUE(bancos.locate("Primario", fb::Value(9002.0)));
    mensajes->limpia();
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_TRUE(Textos("select Primario from Bancos where Primario = 9002").empty());
    EXPECT_EQ(Textos("select count(*) from Bancos where Primario = 9003"), pruebas::FilasTexto({"1"}));

    // Escape while browsing closes.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

}  // namespace
