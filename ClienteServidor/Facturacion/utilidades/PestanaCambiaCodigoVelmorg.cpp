/*
 * Builds a tab with an edit-only grid over the data module's shared accounts dataset, where only
 * the CODIGOP column can be typed. The window's two openers load it with one ledger prefix through
 * AbreCuentas and then show it, so AbreCuentas must run before the grid has rows: it sets the
 * transaction mode, reselects and binds the data source. Each posted row goes through
 * BCambioVelmorgAlPost, which saves, reopens the list and finds the row again by the account code
 * held in the data module's CuentaBusqueda.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaCambiaCodigoVelmorg.h"

#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/ComunCambios.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// The dataset belongs to the data module and is shared with other code; this tab only borrows it.
TIBDataGet& Cuentas() { return DMFactu().FCuentas; }

}  // namespace

PestanaCambiaCodigoVelmorg::PestanaCambiaCodigoVelmorg(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    auto* capa = new QVBoxLayout(this);
    SCambioVelmorg = new FuenteDatos(this);
    SCambioVelmorg->setObjectName(QStringLiteral("SCambioVelmorg"));
    BCambioVelmorg = new TIBGridGet(this);
    BCambioVelmorg->setObjectName(QStringLiteral("BCambioVelmorg"));
    BCambioVelmorg->SetDataSource(SCambioVelmorg);
    BCambioVelmorg->Columns.Add(QStringLiteral("CODIGOP"), QStringLiteral("Nuevo Código"), 100);
    // Only the new number is typed here: the account code is renamed by its own tools.
    BCambioVelmorg->Columns.Add(QStringLiteral("CODIGOCUENTAS"), QStringLiteral("Código"), 100)->ReadOnly = true;
    BCambioVelmorg->Columns.Add(QStringLiteral("DENOMINACION"), QStringLiteral("Denominación"), 320)->ReadOnly = true;
    BCambioVelmorg->TipoInsercion = tiSoloEdicion;
    BCambioVelmorg->TipoEdicion = teRapida;
    BCambioVelmorg->Loaded();
    BCambioVelmorg->AlPost = [this](QObject*) { BCambioVelmorgAlPost(); };
    BCambioVelmorg->AlValidarCampo = [this](QObject*, const QString& Campo, double&, int, const QString& Texto) {
        // Only CODIGOP is checked; any other column, or a text CodigoValido accepts, returns with
        // Valid left as the grid set it.
        if (Campo != QLatin1String("CODIGOP") || CodigoValido(Texto)) return;
        // Clearing Valid with a message makes the grid refuse the typed value, e.g. "12A4" or
        // "1234567".
        BCambioVelmorg->Valid = false;
        BCambioVelmorg->MensajeValidacion = QStringLiteral("Código InCorrecto ...");
    };
    // Wide enough for its three columns when the window opens.
    BCambioVelmorg->setMinimumSize(560, 320);
    capa->addWidget(BCambioVelmorg);
}

bool PestanaCambiaCodigoVelmorg::CodigoValido(const QString& Codigo) {
    // The text is trimmed first. An empty result passes because the loop never runs. " 0042 "
    // becomes "0042": four characters, all digits, accepted. "1234567" has seven and is refused.
    // QChar::isDigit judges each character.
    const QString c = Codigo.trimmed();
    if (c.size() > 6) return false;
    for (const QChar ch : c)
        if (!ch.isDigit()) return false;
    return true;
}

void THVARIOSFACTURACION::AbreCuentasProveedores() {
    // The load comes before Muestra, so the tab shows with the ledger already filled.
    TabCambiaCodigoVelmorg->AbreCuentas(QStringLiteral("400"));
    Muestra(TabCambiaCodigoVelmorg);
}

void THVARIOSFACTURACION::AbreCuentasClientes() {
    TabCambiaCodigoVelmorg->AbreCuentas(QStringLiteral("430"));
    Muestra(TabCambiaCodigoVelmorg);
}

void PestanaCambiaCodigoVelmorg::AbreCuentas(const QString& Inicio) {
    TIBDataGet& c = Cuentas();
    // The mode is set on the shared dataset and nothing here resets it, so later users of Cuentas
    // keep it.
    c.TipoTransaccion = ttCommitRetaining;
    try {
        c.NuevaSelect();
        // Inicio is one of the two ledgers of the callers, never typed.
        c.selectSql = QStringList{QStringLiteral("select * from Cuentas"),
                                  QStringLiteral("where CodigoCuentas starting with '") + Inicio + QStringLiteral("'"),
                                  QStringLiteral("order by Denominacion")};
        c.Abre();
    } catch (const fb::Error& e) {
        // On a database error the message is shown, and the data source is still bound below to
        // whatever state the dataset is in.
        cambios::MuestraErrorBaseDatos(DMFactu(), e.message());
    }
    SCambioVelmorg->setDataSet(&c);
    BCambioVelmorg->setFocus(Qt::OtherFocusReason);
}

void PestanaCambiaCodigoVelmorg::BCambioVelmorgAlPost() {
    TIBDataGet& c = Cuentas();
    TDMFactu& f = DMFactu();
    // The code is read before Graba and the close, because once the dataset is closed the current
    // row is gone. It is the key for finding the row again.
    f.CuentaBusqueda = c.fieldByName(QStringLiteral("CodigoCuentas")).asString().trimmed();
    // A failed post reaches the grid, which keeps the row as typed.
    c.Graba();
    // Closing and reopening rereads the list, ordered by Denominacion, with the saved value. The
    // locate below puts the cursor back on that account.
    c.close();
    c.Abre();
    c.locate(QStringLiteral("CodigoCuentas"), fb::Value(QString(f.CuentaBusqueda)));
}

bool PestanaCambiaCodigoVelmorg::Tecla(int Tecla, Qt::KeyboardModifiers Shift) {
    // Only a bare Esc during editing is taken here; with a modifier, or with no edit open, the
    // base class handles the key.
    if (Tecla == Qt::Key_Escape && Shift == Qt::NoModifier && BCambioVelmorg->Editando()) {
        BCambioVelmorg->CancelaEdicion();
        return true;
    }
    return PestanaVarios::Tecla(Tecla, Shift);
}
