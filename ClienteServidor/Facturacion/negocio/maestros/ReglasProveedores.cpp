#include "ClienteServidor/Facturacion/negocio/maestros/ReglasProveedores.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/AvisoProveedor.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"
#include "ClienteServidor/Facturacion/negocio/maestros/RutinasCuenta.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

using RutinasCuenta::Vista;

const QString ReglasProveedores::MayorProveedores = QStringLiteral("4000");

namespace {

void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// A database error of a field routine: the user is told, the field keeps what it had.
void FalloRutina(const char* rutina, const std::exception& e) {
    qCWarning(lcMaestros) << "Ficha de proveedores," << rutina << ":" << e.what();
    Error(core::TextoExcepcion(e));
}

bool EsSi(const QString& valor) { return valor == QLatin1String("Si"); }

fb::Value Columna(const GrabaCuenta::Columnas& fila, const QString& nombre) {
    for (const auto& [n, v] : fila)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return v;
    return {};
}

}  // namespace

ReglasProveedores::ReglasProveedores(TDMFactu& dm, TIBDataGet& cuentas, const TRegistroAp& Ap)
    : dm_(dm), ap_(Ap), cuentas_(cuentas) {}

bool ReglasProveedores::Editando() const {
    return cuentas_.state() == fb::DataSetState::Insert || cuentas_.state() == fb::DataSetState::Edit;
}

bool ReglasProveedores::Insertando() const { return cuentas_.state() == fb::DataSetState::Insert; }

