// What the print handlers of a sales document share: a column of the current print row as text or
// number, and a single value the sales service reads for them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "IBObjetos/db/Value.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace fb {
class DataSet;
}

namespace impresion_ventas {

// The column of the current row; empty or 0 without a row or without that column.
QString Texto(const fb::DataSet* ds, const QString& Campo);
double Numero(const fb::DataSet* ds, const QString& Campo);
bool HayColumna(const fb::DataSet* ds, const QString& Campo);

// An empty numeric field: the printer writes an assigned text through the field's numeric picture
// (an empty text would print "0,00"), while a zero it leaves blank.
inline QVariant VacioNumerico() { return QVariant(0.0); }

// The font of a heading or closing line: a copy of the design field's font (a default one without
// a field) with the given style added, or, when Propia, the field's own font set to that style and
// left with no style once the line is printed (the field then prints plain for the rest of the copy).
class FuenteResaltada {
public:
    FuenteResaltada(TGetCampoLinea* Campo, bool Propia, TEstilosFuente Estilo) : campo_(Propia ? Campo : nullptr) {
        if (campo_) {
            campo_->Fuente.Style = Estilo;
        } else {
            if (Campo) copia_ = Campo->Fuente;
            copia_.Style |= Estilo;
        }
    }
    ~FuenteResaltada() {
        if (campo_) campo_->Fuente.Style = TEstilosFuente();
    }
    FuenteResaltada(const FuenteResaltada&) = delete;
    FuenteResaltada& operator=(const FuenteResaltada&) = delete;
    const TFuenteCampo* get() const { return campo_ ? &campo_->Fuente : &copia_; }

private:
    TGetCampoLinea* campo_;
    TFuenteCampo copia_;
};

}  // namespace impresion_ventas
