// Print queries of the production module: select lists kept as data; the caller adds its filter
// with bound values and sets the list as the select text of the print dataset.
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"

namespace {

// "Max( X ) as X, " for each column, the last one without the comma.
QStringList Maximos(std::initializer_list<const char*> columnas, const char* ultimo) {
    // For example, columns {"Documento", "Orden"} with ultimo "Max( Grupo ) as Grupo " give three
    // lines. They are "select Max( Documento ) as Documento, ", then "       Max( Orden ) as
    // Orden, ", then "       Max( Grupo ) as Grupo ".
    QStringList lista;
    bool primera = true;
    for (const char* c : columnas) {
        // Only the first column gets "select ", so every caller passes at least one column besides
        // ultimo.
        const QString cabeza = primera ? QStringLiteral("select ") : QStringLiteral("       ");
        lista << cabeza + QStringLiteral("Max( ") + QLatin1String(c) + QStringLiteral(" ) as ") + QLatin1String(c) +
                     QStringLiteral(", ");
        primera = false;
    }
    // The last item is used exactly as the caller gives it, so it must already be written as an
    // aggregate with its alias.
    lista << QStringLiteral("       ") + QLatin1String(ultimo);
    return lista;
}

}  // namespace

void TDMProdu::MontaSQLCabOrdenPro(QStringList& Lista) {
    Lista = Maximos({"Documento", "Orden", "FechaEmision", "PedidoOrigen", "SuPedido", "FechaEntrega", "Cerrada",
                     "Codigo", "Denominacion", "ProductoFinal", "NombreProducto", "Plano", "Formato", "NumeroHoja"},
                    "Max( Grupo ) as Grupo ");
    // With no group by, the query returns a single row of maxima over all the rows the caller's
    // filter leaves. The where clause is already started, so the caller's filter starts with
    // "and".
    Lista << QStringLiteral("From CabOrdenPro CO") << QStringLiteral("where Documento is not null");
}

void TDMProdu::MontaSQLListaOrdenProduccion(QStringList& Lista) {
    // The caller binds all five procedure parameters before opening the dataset.
    Lista = QStringList{QStringLiteral("select * from PrListaOrdenProduccion( :InOrden, :InTipo,"),
                        QStringLiteral("                                      :InTipoMaterial, :InTipoOperacion, "
                                       ":InArticuloPreparacion )")};
}

void TDMProdu::MontaSQLCabTerceros(QStringList& Lista) {
    Lista = Maximos({"Documento", "Salida", "Entrada", "FechaEntrada", "FechaSalida", "Codigo", "Denominacion",
                     "Direccion", "Poblacion", "Postal", "Provincia", "Telefono", "Fax"},
                    "Max( EMail ) as Email ");
    // The customer's address fields come from VProveedores, joined on Codigo. The caller's filter
    // goes after the join condition, starting with "and".
    Lista << QStringLiteral("From CabTerceros CT, VProveedores VP") << QStringLiteral("where Documento is not null")
          << QStringLiteral("  and CT.Codigo = VP.Codigo");
}

void TDMProdu::MontaSQLLinTerceros(QStringList& Lista) {
    // The where clause is always true and only gives the caller a place to append "and"
    // conditions.
    Lista = QStringList{QStringLiteral("select L.Articulo,"),       QStringLiteral("       L.Denominacion, "),
                        QStringLiteral("       L.Unidades, "),      QStringLiteral("       L.Cliente, "),
                        QStringLiteral("       L.Nombre "),         QStringLiteral("  from LinTerceros L"),
                        QStringLiteral(" where L.Primario is not null")};
}
