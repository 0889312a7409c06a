/*
 * Builds the one search catalogue on its first call, with each family's registration adding its
 * tabs and queries in a fixed order, and answers lookups by tab, grid or dataset name. Each lookup
 * walks its vector in registration order and compares names without case. The first entry under a
 * name wins over any later duplicate, and an unknown name gives null.
 */
#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"

const CatalogoBusqueda& CatalogoBusqueda::Instancia() {
    // A function-local static: the lambda runs once, even if several first calls arrive at the
    // same time, and the filled catalogue is then read-only.
    static const CatalogoBusqueda catalogo = [] {
        CatalogoBusqueda c;
        RegistraBusquedasMaestros(c);
        RegistraBusquedasArticulos(c);
        RegistraBusquedasDocumentos(c);
        RegistraBusquedasContabilidad(c);
        RegistraBusquedasLaboratorio(c);
        return c;
    }();
    return catalogo;
}

void CatalogoBusqueda::Anade(PestanaBusqueda pestana) { pestanas_.push_back(std::move(pestana)); }

void CatalogoBusqueda::Anade(ConsultaBusqueda consulta) { consultas_.push_back(std::move(consulta)); }

const PestanaBusqueda* CatalogoBusqueda::Pestana(const QString& nombre) const {
    for (const PestanaBusqueda& p : pestanas_)
        if (p.Pestana.compare(nombre, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const PestanaBusqueda* CatalogoBusqueda::PestanaDeRejilla(const QString& rejilla) const {
    for (const PestanaBusqueda& p : pestanas_)
        if (p.Rejilla.compare(rejilla, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

const ConsultaBusqueda* CatalogoBusqueda::Consulta(const QString& conjunto) const {
    for (const ConsultaBusqueda& c : consultas_)
        if (c.Conjunto.compare(conjunto, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}
