// The vehicle card "mantenimiento Vehiculos": one row of the shared vehicles dataset, which the
// caller has put into insert or edit, on the pages "Vehiculo", "Carrocerias", "Barco" and "Fin";
// in the moorings mode it shows and saves a boat's eight safety flags. The rules are in
// ReglasVehiculo; the card wires its controls to them.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QList>
#include <array>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class QComboBox;
class QFrame;
class QLabel;
class ReglasVehiculo;
class TIBBoton;
class TIBDBComboGet;

class THVEHICULO : public FichaFamilia {
    Q_OBJECT
public:
    explicit THVEHICULO(QWidget* parent = nullptr);
    ~THVEHICULO() override;

    ReglasVehiculo& Reglas() const { return *reglas_; }

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;

    // Components that callers reach by name.
    TIBGet* EMatricula = nullptr;
    QFrame* PPanelMatricula = nullptr;
    TIBGet* EMatriculaRemolque = nullptr;
    QWidget* TVehiculo = nullptr;
    QWidget* TCarrocerias = nullptr;
    QWidget* TabBarco = nullptr;
    TIBGet* ECliente = nullptr;
    TIBGet* ENombreCliente = nullptr;
    TIBGet* EArticulo = nullptr;
    TIBDBComboGet* CTipoVehiculo = nullptr;
    TIBDBComboGet* CRecorrido = nullptr;
    TIBGet* EClienteBarco = nullptr;
    std::array<QComboBox*, 8> CSeguridad{};

    // The moorings mode of an existing boat: the caption "Amarres" and the flags from the record.
    Q_INVOKABLE void ModoAmarres();

    // Handlers, callable without the window on screen.
    void EMatriculaExit();
    bool EClienteExit(TIBGet* campo);  // false: refused and the focus back on the customer
    void BuscaCliente(TIBGet* campo);
    void BuscaArticulo();
    bool EArticuloValida();  // false: "Articulo NO Valido ..." told

protected:
    bool Valida() override;
    QString CodigoGrabacion() override;
    PasosGrabacion Pasos() override;
    void Grabado(const QString& codigo) override;
    void SalidaCodigo() override { EMatriculaExit(); }
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaVehiculo();
    void CreaCarrocerias();
    void CreaBarco();
    TIBBoton* AvPag(QWidget* pagina, const std::function<void()>& avanza);
    void FormCreate();

    std::unique_ptr<ReglasVehiculo> reglas_;
    QLabel* LArticulo = nullptr;
    bool articuloMalo_ = false;
};
