// The main window: the MDI parent every business form opens in, with the five main menus, the
// background picture, the large touch buttons and the van-sale panel. Its first activation runs the
// start-up (database, parameters, login, period rows, automatic backup); every activation applies
// the option rules again. It also listens to the whole application's keys (F2, F9, a tap of Alt)
// and serves the requests other screens make of it (keypad, journal and treasury screens).
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "ClienteServidor/Facturacion/shell/CambiosSesion.h"
#include "ClienteServidor/Facturacion/shell/MenuPrincipal.h"

class BotonesTactiles;
class CopiasSeguridad;
class QAction;
class QCheckBox;
class QDialog;
class QFrame;
class QMdiArea;
class QPushButton;
class TDMFactu;

class THMENUFACTURACION : public QMainWindow, public EstadoMenus, public VentanaSesion {
    Q_OBJECT
    // Read by the forms that lay themselves out for van sales (through TDMProcesos::VentanaPrincipal).
    Q_PROPERTY(QString AutoVentaActiva MEMBER AutoVentaActiva)
public:
    // The data modules must exist: the window works on DMFactu() for its whole life.
    explicit THMENUFACTURACION(QWidget* parent = nullptr);
    ~THMENUFACTURACION() override;

    // ---- Components under the system's names.

    QMdiArea* AreaMdi = nullptr;  // the MDI client: the business forms open inside it
    // The touch buttons, hidden until the touch rules show them.
    QPushButton* SBTerminal = nullptr;
    QPushButton* SBArticulos = nullptr;
    QPushButton* SBSolapas = nullptr;
    QPushButton* SBFacturas = nullptr;
    QPushButton* SBConfeccionMenus = nullptr;
    QPushButton* SBCierreDia = nullptr;
    QPushButton* SBInicioCaja = nullptr;
    QPushButton* SBFacturacion = nullptr;
    QPushButton* SBSalida = nullptr;
    QFrame* PAutoVenta = nullptr;      // the van-sale panel
    QCheckBox* SWAutoVenta = nullptr;  // its switch
    // The van-sale panel's buttons, top to bottom.
    QPushButton* BAArticulos = nullptr;
    QPushButton* BAClientes = nullptr;
    QPushButton* BAVentas = nullptr;
    QPushButton* BRutas = nullptr;
    QPushButton* IBBoton1 = nullptr;  // "Hibernar"
    QPushButton* BSalirAutoVenta = nullptr;

    // ---- State of the window.

    // 0 until the first activation runs the start-up; a change of database sets it back to 0.
    quint8 PrimeraActivacion = 0;
    // The van-sale mode of this station, "Si" or "No" (empty until the switch is used); written
    // only here.
    QString AutoVentaActiva;
    // The working date without slashes, ddmmyy.
    QString FechaSinBarras;
    // The hint a field leaves before asking for the keypad: its caption, "|" and its text.
    QString Pista;
    // The background picture (ImagenFondo); null when there is none.
    const QImage& Fondo() const { return fondo_; }

    // ---- Handlers.

    // The activation: the first one runs the start-up. False when the program must end.
    bool FormActivate();
    void FormShow();
    // The close confirmation; true when the window may close (the end of the program).
    bool FormClose();
    void FormDeactivate();
    void FormClick();
    void Salida1Click();
    // The van-sale switch turned on (the route read into BRutas's caption) or off.
    void SWAutoVentaOn();
    void SWAutoVentaOff();

    // The size the window takes on a screen: 800 x 600 keeps the design size, any other the free
    // area of the desktop (Libre: the screen less its panels) less the window manager's border.
    static QSize TamanoVentana(const QSize& Pantalla, const QSize& Libre, const QSize& Borde);

    // ---- Menus.

    // The item of that component name in the menu now shown (or, when not there, any menu's);
    // null when none has it.
    QAction* Accion(const QString& Nombre) const;
    // The item in the named menu.
    QAction* Accion(const QString& Menu, const QString& Nombre) const;
    QString MenuActual() const { return menuActual_; }
    DespachoMenu& Despacho() { return *despacho_; }
    CambiosSesion& Cambios() { return *cambios_; }
    CopiasSeguridad& Copias() { return *copias_; }
    BotonesTactiles& Botones() { return *botones_; }

    // ---- Keys, keypad and requests of other screens.

