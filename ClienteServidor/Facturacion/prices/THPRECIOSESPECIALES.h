// "Mantenimiento Precios Especiales": the special prices of one customer, typed in a grid, with
// the copy of another customer's prices and their listing. Modal; the customer is the window's
// own (property Cliente, taken at creation from what the masters hub hands over and settable by
// any opener). The rules are in ReglasPreciosEspeciales; the form wires its controls to them.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class FuenteDatos;
class IBQReportGet;
class QAction;
class QLabel;
class QLineEdit;
class ReglasPreciosEspeciales;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;

class THPRECIOSESPECIALES : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Cliente READ Cliente WRITE PonCliente)
    Q_PROPERTY(int ReferenciaFiltro MEMBER ReferenciaFiltro)
    Q_PROPERTY(int Granel MEMBER Granel)
    Q_PROPERTY(int ModoAridosGranel MEMBER Granel)
    Q_PROPERTY(int OrdenReferencia MEMBER OrdenReferencia)
public:
    explicit THPRECIOSESPECIALES(QWidget* parent = nullptr);
    ~THPRECIOSESPECIALES() override;

    // The customer whose special prices are kept.
    qint32 Cliente() const { return cliente_; }
    void PonCliente(qint32 cliente) { cliente_ = cliente; }
    // When not 0 only that reference's rows are listed and new rows take it.
    int ReferenciaFiltro = 0;
    // Aggregates mode: 1 bulk family, 0 bagged; 1 orders by reference then article.
    int Granel = 0;
    int OrdenReferencia = 0;

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;
    // The customers' list search of the copy; nothing when cancelled. Tests put their own.
    std::function<std::optional<qint32>()> BuscaCliente;
    // The output of the listing chosen; false when cancelled. Tests put their own.
    std::function<bool(IBQReportGet&)> EligeSalida;

    ReglasPreciosEspeciales& Reglas() const { return *reglas_; }
    TIBDataGet& Precios() const;

    // Components.
    TIBNavegador* NPreciosEspeciales = nullptr;
    TIBMenuCombo* MCPreciosEspeciales = nullptr;
    QAction* APreciosEspeciales = nullptr;
    QAction* ACopiar = nullptr;
    TIBGridGet* BPreciosEspeciales = nullptr;
    QLabel* ETextoReferencia = nullptr;
    QLineEdit* ECliente = nullptr;
    QLineEdit* EArticulo = nullptr;
    QLineEdit* EReferencia = nullptr;

    // Handlers, callable without the window on screen.
    void FormActivate();  // the list load
    void SPreciosEspecialesDataChange();
    void NPreciosEspecialesAlInsertar();
    void BPreciosEspecialesAlValidarCampo(const QString& campo);
    void NPreciosEspecialesAlBuscar();
    void NPreciosEspecialesAlImprimir();
    void MCopiarExecute();
    bool FormKeyDown(int tecla);  // Escape while browsing closes; true when taken
    void FormClose();

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    bool Aridos() const;
    void PreparaNuevaFila();

    FuenteDatos* SPreciosEspeciales = nullptr;
    std::unique_ptr<ReglasPreciosEspeciales> reglas_;
    qint32 cliente_ = 0;
    bool cerrada_ = false;
};

void RegistraTHPRECIOSESPECIALES();
