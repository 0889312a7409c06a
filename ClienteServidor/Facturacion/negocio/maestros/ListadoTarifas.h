// The rate list without its window: the selection of the articles (or, in the laboratory
// edition, of the products or materials) by code, family and name, the listing's columns and
// the text of each rate cell, with VAT added or as the sum of a product's bill of materials.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/print/ListadoTabla.h"

class TIBDataGet;
namespace fb {
class Attachment;
class DataSet;
}  // namespace fb

class ListadoTarifas {
public:
    enum class Orden { Codigo, Familia, Denominacion };
    enum class Tipo { Articulos, Productos, Materiales };

    // What the statement depends on; the ranges go as typed.
    struct Filtro {
        Tipo Origen = Tipo::Articulos;
        QString ArticuloD, ArticuloH;
        QString FamiliaD, FamiliaH;
        QString Denominacion;  // blanks only: no filter
        Orden Ordenado = Orden::Codigo;
        QString Periodo;  // articles only
    };

    // What the listing shows: the ticks of "Familia" and "Tárifa 1" to "Tárifa 8", the letter
    // size, stripes and grid, VAT added and, for products, the rates as their bill's sum.
    struct Opciones {
        std::array<bool, 9> Marcas{true, true, false, false, false, false, false, false, false};
        int TamanoLetra = 7;
        bool Pijama = true;
        bool Cuadricula = true;
        bool AplicarIva = false;
        bool SumaMateriales = false;
    };

    static const QString Tope;  // twenty "Z": an upper bound left empty
    static QString CompletaTope(const QString& texto);

    static QString Vista(Tipo t);
    static QString ColumnaCodigo(Tipo t);
    static SentenciaSQL Sentencia(const Filtro& f);
    // The dataset the listing reads, opened on the filter's rows.
    static void Abre(TIBDataGet& datos, const Filtro& f);

    // The listing over the rows of fila: code, the ticked family, name in capitals, the ticked
    // rates (their cells as TextoCelda says), and the letter, stripes and grid chosen.
    static listados::Definicion Definicion(fb::Attachment& db, const fb::DataSet& fila, Tipo t, const Opciones& o,
                                           const QString& empresa);

    // The number of a rate column ("Tarifa1" to "Tarifa8", any case); 0 for any other title.
    static int NumeroTarifa(const QString& titulo);
    // A rate with its VAT added, the VAT rounded to 2 decimals.
    static double ConIva(double tarifa, double iva);
    // The sum of rate n (1 to 8) of the product's materials times their units; nothing for a rate
    // out of range. A failed read throws, and stops the listing.
    static std::optional<double> SumaEscandallo(fb::Attachment& db, const QString& producto, int n);
    // The VAT % of an article; 0 when it has none. A failed read throws.
    static double IvaArticulo(fb::Attachment& db, const QString& codigo);

    // The text of a cell of the current row of the listed dataset: rates as the options say,
    // any other column unchanged.
    static void TextoCelda(fb::Attachment& db, const fb::DataSet& fila, Tipo t, const Opciones& o,
                           const QString& titulo, QString& valor);
};
