// "Mantenimiento Periodicos": the editor of one periodic billing item, on the current row of the
// shared items dataset that the list has put into insert or edit (Inicia), or the quick entry of
// two new items (ModoVigilancia). Modal; "GRABAR" saves through ReglasPeriodicos and closes with
// OK; any other close cancels the pending row. The month list takes the months of the row that
// is current when the editor is made.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class FuenteDatos;
class ListaMesesPeriodicos;
class QComboBox;
class ReglasPeriodicos;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBEditGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;

class THMPERIODICOS : public QDialog {
    Q_OBJECT
public:
    explicit THMPERIODICOS(QWidget* parent = nullptr);
    ~THMPERIODICOS() override;

    // The generic search, modal: the chosen row, nothing on a cancel. Tests put their own.
    BuscadorGeneral BuscaGeneral;

    ReglasPeriodicos& Reglas() const { return *reglas_; }
    TIBDataGet& Periodicos() const;

    // Components.
    TIBMenuCombo* MCPeriodicos = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBPaginaControlGet* PPeriodicos = nullptr;
    QWidget* TGeneral = nullptr;
    QWidget* TPeriodicosB = nullptr;
    QWidget* TVigilancia = nullptr;
    QWidget* TFin = nullptr;
    // "General" (style A).
    TIBGet* EArticulo = nullptr;
    TIBGet* EUnidades = nullptr;
    TIBGet* EPrecio = nullptr;
    TIBGet* EDescuento = nullptr;
    TIBGet* EReferencia = nullptr;
    TIBGet* EAlmacen = nullptr;
    TIBGet* EPrincipio = nullptr;
    TIBGet* EFin = nullptr;
    TIBDBComboGet* CTipoFacturacion = nullptr;
    ListaMesesPeriodicos* CMesesFacturacion = nullptr;
    TIBGet* EFechaCambioPrecio = nullptr;
    TIBBoton* BAvPag = nullptr;
    // "Periodicos B".
    TIBGet* EDiaCargoB = nullptr;
    TIBGet* EPrecioB = nullptr;
    TIBGet* EDescuentoB = nullptr;
    TIBGet* EArticuloB = nullptr;
    TIBGet* EFecha1CargoB = nullptr;
    TIBGet* EFechaSiguienteCargoB = nullptr;
    TIBGet* EFechaUltimoCargoB = nullptr;
    TIBGet* EUnidadesB = nullptr;
    TIBGet* EPeriodicidadB = nullptr;
    TIBDBComboGet* CActivoB = nullptr;
    TIBDBComboGet* CPonerMesB = nullptr;
    TIBBoton* BAvancePaginaOtro = nullptr;
    // "Vigilancia": two rows of the quick entry.
    struct FilaVigilancia {
        TIBEditGet *Articulo = nullptr, *Texto = nullptr, *Unidades = nullptr, *Precio = nullptr, *Dto = nullptr,
                   *Referencia = nullptr, *Almacen = nullptr, *Principio = nullptr, *Fin = nullptr,
                   *FechaCambio = nullptr;
        QComboBox* TipoFacturacion = nullptr;
        ListaMesesPeriodicos* MesesFacturacion = nullptr;
    };
    std::array<FilaVigilancia, 2> Vigilancia;
    TIBBoton* BAvPagVigilancia = nullptr;
    // "Fin".
    TIBBoton* BOk = nullptr;

    // The list has put the row into insert or edit: the page of the company's style and its cursor.
    void Inicia();
    // The quick entry of two new items.
    void ModoVigilancia();
    bool EnVigilancia() const { return vigilancia_; }

    // Handlers, callable without the window on screen.
    void CTipoFacturacionExit();
    void VTipoFacturacionExit(int fila);
    void EArticuloAlBuscar();
    void EReferenciaAlBuscar();
    void EAlmacenExit();
    void EArticuloBKeyDown();  // Enter in the style-B article
    void EArticuloBExit();
    void EFechaUltimoCargoBExit();
    void VArticuloAlBuscar(int fila);
    void BOkClick();
    void PeriodicosExecute();
    void FinExecute();
    bool FormKeyDown(int tecla);  // End, Escape and Enter on an empty article; true when taken
    void FormClose();

    void done(int resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaGeneral();
    QWidget* CreaPeriodicosB();
    QWidget* CreaVigilancia();
    QWidget* CreaFin();
    void Pagina(QWidget* pagina, QWidget* foco);
    QWidget* ArticuloActivo() const;  // the article of the style's page
    bool EstaEn(QWidget* campo) const;

    FuenteDatos* SPeriodicos = nullptr;
    std::unique_ptr<ReglasPeriodicos> reglas_;
    bool vigilancia_ = false;
    bool cerrada_ = false;
};
