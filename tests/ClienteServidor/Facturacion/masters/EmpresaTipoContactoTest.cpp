// The contact-kind chooser on a copy of the template company: the account code and number it
// proposes for each kind, and the card it opens through the form registry (a stand-in card here)
// on a new account row that holds the proposals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/PropuestasContacto.h"
#include "ClienteServidor/Facturacion/masters/THTIPOCONTACTO.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using PropuestasContacto::Tipo;

// Fixture for the chooser tests. The base fixture supplies `empresa`, the company copy, and
// `mensajes`, the captured messages; each test then adds only the '4' accounts it needs.
class EmpresaTipoContacto : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        // The base SetUp runs first so that `empresa` is ready before its '4' accounts are
        // deleted.
        ConModulosEmpresa::SetUp();
        // Only the accounts each case puts in.
        empresa.ejecuta("delete from Cuentas where CodigoCuentas starting with '4'");
    }
    // Inserts one account whose name repeats its code, so a row is identified by its account code
    // and its `Codigo` number alone.
    void Cuenta(const char* codigo, int numero) {
        pruebas::InsertaFila(empresa.db(), "Cuentas",
                             {{"CodigoCuentas", codigo}, {"Codigo", numero}, {"Denominacion", codigo}});
    }
    PropuestasContacto::Propuesta Propuesta(Tipo t) { return PropuestasContacto::Calcula(empresa.db(), t); }
};

