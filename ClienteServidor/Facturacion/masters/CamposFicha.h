// Small builders the cards share for their own pages: a field bound to the card's dataset without a
// caption of its own (the page's grid carries the labels), a data-aware selector, and a memo bound
// to a text column.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

class EnlaceCampo;
class FuenteDatos;
class QGridLayout;
class QLabel;
class QWidget;
class TIBDBComboGet;
class TIBGet;

namespace camposficha {

// A bound field named nombre on column columna; ancho 0: as wide as its cell.
TIBGet* Campo(QWidget* padre, FuenteDatos* fuente, const char* nombre, const QString& columna, int ancho = 0);
// A selector bound to its column offering items.
TIBDBComboGet* Selector(QWidget* padre, FuenteDatos* fuente, const char* nombre, const QString& columna,
                        const QStringList& items, int ancho = 0);
// A label in column 0 of the grid's row.
QLabel* Etiqueta(QGridLayout* rejilla, int fila, const QString& texto, int columna = 0);

}  // namespace camposficha

// The memo bound to a text column: typing into a browsed row puts it into edit; what is typed
// reaches the column when the dataset is about to save, when the memo loses the focus and when
// Escribe is called.
class MemoCampo : public QPlainTextEdit {
    Q_OBJECT
public:
    MemoCampo(QWidget* padre, FuenteDatos* fuente, const QString& columna);
    EnlaceCampo* Enlace() const { return enlace_; }
    void Escribe();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Carga();
    void Tecleado();

    EnlaceCampo* enlace_;
    bool cargando_ = false;
    bool tecleado_ = false;
};
