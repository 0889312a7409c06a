// The hub's tools on other tables, on a copy of the template company: negative stock of warehouse 2
// put to zero, locations cleared, remunerations zeroed, the plate change only on the vehicles page,
// and the payroll scan and bank statement buttons that first show their page.
#include <gtest/gtest.h>

#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/utilidades/PestanaEscaner.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/HubPrueba.h"

namespace {

using core::Respuesta;
using pruebas::FilasTexto;

class EmpresaTablasHerramientasStock : public pruebas::ConHubEmpresa<THTABLAS> {
protected:
    void SetUp() override {
        ConHubEmpresa::SetUp();
        hub = std::make_unique<THTABLAS>();
        // Each prompt is logged as "title/question". Answers are taken from the front of
        // respuestas, and an empty queue returns false, as a cancelled prompt would. For example,
        // respuestas {"9999ZZZ"} answers one prompt, and the next call returns false.
        hub->PideTexto = [this](const QString& titulo, const QString& pregunta, QString& valor) {
            preguntas << titulo + "/" + pregunta;
            if (respuestas.isEmpty()) return false;
            valor = respuestas.takeFirst();
            return true;
        };
        hub->EjecutaDialogo = [this](QDialog& d) {
            if (alAbrir) alAbrir(d);
            ++abiertas;
            return int(QDialog::Rejected);
        };
    }
    // An article with its stock in warehouses 1 and 2 brought to those figures by regularisations.
    void Articulo(const char* codigo, const char* ubicacion, double almacen1, double almacen2) {
        // The counter is static and never reset, so it keeps growing across every call and every
        // test in the process. Regularisation keys 900001, 900002, … therefore never repeat
        // between articles.
        static int primario = 0;
        const QString c = QString::fromLatin1(codigo);
        empresa.ejecuta(QString("insert into Articulos( CodigoArticulos, Denominacion, Periodo, Ubicacion ) "
                                "values( '%1', 'ARTICULO %1', '2026', '%2' )")
                            .arg(c, ubicacion));
        // "update or insert … matching" keeps the Stocks and MultiAlmacen rows single when an
        // article or warehouse is seeded again.
        empresa.ejecuta(QString("update or insert into Stocks( CodigoStocks, Periodo ) values( '%1', '2026' ) "
                                "matching( CodigoStocks, Periodo )")
                            .arg(c));
        for (int almacen : {1, 2}) {
            empresa.ejecuta(QString("update or insert into MultiAlmacen( Articulo, Almacen, Periodo ) "
                                    "values( '%1', %2, '2026' ) matching( Articulo, Almacen, Periodo )")
                                .arg(c)
                                .arg(almacen));
            // A zero figure inserts no regularisation and leaves the warehouse row as created. For
            // Articulo("A3", "", -4, 2), two movements of -4 and 2 are inserted, and the first
            // test reads them back as A3/1=-4 and A3/2=2.
            const double unidades = almacen == 1 ? almacen1 : almacen2;
            if (unidades != 0)
                empresa.ejecuta(QString("insert into RegulaStocks( Primario, Periodo, Articulo, Almacen, Movimiento ) "
                                        "values( %1, '2026', '%2', %3, %4 )")
                                    .arg(900000 + ++primario)
                                    .arg(c)
                                    .arg(almacen)
                                    .arg(unidades));
        }
    }

