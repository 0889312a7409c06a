/*
 * Builds one matrix-printer line from pieces. Anade stores each piece as "column|start|end|text"
 * in order. Compone splits the pieces back and lays start codes, text and end codes onto the line
 * at their column. Limpia empties both the pieces and the line.
 */
#include "IBObjetos/print/TImprimeCadena.h"

#include "IBObjetos/core/FuncionesImpresion.h"

void TImprimeCadena::Anade(int columna, const QString& inicio, const QString& fin, const QString& texto) {
    piezas_ << QString::number(columna) + u'|' + inicio + u'|' + fin + u'|' + texto;
}

QString TImprimeCadena::Compone() {
    // Rebuilt from the pieces on every call, so two calls give the same line.
    linea_.clear();
    for (const QString& pieza : piezas_) {
        // The text is the rest after the third bar: it may hold bars of its own.
        const qsizetype b1 = pieza.indexOf(u'|');
        const qsizetype b2 = pieza.indexOf(u'|', b1 + 1);
        const qsizetype b3 = pieza.indexOf(u'|', b2 + 1);
        const int columna = pieza.left(b1).toInt();
        const QString inicio = pieza.mid(b1 + 1, b2 - b1 - 1);
        const QString fin = pieza.mid(b2 + 1, b3 - b2 - 1);
        linea_ = FuncionesImpresion::AjustaAnchoEpson(inicio + pieza.mid(b3 + 1) + fin, linea_, columna);
    }
    return linea_;
}

void TImprimeCadena::Limpia() {
    piezas_.clear();
    linea_.clear();
}
