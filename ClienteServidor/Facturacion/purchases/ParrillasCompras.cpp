/*
 * Moves grid layouts between a QTableWidget and the stored "PARRILLA" records. DeTabla reads the
 * header into ColumnaParrilla entries, and Aplica reorders, hides and sizes columns from such
 * entries. Carga and Graba wrap these with the processes module's read and write and the parrillas
 * text form. Columns are matched to fields by logical index in Campos, so Campos must list the
 * fields in the grid's designed column order.
 */
#include "ClienteServidor/Facturacion/purchases/ParrillasCompras.h"

#include <QDebug>
#include <QHeaderView>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"

namespace ParrillasCompras {

std::vector<ColumnaParrilla> DeTabla(const QTableWidget& Tabla, const QStringList& Campos) {
    std::vector<ColumnaParrilla> r;
    const QHeaderView* h = Tabla.horizontalHeader();
    // Walks visual positions, so the result comes out in on-screen order. logicalIndex maps each
    // position back to its designed column, and that column's field.
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (c < 0 || c >= Campos.size()) continue;
        const QTableWidgetItem* titulo = Tabla.horizontalHeaderItem(c);
        const bool visible = !Tabla.isColumnHidden(c);
        // A hidden section has no size of its own: its width is left to the grid's fitting.
        r.push_back({Campos[c], titulo ? titulo->text() : QString(), visible ? h->sectionSize(c) : 0, visible});
    }
    return r;
}

bool Aplica(QTableWidget& Tabla, const QStringList& Campos, const std::vector<ColumnaParrilla>& Columnas) {
    QHeaderView* h = Tabla.horizontalHeader();
    int destino = 0;
    for (const ColumnaParrilla& g : Columnas) {
        const int c = int(Campos.indexOf(g.Campo.trimmed()));
        if (c < 0 || c >= Tabla.columnCount()) continue;
        // Each named column is moved to the next visual slot in turn. For example, a layout naming
        // fields 3 and then 0 puts column 3 at position 0 and column 0 at position 1, and the
        // unnamed columns follow.
        h->moveSection(h->visualIndex(c), destino++);
        Tabla.setColumnHidden(c, !g.Visible);
        if (g.Visible && g.Ancho > 0) Tabla.setColumnWidth(c, g.Ancho);
    }
    return destino > 0;
}

bool Carga(QTableWidget& Tabla, const QStringList& Campos, const QString& Clave) {
    QByteArray datos;
    if (!DMProcesos().LeeParrilla(Clave, datos)) return false;
    const std::optional<std::vector<ColumnaParrilla>> columnas = parrillas::Lee(datos);
    // A layout that reads but matches none of the grid's fields is treated like one that cannot be
    // read.
    if (!columnas || !Aplica(Tabla, Campos, *columnas)) {
        qCWarning(lcCompras) << "Ajuste de parrilla" << Clave << "sin usar; se dejan las columnas de diseño";
        return false;
    }
    return true;
}

bool Graba(const QTableWidget& Tabla, const QStringList& Campos, const QString& Clave) {
    return DMProcesos().GrabaParrilla(Clave, parrillas::Texto(DeTabla(Tabla, Campos)));
}

}  // namespace ParrillasCompras