    // Registers a factory for THVARIOSFACTURACION for the fixture's lifetime. The scanner button
    // then builds a real form, which alAbrir inspects.
    RegistroFormularios::Temporal varios_{"THVARIOSFACTURACION",
                                          [](QWidget* p) -> QWidget* { return new THVARIOSFACTURACION(p); }};
    QStringList preguntas;
    QStringList respuestas;
    std::function<void(QDialog&)> alAbrir;
    int abiertas = 0;
};

// Only negative figures in warehouse 2 are brought to zero. A1's -3 there gets a movement of +3,
// while A3's -4 in warehouse 1 and every positive figure are left untouched.
TEST_F(EmpresaTablasHerramientasStock, StockCeroSoloNegativosDelAlmacen2) {
    // Emptying MultiAlmacen first means the check query sees only the three articles seeded here.
    empresa.ejecuta("delete from MultiAlmacen");
    Articulo("A1", "", 0, -3);
    Articulo("A2", "", 5, 0);
    Articulo("A3", "", -4, 2);
    const char* const almacenes =
        "select Articulo || '/' || Almacen || '=' || cast( Actuales as integer ) from MultiAlmacen "
        "where Periodo = '2026' order by Articulo, Almacen";
    ASSERT_EQ(pruebas::Textos(empresa.db(), almacenes),
              (FilasTexto{"A1/1=0", "A1/2=-3", "A2/1=5", "A2/2=0", "A3/1=-4", "A3/2=2"}));

    // Cancelling at the confirmation must leave no regularisation under document Z00001.
    mensajes->respuestas = {Respuesta::Cancel};
    ASSERT_TRUE(hub->EjecutaAccion("Pone Stock 0 Almacen"));
    EXPECT_EQ(empresa.numero("select count(*) from RegulaStocks where Documento = 'Z00001'"), 0);

    mensajes->limpia();
    ASSERT_TRUE(hub->EjecutaAccion("Pone Stock 0 Almacen"));
    // The only message is the confirmation; this action shows no success message afterwards.
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Poner a 0 el stock"});
    // The single expected row reads article/warehouse/movement/explanation/year. The movement of 3
    // is what brings -3 up to 0.
    EXPECT_EQ(pruebas::Textos(empresa.db(),
                              "select Articulo || '/' || Almacen || '/' || cast( Movimiento as integer ) || '/' || "
                              "Explicacion || '/' || extract( year from Fecha ) from RegulaStocks "
                              "where Documento = 'Z00001'"),
              FilasTexto{"A1/2/3/PONE A CERO INVENTARIO/2026"});
    EXPECT_EQ(pruebas::Textos(empresa.db(), almacenes),
              (FilasTexto{"A1/1=0", "A1/2=0", "A2/1=5", "A2/2=0", "A3/1=-4", "A3/2=2"}));
}

TEST_F(EmpresaTablasHerramientasStock, UbicacionesYRemuneraciones) {
    empresa.ejecuta("delete from MultiAlmacen");
    Articulo("A1", "P1", 0, 0);
    Articulo("A2", "P2", 0, 0);
    for (const char* cuenta : {"465000001", "465000002"})
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", cuenta}, {"Denominacion", "EMPLEADO"}, {"Periodo", "2026"}});
    // Both employee accounts get non-zero figures, so the later zeroing has something to change.
    empresa.ejecuta("update Cuentas set Rappel = 1200, TantoRappel = 180 where CodigoCuentas starting with '465'");

    mensajes->respuestas = {Respuesta::Cancel};
    ASSERT_TRUE(hub->EjecutaAccion("Borrar Ubicaciones"));
    EXPECT_EQ(empresa.numero("select count(*) from Articulos where Ubicacion <> ''"), 2);
    mensajes->limpia();
    ASSERT_TRUE(hub->EjecutaAccion("Borrar Ubicaciones"));
    EXPECT_EQ(mensajes->textos(), (QStringList{"Esta Ud. Seguro de Borrar todas las Ubicaciones ...",
                                               "Operación Ocurrida Satisfactoriamente ..."}));
    EXPECT_EQ(empresa.numero("select count(*) from Articulos where Ubicacion <> ''"), 0);

    // Every row of the view, whatever the page shows.
    DMFactu().CodigoCuentasBusqueda = "465000002";
    ASSERT_TRUE(hub->EjecutaAccion("Remuneraciones"));
    mensajes->limpia();
    // The "Remuneraciones" page must be shown before this action, and the hub stays on it
    // afterwards (kind 44, checked below).
    ASSERT_TRUE(hub->EjecutaAccion("Poner a 0 Remuneraciones"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Poner a 0 Remuneraciones ..."});
    EXPECT_EQ(pruebas::Textos(empresa.db(), "select cast( Nomina as integer ) || '/' || cast( Irpf as integer ) from VRemuneraciones"),
              (FilasTexto{"0/0", "0/0"}));
    EXPECT_EQ(hub->PTablas->currentWidget(), hub->PaginaTipo(44));
}

TEST_F(EmpresaTablasHerramientasStock, MatriculaSoloEnLaPaginaDeVehiculos) {
    empresa.ejecuta("insert into Vehiculo( CodigoFlota, Denominacion, Matricula ) values( 7, 'FURGONETA', '1234ABC' )");
    const auto matricula = [&] { return empresa.texto("select Matricula from Vehiculo where CodigoFlota = 7"); };
    // The boats page shows the same table but is not the vehicles page.
    ASSERT_TRUE(hub->EjecutaAccion("Barcos y Amarres"));
    mensajes->limpia();
    // Outside the vehicles page the action refuses with a message and never prompts for a plate.
    ASSERT_TRUE(hub->EjecutaAccion("Reasignar Matrículas"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Cambie a Vehiculos ..."});
    EXPECT_TRUE(preguntas.isEmpty());

    ASSERT_TRUE(hub->EjecutaAccion("Vehiculos"));
    // The vehicles page must stand on vehicle 7, because the confirmation quotes the current row's
    // plate.
    ASSERT_TRUE(hub->ConjuntoTipo(37)->locate("CodigoFlota", fb::Value(7)));
    // Confirmed, answered empty: nothing.
    mensajes->limpia();
    // An answer made only of spaces leaves the plate unchanged, even after the question was asked.
    respuestas = {"  "};
    ASSERT_TRUE(hub->EjecutaAccion("Reasignar Matrículas"));
    EXPECT_EQ(mensajes->textos(), QStringList{"Esta Ud. Seguro de Cambiar la Matrícula 1234ABC"});
    EXPECT_EQ(preguntas, QStringList{"Nueva Matrícula/Matrícula"});
    EXPECT_EQ(matricula(), "1234ABC");
    // A real plate typed as the answer is written to Vehiculo.
    respuestas = {"9999ZZZ"};
    ASSERT_TRUE(hub->EjecutaAccion("Reasignar Matrículas"));
    EXPECT_EQ(matricula(), "9999ZZZ");
    // The page came back with the new plate.
    EXPECT_TRUE(hub->ConjuntoTipo(37)->locate("Matricula", fb::Value(QString("9999ZZZ"))));
}

TEST_F(EmpresaTablasHerramientasStock, EscanerYNorma43MuestranSuPaginaPrimero) {
    pruebas::InsertaFila(empresa.db(), "Cuentas",
                         {{"CodigoCuentas", "465000001"}, {"Denominacion", "ANA PEREZ"}, {"Periodo", "2026"}});
    DMFactu().CodigoCuentasBusqueda = "465000001";
    QString tipo, descripcion;
    // Checks that the scanner opens a THVARIOSFACTURACION on its scanner tab, and captures the
    // graphic kind and description the tab was prefilled with.
    alAbrir = [&](QDialog& d) {
        auto* v = qobject_cast<THVARIOSFACTURACION*>(&d);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->PVariosFacturacion->currentWidget(), v->TabEscaner);
        tipo = v->TabEscaner->ETipoGrafico->text();
        descripcion = v->TabEscaner->EDescripcionGrafico->text();
    };
    // The first press only switches to the remunerations page (kind 44) and opens nothing; the
    // form needs a second press.
    hub->BSScanner->click();
    EXPECT_EQ(hub->PTablas->currentWidget(), hub->PaginaTipo(44));
    EXPECT_EQ(abiertas, 0);
    // Without the right: refused.
    TAp().PerfilUsuario = "Venta Mostrador";
    mensajes->limpia();
    hub->BSScanner->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
    EXPECT_EQ(abiertas, 0);
    TAp().PerfilUsuario = "Administrador";
    hub->BSScanner->click();
    EXPECT_EQ(abiertas, 1);
    // The form is prefilled with kind "Nomina" and "code name" of the account in
    // CodigoCuentasBusqueda.
    EXPECT_EQ(tipo, "Nomina");
    EXPECT_EQ(descripcion, "465000001 ANA PEREZ");

    // The bank statement import is a form of its own not built here: the registry says so.
    mensajes->limpia();
    // The same two-step pattern applies here: the first press silently shows page 36, and the
    // second would open the import form.
    hub->SBNorma43->click();
    EXPECT_EQ(hub->PTablas->currentWidget(), hub->PaginaTipo(36));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    hub->SBNorma43->click();
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THNORMA43")});
    // With the import page already shown, a profile without the right gets only the refusal.
    TAp().PerfilUsuario = "Venta Mostrador";
    mensajes->limpia();
    hub->SBNorma43->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Usuario No Autorizado ..."});
}

}  // namespace
