// The tables hub's tools: the account tools, the plate change, the stock and location tools, the
// remunerations, the payroll scan and the bank statement. The bulk changes need the right "Tablas"
// and run as one transaction each (HerramientasCuentas, HerramientasStock); a failure reaches the
// user through the hub's events.
#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QToolButton>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/masters/AjustesFicha.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/tables/HerramientasCuentas.h"
#include "ClienteServidor/Facturacion/tables/HerramientasStock.h"
#include "ClienteServidor/Facturacion/tables/HerramientasVehiculos.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace af = AjustesFicha;

namespace {

// Page types of the hub, as passed to PaginaTipo, ConjuntoTipo, RejillaTipo, CargaTipo and Foco;
// each tool below checks the current page against one of them before it acts.
constexpr int kCuentas = 8;
constexpr int kBancos = 36;
constexpr int kVehiculos = 37;
constexpr int kRemuneraciones = 44;

// True only for an open dataset that has at least one row; a closed dataset counts as empty.
bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

// Empty when there is no row or no such field; otherwise the field's text with its padding
// trimmed. Callers therefore see "no row" and "blank value" the same way.
QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = HayFila(d) ? d.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// Only an explicit Ok counts as consent; Cancel or any other answer makes the caller stop before
// touching the database.
bool Confirma(const QString& texto) {
    return core::mensaje(core::TipoMensaje::Confirmacion, texto, core::Botones::OkCancel) == core::Respuesta::Ok;
}

// The accounts list as last loaded; never opened, it cannot be worked on.
TIBDataGet& CuentasCargadas() {
    // Throws rather than opening the list itself, so no account tool runs against a list the user
    // has never loaded.
    TIBDataGet& d = DMVistas().VCuentas;
    if (!d.active()) throw std::runtime_error("La lista de cuentas no está abierta");
    return d;
}

// The account codes of those rows of the list, in that order.
QStringList CodigosFilas(TIBDataGet& d, const QList<int>& filas) {
    // The field is looked up once and each given row index is read from the buffer, so the
    // returned codes follow the order of the indexes passed in.
    const fb::Field& codigo = d.fieldByName(QStringLiteral("CodigoCuentas"));
    QStringList r;
    for (int fila : filas) r << d.bufferedValue(fila, codigo).asString().trimmed();
    return r;
}

// The list read again from the database, on the same row.
void Relee(TIBDataGet& d) {
    // A closed list is left closed; refreshing it would open a read the user never asked for.
    if (d.active()) d.refresh();
}

// Keeps the wait cursor for as long as the object lives. The destructor restores it even when the
// guarded call throws. Copying is deleted so each set is matched by exactly one restore.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace

// Each toolbar button is routed through shell::EjecutaComando under its command name and the
// tables logging category, rather than calling the handler directly.
void THTABLAS::ConectaHerramientas() {
    connect(BSWinWord, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcTablas, "Procesador Textos", [this] { BSWinWordClick(); }); });
    connect(BSExcel, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcTablas, "Hojas Calculo", [this] { BSExcelClick(); }); });
    connect(BSVistasSQL, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcTablas, "Vistas SQL", [this] { BSVistasSQLClick(); }); });
    connect(SBNorma43, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcTablas, "Norma 43", [this] { SBNorma43Click(); }); });
    connect(BSScanner, &QToolButton::clicked, this,
            [this] { shell::EjecutaComando(lcTablas, "Scanner", [this] { BSScannerClick(); }); });
}

// When the PideTexto callback is set, it answers instead of the dialog. Valor holds the initial
// text, and it is overwritten only on acceptance, so a cancel leaves it untouched.
bool THTABLAS::PideTextoUsuario(const QString& Titulo, const QString& Pregunta, QString& Valor) {
    if (PideTexto) return PideTexto(Titulo, Pregunta, Valor);
    bool aceptado = false;
    const QString texto = QInputDialog::getText(this, Titulo, Pregunta, QLineEdit::Normal, Valor, &aceptado);
    if (aceptado) Valor = texto;
    return aceptado;
}

