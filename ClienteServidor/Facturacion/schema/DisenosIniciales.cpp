#include "ClienteServidor/Facturacion/schema/DisenosIniciales.h"

#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/db/Error.h"

namespace esquema {

const QStringList& FicherosDisenosEstandar() {
    static const QStringList ficheros{QStringLiteral("Factura.for"),     QStringLiteral("Albaran.for"),
                                      QStringLiteral("Pedido.for"),      QStringLiteral("Presupuesto.for"),
                                      QStringLiteral("Recibo.for"),      QStringLiteral("Ticket.for")};
    return ficheros;
}

std::vector<ClaveDiseno> CreaDisenosEstandar(fb::Attachment& db) {
    const AlmacenDisenos almacen(db);
    std::vector<ClaveDiseno> creados;
    for (const QString& nombre : FicherosDisenosEstandar()) {
        const QString fichero = CarpetaDatosIniciales() + nombre;
        ArchivoFormato::Lectura lectura;
        QString motivo;
        if (!ArchivoFormato::Lee(fichero, lectura, &motivo)) throw fb::Error(motivo);
        // A shipped file is the program's own: a bad record means a broken installation.
        if (!lectura.Errores.isEmpty())
            throw fb::Error(QStringLiteral("%1: %2").arg(fichero, lectura.Errores.join(QStringLiteral("; "))));
        if (lectura.Filas.empty()) throw fb::Error(QStringLiteral("%1 no tiene ningún registro").arg(fichero));
        const FilaDiseno& primera = lectura.Filas.front();
        const ClaveDiseno clave{primera.Genero, primera.Documento, primera.Formato};
        if (almacen.ExisteDocumento(clave.Genero, clave.Documento)) continue;
        almacen.Graba(clave, lectura.Filas);
        qCInfo(lcEsquema) << "Diseño estándar" << nombre << "en" << clave.Genero << clave.Documento << clave.Formato;
        creados.push_back(clave);
    }
    return creados;
}

}  // namespace esquema
