/*
 * Builds a modal chooser of four large buttons in a two-by-two grid, three of which start a new
 * account of a given kind. Alta asks the form registry for the card of that kind and requires it
 * to be a QDialog. It then puts a new row on the data module's FCuentas dataset, filled with the
 * code and number that PropuestasContacto proposes, and runs the card modally. When the card
 * closes, any row still in insert or edit is cancelled, and the chooser ends with the card's
 * result. RegistraTHTIPOCONTACTO lets the chooser be created by name.
 */
#include "ClienteServidor/Facturacion/masters/THTIPOCONTACTO.h"

#include <QGridLayout>
#include <QPointer>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBBoton.h"

using PropuestasContacto::Tipo;

// Row 0 holds Cliente and Proveedor, row 1 holds Acreedor and Contacto; the buttons are parented
// to the dialog, so they are deleted with it.
THTIPOCONTACTO::THTIPOCONTACTO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HTIPOCONTACTO"));
    setWindowTitle(QStringLiteral("Tipo Contacto"));
    auto* g = new QGridLayout(this);
    g->setSpacing(12);
    BCliente = Boton("BCliente", QStringLiteral("Cliente"));
    BProveedor = Boton("BProveedor", QStringLiteral("Proveedor"));
    BAcreedor = Boton("BAcreedor", QStringLiteral("Acreedor"));
    BContacto = Boton("BContacto", QStringLiteral("Contacto"));
    g->addWidget(BCliente, 0, 0);
    g->addWidget(BProveedor, 0, 1);
    g->addWidget(BAcreedor, 1, 0);
    g->addWidget(BContacto, 1, 1);
    // The connections use the dialog as context, so they are dropped when the dialog is destroyed
    // and the lambdas never run on a dead this.
    connect(BCliente, &QPushButton::clicked, this, [this] { Alta(Tipo::Cliente); });
    connect(BProveedor, &QPushButton::clicked, this, [this] { Alta(Tipo::Proveedor); });
    connect(BAcreedor, &QPushButton::clicked, this, [this] { Alta(Tipo::Acreedor); });
}

// autoDefault is off, so a focused button does not become the default and Enter does not press it.
TIBBoton* THTIPOCONTACTO::Boton(const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(this);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setAutoDefault(false);
    b->setMinimumSize(220, 110);
    // The button's own font is copied and only its size and weight are changed, so the family
    // follows the style.
    QFont letra = b->font();
    letra.setPointSize(18);
    letra.setBold(true);
    b->setFont(letra);
    return b;
}

// Returns false when the registry gives nothing, the form is not a dialog, the dataset fails to
// open or preparing the row throws. It returns true once the card has been shown, whatever its
// result.
bool THTIPOCONTACTO::Alta(Tipo t) {
    const QString clase = PropuestasContacto::Formulario(t);
    QWidget* w = RegistroFormularios::instancia().Crea(clase, this);
    if (!w) return false;
    // The QPointer turns null if the card is destroyed, so later uses do not touch a deleted
    // object.
    QPointer<QDialog> ficha = qobject_cast<QDialog*>(w);
    if (!ficha) {
        qCWarning(lcMaestros, "El formulario %s no es un diálogo", qUtf8Printable(clase));
        core::mensaje(core::TipoMensaje::Aviso, RegistroFormularios::TextoNoDisponible(clase));
        // The widget was created with this chooser as parent; it is deleted here because nothing
        // else will use it.
        delete w;
        return false;
    }
    // The card goes with this call, however it ends.
    const FormaEnUso<QDialog> enUso(ficha);

    TDMFactu& dm = DMFactu();
    TIBDataGet& cuentas = dm.FCuentas;
    ficha->setWindowTitle(dm.MontaTitulo(PropuestasContacto::Titulo(t)));
    try {
        const PropuestasContacto::Propuesta p = PropuestasContacto::Calcula(dm.DataFactu, t);
        // The proposed code and number are also left on the data module's search fields.
        dm.CuentaBusqueda = p.Cuenta;
        dm.EnteroBusqueda = p.Numero;
        cuentas.close();
        // Only rows with Codigo 0 are selected, so the open loads little before the new row is
        // appended.
        cuentas.selectSql = QStringList{QStringLiteral("select * from Cuentas"), QStringLiteral("where Codigo = 0")};
        cuentas.Abre();
        if (!cuentas.active()) return false;  // the dataset has told the user
        cuentas.Nuevo();
        cuentas.fieldByName(QStringLiteral("CodigoCuentas")).setString(p.Cuenta);
        cuentas.fieldByName(QStringLiteral("Codigo")).setInteger(p.Numero);
    } catch (const std::exception& e) {
        // The user's command: its failure is told here, once.
        qCWarning(lcMaestros) << "Preparando el alta de" << clase << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        // Cancels only when the failure came after Nuevo had put the dataset in insert.
        if (cuentas.state() == fb::DataSetState::Insert) cuentas.Cancela();
        return false;
    }
    // Fields the card does not have are skipped.
    for (const char* nombre : {"ECodigoContable", "ECodigo"})
        if (QWidget* campo = ficha->findChild<QWidget*>(QLatin1String(nombre))) campo->setEnabled(true);
    if (QWidget* nombre = ficha->findChild<QWidget*>(QStringLiteral("EDenominacion")))
        nombre->setFocus(Qt::OtherFocusReason);
    // Blocks until the card closes.
    const int r = ficha->exec();
    // A card that closed without ending its row leaves no half-typed account behind.
    if (cuentas.state() == fb::DataSetState::Insert || cuentas.state() == fb::DataSetState::Edit) {
        qCWarning(lcMaestros, "La ficha %s se cerró con la cuenta en edición: se cancela", qUtf8Printable(clase));
        cuentas.Cancela();
    }
    // Any result other than Accepted, including a custom code, closes the chooser as Rejected.
    done(r == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
    return true;
}

void RegistraTHTIPOCONTACTO() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THTIPOCONTACTO"),
                                              [](QWidget* padre) -> QWidget* { return new THTIPOCONTACTO(padre); });
}
