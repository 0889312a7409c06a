// "Manteniminiento Tesoreria": every bill of table Tesoreria, receivables and payables together,
// a page at a time in one grid, where the user corrects, adds and deletes bills, searches one by
// amount, name, date or invoice, and undoes a collection or payment, a posting or the marks. The
// main window also opens it on one account's bills of a year. The rules and the SQL are
// TesoreriaMantenimiento's; the form wires the grid, the navigator and the process menu to them.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/PeticionBusqueda.h"

class QLabel;
class QMenu;
class QPainter;
class QStyleOptionViewItem;
class QToolButton;
struct TBuscar;
class TColumn;
class TIBDataGet;
class TIBGridGet;
class TIBMenuCombo;
class TIBNavegador;
class TIBPaginaControlGet;
class TPaginador;

class THTESORERIA : public QWidget {
    Q_OBJECT
public:
    explicit THTESORERIA(QWidget* parent = nullptr);
    ~THTESORERIA() override;
    static THTESORERIA* Instancia();

    // Hooks that tests replace: the generic search (nothing on a cancel), the list search of
    // "Buscar Importe" (false on a cancel, the chosen row in the record) and the remarks dialog
    // (true on OK).
    BuscadorGeneral Busca;
    std::function<bool(TBuscar&)> BuscaEnLista;
    std::function<bool()> EditaObservaciones;

    // Window fields.
    qint32 Departamento = 1;
    QString CuentaFiltro, FacturaFiltro, PeriodoFiltro;
    qint32 NumeroReunion = 0;
    // Screen width the column rules go by; the screen's own unless a test sets it.
    int AnchoPantalla = 0;

    TIBDataGet& Tesoreria() const;

    TIBNavegador* NTesoreria = nullptr;
    QToolButton* SBFiltro = nullptr;
    QToolButton* SBObservaciones = nullptr;
    QToolButton* SBImpagados = nullptr;
    QMenu* PMImpagados = nullptr;
    TIBMenuCombo* MTesoreria = nullptr;
    TIBPaginaControlGet* PTesoreria = nullptr;
    TIBGridGet* BTesoreria = nullptr;
    TPaginador* STesoreria = nullptr;
    QLabel *LDenominacion = nullptr, *LFormaPago = nullptr, *LObservaciones = nullptr, *LFechaContable = nullptr,
           *LTercero = nullptr, *LSusDatos = nullptr, *LFechaRemesa = nullptr;
    // Under the grid: the invoices of the period without bills and the step each still waits for.
    QLabel* LPasos = nullptr;

    // Operations, callable without the window on screen.
    void CargaTesoreria();
    Q_INVOKABLE void RefrescaTesoreria();
    // The one-account mode the main window sets before RefrescaTesoreria.
    Q_INVOKABLE void PonFiltroFactura(const QString& SuFactura, const QString& Factura, const QString& Periodo,
                                      const QString& Cuenta);
    void EditaTesoreria();
    void InsertaTesoreria();
    void BuscaCuenta();
    void BuscarImporte();
    void DeshacerCobroPago();
    // The chosen bills deleted by the service after the confirmation, all of them or none.
    void BorraBills();
    void DeshacerContabilizado();
    void DeshacerSeleccion();
    void Observaciones();
    // Column checks; false when refused (the user has been told).
    bool ValidaCuenta(const QString& Valor);
    bool ValidaFechaFactura();
    bool ValidaVencimiento();
    bool ValidaFormaPago(int Codigo);
    bool ValidaCobroPago();
    // Before the row's post; false when it could not be completed (the row stays being typed).
    bool AntesGrabar();
    // The bill typed, written by the service; the list read again on it. Throws on a failure.
    void GrabaBill();
    // The footer's texts for the current row.
    void MuestraPie();
    // The note of invoices without bills, read again (hidden when there is none).
    void MuestraPasos();
    // Escape as the window takes it; true when taken.
    bool Escape(QWidget* foco);
    // The menu's action of that caption, run as the user would.
    void EjecutaMenu(const QString& Caption);

    // ---- filter and listings (filtro): THTESORERIAFiltro.cpp, THTESORERIAListados.cpp
    // The filter dialog, then the list read again with its select.
    void Filtra();
    // The navigator's print key: the listing of the menu item chosen.
    void Imprime();
    // A listing item of the menu; false when the caption is not one of them.
    bool EjecutaListado(const QString& Caption);
    // Hooks that tests replace: the filter dialog shown (its result), the output of a listing
    // (false on a cancel) and the balance typed for "Pagos Saldo" (false on a cancel).
    std::function<int(class THTESORERIAFILTRO&)> MuestraFiltro;
    std::function<bool(class IBQReportGet&)> EligeSalida;
    std::function<bool(QString&)> PideSaldo;
    // The list read with the filter's select; the listings print that select.
    void AplicaFiltro(const struct TSeleccionTesoreria& Seleccion);
    // The listing of that item printed; false when nothing was printed.
    bool ImprimeListado(const QString& Caption, bool NuevaReunion = false);
    // The last filter's select and payments-sum select, while the list shows them.
    struct EstadoFiltro;
    std::shared_ptr<EstadoFiltro> UltimoFiltro;
    // ---- (end)
    // ---- unpaid bills and bill actions (acciones): THTESORERIAImpagados.cpp, THTESORERIAAcciones.cpp
    // An item of the "Control Impagados" menu.
    void Impagados(const QString& Caption);
    // A bill action of the menu; false when the caption is not one of them.
    bool EjecutaAccion(const QString& Caption);
    // Hooks that tests replace: the unpaid-bill dialog THDATOSIMPAGADO, filled, run (true on OK);
    // an input box (false on a cancel, the text shown first); the document-number page of the
    // miscellaneous dialog (true on OK, number and due date given back).
    std::function<bool(QWidget&)> EjecutaImpagado;
    std::function<bool(const QString& Titulo, const QString& Prompt, QString& Texto)> PideTexto;
    std::function<bool(QString& Numero, QString& Vencimiento)> PideDocumento;
    // "Ajusta Cobro", on F11.
    QAction* AAjustaCobro = nullptr;
    // The unpaid bill charged again: beside the old bill, or in its place.
    void AplicaImpagado(bool Modificando);
    void DuplicarRegistro();
    void AjustaCobro();

private:
    void CreaAcciones();
    // The keys of every bill the list holds, in its order.
    std::vector<double> ClavesLista() const;
    double PrimarioActual() const;
    void MuestraAsientoImpagado();

public:
    // ---- (end)

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreaControles();
    void CreaRejilla(QWidget* pagina);
    void CreaMenu();
    QWidget* CreaPie();
    void PintaCelda(QPainter* p, const QRect& r, int col, TColumn* c, const QStyleOptionViewItem& o);
    TColumn* Columna(const char* campo) const;
    void MuestraColumna(const char* campo, bool visible, int ancho = 0);
    void OcultaDatosPago();
    int Ancho() const;
    bool EnConsulta() const;
    // The keys of the selected rows, or of the current row when none is selected.
    std::vector<double> ClavesElegidas() const;
    // The list read again on the same bill.
    void RecargaEn(double primario);
    void NoDisponible(const QString& que);

    bool filaFallida_ = false;
    bool activada_ = false;
    QHash<qint32, QString> formasPago_;  // the footer's payment-method names of this list
};
