// The later twin of the line grid, for plain datasets and for paging through TPaginador2011. It
// keeps the line grid's editing protocol and keys and changes what differs:
// - lines are created, edited, cancelled and posted with the dataset's own operations; a dataset
//   whose dynamic property "Filtered" is true takes no new lines;
// - the grid keeps a record per column (field name and a picture that is always tpSinPicture), so
//   no picture rule and no column format applies; the saved value of a column is its entry of
//   ValoresFila;
// - it paints every cell itself, with optional alternating row colours;
// - Enter on an editing line always writes the field and moves on; a rejected column sends an
//   Enter keystroke and selects the editor's text; posting refreshes the saved values first and
//   its automatic new line fires AlCogerColumna at the end instead of DespuesInsertar;
// - the navigation keys page a TPaginador2011; Ctrl+PgDn and Ctrl+PgUp turn the pages of the tab
//   control that holds the grid; Ctrl+Z only clears the row selection; key-up does nothing;
// - the form gets its own mouse-down and mouse-up events.
#pragma once

#include <QColor>
#include <vector>

#include "IBObjetos/ui/TIBGridGet.h"

class QTabWidget;

// One column record, at the same position as its grid column.
struct TColumna {
    QString NombreCampo;
    TTipoPicture Picture = tpSinPicture;
};

// How one cell is painted: its background, its text (empty for zero amounts) and the text's
// colour and alignment. Pinta is false for cells left undrawn (no column, no field).
struct TCeldaPintada {
    bool Pinta = false;
    QColor Color;
    QString Texto;
    bool Rojo = false;
    Qt::Alignment Alineacion = Qt::AlignLeft;
};

class TDBGrid2011 : public TIBGridGet {
    Q_OBJECT
public:
    explicit TDBGrid2011(QWidget* parent = nullptr);

    // ---- published settings of their own
    bool ColorAlternante = false;
    TMouseEvent OnMouseDown, OnMouseUp;  // before the grid handles the button
    TNotifyEvent AntesBorrar, DespuesBorrarFila;  // kept for the forms; never fired

    // ---- column records
    std::vector<TColumna> Columnas;
    // With two columns or more: one record per column; hidden columns get the width -1.
    void GuardaColumnas();
    // A column for the field with that width and title (centred, size 10), and its record; a grid
    // whose only column has no field fills that one.
    void AnadeColumna(const QString& campo, quint16 ancho, const QString& titulo);

    // ---- the steps that differ from the line grid
    void InsertaLinea();
    void SiguienteColumna();
    void GrabaRegistro();
    void Loaded() override;

    // ---- painting
    void PintaCelda(QObject* Sender, QPainter* Canvas, const QRect& Rect, int DataCol, TColumn* Column,
                    const QStyleOptionViewItem& State);
    // What PintaCelda draws for the cell of that view row and column, given the brush the view
    // gives the cell and whether its row is selected.
    TCeldaPintada ComponeCelda(int fila, const TColumn* columna, const QColor& brocha, bool seleccionada) const;

    // The line grid's operations that this grid does not have.
    void BorraRegistro() = delete;
    void InsertaLineaIntermedia(double) = delete;
    void AjustaTamano() = delete;
    void Congela() = delete;
    void Descongela() = delete;
    bool EsColumnaVisible(const QString&) const = delete;
    void MuestraColumna(const QString&) = delete;
    void OcultaColumna(const QString&) = delete;
    void MuestraColumnaAncho(const QString&, quint16) = delete;
    void OcultaCampo(const QString&) = delete;
    void BorraColumna(const QString&) = delete;
    void BorraColumnaTitulo(const QString&) = delete;
    void SeleccionaColumnaTitulo(const QString&) = delete;
    void SeleccionaCampo(const QString&) = delete;
    void PonTituloColumna(const QString&, const QString&) = delete;
    void PonValorGuardado(const QString&, const QString&) = delete;
    void ValidaListaColumna() = delete;

protected:
    bool PuedeCrearLinea() override;
    bool PuedeEditarLinea() override;
    void CreaRegistro() override;
    void EditaRegistro() override;
    void CancelaRegistro() override;
    void PostRegistro() override;
    TTipoPicture PictureCampo(const QString& campo) const override;
    void MontaFormatosColumna() override;
    bool TeclaNavegacion(int tecla, Qt::KeyboardModifiers mods) override;
    bool TeclaAbajo(int& tecla, Qt::KeyboardModifiers mods) override;
    void TeclaPulsada(QChar& tecla) override;
    void PintaCeldaVista(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) override;

    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Makes the column current and fires AlCogerColumna; a read-only first column moves on first.
    void CogeColumna2011(int columna);
    void InsertaEnOtroBrowse2011();
    // Ctrl+PgDn / Ctrl+PgUp: the next or previous page of the tab controls holding the grid.
    void CambiaPestanas(bool siguiente);
};
