// The line grid's view of its dataset. The rows are read from the dataset's own buffer as the
// view paints them, fetched a page at a time as the view scrolls down (a list of 100,000 customers
// opens on its first page); only when a shown column is calculated or has its own text handler (both work
// on the current row only) are the rows read once into a snapshot by walking the dataset. Either
// way the row being edited or inserted is always shown from the live fields.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

#include "IBObjetos/db/Value.h"

class TIBGridGet;
namespace fb {
class DataSet;
}

class ModeloGrid : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloGrid(TIBGridGet* grid);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool canFetchMore(const QModelIndex& padre) const override;
    void fetchMore(const QModelIndex& padre) override;

    // Reads the rows again (browse state only) and resets the view.
    void Relee();
    // The rows stay; the view takes a new row count or column set.
    void Reinicia();
    void RepintaFila(int fila);
    // Rows the dataset fetched by moving (its last row, a search) join the view.
    void Sincroniza();
    // Rows fetched at a time.
    static constexpr int FilasPorLectura = 200;

    // The view row of the dataset's current record (-1 when empty or closed), and back.
    int FilaActual() const;
    // Dataset bookmark of a view row in browse state.
    int Marca(int fila) const { return fila; }
    // The row that shows the live fields (the one being edited or inserted), -1 when none.
    int FilaViva() const;

    // Display text and value of a cell; the value is null for columns without a field.
    QString Texto(int fila, int columna) const;
    fb::Value Valor(int fila, int columna) const;

    // While set, dataset changes are not read (the grid is walking the dataset itself).
    bool Suspendido = false;

private:
    struct Fila {
        std::vector<fb::Value> valores;
        QStringList textos;
    };
    int IndiceCampo(int columna) const;
    // The dataset row shown at a view row, -1 for the live row or none.
    int FilaDatos(int fila) const;
    bool LecturaDirecta(const fb::DataSet* ds) const;
    void LeeRecorriendo(fb::DataSet* ds);

    TIBGridGet* grid_;
    std::vector<Fila> filas_;  // the snapshot, when the rows cannot be read in place
    bool directa_ = false;     // rows read in place from the dataset's buffer
    int leidas_ = 0;           // rows the view knows of
};

// Paints the cells through the grid; the grid keeps its own cell editor.
class DelegadoGrid : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegadoGrid(TIBGridGet* grid);
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
    // The option filled from the model (text, alignment), as the view's own drawing takes it.
    void Prepara(QStyleOptionViewItem* opcion, const QModelIndex& indice) const;

private:
    TIBGridGet* grid_;
};
