// The bank card "Mantenimiento Bancos": one row of the view VBanco (a ledger account of cash and
// banks), which the caller has put into insert or edit, modal, saved through the family save with
// its ledger code raised past the codes taken. The rules are in ReglasBanco.
#pragma once

#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class ReglasBanco;
class TIBDBComboGet;

class THBANCO : public FichaFamilia {
    Q_OBJECT
public:
    explicit THBANCO(QWidget* parent = nullptr);
    ~THBANCO() override;

    // The account search (kind 8) of the pending-items account: the chosen row, nothing on a
    // cancel. The generic search by default; tests put their own.
    std::function<std::optional<ResultadoBusqueda>(QWidget* padre)> BuscaCuenta;
    // The company's bank-risk option; TAp's by default.
    std::function<bool()> RiesgoBancario;

    // Components.
    QWidget* TBanco = nullptr;
    TIBGet* ENif = nullptr;
    TIBGet* EDireccion = nullptr;
    TIBGet* EPostal = nullptr;
    TIBGet* EPoblacion = nullptr;
    TIBGet* ETelefono = nullptr;
    TIBGet* EPartidaPendiente = nullptr;
    TIBGet* EIdentificativo = nullptr;
    TIBGet* ECuenta = nullptr;
    TIBGet* EEntidad = nullptr;
    TIBGet* ESucursal = nullptr;
    TIBGet* EDigitoControl = nullptr;
    TIBGet* ECuentaRiesgo = nullptr;
    TIBGet* EDiasRiesgo = nullptr;
    TIBGet* ESufijo = nullptr;
    TIBDBComboGet* CFormatoTalon = nullptr;
    TIBDBComboGet* CFormatoPagare = nullptr;
    TIBGet* EAutorizado = nullptr;
    QList<TIBGet*> EObservaciones;
    TIBBoton* BAvPag = nullptr;

    // Handlers, callable without the window on screen.
    bool ECuentaRiesgoIntro();  // false: refused, the focus stays
    void EDigitoControlEnter();
    void ESufijoExit();
    void EPartidaPendienteBuscar();

protected:
    bool Valida() override;
    QString CodigoGrabacion() override;
    PasosGrabacion Pasos() override;
    void Grabado(const QString& codigo) override;
    void SalidaCodigo() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* CreaBanco();
    void Pon(TIBGet* campo, const QString& valor);

    std::unique_ptr<ReglasBanco> reglas_;
};
