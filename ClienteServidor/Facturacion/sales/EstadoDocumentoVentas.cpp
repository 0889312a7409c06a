/*
 * Turns stored flags into what the sales screen shows and allows. Every function is static.
 * Valores reads a totals row. BloqueoEdicion ranks the edit locks, and its result feeds Aviso
 * together with the user's right. AvisoBorrado judges a delete by itself.
 */
#include "ClienteServidor/Facturacion/sales/EstadoDocumentoVentas.h"

#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"

using ventas::BloqueoVentas;

QStringList EstadoDocumentoVentas::Valores(const fb::DataSet& TotVentas) {
    static const char* const columnas[] = {"ListadaFactura", "DocumentoCerrado", "Contabilizada", "Cobrada",
                                           "CobradoAlbaran"};
    // Entry 0 stays empty for the box-less first entry, so the list always has six entries.
    QStringList valores{QString()};
    // An inactive or empty dataset counts as no row, and so does a missing column: both give "No".
    const bool fila = TotVentas.active() && !TotVentas.isEmpty();
    for (const char* columna : columnas) {
        const fb::Field* c = fila ? TotVentas.findField(QLatin1String(columna)) : nullptr;
        // Exactly "Si" ticks the box; anything else, a null too, leaves it empty.
        valores << (c && c->asString() == QLatin1String("Si") ? QStringLiteral("Si") : QStringLiteral("No"));
    }
    return valores;
}

BloqueoVentas EstadoDocumentoVentas::BloqueoEdicion(const TEstadoBloqueo& e) {
    // The order decides which lock wins: a posted document in a closed period reports
    // PeriodoCerrado, and a closed, collected one reports Cobrada.
    if (FuncionesTexto::EsSi(e.PeriodoCerrado)) return BloqueoVentas::PeriodoCerrado;
    if (FuncionesTexto::EsSi(e.Contabilizada)) return BloqueoVentas::Contabilizada;
    if (e.ConCobros) return BloqueoVentas::Cobrada;
    // A closed document stays editable only with both the user's right and
    // PermiteModificarCerrado.
    if (FuncionesTexto::EsSi(e.DocumentoCerrado) && !(e.DerechoCerrada && PantallaVentas::PermiteModificarCerrado()))
        return BloqueoVentas::Cerrada;
    return BloqueoVentas::Libre;
}

TAvisoBloqueo EstadoDocumentoVentas::Aviso(BloqueoVentas b, bool DerechoCerrada) {
    using core::TipoMensaje;
    switch (b) {
        case BloqueoVentas::Libre: return {};
        case BloqueoVentas::PeriodoCerrado: return {TipoMensaje::Aviso, QStringLiteral("Contabilidad CERRADA ...")};
        case BloqueoVentas::Contabilizada:
        case BloqueoVentas::Cobrada:
            if (DerechoCerrada)
                return {TipoMensaje::Aviso,
                        QStringLiteral("Factura Actualmente Contabilizada, DESCONTABILICELA para Modificarla ")};
            return {TipoMensaje::Error, QStringLiteral("Factura Contabilizada, Usuario no Autorizado a Modificar ...")};
        case BloqueoVentas::Cerrada:
            return {TipoMensaje::Error, QStringLiteral("Factura Cerrada, Operacion no Aplicable ...")};
    }
    return {};
}

QString EstadoDocumentoVentas::AvisoBorrado(const TEstadoBloqueo& e) {
    // The closed flag and the period are not checked, so a closed but unposted and uncollected
    // document gets empty text.
    if (FuncionesTexto::EsSi(e.Contabilizada) || e.ConCobros)
        return QStringLiteral("Imposible Eliminar Registro, DESCONTABILICE para poder BORRAR ...");
    return QString();
}
