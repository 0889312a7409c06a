#include "ClienteServidor/Facturacion/tables/FichaCodigoEntero.h"

#include <utility>

#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"

FichaCodigoEntero::FichaCodigoEntero(TIBDataGet& conjunto, const QString& objeto, Tabla tabla, QWidget* parent)
    : FichaFamilia(conjunto, objeto, parent), tabla_(std::move(tabla)) {}

bool FichaCodigoEntero::CompruebaCodigo() {
    if (!Insertando()) return true;
    fb::Field& clave = Conjunto().fieldByName(tabla_.clave);
    const QString texto = tabla_.codigoDelCampo && ECodigo ? ECodigo->text() : clave.asString();
    try {
        const qint32 numero = tabla_.codigoDelCampo ? FuncionesTexto::TextoToEntero(texto)
                                                    : static_cast<qint32>(FuncionesTexto::TextoToReal(texto));
        if (numero == 0) {
            clave.setInteger(tabla_.genera());
            if (ECodigo) ECodigo->setText(clave.asString());
            return true;
        }
        // A negative number is left as typed.
        if (numero > 0 && tabla_.existe(numero)) {
            core::mensaje(core::TipoMensaje::Error, tabla_.yaExiste);
            return false;
        }
    } catch (const std::exception& e) {
        // The save looks for a free number again; the field is not held meanwhile.
        qCWarning(lcTablas) << objectName() << ": código" << texto << ":" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    return true;
}

void FichaCodigoEntero::SalidaCodigo() {
    if (!CompruebaCodigo() && ECodigo) ECodigo->setFocus(Qt::OtherFocusReason);
}

QString FichaCodigoEntero::CodigoGrabacion() {
    const QString texto =
        tabla_.codigoDelCampo && ECodigo ? ECodigo->text() : Conjunto().fieldByName(tabla_.clave).asString();
    return QString::number(FuncionesTexto::TextoToEntero(texto));
}

bool FichaCodigoEntero::Valida() {
    const TIBDataGet& d = Conjunto();
    if (d.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty())
        return Rehusa(tabla_.sinNombre, PaginaDatos, EDenominacion);
    const QString codigo = tabla_.codigoDelCampo && ECodigo ? ECodigo->text() : d.fieldByName(tabla_.clave).asString();
    if (codigo.trimmed().isEmpty()) return Rehusa(tabla_.sinCodigo, PaginaDatos ? PaginaDatos : TFin, ECodigo);
    return true;
}

PasosGrabacion FichaCodigoEntero::Pasos() {
    PasosGrabacion p;
    p.campoClave = tabla_.clave;
    p.inserta = tabla_.inserta;
    // Other workstations may have taken the number since it was proposed.
    p.libera = [existe = tabla_.existe](const QString& codigo) {
        qint32 n = FuncionesTexto::TextoToEntero(codigo);
        while (existe(n)) ++n;
        return QString::number(n);
    };
    const QString desde = QStringLiteral("Select * From ") + tabla_.nombre;
    const QString clave = tabla_.clave;
    p.reseleccion = [desde, clave](const QString&) {
        return QStringList{desde, QStringLiteral("where ") + clave + QStringLiteral(" = :InCodigo")};
    };
    p.reposicion = [desde, clave](const QString&) {
        return QStringList{desde, QStringLiteral("where Denominacion is not null"),
                           QStringLiteral("  and ") + clave + QStringLiteral(" >= :InCodigo"),
                           QStringLiteral("Order By ") + clave};
    };
    return p;
}
