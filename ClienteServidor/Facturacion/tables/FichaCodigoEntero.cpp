#include "ClienteServidor/Facturacion/tables/FichaCodigoEntero.h"

#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"

using consultas::PrimeraFila;

namespace codigostabla {

// The table and column names come from the cards themselves, never from what is typed.
qint32 SiguienteCodigo(const QString& tabla, const QString& clave) {
    SentenciaSQL s;
    s << QStringLiteral("Select Max( ") + clave + QStringLiteral(" ) From ") + tabla;
    const std::vector<fb::Value> fila = PrimeraFila(s);
    return (fila.empty() || fila.front().isNull() ? 0 : static_cast<qint32>(fila.front().asDouble())) + 1;
}

namespace {

bool Existe(const QString& tabla, const QString& clave, const fb::Value& codigo) {
    SentenciaSQL s;
    s << QStringLiteral("Select first 1 ") + clave + QStringLiteral(" From ") + tabla
      << QStringLiteral(" where ") + clave + QStringLiteral(" = :InCodigo");
    s.Parametro(QStringLiteral("InCodigo"), codigo);
    return !PrimeraFila(s).empty();
}

}  // namespace

bool ExisteCodigo(const QString& tabla, const QString& clave, qint64 codigo) {
    return Existe(tabla, clave, fb::Value(codigo));
}

bool ExisteTexto(const QString& tabla, const QString& clave, const QString& codigo) {
    return Existe(tabla, clave, fb::Value(codigo));
}

}  // namespace codigostabla

FichaCodigoEntero::Tabla FichaCodigoEntero::Describe(const char* tabla, const char* clave, const char* yaExiste,
                                                     const char* sinNombre, const char* sinCodigo,
                                                     std::function<bool(qint32)> existe,
                                                     std::function<qint32()> genera) {
    Tabla t;
    t.nombre = QString::fromLatin1(tabla);
    t.clave = QString::fromLatin1(clave);
    t.existe = existe ? std::move(existe)
                      : [n = t.nombre, c = t.clave](qint32 codigo) { return codigostabla::ExisteCodigo(n, c, codigo); };
    t.genera = genera ? std::move(genera) : [n = t.nombre, c = t.clave] { return codigostabla::SiguienteCodigo(n, c); };
    t.yaExiste = QString::fromUtf8(yaExiste);
    t.sinNombre = QString::fromUtf8(sinNombre);
    t.sinCodigo = QString::fromUtf8(sinCodigo);
    return t;
}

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
    PasosPorClave(p, tabla_.nombre, tabla_.clave);
    return p;
}