bool THTABLAS::AutorizadoTablas() {
    // Checks the profile's "Tablas" right. A refusal is reported here, so callers only need to
    // return.
    if (DMFactu().TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Tablas"))) return true;
    FuncionesTexto::MensajeAviso(QStringLiteral("Usuario No Autorizado ..."));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Accounts

void THTABLAS::AsignarTipo() {
    // Off the accounts page the tool does nothing and says nothing.
    if (PTablas->currentWidget() != PaginaTipo(kCuentas)) return;
    TIBDataGet& d = CuentasCargadas();
    if (d.isEmpty()) return;
    QString tipo;
    // Cancelling the prompt does not abort: it, or a blank answer, assigns "GEN". For example,
    // pressing Cancel on a selection of three accounts gives all three the type "GEN".
    if (!PideTextoUsuario(QStringLiteral("TipoCuenta"), QStringLiteral("Tipo Cuenta"), tipo) ||
        tipo.trimmed().isEmpty())
        tipo = QStringLiteral("GEN");
    QList<int> filas = RejillaTipo(kCuentas)->SelectedRows();
    // With nothing selected, only the current row is changed.
    if (filas.isEmpty()) filas << d.bookmark();
    HerramientasCuentas::AsignaTipo(DMFactu().DataFactu, CodigosFilas(d, filas), tipo);
    Relee(d);
    Foco(kCuentas);
}

void THTABLAS::RecuperaMagnitudesCuentas() {
    if (!AutorizadoTablas()) return;
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Recuperar Masa o Gasto de las Cuentas "))) return;
    TIBDataGet& d = CuentasCargadas();
    // The list may be open only in part; fetching every row first makes recordCount cover the
    // whole list, so all indexes 0 to recordCount-1 are sent.
    d.fetchAllRows();
    QList<int> filas;
    for (int i = 0; i < d.recordCount(); ++i) filas << i;
    HerramientasCuentas::RecuperaMagnitudes(DMFactu().DataFactu, CodigosFilas(d, filas));
    Relee(d);
    // After the refresh the cursor is put back on the first row.
    d.first();
}

void THTABLAS::PonerNif() {
    TIBDataGet& d = CuentasCargadas();
    const QString cuenta = Texto(d, "CodigoCuentas");
    if (cuenta.isEmpty()) return;
    fb::Attachment& db = DMFactu().DataFactu;
    const fb::Value actual = HerramientasCuentas::LeeCodigo(db, cuenta);
    // A null stored code is offered as an empty field.
    QString codigo = actual.isNull() ? QString() : actual.asString().trimmed();
    // Cancel leaves the number as it was.
    if (!PideTextoUsuario(QStringLiteral("Codigo"), QStringLiteral("Codigo"), codigo)) return;
    codigo = codigo.trimmed();
    bool entero = true;
    // An empty answer clears the code (stored as null), while "0" stores zero. Text such as "12a"
    // fails toInt, so the tool warns and stores nothing.
    const qint32 numero = codigo.isEmpty() ? 0 : codigo.toInt(&entero);
    if (!entero) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Código Erróneo ..."));
        return;
    }
    HerramientasCuentas::PonCodigo(db, cuenta, codigo.isEmpty() ? fb::Value() : fb::Value(numero));
}

void THTABLAS::RealizarCambio() {
    if (!AutorizadoTablas()) return;
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Realizar Cambio ..."))) return;
    const HerramientasCuentas::Renumeracion r = HerramientasCuentas::RealizaCambio(DMFactu().DataFactu);
    // When the change is refused, Repetido carries the duplicated account code that the message
    // shows.
    if (!r.Realizado()) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Código Cuenta %1 Repetido, Cambio No Realizado ...").arg(r.Repetido));
        return;
    }
    // The codes the list shows are gone.
    Relee(DMVistas().VCuentas);
}

void THTABLAS::AplicarCentrosCoste() {
    if (PTablas->currentWidget() != PaginaTipo(kCuentas)) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Cambie a CUENTAS ..."));
        return;
    }
    const QString cuenta = Texto(DMVistas().VCuentas, "CodigoCuentas");
    // PreparaCuenta is called by name on whatever form is registered under that name; a missing
    // slot is only logged. The account may be empty when the list has no row.
    AbreFicha(QStringLiteral("THAPLICACIONCENTROSCOSTE"), [&](QDialog& f) {
        if (!QMetaObject::invokeMethod(&f, "PreparaCuenta", Q_ARG(QString, cuenta)))
            qCWarning(lcTablas, "Tablas: THAPLICACIONCENTROSCOSTE no tiene PreparaCuenta");
    });
    Foco(kCuentas);
}

void THTABLAS::FichaCuenta() {
    const QString cuenta = Texto(DMVistas().VCuentas, "CodigoCuentas");
    if (cuenta.isEmpty()) return;
    // The kind comes from the first four characters of the code. Only kinds 1 (customer) and 2
    // (supplier) open a form; any other account just gets the focus back.
    const int tipo = FuncionesIdentificadores::TipoCuenta(cuenta.left(4));
    if (tipo == 1 || tipo == 2) {
        const bool cliente = tipo == 1;
        TIBDataGet& c = DMFactu().FCuentas;
        SentenciaSQL q;
        q << QStringLiteral("select * from cuentas") << QStringLiteral("where CodigoCuentas = :InCodigoCuentas");
        q.Parametro(QStringLiteral("InCodigoCuentas"), fb::Value(cuenta));
        // FCuentas is given a fresh statement holding just this account, and that is the row the
        // customer or supplier form shows.
        c.NuevaSelect();
        AsignaSentencia(c, q);
        c.Abre();
        AbreFicha(cliente ? QStringLiteral("THCLIENTES") : QStringLiteral("THPROVEEDORES"), [cliente](QDialog& f) {
            af::Oculta(f, cliente ? QStringLiteral("PanelClientes") : QStringLiteral("PanelProveedores"));
            af::Oculta(f, cliente ? QStringLiteral("CMClientes") : QStringLiteral("MCProveedores"));
            f.setWindowTitle(cliente ? QStringLiteral("Datos Cliente") : QStringLiteral("Datos Proveedor"));
            af::MuestraPagina(f, QStringLiteral("TabDatos"));
        });
    }
    Foco(kCuentas);
}

