// Builder-level checks of the search's query tables on a company copy: the statement a table
// builds for an entry, run by the server as it stands, and run again page by page through the
// keyset pager as the window runs it.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/ConsultaBusqueda.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace pruebas {

// The caller's request the entries below carry, and where they let a builder note what it found
// by (the window's own in the window). A suite that sets the request puts it back as it ends.
inline PeticionBusqueda& PeticionConsulta() {
    static PeticionBusqueda p;
    return p;
}
inline ResultadoBusqueda& ResultadoConsulta() {
    static ResultadoBusqueda r;
    return r;
}

inline EntradaConsulta Entrada(int posicion, const QString& campo, const QString& t, quint8 tipo = 0) {
    EntradaConsulta e;
    e.Peticion = PeticionConsulta();
    e.Resultado = &ResultadoConsulta();
    e.Posicion = posicion;
    e.Campo = campo;
    e.T = t;
    e.S = t;
    e.Tipo = tipo;
    return e;
}

inline const ConsultaBusqueda& ConsultaDe(const QString& conjunto) {
    const ConsultaBusqueda* c = CatalogoBusqueda::Instancia().Consulta(conjunto);
    if (!c) throw std::logic_error("sin consulta " + conjunto.toStdString());
    return *c;
}

inline SentenciaSQL Construye(const QString& conjunto, const EntradaConsulta& e) {
    return ConstruyeConsulta(ConsultaDe(conjunto), e);
}

// The values of one column (empty: the first) over the rows the statement gives, read in one go.
inline QStringList Lee(fb::Attachment& db, const SentenciaSQL& s, const QString& campo) {
    fb::TransactionGuard lectura(db);
    fb::Statement st(&db, &lectura.transaction());
    AsignaSentencia(st, s);
    st.execQuery();
    QStringList valores;
    for (; !st.eof(); st.next()) valores << (campo.isEmpty() ? st.field(0) : st.field(campo)).asString().trimmed();
    return valores;
}

// The same read through the keyset pager, every page of it: what the window's grid would show
// by paging down to the end. Pages of `registros` key values.
inline QStringList LeePaginando(fb::Attachment& db, const SentenciaSQL& s, const QString& campo, int registros = 2) {
    fb::Transaction tr(&db);
    TIBDataGet ds;
    ds.setDatabase(&db);
    ds.setTransaction(&tr);
    fb::TransactionGuard lectura(tr);
    TPaginador2011 paginador;
    paginador.Registros = registros;
    paginador.setDataSet(&ds);
    AsignaSentencia(ds, s);
    paginador.AbrePagina();
    QStringList valores;
    for (int paginas = 0; ds.active() && paginas < 1000; ++paginas) {
        for (ds.first(); !ds.eof(); ds.next())
            valores << (campo.isEmpty() ? ds.field(0) : ds.fieldByName(campo)).asString().trimmed();
        // At the end of the data the pager reloads the range it is on.
        const QString inicio = paginador.InicioPagina().asString();
        paginador.PaginaSiguiente();
        if (paginador.InicioPagina().asString() == inicio) break;
    }
    return valores;
}

}  // namespace pruebas
