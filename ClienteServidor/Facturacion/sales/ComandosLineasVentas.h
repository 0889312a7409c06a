// The line grid's commands of the sales document screen: code completion in the article column, the
// stock panel, a line inserted between two others, copy, cut and paste of lines through the
// process-wide line clipboard, the lines of one article selected, one discount typed for all lines,
// the column and key handlers and the key pairs. The rules are the plain functions below; the
// commands that change lines refuse a locked document and run all or none.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/ventas/TrabajosLineasVentas.h"

class PantallaVentas;
class TDMFactu;
namespace fb {
class DataSet;
}

namespace ventas {

// The discount typed for all lines, "." taken as the decimal comma; nothing when it is no number.
std::optional<double> DescuentoTecleado(const QString& texto);

// The clipboard rows of the lines at those bookmarks, in that order (every field, field order).
QStringList FilasLineas(fb::DataSet& lineas, const QList<int>& marcas);

// The line keys of the document from `primario` on, each with the next one: "key next".
QStringList ParesClaves(double primario, double documento);

}  // namespace ventas

class TIBGridGet;

class ComandosLineasVentas : public QObject {
    Q_OBJECT
public:
    // Made by the screen, its child.
    ComandosLineasVentas(PantallaVentas& p, QObject* padre);

    // The line grid's events, the header's title clicks and the line source's moves.
    void Conecta();

    void BLinVentasKeyPress(QChar& tecla);
    void BLinVentasAlCogerColumna(const QString& campo);
    void BLinVentasAlDejarColumna(const QString& campo);
    void BLinVentasTitleClick(int columna);
    void SLinVentasDataChange();
    void MuestraStockArticulo();
    void SBInsertarClick();
    void BLinVentasAlCopiarLineas();
    void BLinVentasAlCortarLineas();
    void BLinVentasAlPegarLineas();
    void SeleccionarFilasArticuloExecute();
    void EntreLineasExecute();

    // The navigator's delete handler, run by the Delete key on the lines.
    std::function<void()> Borrar;
    // The input box (title, prompt, value in and out); false when cancelled. Tests answer here.
    std::function<bool(const QString& titulo, const QString& pregunta, QString& valor)> PideTexto;

private:
    TIBGridGet* Grid() const;
    double DocumentoActual() const;
    // True (after the message) when the document's lines may not be changed.
    bool Bloqueado() const;

    PantallaVentas& p_;
    bool ocupado_ = false;  // a command is moving through the lines: no stock look-ups meanwhile
    // The grid's automatic insertion, off for the line inserted in between until the next insert.
    std::optional<bool> automatica_;
};
