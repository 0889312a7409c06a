// "Ver Lineas Articulos Comodín": the sales lines of the working period whose article or
// description holds "$", the document of the current one, and their unit purchase cost, typed or
// picked from the article's purchases (Ctrl+B on the cost). Only the cost is ever written.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/negocio/ventas/ConjuntosLineasComodin.h"

class FuenteDatos;
class QAction;
class QLabel;
class TIBGridGet;
class TIBPaginaControlGet;
struct TBuscar;

class THVERLINEASARTICULOCOMODIN : public QDialog {
    Q_OBJECT
public:
    explicit THVERLINEASARTICULOCOMODIN(QWidget* parent = nullptr);
    ~THVERLINEASARTICULOCOMODIN() override;

    // The caller's invoice dates, as it shows them; both are needed for a date filter.
    QString FechaD, FechaH;

    // Handlers, callable without the window on screen.
    Q_INVOKABLE void CargaLineasComodin();
    void SLinVentasDataChange();
    void ABuscarExecute();
    bool BLinVentasKeyDown(int tecla);  // true when the key was taken

    // The purchase pick list run on the prepared search; true with b.Resultado the chosen price.
    // THBuscar by default; tests put their own.
    std::function<bool(TBuscar& b)> EligeCompra;

    // The datasets and their transactions, in the business layer.
    ConjuntosLineasComodin Conjuntos;
    TIBDataGet& XLinVentas;
    TIBDataGet& XCabVentas;

    // Components.
    QLabel* LVerLineas = nullptr;
    TIBPaginaControlGet* PVerLineas = nullptr;
    QWidget* TabVerLineas = nullptr;
    TIBGridGet* BCabVentas = nullptr;
    TIBGridGet* BLinVentas = nullptr;
    QAction* ABuscar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The document whose header is shown: a change of the line's cost reads it again for nothing.
    std::optional<double> documentoMostrado_;
    void CreaControles();
    void FormatosLineas();
    bool EnConsulta() const;

    FuenteDatos* SLinVentas = nullptr;
    FuenteDatos* SCabVentas = nullptr;
};

void RegistraTHVERLINEASARTICULOCOMODIN();
