/*
 * Lists the twelve standard designs and stores in a database each one whose genre and document
 * have no design yet. CreaDisenosEstandar walks DisenosEstandarIniciales in order and asks
 * AlmacenDisenos whether that kind already exists. When it does not, the function reads the file
 * from the initial-data folder with ArchivoFormato, checks it, and hands its rows to Graba under
 * the format of its first row. Each failure throws fb::Error at once, so the designs stored before
 * it stay in place.
 */
#include "ClienteServidor/Facturacion/schema/DisenosIniciales.h"

#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "IBObjetos/db/Error.h"

namespace esquema {

const std::vector<DisenoInicial>& DisenosEstandarIniciales() {
    // Built once, on the first call, as a function-local static; every caller gets a reference to
    // the same vector.
    static const std::vector<DisenoInicial> disenos{
        {QStringLiteral("Factura.for"), QStringLiteral("Ventas"), QStringLiteral("Factura")},
        {QStringLiteral("Albaran.for"), QStringLiteral("Ventas"), QStringLiteral("Albaran")},
        {QStringLiteral("Pedido.for"), QStringLiteral("Ventas"), QStringLiteral("Pedido")},
        {QStringLiteral("Presupuesto.for"), QStringLiteral("Ventas"), QStringLiteral("Presupuesto")},
        {QStringLiteral("Recibo.for"), QStringLiteral("Ventas"), QStringLiteral("Recibo")},
        {QStringLiteral("Ticket.for"), QStringLiteral("Ventas"), QStringLiteral("Ticket")},
        {QStringLiteral("FacturaCompras.for"), QStringLiteral("Compras"), QStringLiteral("Factura")},
        {QStringLiteral("AlbaranCompras.for"), QStringLiteral("Compras"), QStringLiteral("Albaran")},
        {QStringLiteral("PedidoCompras.for"), QStringLiteral("Compras"), QStringLiteral("Pedido")},
        {QStringLiteral("PresupuestoCompras.for"), QStringLiteral("Compras"), QStringLiteral("Presupuesto")},
        {QStringLiteral("TalonCompras.for"), QStringLiteral("Compras"), QStringLiteral("Talón")},
        {QStringLiteral("PagareCompras.for"), QStringLiteral("Compras"), QStringLiteral("Pagaré")}};
    return disenos;
}

std::vector<ClaveDiseno> CreaDisenosEstandar(fb::Attachment& db) {
    const AlmacenDisenos almacen(db);
    std::vector<ClaveDiseno> creados;
    for (const DisenoInicial& d : DisenosEstandarIniciales()) {
        // Any format of this genre and document counts, so a user's own design keeps the standard
        // one out.
        if (almacen.ExisteDocumento(d.Genero, d.Documento)) continue;
        // The file name is appended straight to the folder path.
        const QString fichero = CarpetaDatosIniciales() + d.Fichero;
        ArchivoFormato::Lectura lectura;
        QString motivo;
        // A file that cannot be read at all throws with the reader's own reason.
        if (!ArchivoFormato::Lee(fichero, lectura, &motivo)) throw fb::Error(motivo);
        // A shipped file is the program's own: a bad record means a broken installation.
        if (!lectura.Errores.isEmpty())
            throw fb::Error(QStringLiteral("%1: %2").arg(fichero, lectura.Errores.join(QStringLiteral("; "))));
        if (lectura.Filas.empty()) throw fb::Error(QStringLiteral("%1 no tiene ningún registro").arg(fichero));
        const FilaDiseno& primera = lectura.Filas.front();
        // Only the first row is checked, after trimming. The key's format also comes from it: a
        // Factura.for whose first row says Formato 1 is stored as Ventas, Factura, 1.
        if (primera.Genero.trimmed() != d.Genero || primera.Documento.trimmed() != d.Documento)
            throw fb::Error(QStringLiteral("%1 no es un diseño de %2 %3").arg(fichero, d.Documento, d.Genero));
        const ClaveDiseno clave{d.Genero, d.Documento, primera.Formato};
        almacen.Graba(clave, lectura.Filas);
        qCInfo(lcEsquema) << "Diseño estándar" << d.Fichero << "en" << clave.Genero << clave.Documento << clave.Formato;
        // Only the keys actually stored are answered; a kind that was skipped adds nothing.
        creados.push_back(clave);
    }
    return creados;
}

}  // namespace esquema
