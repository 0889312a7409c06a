// The utilities window "Varios Facturación": one modal window carrying many small tools, one per
// tab. It never shows its tabs: the opener makes one tab current (or calls a preset operation that
// does), fills it, shows the window modally and reads the outcome afterwards (the modal result and
// the data modules' search fields).
//
// Each tab is a class of its own (Pestana*.h); the window owns them as its pages under the
// system's page names, so that the menus' "pagina=PVariosFacturacion:TabCalendario" finds them.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class TIBMenuCombo;
class TIBPaginaControlGet;
class PestanaVarios;
class PestanaCalendario;
class PestanaCambioCodigos;
class PestanaCambioMatricula;
class PestanaCambiaCodigoVelmorg;
class PestanaCambioArticulos;
class PestanaCambioValoracion;
class PestanaRepuestos;
class PestanaAlbaranesProveedoresCostes;
class PestanaControlCajaProveedor;
class PestanaEscaner;
class PestanaDocumento;
class PestanaObservaciones;
class PestanaRecogida;
class PestanaTextosLineasPedidosCompras;
class PestanaRecibos;

class THVARIOSFACTURACION : public QDialog {
    Q_OBJECT
public:
    explicit THVARIOSFACTURACION(QWidget* parent = nullptr);
    ~THVARIOSFACTURACION() override;

    // The open window (the system's HVARIOSFACTURACION), or null. With nested windows, the last
    // one made.
    static THVARIOSFACTURACION* Instancia();

    // ---- Components under the system's names.
    QLabel* EtiquetaVarios = nullptr;             // "Varios Facturación"; openers may replace it
    TIBMenuCombo* MCVariosFacturacion = nullptr;  // "&Menu Varios", items only (no actions)
    TIBPaginaControlGet* PVariosFacturacion = nullptr;

    PestanaCalendario* TabCalendario = nullptr;
    PestanaCambioCodigos* TabCambioCodigos = nullptr;
    PestanaCambioMatricula* TabCambioMatricula = nullptr;
    PestanaCambiaCodigoVelmorg* TabCambiaCodigoVelmorg = nullptr;
    PestanaCambioArticulos* TabCambioArticulos = nullptr;
    PestanaCambioValoracion* TabCambioValoracion = nullptr;
    PestanaRepuestos* TabRepuestos = nullptr;
    PestanaAlbaranesProveedoresCostes* TabAlbaranesProveedoresCostes = nullptr;
    PestanaControlCajaProveedor* TabControlCajaProveedor = nullptr;
    PestanaEscaner* TabEscaner = nullptr;
    PestanaDocumento* TabDocumento = nullptr;
    PestanaObservaciones* TabObservaciones = nullptr;
    PestanaRecogida* TabRecogida = nullptr;
    PestanaTextosLineasPedidosCompras* TabTextosLineasPedidosCompras = nullptr;
    PestanaRecibos* TabRecibos = nullptr;

    // ---- Fields the openers and the tabs use.
    QString TipoCuentaCambio;   // "CLI" or "PRO": the kind of the account whose codes change
    QString TextoFiltroTextos;  // filter of the purchase-order line texts; empty at creation
    quint8 ModoRepuesto = 0;    // 3 new spare-part move, 2 edit
    double DocumentoRepuesto = 0, PrimarioOrigen = 0, PrimarioDestino = 0;

    // Makes the tab the page shown.
    void Muestra(PestanaVarios* Pestana);
    PestanaVarios* PestanaActiva() const;
    // Selects the item of the option combo by its caption (no action runs).
    Q_INVOKABLE void SeleccionaItem(const QString& Caption);

    // Every modal window the tabs open (searches, date picker, a nested utilities window, the
    // receipts window) runs through here; a test puts EjecutaDialogo to answer each one. Empty:
    // exec(). A nested utilities window inherits it.
    std::function<int(QDialog&)> EjecutaDialogo;
    int EjecutaModal(QDialog& Ventana);

    // The input boxes of the tabs: caption, prompt and the default in Valor; false when cancelled.
    // Empty: the system's input box. Tests answer here; a nested window inherits it.
    std::function<bool(const QString& Titulo, const QString& Pregunta, QString& Valor)> PideTexto;
    bool PideTextoUsuario(const QString& Titulo, const QString& Pregunta, QString& Valor);

    // The action Buscar (Ctrl+B): the shown tab searches where the focus is; true when it did.
    bool Buscar();

    // Every way out of the window ends here: it stops being the open one (the opener that made it
    // frees it; the menus and the form registry do so as soon as the modal call returns).
    void done(int Resultado) override;

    // The size of the page shown, not of the largest page the window carries.
    QSize sizeHint() const override;

public slots:
    // ---- Preset operations of the openers (each defined with its tab).
    void MuestraAgendaDiaria();
    void MuestraRecibos();
    void MuestraRecogida();
    void MuestraTextosPedidosCompras();
    void AbreCuentasProveedores();
    void AbreCuentasClientes();
    void PreparaCambioValoracion();
    void NuevoRepuesto();
    void CargaRepuesto();
    void AbreVistaProveedores();
    void MuestraControlCajas(const QString& Articulo);
    void PreparaEscaner(const QString& TipoGrafico, const QString& Descripcion);

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    void keyPressEvent(QKeyEvent* Evento) override;
    void showEvent(QShowEvent* Evento) override;
    void hideEvent(QHideEvent* Evento) override;
    bool event(QEvent* Evento) override;

private:
    void CreaControles();
    void PaginaCambiada();
    void Activa();
    QPointer<THVARIOSFACTURACION> anterior_;
    bool activa_ = false;  // shown and active since the tab was last told
};

// Puts the window in the form registry under "THVARIOSFACTURACION".
void RegistraTHVARIOSFACTURACION();
