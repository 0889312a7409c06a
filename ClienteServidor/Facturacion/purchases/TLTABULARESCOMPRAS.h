// "Listados Estadísticos": the one-row-per-document lists of purchase entries, delivery notes and
// orders by ranges, states, order and subtotals, and the two rabbit-farm pages, yields and
// withholdings. The main menu fixes the kind (TipoDocumento) and fills the order and state
// choices; the statements and columns are ListadosTabularesCompras', the form gathers and prints.
#pragma once

#include <QDialog>
#include <functional>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"
#include "ClienteServidor/Facturacion/negocio/compras/ListadosTabularesCompras.h"
#include "IBObjetos/ui/RangosListado.h"

class IBQReportGet;
class QAction;
class TIBBoton;
class TIBEditGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBXComboGet;

class TLTABULARESCOMPRAS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int TipoDocumento READ TipoDocumento WRITE PonTipoDocumento)
public:
    explicit TLTABULARESCOMPRAS(QWidget* parent = nullptr);
    ~TLTABULARESCOMPRAS() override;

    // The generic search; THBUSCARGENERAL by default.
    BuscadorGeneral Busca;
    // The date picker: true when a date was chosen (left in the shared FechaBusqueda).
    std::function<bool()> AbreFecha;
    // The output chosen for a listing; false when cancelled. The output dialog by default.
    std::function<bool(IBQReportGet&)> EligeSalida;

    TIBPaginaControlGet* PTabularesCompras = nullptr;
    QWidget *TObligatorios = nullptr, *TabRendimientos = nullptr, *TabRetenciones = nullptr;
    TIBMenuCombo* MCTabularesCompras = nullptr;
    QAction *Entradas = nullptr, *Albaranes = nullptr, *Pedidos = nullptr;
    TIBEditGet *EPedidoD = nullptr, *EPedidoH = nullptr, *EAlbaranD = nullptr, *EAlbaranH = nullptr,
               *EEntradaD = nullptr, *EEntradaH = nullptr, *ECodigoD = nullptr, *ECodigoH = nullptr,
               *EFechaD = nullptr, *EFechaH = nullptr;
    TIBXComboGet *COrden = nullptr, *CEstado = nullptr, *CListado = nullptr, *CAlmacenes = nullptr,
                 *CRepresentantes = nullptr;
    TIBBoton *FBProcesar = nullptr, *FBVolver = nullptr;
    // Yields page.
    TIBEditGet *REntradaD = nullptr, *REntradaH = nullptr, *RCodigoD = nullptr, *RCodigoH = nullptr,
               *RFechaD = nullptr, *RFechaH = nullptr;
    TIBBoton *BProcesarRendimientos = nullptr, *IBBoton2 = nullptr;
    // Withholdings page.
    TIBEditGet *IEntradaD = nullptr, *IEntradaH = nullptr, *ICodigoD = nullptr, *ICodigoH = nullptr,
               *IFechaD = nullptr, *IFechaH = nullptr;
    TIBBoton *BRentenciones = nullptr, *IBBoton3 = nullptr;

    int TipoDocumento() const { return tipo_; }
    // The kind of the opening mode: greys the ranges it does not use and, for orders, takes dates
    // with their year and offers the serving states.
    void PonTipoDocumento(int Tipo);
    // The process menu's entry (0 entries, 1 delivery notes, 2 orders).
    Q_INVOKABLE void EjecutaAccion(int Indice);
    Q_INVOKABLE void ModoRendimientos();
    Q_INVOKABLE void ModoRetenciones();

    // The choices of the main page as the lists read them.
    ListadosTabularesCompras::TFiltroTabular Filtro() const;
    ListadosTabularesCompras::TFiltroCunicultor FiltroRendimientos() const;
    ListadosTabularesCompras::TFiltroCunicultor FiltroRetenciones() const;

    void FBProcesarClick();
    void BProcesarRendimientosClick();
    void BRentencionesClick();
    void EntradasExecute();
    void AlbaranesExecute();
    void PedidosExecute();

private:
    QWidget* CreaPrincipal();
    QWidget* CreaCunicultor(const char* Nombre, TIBEditGet*& ED, TIBEditGet*& EH, TIBEditGet*& CD, TIBEditGet*& CH,
                            TIBEditGet*& FD, TIBEditGet*& FH, TIBBoton*& Procesar, const char* NombreProcesar,
                            TIBBoton*& Cerrar, const char* NombreCerrar);
    // The date picker's day and month into the searched date bound.
    montaje::BuscaRango FechaBuscada() const;
    void CargaListas();
    void Rangos(std::initializer_list<TIBEditGet*> Limpios, std::initializer_list<TIBEditGet*> Apagados,
                std::initializer_list<TIBEditGet*> Encendidos);
    // One print: prepare, output, print; a failure is shown once and logged.
    void Imprime(const char* Nombre, const std::function<void(IBQReportGet&)>& Prepara);
    void RecuperaFiltros();
    void GuardaFiltros();

    int tipo_ = 0;
};
