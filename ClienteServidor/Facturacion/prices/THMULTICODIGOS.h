// "Mantenimiento Multi Códigos": the extra codes of one article (a customer's reference, a
// supplier's code, an old code) typed in a grid over the shared dataset DMFactu().FMultiCodigos.
// The article is the one the opener leaves in DMFactu().ArticuloMultiCodigos.
#pragma once

#include <functional>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

class FuenteDatos;
class IBQReportGet;
class QAction;
class QLineEdit;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;

class THMULTICODIGOS : public FichaDialogo {
    Q_OBJECT
public:
    explicit THMULTICODIGOS(QWidget* parent = nullptr);
    ~THMULTICODIGOS() override;

    TIBDataGet& MultiCodigos() const;

    // The output of the listing chosen; false when cancelled. Tests put their own.
    std::function<bool(IBQReportGet&)> EligeSalida;

    TIBNavegador* NMultiCodigos = nullptr;
    QLineEdit* EArticulo = nullptr;
    TIBMenuCombo* MCMultiCodigos = nullptr;
    QAction* AMultiCodigos = nullptr;
    TIBPaginaControlGet* PMultiCodigos = nullptr;
    TIBGridGet* BMultiCodigos = nullptr;

    // The article's codes, ordered by reference.
    void CargaMultiCodigos();
    // Before the grid posts a row: a new row takes its key and the article.
    void BMultiCodigosAntesValidarRegistro();
    void NMultiCodigosAlImprimir();

    void reject() override;

protected:
    bool TeclaFicha(QObject* destino, QKeyEvent& tecla) override;

private:
    FuenteDatos* SMultiCodigos = nullptr;
    bool claveFallida_ = false;
};

void RegistraTHMULTICODIGOS();