QString ReglasProveedores::Texto(const char* campo) const {
    if (!cuentas_.active()) return QString();
    const fb::Field* f = cuentas_.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

void ReglasProveedores::Pon(const char* campo, const QString& valor) {
    if (!Editando()) return;
    cuentas_.fieldByName(QLatin1String(campo)).setString(valor);
}

// ---------------------------------------------------------------------------------------------
// Fields

void ReglasProveedores::SalidaCodigo() {
    if (!Editando() || !RutinasCuenta::NumeroVacio(Texto("Codigo"))) return;
    try {
        cuentas_.fieldByName(QStringLiteral("Codigo")).setInteger(dm_.GeneraCodigoProveedor());
    } catch (const std::exception& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        FalloRutina("número", e);
    }
}

bool ReglasProveedores::SalidaCodigoContable(const QString& Texto) {
    if (!Insertando()) return true;
    const RutinasCuenta::CodigoCuentaTecleado c = RutinasCuenta::InterpretaCodigoCuenta(Texto, MayorProveedores);
    try {
        if (!c.Mayor.isEmpty()) {
            QString cuenta;
            dm_.GeneraCodigoCuenta(c.Mayor, cuenta);
            Pon("CodigoCuentas", cuenta);
        } else if (!c.Completa.isEmpty()) {
            Pon("CodigoCuentas", c.Completa);
            if (dm_.ExisteCuenta(c.Completa)) {
                Error(QStringLiteral("Cuenta ya Existe ..."));
                return false;
            }
        }
    } catch (const std::exception& e) {
        // The save looks for a free code again; the field is not held meanwhile.
        FalloRutina("cuenta", e);
    }
    return true;
}

void ReglasProveedores::CuentaPeluqueria() {
    if (!Insertando() || !EsSi(ap_.Peluqueria)) return;
    Pon("CodigoCuentas",
        RutinasCuenta::CuentaPeluqueria(MayorProveedores, cuentas_.fieldByName(QStringLiteral("Codigo")).asInteger()));
}

bool ReglasProveedores::CompruebaNif(const QString& Tecleado) {
    const RutinasCuenta::ComprobacionNif c = RutinasCuenta::CompruebaNif(Tecleado);
    Pon("Nif", c.Texto);
    switch (c.Resultado) {
        case RutinasCuenta::ResultadoNif::Vacio: return true;
        case RutinasCuenta::ResultadoNif::Correcto: break;
        default: Aviso(RutinasCuenta::MensajeNif(c.Resultado)); return false;
    }
    try {
        if (!RutinasCuenta::NifDuplicado(dm_.DataFactu, Vista::Proveedores, Texto("CodigoCuentas"), c.Texto))
            return true;
    } catch (const std::exception& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        FalloRutina("nif", e);
        return true;
    }
    return core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Nif ya Existe ..."), core::Botones::SiNo) ==
           core::Respuesta::Si;
}

void ReglasProveedores::Completa(const char* Campo, const char* Rutina, const QString& Clave,
                                 QString (*Lee)(fb::Attachment&, Vista, const QString&)) {
    if (!Editando() || Clave.trimmed().isEmpty()) return;
    try {
        const QString v = Lee(dm_.DataFactu, Vista::Proveedores, Clave.trimmed());
        if (!v.trimmed().isEmpty()) Pon(Campo, v);
    } catch (const std::exception& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        FalloRutina(Rutina, e);
    }
}

void ReglasProveedores::BuscaPoblacion(const QString& Postal) {
    Completa("Poblacion", "población", Postal, RutinasCuenta::PoblacionDePostal);
}

void ReglasProveedores::BuscaProvincia(const QString& Poblacion) {
    Completa("Provincia", "provincia", Poblacion, RutinasCuenta::ProvinciaDePoblacion);
}

void ReglasProveedores::BuscaPais(const QString& Provincia) {
    Completa("Pais", "país", Provincia, RutinasCuenta::PaisDeProvincia);
}

void ReglasProveedores::CalculaDigitoControl() {
    if (!Editando()) return;
    Pon("DigitoControl",
        RutinasCuenta::DigitosControl(Texto("EntidadBanco"), Texto("SucursalBanco"), Texto("CuentaBanco")));
}

QStringList ReglasProveedores::ValoresObs4() const {
    try {
        return RutinasCuenta::ValoresAnterioresObs4(dm_.DataFactu, Vista::Proveedores);
    } catch (const std::exception& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        FalloRutina("observaciones", e);
        return QStringList{QString()};
    }
}

// ---------------------------------------------------------------------------------------------
// The save

void ReglasProveedores::Reselecciona(qint32 numero) {
    cuentas_.close();
    if (fb::Transaction* tr = cuentas_.transaction(); tr && !tr->active()) tr->start();
    cuentas_.selectSql = QStringList{QStringLiteral("Select * From Cuentas"),
                                     QStringLiteral("where TipoCuenta = 'PRO'"),
                                     QStringLiteral("  and Codigo >= :InCodigo"),
                                     QStringLiteral("  and TrimM( Visible ) <> 'No' "),
                                     QStringLiteral("  and TrimM( Obsoleto ) <> 'Si' "),
                                     QStringLiteral("Order By Codigo")};
    cuentas_.param(QStringLiteral("InCodigo")).setInteger(numero);
    cuentas_.AbrePaginado();
}

ReglasProveedores::Resultado ReglasProveedores::Graba(const SeleccionProveedor& s) {
    if (!cuentas_.active() || (!Editando() && cuentas_.isEmpty())) {
        qCWarning(lcMaestros, "Grabar proveedor sin fila");
        return Resultado::FalloBaseDatos;
    }
    const bool alta = Insertando();
    try {
        if (Editando()) {
            Pon("ClaveVia", s.ClaveVia);
            Pon("DiaFijoA", s.DiaFijoA);
            Pon("DiaFijoB", s.DiaFijoB);
            Pon("DiaFijoC", s.DiaFijoC);
            Pon("Retencion", s.Retencion);
            Pon("VerObservaciones", s.VerObservaciones);
            Pon("Visible", s.Visible);
            Pon("RecEquivalencia", s.RecEquivalencia);
            Pon("Obsoleto", s.Obsoleto);
            Pon("TipoNif", QString::number(s.TipoNif));
            if (alta) Pon("CodigoCuentas", s.CodigoContable.trimmed());
        }
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Grabar proveedor, selectores:" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }

    if (Texto("Denominacion").isEmpty()) {
        Error(QStringLiteral("Denominación Cuenta InCorrecta ..."));
        return Resultado::FaltaDenominacion;
    }
    QString cuenta = Texto("CodigoCuentas").left(9);
    if (cuenta.isEmpty()) {
        Error(QStringLiteral("Código Cuenta InCorrecto ..."));
        return Resultado::FaltaCodigoCuentas;
    }
    const QString pago = Texto("CuentaPago");
    try {
        if (!pago.isEmpty() && !dm_.ExisteCuenta(pago)) {
            Error(QStringLiteral("Código Cuenta Pago InCorrecto ..."));
            return Resultado::CuentaPagoIncorrecta;
        }
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Grabar proveedor, cuenta de pago" << pago << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }

    qint32 numero = 0;
    GrabaCuenta::Columnas fila;
    try {
        numero = cuentas_.fieldByName(QStringLiteral("Codigo")).asInteger();
        fila = GrabaCuenta::ColumnasFila(cuentas_);
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Grabar proveedor, número:" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }
    GrabaCuenta::PonColumna(fila, QStringLiteral("Masa"), fb::Value(QStringLiteral("E")));
    GrabaCuenta::PonColumna(fila, QStringLiteral("UpStamp"), fb::Value(core::Reloj::hoy()));
    GrabaCuenta::PonColumna(fila, QStringLiteral("UpUsuario"), fb::Value(ap_.CodigoUsuario));
    GrabaCuenta::PonColumna(fila, QStringLiteral("TipoCuenta"), fb::Value(QStringLiteral("PRO")));
    try {
        if (Columna(fila, QStringLiteral("FormaPago")).asInteger() == 0)
            GrabaCuenta::PonColumna(fila, QStringLiteral("FormaPago"), fb::Value(1));
    } catch (const fb::Error&) {
        // Not a read: a payment method that is no whole number is the default one.
        GrabaCuenta::PonColumna(fila, QStringLiteral("FormaPago"), fb::Value(1));
    }

    // Stored in one transaction of its own; the card's row stays as typed until it is in.
    try {
        if (alta) {
            const GrabaCuenta::Resultado r =
                GrabaCuenta::Nueva(dm_.DataFactu, GrabaCuenta::Numeracion::Proveedores, fila, numero, cuenta, true);
            numero = r.Numero;
            cuenta = r.Cuenta;
        } else {
            GrabaCuenta::Existente(dm_.DataFactu, cuenta, fila, numero);
        }
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Grabando el proveedor" << numero << cuenta << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }
    dm_.ProveedorBusqueda = numero;
    dm_.CuentaBusqueda = cuenta;

    // The pending row goes; the list of suppliers is read again from the one saved on.
    try {
        cuentas_.Cancela();
    } catch (const std::exception& e) {
        // The supplier is saved and committed; the list is read again just below.
        qCWarning(lcMaestros) << "Cancelando la fila del proveedor guardado:" << e.what();
    }
    if (fb::Transaction* tr = cuentas_.transaction()) fb::rollbackQuietly(*tr);
    Reselecciona(numero);

    // The notice announces the supplier saved, whatever the list shows first; a failure there is
    // told and the card still closes, the supplier being in.
    if (EsSi(dm_.SacaItemConfiguracion(QStringLiteral("ProveedoresPG")))) AvisoProveedor::Avisa(dm_.DataFactu, cuenta);
    if (cuentas_.active()) {
        cuentas_.GuardaTope();
        core::IncluyeAnteriores(cuentas_);
    }
    return Resultado::Grabado;
}