    // The keypad routine: Modo 0 the calculator, 1 the on-screen keyboard, which places itself.
    // Campo: the field that asked; none, the active form's focused control. The result goes into
    // that control and the focus moves on.
    void AbreCalculadora(int Modo, QWidget* Campo = nullptr);
    // Drops the process menu of the active form and focuses its marked field.
    void DespliegaMenuProcesos();
    // A field asks for the keypad: on touch stations (or in van-sale mode) unless Siempre, which
    // serves any station. Served after the click that asked has finished.
    void PideTeclado(QWidget* Campo, bool Siempre);
    // How long a press of Alt may last to count as a tap, in milliseconds.
    int PausaAlt = 150;

    // Builds the starting company when the server folder has none (CreaEmpresaInicial when empty).
    std::function<void(TDMFactu&)> CreaEmpresa;

    // How the window runs its modal dialogs (calculator, company selection): exec() by default; a
    // test puts a script here.
    std::function<int(QDialog&)> EjecutaModal;

    // ---- EstadoMenus: what the option rules act on.
    void MuestraItem(const QString& Item, bool Visible) override;
    void HabilitaItem(const QString& Item, bool Habilitado) override;
    void PonMenu(const QString& Menu) override;
    void MuestraBotonesTactiles(bool Visibles) override;
    void DesplazaBotonesTactiles() override;
    void BotonesFichaje() override;
    void TituloBoton(const QString& Boton, const QString& Titulo) override;
    void MuestraAutoVenta(bool Visible) override;
    int AnchoPantalla() const override;

    // ---- VentanaSesion: what the session changes need.
    bool HayVentanasAbiertas() const override;
    QWidget* Padre() override { return this; }
    void PonTitulo(const QString& Titulo) override;
    void HabilitaAlmacenes(bool Habilita) override;
    void RecargaFondo() override;
    bool ReArranca() override;

    // The touch buttons by component name.
    QPushButton* BotonTactil(const QString& Nombre) const;

public slots:
    // What other screens ask of the main window. The treasury screen (THTESORERIA) takes a bill's
    // filter through its invokable PonFiltroFactura(SuFactura, Factura, Periodo, Cuenta) and shows
    // it through RefrescaTesoreria().
    void ArrancaApuntes();
    void ArrancaTesoreria();
    // The bill that the treasury module holds as current, in a fresh treasury screen; the second
    // shows every bill of its account and year.
    void AbreFacturaTesoreria();
    void AbreFacturasAsiento();
    // An action of that name was run somewhere (the laboratory screens).
    void AccionEjecutada(const QString& Nombre);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    struct Menus;

    void FormCreate();
    void CreaBotonesTactiles();
    void CreaMenus();
    void RegistraRutinas();
    // The touch buttons' and the van-sale panel's handlers, with the dispatch.
    void RegistraBotonesTactiles();
    // The first activation's start-up; false when the program must end.
    bool Arranque();
    void CadaActivacion(bool Primera);
    // The caption of an item in every menu that has it.
    void MuestraTituloItem(const QString& Item, const QString& Titulo);
    // The top menus of a menu shown or hidden.
    void MuestraSuperiores(const QString& Menu, bool Visibles);
    void CargaFondo();
    void CompruebaCopiaAutomatica();
    int Modal(QDialog& Dialogo);
    QWidget* FormularioActivo() const;
    // A form opened once: the live instance (the menu's or the window's own), or a new one from
    // the registry (null, with the registry's message, when it is absent).
    QWidget* AbreUnaVez(const QString& Clase, const QString& Titulo);
    void MuestraHija(QWidget* Formulario);
    // Closes the live instance of a form opened once; false when there is none.
    bool CierraUnaVez(const QString& Clase);
    QWidget* TesoreriaDeNuevo();
    void AccionLaboratorio(const QString& Nombre);
    void EscribeResultado(QWidget* Control, int Modo);
    bool TeclaAplicacion(QObject* objeto, QEvent* e);

    TDMFactu& dm_;
    std::unique_ptr<Menus> menus_;
    QString menuActual_;
    std::unique_ptr<DespachoMenu> despacho_;
    std::unique_ptr<CambiosSesion> cambios_;
    std::unique_ptr<CopiasSeguridad> copias_;
    std::unique_ptr<BotonesTactiles> botones_;
    QImage fondo_;
    bool arrancando_ = false;          // the start-up is running: activations wait for it
    bool cerrando_ = false;            // the close was confirmed
    bool calculadora_ = false;         // the keypad dialog is open
    bool botonesDesplazados_ = false;  // the touch buttons' once-per-run shift (SBFacturacion's tag)
    QElapsedTimer alt_;                // since Alt went down, while a tap is possible
    bool altPendiente_ = false;
};
