// The quick-edit line grid of the stock-movement screens: one row per document line, edited in
// place. A cell is checked as it is confirmed (a refused cell stays current with its editor open),
// a row is saved when the user leaves it or presses Enter past its last column, after which a new
// row is started; Insert starts a row, Delete deletes the selected rows, Esc throws an edit away.
// The screen answers the checks and does the saving through the events.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <vector>

struct ColumnaRejilla {
    QString Campo, Titulo;
    int Ancho = 60;
    bool Editable = true;
};

class RejillaMovimientos : public QTableWidget {
    Q_OBJECT
public:
    explicit RejillaMovimientos(QWidget* parent = nullptr);

    void PonColumnas(const std::vector<ColumnaRejilla>& Columnas);
    int Columna(const QString& Campo) const;  // -1 when none
    QString Campo(int Columna) const;
    void OcultaColumna(const QString& Campo, bool Oculta = true);

    // Rows replaced by these texts, one list per row in column order; no edit pending afterwards.
    void PonFilas(const std::vector<QStringList>& Filas);
    QString Texto(int Fila, const QString& Campo) const;
    // Writes a cell without it counting as typed.
    void PonTexto(int Fila, const QString& Campo, const QString& Texto);

    // A cell confirmed: false refuses it (the handler has shown why); the text may be replaced.
    std::function<bool(int Fila, const QString& Campo, QString& Texto)> AlValidarCampo;
    std::function<void(int Fila, const QString& Campo)> AlCogerColumna;
    // The edited row to be saved; false keeps the user on it.
    std::function<bool(int Fila, bool Nueva)> AlGrabarFila;
    // A new row appended, for its defaults.
    std::function<void(int Fila)> AlInsertar;
    // Rows to delete (the handler asks and reloads).
    std::function<void(const QList<int>& Filas)> AlBorrar;
    bool InsertaAutomatic = true;

    bool EnEdicion() const { return filaEditada_ >= 0; }
    bool FilaNueva() const { return nueva_; }
    int FilaEditada() const { return filaEditada_; }
    void InsertaLinea();
    // The edit thrown away: a new row goes, an existing one gets its texts back.
    void CancelaEdicion();
    // Saves the row being edited; true when nothing is pending afterwards.
    bool GrabaLinea();
    QList<int> FilasSeleccionadas() const;
    // Tests type through this: the cell's text set as if typed and confirmed.
    bool Teclea(int Fila, const QString& Campo, const QString& Texto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void Cambiado(QTableWidgetItem* i);
    void CeldaCambiada(int fila, int columna, int antes, int columnaAntes);
    void Empieza(int fila);
    void SiguienteColumna();
    void Pinta(int fila, int columna, const QString& texto);
    void CierraEditor();  // what the open cell editor holds goes into its cell first

    std::vector<ColumnaRejilla> columnas_;
    int filaEditada_ = -1;
    bool nueva_ = false;
    bool pintando_ = false;
    bool valida_ = true;    // the last cell confirmed was accepted
    friend class DelegadoRejilla;
    bool enter_ = false;    // the cell editor was closed with Enter
    QStringList antes_;  // the row's texts when its edit started
};
