// The tile company the tile card and compound search tests share: formats, colours and qualities
// in the attribute table, two suppliers, tile articles with their stock rows of the period (and
// some that a search must never list), and lines with tones and calibres.
#pragma once

#include <QString>
#include <tuple>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/db/Attachment.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/FilasPrueba.h"

namespace pruebas {

// Azulejo is emptied first so each run starts from exactly six attribute rows: two formats (FOR),
// two colours (COL) and two qualities (CAL), with Primario 1 to 6.
inline void SiembraAzulejos(EmpresaPrueba& empresa) {
    const QString periodo = TAp().Periodo;
    empresa.ejecuta("delete from Azulejo");
    int primario = 1;
    for (const auto& [codigo, nombre, tipo] : {std::tuple{"3030", "30X30", "FOR"},
                                               {"2020", "20X20", "FOR"},
                                               {"BL", "BLANCO", "COL"},
                                               {"RO", "ROJO", "COL"},
                                               {"PR", "PRIMERA", "CAL"},
                                               {"SE", "SEGUNDA", "CAL"}})
        InsertaFila(empresa.db(), "Azulejo",
                    {{"Primario", primario++}, {"Codigo", codigo}, {"Denominacion", nombre}, {"Tipo", tipo}});
    // Two supplier accounts. Codigo 5 and 6 is the number that an article's Proveedor1 refers to.
    for (const auto& [codigo, cuenta, nombre] :
         {std::tuple{5, "400000005", "CERAMICAS DEL ESTE"}, {6, "400000006", "AZULEJOS LEVANTE"}})
        InsertaFila(empresa.db(), "Cuentas", {{"Codigo", codigo}, {"CodigoCuentas", cuenta}, {"Denominacion", nombre}});
    // One seeded tile. A null denominacion leaves the column unset; supplier is a number and stock
    // a 'Si'/'No' flag.
    struct Articulo {
        const char *codigo, *denominacion, *modelo, *formato, *color, *calidad, *tipo;
        int proveedor;
        const char* stock;
    };
    // AZ001 and AZ002 are complete. AZ003 has Stock 'No', AZ004's supplier 99 has no account,
    // AZ005 has no description, and AZ006 carries an apostrophe in its model and name.
    const Articulo articulos[] = {
        {"AZ001", "MARMOL BLANCO 30X30 PRIMERA SUELO", "MARMOL", "3030", "BL", "PR", "SUELO", 5, "Si"},
        {"AZ002", "MARMOL ROJO 20X20 SEGUNDA PARED", "MARMOL", "2020", "RO", "SE", "PARED", 6, "Si"},
        {"AZ003", "MARMOL SIN STOCK", "MARMOL", "3030", "RO", "PR", "SUELO", 5, "No"},
        {"AZ004", "MARMOL SIN PROVEEDOR", "MARMOL", "3030", "RO", "SE", "SUELO", 99, "Si"},
        {"AZ005", nullptr, "MARMOL", "2020", "BL", "SE", "SUELO", 5, "Si"},
        {"AZ006", "O'NEIL BLANCO", "O'NEIL", "2020", "BL", "PR", "PARED", 6, "Si"},
    };
    for (const Articulo& a : articulos) {
        // All tiles share the period, visible and not obsolete, and the same packing figures. The
        // units are "Pzs." for PARED and "Mts." otherwise, so AZ002 and AZ006 get pieces.
        Columnas c{{"CodigoArticulos", a.codigo},
                   {"Modelo", a.modelo},
                   {"Formato", a.formato},
                   {"Color", a.color},
                   {"Calidad", a.calidad},
                   {"Tipo", a.tipo},
                   {"Proveedor1", a.proveedor},
                   {"Stock", a.stock},
                   {"Periodo", periodo},
                   {"Visible", "Si"},
                   {"Obsoleto", "No"},
                   {"NombreUnidades", QString(a.tipo) == "PARED" ? "Pzs." : "Mts."},
                   {"PiezasMetro", "11.11"},
                   {"PiezasCaja", "14"},
                   {"CajasPalet", "40"},
                   {"Peso", "18.5"},
                   {"Estadistica", "69089000"},
                   {"Minimos", "3"}};
        // The description column is added only when one is given, so AZ005 keeps its column unset.
        if (a.denominacion) c.insert("Denominacion", a.denominacion);
        InsertaFila(empresa.db(), "Articulos", c);
    }
    // Described and in stock, but its only stock row is of another period.
    InsertaFila(empresa.db(), "Articulos",
                {{"CodigoArticulos", "AZ007"},
                 {"Denominacion", "MARMOL OTRO PERIODO"},
                 {"Proveedor1", 5},
                 {"Stock", "Si"},
                 {"Periodo", "1999"}});
}

// Lines of the period with tones and calibres for AZ001.
inline void SiembraTonos(EmpresaPrueba& empresa) {
    // Tone and calibre rows all for AZ001, with Primario from 9001 up. T1/C1 appears as 3 sold, 10
    // bought and 2 ordered with 1 reserved; T2/C1 only as 4 bought.
    empresa.ejecuta(
        "insert into LinVentas( Primario, Articulo, Tono, Calibre, TotalUnidades ) "
        "values( 9001, 'AZ001', 'T1', 'C1', 3 )");
    empresa.ejecuta(
        "insert into LinCompras( Primario, Articulo, Tono, Calibre, TotalUnidades ) "
        "values( 9002, 'AZ001', 'T1', 'C1', 10 )");
    empresa.ejecuta(
        "insert into LinCompras( Primario, Articulo, Tono, Calibre, TotalUnidades ) "
        "values( 9003, 'AZ001', 'T2', 'C1', 4 )");
    empresa.ejecuta(
        "insert into LinPedidosVentas( Primario, Articulo, Tono, Calibre, TotalUnidades, UnidadesReserva ) "
        "values( 9004, 'AZ001', 'T1', 'C1', 2, 1 )");
}

// The stock figures the search shows, set after any trigger of the lines had its say.
inline void SiembraStocks(EmpresaPrueba& empresa) {
    // These figures overwrite whatever the line triggers left in Stocks, so this must run after
    // the tone lines are seeded.
    empresa.ejecuta(
        "update Stocks set UnidadesA = 10, PendientesRecibir = 5, PendientesServir = 2, Reservadas = 1 "
        "where CodigoStocks = 'AZ001'");
    // AZ002 gets a fractional 0.5 units and zeros elsewhere.
    empresa.ejecuta(
        "update Stocks set UnidadesA = 0.5, PendientesRecibir = 0, PendientesServir = 0, Reservadas = 0 "
        "where CodigoStocks = 'AZ002'");
    // AZ006 has units but null pending and reserved figures.
    empresa.ejecuta(
        "update Stocks set UnidadesA = 7, PendientesRecibir = null, PendientesServir = null, "
        "Reservadas = null where CodigoStocks = 'AZ006'");
}

}  // namespace pruebas
