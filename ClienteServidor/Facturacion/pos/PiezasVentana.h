// The pieces several counter windows build alike: the bold title panel on top, the menu combo
// over the window's own actions, the page control whose tabs stay hidden (the window moves between
// its pages itself), the day box, the pending documents' grid and its cells, and the buttons.
#pragma once

#include <QAction>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <span>

class QDateEdit;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class TIBMenuCombo;

namespace PiezasVentana {

// The title panel: centred, bold, four points above the window's font.
QLabel* Cabecera(QWidget* Ventana, const QString& Texto);

// An action of the window, found by the menu combo through its text.
template <class V>
void Accion(V* Ventana, const char* Nombre, const char* Texto, void (V::*Manejador)()) {
    auto* a = new QAction(QString::fromUtf8(Texto), Ventana);
    a->setObjectName(QString::fromLatin1(Nombre));
    Ventana->addAction(a);
    QObject::connect(a, &QAction::triggered, Ventana, Manejador);
}

// "&Menu Cierre": one entry per action text, over the window's actions.
TIBMenuCombo* MenuCierre(QWidget* Ventana, const QStringList& Items);

// The closing windows' page control, and a page added to it.
QTabWidget* Paginas(QWidget* Ventana);
QWidget* Pagina(QTabWidget* Paginas, const char* Nombre, const char* Titulo);
// The tab headers hidden and the first page shown.
void MuestraPrimera(QTabWidget* Paginas, QWidget* Primera);

// A day chosen on a calendar, written "dd/MM/yyyy".
QDateEdit* Calendario(const QString& Nombre, QWidget* Padre);

// A grid column: its field and its title.
struct Columna {
    const char* Campo;
    const char* Titulo;
};
// A read-only grid of documents, one row selected at a time, the column Estirada taking the
// width left.
QTableWidget* Rejilla(QWidget* Padre, const QString& Nombre, std::span<const Columna> Columnas, int Estirada);
// A read-only list chosen by whole rows, one at a time, with no row numbers; the last column takes
// the width left.
QTableWidget* Tabla(QWidget* Padre, const QString& Nombre, const QStringList& Titulos);
// A cell; zero numbers are drawn blank, as the system's grids draw them.
QTableWidgetItem* Celda(const QString& Texto, bool Numero = false);

// A button that Enter does not press, at least Alto high (0: as high as it comes).
QPushButton* Boton(QWidget* Padre, const char* Nombre, const QString& Texto, int Alto = 0);
// A row of buttons pushed to its right end.
QHBoxLayout* BotonesALaDerecha(std::initializer_list<QWidget*> Botones);

}  // namespace PiezasVentana
