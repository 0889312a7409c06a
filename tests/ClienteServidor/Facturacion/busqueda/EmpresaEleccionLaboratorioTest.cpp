// The laboratory and production tabs in the window: patients found only once the box is left,
// doctors kept to the job's clinic for that one call, the products' prices hidden from all but an
// administrator in partial work, and the choice of a production order and a machine.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/db/DataSet.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedaPrueba.h"

namespace {

class EmpresaEleccionLaboratorioTest : public pruebas::ConBusqueda {
protected:
    void Cuenta(const QString& cuenta, const QString& tipo, const QString& codigo, const QString& nombre,
                const QString& visible = "Si", const QString& clinica = "") {
        Ejecuta(QString("insert into Cuentas (CodigoCuentas, TipoCuenta, CodigoP, Denominacion, Visible, Puerta) "
                        "values ('%1', '%2', '%3', '%4', '%5', '%6')")
                    .arg(cuenta, tipo, codigo, nombre, visible, clinica));
    }

    // Enter on that row of the current tab's grid, run as the grid's key handler runs it, with
    // the focus left where it is: a search box that loses the focus searches again with what it
    // held on entry, and a programmed text was never typed.
    int EligeFila(int fila) {
        RejillaBusqueda* g = RejillaActual();
        if (!g) return 0;
        if (fb::DataSet* ds = g->DataSet(); ds && ds->active() && !ds->isEmpty()) {
            ds->first();
            ds->moveBy(fila);
        }
        Ventana().DevuelveRejilla(g->objectName());
        QCoreApplication::processEvents();
        return Resultado().value_or(0);
    }

    QStringList Ordenada(const QString& campo) {
        QStringList l = Columna(campo);
        l.sort();
        return l;
    }
};

TEST_F(EmpresaEleccionLaboratorioTest, PacientesSeBuscanAlDejarLaCajaYSeDevuelven) {
    Cuenta("P00000001", "PAC", "P1", "Ana Pérez");
    Cuenta("P00000002", "PAC", "P2", "Luis Gil");
    THBUSCARGENERAL& v = Abre(50);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Buscar Denominación "));
    EXPECT_TRUE(Columna("CodigoPaciente").isEmpty());  // no query on opening
    Busca("Denominación", "pérez");
    EXPECT_EQ(Columna("CodigoPaciente"), QStringList({"P1"}));
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_EQ(DMKestrima().PacienteBusqueda.texto(), QStringLiteral("P1"));
    EXPECT_EQ(Elegido().NombrePacienteBusqueda.texto(), QStringLiteral("Ana Pérez"));
}

TEST_F(EmpresaEleccionLaboratorioTest, DoctoresDeLaClinicaSoloEnLaLlamadaQueLaPuso) {
    Cuenta("D00000001", "DOC", "D1", "Doctor Uno", "Si", "C1");
    Cuenta("D00000002", "DOC", "D2", "Doctor Dos", "Si", "C2");
    Cuenta("D00000003", "DOC", "D3", "Doctor Tres", "Si", "");

    // The job entry sets the clinic just before it opens the search.
    DMKestrima().ClinicaTrabajo = "C1";
    Abre(52);
    EXPECT_EQ(Ordenada("CodigoDoctor"), QStringList({"D1", "D3"}));
    Busca("Denominación", "doctor");
    EXPECT_EQ(Ordenada("CodigoDoctor"), QStringList({"D1", "D3"}));
    EXPECT_EQ(Cancela(), 2);

    // A later doctors search, whoever opens it, lists them all.
    Abre(52);
    EXPECT_EQ(Ordenada("CodigoDoctor"), QStringList({"D1", "D2", "D3"}));
    Busca("Código Doctor", "D2");
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_EQ(DMKestrima().DoctorBusqueda.texto(), QStringLiteral("D2"));
    EXPECT_EQ(Elegido().NombreDoctorBusqueda.texto(), QStringLiteral("Doctor Dos"));
}

TEST_F(EmpresaEleccionLaboratorioTest, PreciosDeProductosSoloParaElAdministradorEnTrabajoParcial) {
    TAp().EdicionCompleta = 1;
    OpModulos().TrabajoParcialPR = QStringLiteral("Si");
    const struct {
        const char* perfil;
        bool precios;
    } casos[] = {{"Usuario", false}, {"Administrador", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.perfil);
        TAp().PerfilUsuario = QString::fromLatin1(c.perfil);
        THBUSCARGENERAL& v = Abre(55);
        EXPECT_EQ(v.CampoActual(), 1);  // partial work starts on the code
        RejillaBusqueda* g = v.Rejilla(QStringLiteral("BProducto"));
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->Columns[1]->Visible());
        for (int i = 2; i < 8; ++i) EXPECT_EQ(g->Columns[i]->Visible(), c.precios) << i;
    }
}

TEST_F(EmpresaEleccionLaboratorioTest, OrdenesDeProduccionYMaquinasSeEligen) {
    Ejecuta("insert into CabOrdenPro (Documento, Orden, Denominacion) values (1, '000010', 'Mesa roble')");
    Ejecuta("insert into CabOrdenPro (Documento, Orden, Denominacion) values (2, '000011', 'Silla pino')");
    Abre(85);
    Busca("Denominación", "pino");
    EXPECT_EQ(Columna("Orden"), QStringList({"000011"}));
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_EQ(Elegido().OrdenProduccionBusqueda.texto(), QStringLiteral("000011"));

    Ejecuta("insert into MaquinasPro (CodigoMaquina, Denominacion) values (7, 'Prensa')");
    Abre(75);
    Busca("Máquina", "pren");
    EXPECT_EQ(EligeFila(0), 1);
    EXPECT_EQ(DMFactu().EnteroBusqueda, 7);
}

}  // namespace
