// "Mantenimiento Articulos Ultra Rapido": the sales data of one existing article on one page, its
// eight rates with discount, points and margin, and the last purchase price the rate proposal
// starts from. The article is the one in DMFactu().CodigoBusqueda when the form is made; "Grabar"
// saves through ReglasUltraRapido and closes with OK, leaving the code and the family in
// CodigoBusqueda and FamiliaBusqueda.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QDialog>
#include <array>
#include <functional>

#include "ClienteServidor/Facturacion/prices/ReglasUltraRapido.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;

class THARTICULOSULTRARAPIDO : public QDialog {
    Q_OBJECT
public:
    explicit THARTICULOSULTRARAPIDO(QWidget* parent = nullptr);

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;

    TIBPaginaControlGet* PArticulos = nullptr;
    QWidget* TGeneral = nullptr;
    QLabel* LTitulo = nullptr;
    TIBMenuCombo* MCArticulosUltraRapido = nullptr;
    TIBEditGet* ECodigo = nullptr;
    TIBEditGet* EDenominacion = nullptr;
    TIBEditGet* EReferencia = nullptr;
    TIBEditGet* EBarras = nullptr;
    TIBEditGet* EBarras1 = nullptr;
    TIBEditGet* EBarras2 = nullptr;
    TIBEditGet* EPrecioUltimaC = nullptr;
    TIBEditGet* EPrecioUltimaN = nullptr;
    TIBEditGet* EPrecioMedioC = nullptr;
    QComboBox* CIva = nullptr;
    TIBEditGet* EFamilia = nullptr;
    TIBEditGet* ECanon = nullptr;
    std::array<TIBEditGet*, 8> ETarifa{}, EDescuento{}, EPuntos{}, EMargen{};
    TIBEditGet* EActuales = nullptr;
    TIBEditGet* ECompras = nullptr;
    TIBEditGet* EVentas = nullptr;
    TIBEditGet* EReguladas = nullptr;
    TIBEditGet* EIniciales = nullptr;
    TIBEditGet* EFechaUltimaC = nullptr;
    TIBEditGet* EFechaUltimaV = nullptr;
    TIBBoton* BGrabar = nullptr;
    TIBBoton* BCancelar = nullptr;

    // The rate proposal: every rate with a margin other than 0 gets its price from the last
    // purchase price; a margin of 100 or more is told and its rate left alone.
    Q_INVOKABLE void CalculaTarifas();
    // What the fields hold, as the save takes it.
    DatosUltraRapido Datos() const;
    // The save; true when saved (the form then closes with OK).
    bool BGrabarClick();
    // The article's VAT rate the proposal adds when prices include VAT.
    double TipoIva() const { return iva_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    void FormCreate();
    void Muestra(const DatosUltraRapido& d);

    double iva_ = 0;
};

void RegistraTHARTICULOSULTRARAPIDO();
