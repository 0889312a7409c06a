// The serial-number page "NumeroSerie" of the lot-listing form: ranges of article, date, customer,
// supplier and serial number, with their look-ups and Enter defaults, and "Procesar", which prints
// the serial-number trace (ListadoNumerosSerie). The lot form places it as its page
// TabNumerosSerie and closes itself on the page's "&Cerrar".
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class IBQReportGet;
class QLabel;
class QTabWidget;
class TIBBoton;
class TIBMenuCombo;
class TIBEditGet;
class TIBXComboGet;
struct TBuscar;

class PaginaNumerosSerie : public QWidget {
    Q_OBJECT
public:
    explicit PaginaNumerosSerie(QWidget* parent = nullptr);

    // Hooks that tests replace: the generic search, the date picker (the chosen date, nothing on
    // a cancel), the serial-number search (the chosen row's first column, empty on a cancel) and
    // the listing's output (false when cancelled).
    BuscadorGeneral Busca;
    std::function<std::optional<QDate>()> BuscaFecha;
    std::function<QString(TBuscar&)> BuscaSerie;
    std::function<bool(IBQReportGet&)> EligeSalida;

    TIBEditGet *NArticuloD = nullptr, *NArticuloH = nullptr;
    TIBEditGet *NFechaD = nullptr, *NFechaH = nullptr;
    TIBEditGet *NClienteD = nullptr, *NClienteH = nullptr;
    TIBEditGet *NProveedorD = nullptr, *NProveedorH = nullptr;
    TIBEditGet *NNumeroSerieD = nullptr, *NNumeroSerieH = nullptr;
    TIBXComboGet* NOrden = nullptr;
    TIBBoton* BOkNumerosSerie = nullptr;
    TIBBoton* IBBoton4 = nullptr;  // "&Cerrar"

    // The order list with its one entry "Fecha", selected.
    void PreparaOrden();
    // The lot form's serial-number mode: the order list prepared, this page active in paginas,
    // the header label "Control Número Serie" and the option "Números de Serie" selected.
    void ModoNumerosSerie(QTabWidget* paginas, QLabel* etiqueta, TIBMenuCombo* opciones);
    void BOkNumerosSerieClick();
    // The look-ups of the fields (Ctrl+B).
    void NArticuloDAlBuscar();
    void NArticuloHAlBuscar();
    void NFechaAlBuscar(TIBEditGet* campo);
    void NClienteAlBuscar(bool desde);
    void NProveedorAlBuscar(bool desde);
    void NNumeroSerieAlBuscar(TIBEditGet* campo);
    // Enter in a field: the defaults of the page.
    void Intro(TIBEditGet* campo);

signals:
    void Cerrar();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
};
