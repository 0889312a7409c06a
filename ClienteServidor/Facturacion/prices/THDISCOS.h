// "Mantenimiento Discos": the record shop's fast entry of catalogue articles. A paged list of
// articles on the left; on the right a code entry that opens an article or starts a new one, the
// record's data and its monthly sales. The rules are ReglasDiscos'; the form wires the keys.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/prices/ReglasDiscos.h"

class FuenteDatos;
class QLineEdit;
class THLISTADOTABLAS;
class TIBBoton;
class TIBDataGet;
class TIBGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;
class TIBXComboGet;
struct TBuscar;

class THDISCOS : public QWidget {
    Q_OBJECT
public:
    explicit THDISCOS(QWidget* parent = nullptr);
    ~THDISCOS() override;

    // The search dialog run on a record; the chosen code, empty after Cancel. THBuscar by default.
    std::function<QString(TBuscar&)> Buscar;
    // Shows the table lister modally. exec() by default.
    std::function<void(THLISTADOTABLAS&)> MuestraListado;

    ReglasDiscos& Reglas() { return *reglas_; }
    TIBDataGet& Discos() { return reglas_->FDiscos; }
    int Modo = 0;  // 3 after the navigator's insert, 1 after a save

    TIBNavegador* NDiscos = nullptr;
    TIBMenuCombo* MCDiscos = nullptr;
    TIBGridGet* BArticulos = nullptr;
    QLineEdit* ICodigo = nullptr;
    TIBGet *ECodigo = nullptr, *EDenominacion = nullptr, *EReferencia = nullptr, *EBarras = nullptr;
    TIBPaginaControlGet* PDiscos = nullptr;
    QWidget* TDatos = nullptr;
    QWidget* TAcumuladores = nullptr;
    TIBGet *EUnidadesA = nullptr, *EActuales1 = nullptr, *EActuales2 = nullptr;
    TIBGet *EMinimos = nullptr, *EMinimos1 = nullptr, *EMinimos2 = nullptr;
    TIBGet *EHistoricoV = nullptr, *EHistorico1 = nullptr, *EHistorico2 = nullptr;
    TIBGet *EFechaAlta = nullptr, *EProveedor1 = nullptr, *EFamilia = nullptr, *ETarifaActiva = nullptr;
    TIBGet *EPrecioUltimaC = nullptr, *EPrecioTarifaActiva = nullptr;
    TIBGet *EFechaUltimaCompra = nullptr, *EFechaUltimaVenta = nullptr, *EHistoricoC = nullptr,
           *EHistoricoV2 = nullptr;
    TIBXComboGet* CTipoIva = nullptr;
    TIBGet *EIva = nullptr, *ESoporte = nullptr, *EEstilo = nullptr, *EAfive = nullptr;
    TIBGet *EGarantia = nullptr, *EOferta = nullptr, *EUnidadesI = nullptr, *EHistoricoV3 = nullptr, *EObs1 = nullptr;
    TIBBoton* BGrabar = nullptr;

    // Handlers, callable without the window on screen.
    void FormCreate();
    void ICodigoIntro();
    void BGrabarClick();
    void EditaDisco();
    void Inserta();
    void Siguiente();
    void Anterior();
    void Primero();
    void Ultimo();
    void Borra();
    void BuscaArticulo();
    void BuscaProveedor();
    void BuscaFamilia();
    void CTipoIvaChange();
    void CargaAcumuladores();
    void VerDatos();
    void ImprimeDiscos();
    // Escape as the focused control takes it; true when the form closes.
    bool Escape(QWidget* foco);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaDatos();
    QWidget* CreaAcumuladores();
    TIBGet* Campo(QWidget* padre, const char* nombre, const char* columna, FuenteDatos* fuente);
    void Movido();
    void LimpiaCampos();
    bool EnEdicion() const;

    std::unique_ptr<ReglasDiscos> reglas_;
    FuenteDatos* SDiscos = nullptr;
    FuenteDatos* SVDiscos = nullptr;
};
