// A sales screen with just what the column layout touches: the header grid in its panel, the line
// grid and a footer of a few fields with their labels, the designed columns already made.
#pragma once

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "ClienteServidor/Facturacion/sales/ColumnasVentas.h"
#include "tests/ClienteServidor/Facturacion/sales/PantallaVentasMinima.h"
#include "IBObjetos/db/DataSet.h"  // FuenteDatos.h needs the whole dataset
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace pruebas {

// A sales screen for column tests. The constructor builds the widget tree and then has
// ColumnasVentas create the columns of both grids, so a test gets grids that already have their
// designed columns.
class PantallaColumnas : public pruebas::PantallaVentasMinima {
public:
    // ventana_ owns the top widget. The QFrame, QLabel and layout objects made here get a parent
    // under it, so Qt deletes them along with it.
    PantallaColumnas() : ventana_(std::make_unique<QWidget>()) {
        // The base's Ventana only points at the widget owned by ventana_. It is set first because
        // every widget and layout below uses it as the root parent.
        Ventana = ventana_.get();
        auto* v = new QVBoxLayout(Ventana);
        PCabVentas = new QFrame(Ventana);
        auto* h = new QHBoxLayout(PCabVentas);
        BCabVentas = new TIBGridGet(PCabVentas);
        h->addWidget(BCabVentas);
        v->addWidget(PCabVentas);
        BLinVentas = new TIBGridGet(Ventana);
        // Stretch factor 1 gives the line grid all the spare height, so the header panel and the
        // footer keep their natural sizes.
        v->addWidget(BLinVentas, 1);
        PPie = new QFrame(Ventana);
        auto* pie = new QGridLayout(PPie);
        // Each pair is the field key used in the two maps, then the caption shown on the label.
        const std::pair<const char*, const char*> campos[] = {{"IMPORTES", "Importes"},
                                                              {"DTOSGENERAL", "Dto. General"},
                                                              {"DTOSPRONTOPAGO", "Dto. Pronto Pago"},
                                                              {"RETENCION", "Retención"},
                                                              {"PORTES", "Portes"},
                                                              {"TOTALES", "T O T A L"},
                                                              {"LIQUIDO", "Liquido"}};
        int columna = 0;
        for (const auto& [campo, titulo] : campos) {
            auto* etiqueta = new QLabel(QString::fromUtf8(titulo), PPie);
            auto* valor = new TIBGet(PPie);
            pie->addWidget(etiqueta, 0, columna);
            // The label goes in row 0 and its field in row 1 of the same column. The
            // post-increment moves on after the field, so IMPORTES takes column 0 and LIQUIDO
            // column 6.
            pie->addWidget(valor, 1, columna++);
            // Both maps use the same key, so one field name finds its label and its value widget.
            EtiquetasPie.insert(QString::fromLatin1(campo), etiqueta);
            CamposPie.insert(QString::fromLatin1(campo), valor);
        }
        v->addWidget(PPie);
        ColumnasVentas::CreaColumnasCabecera(*BCabVentas);
        ColumnasVentas::CreaColumnasLineas(*BLinVentas);
    }


private:
    std::unique_ptr<QWidget> ventana_;
};

}  // namespace pruebas