TEST_F(EmpresaTipoContacto, LasPropuestasDeCadaTipo) {
    struct Esperado {
        Tipo tipo;
        const char* cuenta;
        int numero;
    };
    struct Caso {
        const char* que;
        std::vector<std::pair<const char*, int>> cuentas;
        std::vector<Esperado> esperados;
    };
    // Traced from these cases: with 400000041 (number 12) and 400000007 (number 30), a supplier
    // gets the highest 40 code plus one, 400000042, and the highest number plus one, 31. A
    // creditor shares that number, 31, while its code restarts at 410000001. With customers
    // 430000120 (number 5) and 440000002 (number 9), the customer proposal continues from the
    // higher code, 440000003, with number 10.
    const Caso casos[] = {
        {"nada aun",
         {},
         {{Tipo::Cliente, "430000001", 0}, {Tipo::Proveedor, "400000001", 0}, {Tipo::Acreedor, "410000001", 0}}},
        {"proveedores hasta el 41",
         {{"400000041", 12}, {"400000007", 30}, {"430000003", 3}},
         {{Tipo::Proveedor, "400000042", 31}, {Tipo::Acreedor, "410000001", 31}, {Tipo::Cliente, "430000004", 4}}},
        {"acreedores aparte",
         {{"400000041", 12}, {"410000009", 13}},
         {{Tipo::Proveedor, "400000042", 14}, {Tipo::Acreedor, "410000010", 14}}},
        {"clientes del 4400", {{"430000120", 5}, {"440000002", 9}}, {{Tipo::Cliente, "440000003", 10}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Clears the '4' accounts again for every case, so rows from an earlier case cannot raise
        // the maxima of a later one.
        empresa.ejecuta("delete from Cuentas where CodigoCuentas starting with '4'");
        for (const auto& [codigo, numero] : c.cuentas) Cuenta(codigo, numero);
        for (const Esperado& e : c.esperados) {
            const auto p = Propuesta(e.tipo);
            EXPECT_EQ(p.Cuenta, e.cuenta);
            EXPECT_EQ(p.Numero, e.numero);
        }
    }
    EXPECT_EQ(PropuestasContacto::Formulario(Tipo::Cliente), "THCLIENTES");
    // Creditors open the same card as suppliers, so both `BAcreedor` and `BProveedor` reach the
    // `THPROVEEDORES` factory registered in the next test.
    EXPECT_EQ(PropuestasContacto::Formulario(Tipo::Acreedor), "THPROVEEDORES");
    EXPECT_EQ(PropuestasContacto::Titulo(Tipo::Acreedor), "Altas Acreedores ");
}

// A stand-in for the customer and supplier cards: the fields the chooser looks for, and what the
// card found when it was shown.
struct FichaVista {
    QString titulo;
    // Starts as Inactive, so a card that never ran its timer shows up as a failed expectation on
    // Insert.
    fb::DataSetState estado = fb::DataSetState::Inactive;
    QString cuenta, numero;
    bool codigoActivo = false, contableActivo = false;
    QString foco;
};

class FichaPrueba : public QDialog {
public:
    // Every field starts disabled except `EDenominacion`. The later checks that `ECodigo` and
    // `ECodigoContable` are enabled therefore show that the chooser enabled them itself. `vista`
    // is captured by reference and must outlive the card.
    FichaPrueba(QWidget* padre, FichaVista& vista, int resultado) : QDialog(padre) {
        auto* v = new QVBoxLayout(this);
        for (const char* nombre : {"ECodigoContable", "ECodigo", "EDenominacion"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(nombre);
            e->setEnabled(false);
            v->addWidget(e);
        }
        findChild<QWidget*>("EDenominacion")->setEnabled(true);
        // The zero-delay timer fires only after the constructor returns and an event loop runs.
        // What it records is therefore the card as the chooser left it before showing it.
        // `done(resultado)` then closes the card with the chosen result.
        QTimer::singleShot(0, this, [this, &vista, resultado] {
            TIBDataGet& c = DMFactu().FCuentas;
            vista.titulo = windowTitle();
            vista.estado = c.state();
            vista.cuenta = c.fieldByName("CodigoCuentas").asString();
            vista.numero = c.fieldByName("Codigo").asString();
            vista.codigoActivo = findChild<QWidget*>("ECodigo")->isEnabled();
            vista.contableActivo = findChild<QWidget*>("ECodigoContable")->isEnabled();
            vista.foco = focusWidget() ? focusWidget()->objectName() : QString();
            done(resultado);
        });
    }
};

TEST_F(EmpresaTipoContacto, CadaBotonAbreSuFichaConLaCuentaNueva) {
    Cuenta("400000041", 12);
    Cuenta("410000002", 13);
    FichaVista vista;
    int fichas = 0;
    int resultado = QDialog::Accepted;
    // The factory reads `resultado` by reference when it builds each card, so changing `resultado`
    // later alters how the next card closes. `fichas` counts how many cards were built.
    RegistroFormularios::Temporal proveedores("THPROVEEDORES", [&](QWidget* padre) -> QWidget* {
        ++fichas;
        return new FichaPrueba(padre, vista, resultado);
    });

    THTIPOCONTACTO f;
    EXPECT_EQ(f.windowTitle(), "Tipo Contacto");
    EXPECT_EQ(f.objectName(), "HTIPOCONTACTO");
    f.BAcreedor->click();
    EXPECT_EQ(fichas, 1);
    EXPECT_EQ(vista.titulo, DMFactu().MontaTitulo("Altas Acreedores "));
    EXPECT_EQ(vista.estado, fb::DataSetState::Insert);
    // 410000002 is the highest 41 code, so the proposal is 410000003. The number is 13 + 1 = 14,
    // because 13 is the highest number among both accounts.
    EXPECT_EQ(vista.cuenta, "410000003");
    EXPECT_EQ(vista.numero, "14");
    EXPECT_TRUE(vista.codigoActivo);
    EXPECT_TRUE(vista.contableActivo);
    EXPECT_EQ(vista.foco, "EDenominacion");
    // The proposals are also left in the search fields of the data module, not only in the new
    // row.
    EXPECT_EQ(QString(DMFactu().CuentaBusqueda), "410000003");
    EXPECT_EQ(DMFactu().EnteroBusqueda, 14);
    EXPECT_EQ(DMFactu().FCuentas.selectSql.join(' '), "select * from Cuentas where Codigo = 0");
    // The card saved: the chooser closes accepted.
    EXPECT_EQ(f.result(), QDialog::Accepted);

    // A card closed without saving: the chooser closes too, and no new row is left pending.
    THTIPOCONTACTO g;
    // `g`'s card is built after this change, so it closes Rejected.
    resultado = QDialog::Rejected;
    g.BProveedor->click();
    EXPECT_EQ(vista.cuenta, "400000042");
    EXPECT_EQ(g.result(), QDialog::Rejected);
    // The rejected card leaves no pending insert: the dataset is back in Browse, and only the two
    // accounts from the start of the test remain.
    EXPECT_EQ(DMFactu().FCuentas.state(), fb::DataSetState::Browse);
    EXPECT_EQ(pruebas::Filas(empresa.db(), "select * from Cuentas where CodigoCuentas starting with '4'").size(), 2u);
}

TEST_F(EmpresaTipoContacto, ContactoNoHaceNadaYUnaFichaAusenteLoDice) {
    int fichas = 0;
    FichaVista vista;
    RegistroFormularios::Temporal clientes("THCLIENTES", [&](QWidget* padre) -> QWidget* {
        ++fichas;
        return new FichaPrueba(padre, vista, QDialog::Accepted);
    });
    // An empty factory marks the supplier card as unavailable. `Alta` then returns false and
    // reports `TextoNoDisponible` instead of opening anything.
    RegistroFormularios::Temporal proveedores("THPROVEEDORES", {});
    THTIPOCONTACTO f;
    f.BContacto->click();
    EXPECT_EQ(fichas, 0);
    EXPECT_TRUE(mensajes->mensajes.empty());
    EXPECT_FALSE(f.Alta(Tipo::Proveedor));
    EXPECT_EQ(mensajes->textos(), QStringList{RegistroFormularios::TextoNoDisponible("THPROVEEDORES")});
    EXPECT_EQ(fichas, 0);

    // With no customer at all, number 0 (the card turns it into 1) and the first account.
    f.BCliente->click();
    EXPECT_EQ(fichas, 1);
    EXPECT_EQ(vista.cuenta, "430000001");
    EXPECT_EQ(vista.numero, "0");
}

TEST_F(EmpresaTipoContacto, SeAbreDesdeElRegistroYSeCierraConEscape) {
    RegistraTHTIPOCONTACTO();
    QString captura;
    // The callback receives the dialog before it runs. The queued lambda fires once the modal loop
    // is running; it takes a screenshot and then sends Escape to the focused widget, or to the
    // dialog if nothing has focus.
    const int r = RegistroFormularios::instancia().EjecutaModal("THTIPOCONTACTO", nullptr, [&](QDialog& d) {
        QTimer::singleShot(0, &d, [&d, &captura] {
            captura = pruebas::Captura(d, "TipoContacto");
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d.focusWidget() ? d.focusWidget() : &d, &esc);
        });
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_FALSE(captura.isEmpty());
    // Removes the registration so that later tests start without `THTIPOCONTACTO` registered.
    RegistroFormularios::instancia().Quita("THTIPOCONTACTO");
}

}  // namespace
