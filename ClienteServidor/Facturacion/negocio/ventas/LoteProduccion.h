// An own lot made on the spot from a sales line's lot window: its number from the lot counter, the
// production rows that record the components it consumed, and the output row that puts the
// article's units under the new lot. Plain values in and out; database errors are thrown.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class ModulosDatos;

class LoteProduccion {
public:
    explicit LoteProduccion(ModulosDatos& modulos) : modulos_(modulos) {}

    // A new own-lot number.
    double NuevoLote();
    // The production rows being entered: from the current production order on, of the period, with
    // an input order and no output order yet. Parameters :InOrden and :InPeriodo.
    static QStringList SentenciaProduccion();
    // The name of a material that exists with a stock row of the period; empty otherwise.
    QString DenominacionMaterial(const QString& codigo, const QString& periodo);
    // The units consumed under one input order and production date.
    double TotalUnidades(const QString& inOrden, const QDateTime& fechaPro);
    // The output of the own lot: one production row of the article with the units under the lot,
    // numbered in output series "0", dated today. Returns the output order number.
    QString GrabaLotePropio(const QString& articulo, double unidades, double lote, const QString& periodo);

    // The lot as the production rows and the sales line carry it.
    static QString TextoLote(double lote) { return QString::number(lote, 'f', 0); }

private:
    ModulosDatos& modulos_;
};
