// The payment-method card "Formas de Pago": one row of FormasPago, which the caller has put into
// insert or edit, with its sixteen instalments, its selectors, commission and accounts, its
// picture and its memo; modal, saved through the family save. The rules are in ReglasFormasPago.
#pragma once

#include <QList>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class MemoCampo;
class QLabel;
class ReglasFormasPago;
class TIBDBComboGet;

class THFORMASDEPAGO : public FichaFamilia {
    Q_OBJECT
public:
    explicit THFORMASDEPAGO(QWidget* parent = nullptr);
    ~THFORMASDEPAGO() override;

    // Picks the picture's file; a file dialog by default, tests put their own (empty: none).
    std::function<QString(QWidget* padre)> EligeImagen;

    // Components.
    QWidget* TGeneral = nullptr;
    QWidget* TMemo = nullptr;
    QWidget* TDibujo = nullptr;
    QList<TIBGet*> EDias;    // "Vto. 01" ... "Vto. 16"
    QList<TIBGet*> ETantos;  // their percentages
    TIBDBComboGet* CMedioPago = nullptr;
    TIBDBComboGet* CListaRecibo = nullptr;
    TIBDBComboGet* CRecibeDocumento = nullptr;
    TIBDBComboGet* CContabiliza = nullptr;
    TIBDBComboGet* CVisible = nullptr;
    TIBDBComboGet* CPrevision = nullptr;
    TIBGet* EGasto = nullptr;
    TIBGet* ETesoreria = nullptr;
    TIBGet* ECtaGasto = nullptr;
    QLabel* IImagen = nullptr;
    TIBBoton* BSuprimeImagen = nullptr;
    TIBBoton* BOk = nullptr;
    MemoCampo* MMemo = nullptr;

    // Handlers, callable without the window on screen.
    void FormActivate();  // runs once, at the first show unless called before
    void CMedioPagoExit();
    void IImagenDblClick();
    void BSuprimeImagenClick();
    // The percentages as shown.
    QStringList Porcentajes() const;

protected:
    bool Valida() override;
    QString CodigoGrabacion() override;
    PasosGrabacion Pasos() override;
    void SalidaCodigo() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* CreaGeneral();
    QWidget* CreaMemo();
    QWidget* CreaDibujo();
    QString CodigoActual() const;
    void MuestraImagen();

    std::unique_ptr<ReglasFormasPago> reglas_;
    bool activada_ = false;
};
