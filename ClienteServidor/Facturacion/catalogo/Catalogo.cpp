/*
 * Builds one list of table declarations from the seven subject groups, finds a table by name in
 * it, and copies a declaration's name, columns and indices onto a dataset. Busca rebuilds the list
 * from Todas on each call, so the groups' order decides which entry is found first.
 */
#include "ClienteServidor/Facturacion/catalogo/Catalogo.h"

#include "IBObjetos/core/TIBDataGet.h"

namespace catalogo {

std::vector<const DeclaracionTabla*> Todas() {
    std::vector<const DeclaracionTabla*> todas;
    // The order of this list fixes the order of Todas. The pointers point into the vectors the
    // group functions return, not into copies.
    for (const auto* grupo : {&TablasMaestros(), &TablasArticulos(), &TablasDocumentos(), &TablasPedidos(),
                              &TablasContabilidad(), &TablasProduccion(), &TablasSistema()})
        for (const DeclaracionTabla& t : *grupo) todas.push_back(&t);
    return todas;
}

const DeclaracionTabla* Busca(const QString& nombre) {
    for (const DeclaracionTabla* t : Todas())
        if (nombre.compare(QLatin1String(t->nombre), Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

void Declara(TIBDataGet& conjunto, const DeclaracionTabla& tabla) {
    conjunto.NombreTabla = QString::fromUtf8(tabla.nombre);
    // Clearing first means a dataset that is declared again holds only this table's columns, not
    // the old ones with the new ones added.
    conjunto.IBCamposGet.Clear();
    for (const DeclaracionCampo& c : tabla.campos)
        conjunto.IBCamposGet.Declara(QString::fromUtf8(c.nombre), c.picture, static_cast<quint16>(c.longitud),
                                     QString::fromUtf8(c.etiqueta), c.clave, c.kind);
    // The indices are cleared for the same reason, so none are left over from an earlier table.
    conjunto.IBIndicesGet.Clear();
    for (const DeclaracionIndice& i : tabla.indices)
        conjunto.IBIndicesGet.Declara(QString::fromUtf8(i.nombre), QString::fromUtf8(i.campos), i.tipo);
}

}  // namespace catalogo
