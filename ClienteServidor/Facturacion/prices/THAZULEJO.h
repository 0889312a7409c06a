// The tile article card "Mantenimiento Azulejos": one row of the shared article dataset, which the
// caller has put into insert or edit, described by model, format, quality, colour, type and first
// supplier, with the period's stock position and the packing data, modal. The rules are in
// ReglasAzulejos; the form wires its controls to them.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class FuenteDatos;
class QAction;
class QComboBox;
class ReglasAzulejos;
class TIBBoton;
class TIBDBComboGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;

class THAZULEJO : public QDialog {
    Q_OBJECT
public:
    explicit THAZULEJO(QWidget* parent = nullptr);
    ~THAZULEJO() override;

    // The searches the card opens (32 format, 33 quality, 34 colour, 3 suppliers): the chosen
    // row, nothing on a cancel. The generic search by default; tests put their own.
    BuscadorGeneral AbreBusqueda;
    // The compound code search of the alternative field: true when a code was chosen.
    std::function<bool()> AbreBusquedaCompuesta;

    ReglasAzulejos& Reglas() const { return *reglas_; }

    // Detaches the stock fields, so that a new tile shows nothing of another article's figures.
    Q_INVOKABLE void DesconectaCamposMarcados();

    // Components.
    TIBMenuCombo* MCAzulejos = nullptr;
    QAction* AGenerales = nullptr;
    QAction* AExtendidos = nullptr;
    QAction* AFin = nullptr;
    TIBGet* ECodigo = nullptr;
    TIBGet* EModelo = nullptr;
    TIBGet* EFormato = nullptr;
    TIBGet* ENombreFormato = nullptr;
    TIBGet* ECalidad = nullptr;
    TIBGet* ENombreCalidad = nullptr;
    TIBGet* EColor = nullptr;
    TIBGet* ENombreColor = nullptr;
    TIBGet* EReferencia = nullptr;
    TIBGet* EBarras = nullptr;
    TIBGet* ETipo = nullptr;
    QComboBox* CTipo = nullptr;
    TIBGet* EProveedor = nullptr;
    TIBGet* ENombreProveedor = nullptr;
    TIBGet* EMinimos = nullptr;
    TIBGet* EEstadistico = nullptr;
    TIBGet* EPiezasMetros = nullptr;
    TIBGet* EMetrosCaja = nullptr;
    TIBGet* EPiezasCaja = nullptr;
    TIBGet* ECajasPalet = nullptr;
    TIBGet* EPeso = nullptr;
    TIBDBComboGet* CUnidades = nullptr;
    TIBDBComboGet* CStocka = nullptr;
    TIBDBComboGet* CVisible = nullptr;
    TIBDBComboGet* CObsoleto = nullptr;
    TIBGet* EObs1 = nullptr;
    TIBGet* EObs2 = nullptr;
    TIBGet* EObs3 = nullptr;
    TIBGet* EObs4 = nullptr;
    TIBGet* EAlternativo = nullptr;
    TIBDBComboGet* CIva = nullptr;
    TIBGet* ETarifa[6] = {};
    TIBGet* EFechaAlta = nullptr;
    TIBGet* ECompras = nullptr;
    TIBGet* EVentas = nullptr;
    TIBPaginaControlGet* PAzulejos = nullptr;
    QWidget* TGenerales = nullptr;
    QWidget* TExtendidos = nullptr;
    QWidget* TFin = nullptr;
    TIBBoton* BOk = nullptr;

    // Handlers, callable without the window on screen.
    void FormActivate();  // runs once, at the first show unless called before
    void ECodigoExit();
    void ParteExit(int parte);       // 1 format, 2 quality, 3 colour
    void ParteIntro(int parte);      // Enter in a part's field
    void BuscaCampo(int parte);      // the search of a part
    void MuestraNombres(int parte);  // 0: all three, then the supplier
    void MuestraProveedor();
    void EProveedorIntro();
    void ETipoTecleado();
    void DespliegaTipos();  // Ctrl+B on the type
    void EligeTipo();       // Enter in the type drop-down
    void EAlternativoBuscar();
    void BOkClick();
    bool FormKeyDown(int tecla);  // Escape, End, PageUp, PageDown; true when taken
    void Pagina(QWidget* pagina, QWidget* foco);

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaCabecera();
    QWidget* CreaGenerales();
    QWidget* CreaExtendidos();
    QWidget* CreaFin();
    TIBGet* Campo(QWidget* padre, const char* nombre, const char* columna, const QString& titulo, int ancho,
                  FuenteDatos* fuente);
    TIBGet* CampoParte(int parte) const;
    TIBGet* NombreParte(int parte) const;

    FuenteDatos* SArticulos = nullptr;
    FuenteDatos* SStocks = nullptr;
    std::unique_ptr<ReglasAzulejos> reglas_;
    std::vector<TIBGet*> marcados_;
    bool activada_ = false;
    bool cerrada_ = false;
};
