// An own lot made on the spot from the lot window: its number, the production rows of the
// components it consumed and its output row are the own-lot service's; the order typed is
// completed here. Plain values in and out; database errors are thrown (fb::Error).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "ClienteServidor/Facturacion/negocio/ventas/LoteProduccion.h"

class ModulosDatos;

class ReglasLotePropio {
public:
    explicit ReglasLotePropio(ModulosDatos& modulos);

    // A new own-lot number.
    double NuevoLote();

    // The production rows being entered: from the current production order on, of the period, with
    // an input order and no output order yet. Parameters :InOrden and :InPeriodo.
    static QStringList SentenciaProduccion();

    // An order number as typed: a series letter alone, or followed by zeros, becomes the next number
    // of that series (`ultimo` answers the last number of a series); a complete number stays.
    static QString CompletaOrden(const QString& tecleado, const std::function<QString(const QString&)>& ultimo);

    // The name of a material that exists with a stock row of the period; empty otherwise.
    QString DenominacionMaterial(const QString& codigo, const QString& periodo);

    // The units consumed under one input order and production date.
    double TotalUnidades(const QString& inOrden, const QDateTime& fechaPro);

    // The output of the own lot: one production row of the article with the units under the lot,
    // numbered in output series "0", dated today. Returns the output order number.
    QString GrabaLotePropio(const QString& articulo, double unidades, double lote, const QString& periodo);

    // The lot as the production rows and the sales line carry it.
    static QString TextoLote(double lote) { return LoteProduccion::TextoLote(lote); }

private:
    LoteProduccion lote_;
};
