// The studies dialog "Mantenimiento Especial": one sales line of a haulage job (a truck trip)
// entered on its own fields and written into the sales screen's lines on "Ok". The rules are in
// ReglasEstudios; the dialog wires its controls to them.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class ReglasEstudios;
class TIBBoton;
class TIBEditGet;
class TIBPaginaControlGet;

class THESTUDIOS : public QDialog {
    Q_OBJECT
public:
    explicit THESTUDIOS(QWidget* parent = nullptr);
    ~THESTUDIOS() override;

    ReglasEstudios& Reglas() const { return *reglas_; }

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;
    // Opens the registered form of that class modally after prepara; its result, -1 when absent.
    // The registry by default; tests put their own.
    std::function<int(const QString& clase, const std::function<void(QDialog&)>& prepara)> AbreFicha;
    // The date picker: the day and month picked ("3101"); empty when cancelled.
    std::function<QString()> BuscaFecha;

    // Components.
    TIBPaginaControlGet* PEstudios = nullptr;
    TIBEditGet* EFecha = nullptr;
    TIBEditGet* EAlbaran = nullptr;
    TIBEditGet* EReferencia = nullptr;
    TIBEditGet* ENombreReferencia = nullptr;
    TIBEditGet* EVehiculo = nullptr;
    TIBEditGet* ETransportista = nullptr;
    TIBEditGet* EToneladas = nullptr;
    TIBEditGet* ECoste = nullptr;
    TIBEditGet* EVenta = nullptr;
    TIBEditGet* ETipoMaterial = nullptr;
    TIBEditGet* EBuque = nullptr;
    TIBEditGet* EArticulo = nullptr;
    QComboBox* CCobrado = nullptr;
    QComboBox* CPagado = nullptr;
    QComboBox* CIva = nullptr;
    QWidget* NEstudios = nullptr;
    TIBBoton* BGrabar = nullptr;
    TIBBoton* BCancelar = nullptr;
    TIBBoton* BVaciaDatos = nullptr;
    QAction* VaciaDatos = nullptr;

    // What the sales screen calls before showing the dialog.
    Q_INVOKABLE void NuevaLinea();
    Q_INVOKABLE void ModificaLinea();

    // Handlers, callable without the window on screen.
    bool EReferenciaIntro();  // false: refused, the focus stays
    bool EVehiculoIntro();    // false: the focus stays on the vehicle
    // A key typed into the vehicle field: the plate completed from the table.
    void EVehiculoTecla(QChar tecla);
    void CIvaExit();
    void VaciaDatosExecute();
    // The navigator: first (0), previous (1), next (2) or last (3) line, shown again.
    void Navega(int paso);
    void BGrabarClick();
    bool Guardada() const { return guardada_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreaControles();
    void CargaTiposIva();
    void MuestraDatos();
    void RecogeDatos();
    void OrdenTab(bool patron);

    std::unique_ptr<ReglasEstudios> reglas_;
    bool guardada_ = false;
};

// Puts the dialog in the form registry under "THESTUDIOS".
void RegistraTHESTUDIOS();
