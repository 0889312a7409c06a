/*
 * Carries the vehicle card's rules on the Vehiculo dataset it is given, with TDMFactu for
 * customers and search fields and TDMProcesos for the code generator. The card calls Valida before
 * the family save, which keeps the plate and sets TDMFactu's search fields. Pasos then supplies
 * the save callbacks, whose completa writes the safety flags through EscribeSeguridad. Grabado
 * afterwards sets the search fields again with the saved code and moves the list to it. Seguridad
 * starts all "No" and is refreshed from the record by CargaSeguridad.
 */
#include "ClienteServidor/Facturacion/tables/ReglasVehiculo.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

namespace {

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

QString Texto(const TIBDataGet& d, const char* campo) {
    // An inactive dataset and a missing column both give an empty text.
    const fb::Field* f = d.active() ? d.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

bool EnEdicion(const TIBDataGet& d) {
    return d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit;
}

}  // namespace

const std::array<QString, 8> ReglasVehiculo::CamposSeguridad = {
    QStringLiteral("Averias"), QStringLiteral("Casco"), QStringLiteral("Itb"),        QStringLiteral("Motor"),
    QStringLiteral("Amarre"),  QStringLiteral("Balsa"), QStringLiteral("Pirotecnia"), QStringLiteral("RadioBaliza")};

ReglasVehiculo::ReglasVehiculo(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& vehiculos)
    : dm_(dm), procesos_(procesos), vehiculos_(vehiculos) {
    // Until CargaSeguridad runs, every flag is "No".
    Seguridad.fill(kNo);
}

QStringList ReglasVehiculo::TiposVehiculo(const QString& valor) {
    // A blank or whitespace-only item yields no choices rather than one empty entry.
    if (valor.trimmed().isEmpty()) return {};
    return FuncionesTexto::SeparaCadena(valor, QLatin1Char(','));
}

QStringList ReglasVehiculo::LeeTiposVehiculo() {
    try {
        if (!dm_.Aplicacion) return {};
        TIBAplicacion& ap = *dm_.Aplicacion;
        ap.AbreConfiguracion();
        // The item is read as stored under "sysdba", whatever user is logged in.
        ap.Usuario = QStringLiteral("sysdba");
        ap.CodigoItem = QStringLiteral("TipoVehiculoCV");
        const QString valor = ap.LeeValor();
        ap.CierraConfiguracion();
        return TiposVehiculo(valor);
    } catch (const std::exception& e) {
        // Only the offered values: the field still takes what is typed.
        qCWarning(lcTablas) << "Tipos de vehículo sin leer:" << e.what();
        return {};
    }
}

void ReglasVehiculo::CargaSeguridad() {
    for (size_t i = 0; i < CamposSeguridad.size(); ++i) {
        const fb::Field* f = vehiculos_.active() ? vehiculos_.findField(CamposSeguridad[i]) : nullptr;
        // Anything but exactly "Si" after trimming, including a null or "si", counts as "No".
        Seguridad[i] = f && f->asString().trimmed() == kSi ? kSi : kNo;
    }
}

bool ReglasVehiculo::PonCliente(const QString& texto) {
    // Outside insert or edit nothing is written and the text is accepted.
    if (!EnEdicion(vehiculos_)) return true;
    const QString codigo = texto.trimmed();
    fb::Field& cliente = vehiculos_.fieldByName(QStringLiteral("Cliente"));
    fb::Field& nombre = vehiculos_.fieldByName(QStringLiteral("NombreCliente"));
    if (codigo.isEmpty() || codigo == QLatin1String("-1")) {
        cliente.clear();
        nombre.setString(QStringLiteral("Propio"));
        return true;
    }
    QString denominacion;
    bool numero = false;
    const qint32 n = codigo.toInt(&numero);
    // Only a numeric text is looked up and stored in Cliente; for any other text the name stays
    // empty and the text is refused below.
    if (numero) {
        dm_.SacaDenominacionCliente(n, denominacion);
        cliente.setInteger(n);
    }
    nombre.setString(denominacion);
    if (denominacion.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Cliente No Valido ..."));
        return false;
    }
    return true;
}

qint32 ReglasVehiculo::ClienteContado() {
    return dm_.SacaClienteCuenta(OpVentas().CtaTpvCV);
}

bool ReglasVehiculo::Valida() {
    TIBDataGet& v = vehiculos_;
    if (!EnEdicion(v)) return false;
    // updatingRecord is emitted before any field is read, so whatever listens to it acts on the
    // record first.
    emit v.updatingRecord();
    matricula_ = Texto(v, "Matricula");
    if (matricula_.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Matrícula InCorrecta ..."));
        return false;
    }
    // Only in moorings mode is a customer supplied; outside it a vehicle may be saved without one.
    if (ModoAmarres && FuncionesTexto::TextoToEntero(Texto(v, "Cliente")) == 0) {
        // A boat without customer is moored for the counter sale.
        if (const qint32 contado = ClienteContado(); contado != 0)
            v.fieldByName(QStringLiteral("Cliente")).setInteger(contado);
        else
            qCInfo(lcTablas, "Ningún cliente con la cuenta de contado: el barco queda sin cliente");
    }
    // Grabado sets these same three fields again once the saved code is known.
    dm_.EnteroBusqueda = FuncionesTexto::TextoToEntero(Texto(v, "CodigoFlota"));
    dm_.TextoResultado2 = matricula_;
    dm_.TipoBusqueda = 37;
    return true;
}

QString ReglasVehiculo::Codigo() const {
    // An inserted row starts from "0" whatever CodigoFlota holds.
    if (vehiculos_.state() == fb::DataSetState::Insert) return QStringLiteral("0");
    return QString::number(FuncionesTexto::TextoToEntero(Texto(vehiculos_, "CodigoFlota")));
}

void ReglasVehiculo::EscribeSeguridad(TIBDataGet& conjunto, bool alta) const {
    // An existing vehicle opened outside the moorings mode never showed its flags: they stay.
    if (!alta && !ModoAmarres) return;
    // Each flag is written as exactly "Si" or "No", so any other text in Seguridad is saved as
    // "No".
    for (size_t i = 0; i < CamposSeguridad.size(); ++i)
        conjunto.fieldByName(CamposSeguridad[i]).setString(Seguridad[i] == kSi ? kSi : kNo);
}

PasosGrabacion ReglasVehiculo::Pasos() {
    PasosGrabacion p;
    p.campoClave = QStringLiteral("CodigoFlota");
    p.reseleccion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From Vehiculo"), QStringLiteral("where CodigoFlota = :InCodigo")};
    };
    // The callback captures this, so the ReglasVehiculo must outlive the PasosGrabacion it
    // returns.
    p.completa = [this](TIBDataGet& conjunto, bool alta, QString& codigo) {
        if (alta) {
            procesos_.Ejecuta(procesos_.SPNuevoVehiculo);
            // COD is truncated toward zero when taken as the new code, e.g. 12.0 gives "12".
            codigo = QString::number(qint64(procesos_.SPNuevoVehiculo.Salida(QStringLiteral("COD")).asDouble()));
        }
        EscribeSeguridad(conjunto, alta);
    };
    p.reposicion = [](const QString&) {
        // Vehicles without a plate are left out, and the list starts at the saved code.
        return QStringList{QStringLiteral("Select * From Vehiculo"), QStringLiteral("where Matricula is not null"),
                           QStringLiteral("  and CodigoFlota >= :InCodigo"), QStringLiteral("Order By CodigoFlota")};
    };
    return p;
}

void ReglasVehiculo::Grabado(const QString& codigo) {
    dm_.EnteroBusqueda = FuncionesTexto::TextoToEntero(codigo);
    dm_.TextoResultado2 = matricula_;
    dm_.TipoBusqueda = 37;
    // The list stands on the saved vehicle for whoever reads the current row.
    if (vehiculos_.active()) vehiculos_.locate(QStringLiteral("CodigoFlota"), fb::Value(qint32(dm_.EnteroBusqueda)));
}
