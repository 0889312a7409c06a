/*
 * Lists, in a read-only nine-column table, the lots ReglasLotes reports as available for the
 * article of one sales line. CargaLotes must run first: it reads the line's article and units,
 * fills lotes_ and builds the table rows in the same order. Enter on the table calls Cambia, which
 * asks ReglasLotes to move the line's units to the lot on the current row. It then accepts the
 * dialog, or shows the database error and stays open.
 */
#include "ClienteServidor/Facturacion/sales/THCAMBIALOTES.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {
// Right-aligned amount cell with two decimals and grouped thousands.
QTableWidgetItem* Cifra(double valor) {
    auto* item = new QTableWidgetItem(fb::formatNumber(valor, QStringLiteral("###,##0.00")));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
}  // namespace

THCAMBIALOTES::THCAMBIALOTES(ModulosDatos& modulos, QWidget* parent)
    : QDialog(parent), modulos_(modulos), reglas_(modulos.DMFactu()) {
    setWindowTitle(QStringLiteral("Cambia Lotes"));
    auto* capa = new QVBoxLayout(this);
    BLotes_ = new QTableWidget(0, 9, this);
    BLotes_->setObjectName(QStringLiteral("BLotes"));
    BLotes_->setHorizontalHeaderLabels({QStringLiteral("Sección"), QStringLiteral("Proveed."), QStringLiteral("Compradas"),
                                        QStringLiteral("Producidas"), QStringLiteral("Vendidas"), QStringLiteral("Usadas"),
                                        QStringLiteral("Disponibles"), QStringLiteral("Lote Compra"), QStringLiteral("Fecha")});
    // Cells are never edited, and one whole row is selected at a time, matching one lot.
    BLotes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    BLotes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    BLotes_->setSelectionMode(QAbstractItemView::SingleSelection);
    BLotes_->verticalHeader()->hide();
    // The filter lets Enter reach Cambia before the table handles the key itself.
    BLotes_->installEventFilter(this);
    capa->addWidget(BLotes_);
    resize(820, 320);
}

void THCAMBIALOTES::CargaLotes(double lineaVenta) {
    OrigenVenta = lineaVenta;
    lotes_.clear();
    try {
        // When LeeLinea finds no line, the article is cleared and units set to 0 before the lots
        // are asked for.
        if (!reglas_.LeeLinea(OrigenVenta, Articulo, TotalUnidades)) {
            Articulo.clear();
            TotalUnidades = 0;
        }
        lotes_ = reglas_.LotesDisponibles(Articulo);
    } catch (const fb::Error& e) {
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
    // The row count comes from lotes_, keeping table row i paired with lotes_[i] for Cambia.
    BLotes_->setRowCount(static_cast<int>(lotes_.size()));
    for (int i = 0; i < static_cast<int>(lotes_.size()); ++i) {
        const LoteDisponible& l = lotes_[static_cast<size_t>(i)];
        BLotes_->setItem(i, 0, new QTableWidgetItem(QString::number(l.Seccion)));
        BLotes_->setItem(i, 1, new QTableWidgetItem(QString::number(l.Proveedor)));
        BLotes_->setItem(i, 2, Cifra(l.Compradas));
        BLotes_->setItem(i, 3, Cifra(l.Producidas));
        BLotes_->setItem(i, 4, Cifra(l.Vendidas));
        BLotes_->setItem(i, 5, Cifra(l.Usadas));
        BLotes_->setItem(i, 6, Cifra(l.Disponibles));
        BLotes_->setItem(i, 7, new QTableWidgetItem(l.LoteCompra));
        // An invalid date shows as a blank cell.
        BLotes_->setItem(i, 8, new QTableWidgetItem(l.Fecha.isValid() ? l.Fecha.toString(QStringLiteral("dd/MM/yy")) : QString()));
    }
    BLotes_->resizeColumnsToContents();
    // Making the first row current lets Enter act at once.
    if (!lotes_.empty()) BLotes_->setCurrentCell(0, 0);
    BLotes_->setFocus();
}

bool THCAMBIALOTES::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == BLotes_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Cambia();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void THCAMBIALOTES::Cambia() {
    const int fila = BLotes_->currentRow();
    // With no current row, as in an empty list, Enter does nothing.
    if (fila < 0 || fila >= static_cast<int>(lotes_.size())) return;
    try {
        reglas_.CambiaLote(OrigenVenta, lotes_[static_cast<size_t>(fila)], TotalUnidades);
    } catch (const fb::Error& e) {
        // The former allocation stays; the dialog stays open for another choice.
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    // Accepts only after CambiaLote returned without error.
    accept();
}