// ---------------------------------------------------------------------------------------------
// Vehicles, stock, locations, remunerations

void THTABLAS::ReasignarMatriculas() {
    if (PTablas->currentWidget() != PaginaTipo(kVehiculos)) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Cambie a Vehiculos ..."));
        return;
    }
    TIBDataGet& d = *ConjuntoTipo(kVehiculos);
    if (!HayFila(d)) return;
    const QString matricula = Texto(d, "Matricula");
    // The change is keyed by the fleet code of the current row, not by the plate shown in the
    // confirmation.
    const qint32 flota = FuncionesTexto::TextoToEntero(Texto(d, "CodigoFlota"));
    if (Confirma(QStringLiteral("Esta Ud. Seguro de Cambiar la Matrícula ") + matricula)) {
        QString nueva;
        // A cancelled or blank new plate changes nothing, but the focus still returns to the
        // vehicles page.
        if (PideTextoUsuario(QStringLiteral("Nueva Matrícula"), QStringLiteral("Matrícula"), nueva) &&
            !nueva.trimmed().isEmpty()) {
            HerramientasVehiculos::CambiaMatricula(DMFactu().DataFactu, flota, nueva.trimmed());
            CargaTipo(kVehiculos);
        }
    }
    Foco(kVehiculos);
}

void THTABLAS::PoneStock0Almacen() {
    if (!AutorizadoTablas()) return;
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Poner a 0 el stock"))) return;
    // Warehouse and document come from constants in HerramientasStock; the period and the working
    // date come from the application state.
    HerramientasStock::PonStockCero(DMFactu().DataFactu, HerramientasStock::kAlmacenStockCero, TAp().Periodo,
                                    QString::fromLatin1(HerramientasStock::kDocumentoStockCero),
                                    QString(TAp().FechaTrabajo));
}

void THTABLAS::BorrarUbicaciones() {
    if (!AutorizadoTablas()) return;
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Borrar todas las Ubicaciones ..."))) return;
    // Pending events are handled before the blocking delete starts.
    QCoreApplication::processEvents();
    {
        // The inner block ends the wait cursor before the success message, which appears only if
        // BorraUbicaciones returned without throwing.
        CursorEspera espera;
        HerramientasStock::BorraUbicaciones(DMFactu().DataFactu);
    }
    FuncionesTexto::MensajeAviso(QStringLiteral("Operación Ocurrida Satisfactoriamente ..."));
}

void THTABLAS::BorrarRemuneraciones() {
    if (!AutorizadoTablas()) return;
    if (!Confirma(QStringLiteral("Esta Ud. Seguro de Poner a 0 Remuneraciones ..."))) return;
    HerramientasCuentas::BorraRemuneraciones(DMFactu().DataFactu);
    // The page is reloaded whether or not it is showing; the focus moves there only if it is the
    // current page.
    CargaTipo(kRemuneraciones);
    if (PTablas->currentWidget() == PaginaTipo(kRemuneraciones)) Foco(kRemuneraciones);
}

// ---------------------------------------------------------------------------------------------
// Payroll scan and bank statement: the first press only shows their page.

void THTABLAS::BSScannerClick() {
    // Outside the remunerations page, a press only switches pages; the right is checked on the
    // second press.
    if (PTablas->currentWidget() != PaginaTipo(kRemuneraciones)) {
        EjecutaAccion(QStringLiteral("Remuneraciones"));
        return;
    }
    if (!AutorizadoTablas()) return;
    const TIBDataGet& d = *ConjuntoTipo(kRemuneraciones);
    if (!HayFila(d)) return;
    // The scanner is prepared under "Nomina" with the current row's account code and name,
    // separated by one space.
    const QString descripcion = Texto(d, "CodigoCuentas") + QLatin1Char(' ') + Texto(d, "Denominacion");
    AbreFicha(QStringLiteral("THVARIOSFACTURACION"), [&](QDialog& v) {
        if (auto* varios = qobject_cast<THVARIOSFACTURACION*>(&v))
            varios->PreparaEscaner(QStringLiteral("Nomina"), descripcion);
        else
            qCWarning(lcTablas, "Tablas: THVARIOSFACTURACION es un %s", v.metaObject()->className());
    });
}

void THTABLAS::SBNorma43Click() {
    if (PTablas->currentWidget() != PaginaTipo(kBancos)) {
        EjecutaAccion(QStringLiteral("Bancos"));
        return;
    }
    // The bank statement needs its own "Norma43" right, not "Tablas".
    if (!DMFactu().TieneAcceso(TAp().PerfilUsuario, QStringLiteral("Norma43"))) {
        FuncionesTexto::MensajeAviso(QStringLiteral("Usuario No Autorizado ..."));
        return;
    }
    // The trimmed bank code is cut to its first nine characters, so "123456789012" is passed as
    // "123456789". It is empty when the banks page has no row.
    const QString banco = Texto(*ConjuntoTipo(kBancos), "CodigoBanco").left(9);
    AbreFicha(QStringLiteral("THNORMA43"), [&](QDialog& f) { af::Propiedad(f, "CuentaBanco", banco); });
}
