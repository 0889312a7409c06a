/*
 * Thin front for the own-lot screen over a LoteProduccion built from the data modules. Every
 * method except CompletaOrden simply passes its call to lote_ or to LoteProduccion's static query.
 */
#include "ClienteServidor/Facturacion/sales/ReglasLotePropio.h"

#include "IBObjetos/core/FuncionesTexto.h"

ReglasLotePropio::ReglasLotePropio(ModulosDatos& modulos) : lote_(modulos) {}

double ReglasLotePropio::NuevoLote() { return lote_.NuevoLote(); }

QStringList ReglasLotePropio::SentenciaProduccion() { return LoteProduccion::SentenciaProduccion(); }

// The typed order is kept unless characters 2 to 6 are digits forming zero or are absent. Then the
// next number after ultimo of its first letter is returned, so "A" and "A0000" are completed while
// "A0012" and "AB" stay.
QString ReglasLotePropio::CompletaOrden(const QString& tecleado, const std::function<QString(const QString&)>& ultimo) {
    const QString t = tecleado.trimmed();
    if (t.isEmpty()) return t;
    const QString cifras = t.mid(1, 5);
    bool numero = true;
    for (const QChar c : cifras) numero = numero && c.isDigit();
    if (!numero || (!cifras.isEmpty() && cifras.toInt() != 0)) return t;
    return FuncionesTexto::SiguienteDocumento(ultimo(t.left(1)));
}

QString ReglasLotePropio::DenominacionMaterial(const QString& codigo, const QString& periodo) {
    return lote_.DenominacionMaterial(codigo, periodo);
}

double ReglasLotePropio::TotalUnidades(const QString& inOrden, const QDateTime& fechaPro) {
    return lote_.TotalUnidades(inOrden, fechaPro);
}

QString ReglasLotePropio::GrabaLotePropio(const QString& articulo, double unidades, double lote, const QString& periodo) {
    return lote_.GrabaLotePropio(articulo, unidades, lote, periodo);
}
