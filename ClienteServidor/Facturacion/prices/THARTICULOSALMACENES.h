// "Articulos Multialmacen": the warehouses of one article in the working period, a read-only grid
// over the shared dataset the masters hub prepares (DMFactu().FMultiAlmacen, whose select takes
// the article from the article dataset). Enter or a double click edits the current warehouse in
// THARTICULOSMULTIALMACENESEDICION; after a save the grid reads the rows again and stays on it.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

class FuenteDatos;
class QLineEdit;
class THARTICULOSMULTIALMACENESEDICION;
class TIBDataGet;
class TIBEditGet;
class TIBGridGet;
class TIBPaginaControlGet;

class THARTICULOSALMACENES : public FichaDialogo {
    Q_OBJECT
public:
    explicit THARTICULOSALMACENES(QWidget* parent = nullptr);
    ~THARTICULOSALMACENES() override;

    TIBDataGet& MultiAlmacen() const;

    // Runs the edit dialog modally; tests put their own.
    std::function<int(THARTICULOSMULTIALMACENESEDICION&)> EjecutaEdicion;

    QLineEdit* ECodigo = nullptr;
    QLineEdit* EDenominacion = nullptr;
    QLineEdit* EBarras = nullptr;
    QLineEdit* EReferencia = nullptr;
    TIBEditGet* EActuales = nullptr;
    TIBEditGet* ESumaMulti = nullptr;
    TIBPaginaControlGet* PMultiAlmacen = nullptr;
    TIBGridGet* BMultiAlmacen = nullptr;

    // Edits the current warehouse row.
    void ModificaMulti();
    // Escape: a pending grid edit is cancelled, otherwise the window closes.
    void reject() override;

protected:
    void Cierre() override;

private:
    void FormCreate();

    FuenteDatos* SMultiAlmacen = nullptr;
    FuenteDatos* SArticulos = nullptr;
};

void RegistraTHARTICULOSALMACENES();
