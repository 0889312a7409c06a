// The customer card "HCLIENTES": the current row of the shared accounts dataset FCuentas, which the
// caller has put into insert or edit, in one of three layouts (the full card with its pages, the
// van-sale card, the hairdresser card) or as a read-only summary. The card never posts on its own:
// its "Grabar" buttons save through ReglasClientes, and exec() gives Accepted only after a save.
// A save the database refuses keeps the card open with what was typed.
#pragma once

#include <QStringList>
#include <memory>

#include "ClienteServidor/Facturacion/masters/FichaDialogo.h"

class FuenteDatos;
class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ReglasClientes;
class TCombo2011;
class TIBBoton;
class TIBDataGet;
class TIBDBComboGet;
class TIBDBSubeComboGet;
class TIBEditGet;
class TIBGet;
class TIBMenuCombo;
class TIBPaginaControlGet;
class TIBTextoGet;
struct SeleccionCliente;

namespace fb {
class Attachment;
class Transaction;
}  // namespace fb
namespace RutinasCuenta {
enum class Vista;
}

class THCLIENTES : public FichaDialogo {
    Q_OBJECT
public:
    explicit THCLIENTES(QWidget* parent = nullptr);
    ~THCLIENTES() override;

    // The operations the callers run on the card.
    Q_INVOKABLE void ModoAutoVenta();
    Q_INVOKABLE void ModoPeluqueria();
    Q_INVOKABLE void MuestraMesVacaciones();
    Q_INVOKABLE void MuestraFormatos();
    Q_INVOKABLE void MuestraDatos();

    // What the selectors and code fields of a card hold (0 full card, 1 van-sale, 2 hairdresser).
    SeleccionCliente Seleccion(int tarjeta) const;

    // Handlers, callable without the window on screen (FormActivate and FormClose are the card's).
    void FormCreate();
    bool FormKeyDown(int tecla, Qt::KeyboardModifiers shift = Qt::NoModifier);  // true: key taken
    void BOkClick();
    void BGrabarClick();
    void BGrabarPeluqueriaClick();
    void ECodigoExit();
    void ECodigoContableExit();
    void ACodigoExit();
    void EDenominacionIntro();
    // The tax-identifier check of Enter in ENif or EPNif; false keeps the focus in the field.
    bool CompruebaNif(TIBGet* campo);
    void ENifExit();
    void ECodigoPostalIntro();
    void EPoblacionIntro();
    void EProvinciaIntro();
    void ECodigoPaisBuscar();
    void CPaisesExit();
    void EDigitoControlEnter();
    void BIbanClick();
    void ABuscarExecute();
    void CObs4Exit();

    // Components.
    QFrame* PanelClientes = nullptr;
    TIBGet* ECodigoContable = nullptr;
    TIBGet* EDenominacion = nullptr;
    TIBGet* ECodigo = nullptr;
    TIBMenuCombo* CMClientes = nullptr;
    QAction* AFiscales = nullptr;
    QAction* AComerciales = nullptr;
    QAction* AOtrosComerciales = nullptr;
    QAction* AFin = nullptr;
    QAction* APaginaObservaciones = nullptr;  // "Observaciones" of the process menu
    QAction* ABuscar = nullptr;
    TIBPaginaControlGet* PClientes = nullptr;
    QWidget* TFiscales = nullptr;
    QWidget* TComerciales = nullptr;
    QWidget* TOtrosComerciales = nullptr;
    QWidget* TObservaciones = nullptr;
    QWidget* TFin = nullptr;
    QWidget* TabDatos = nullptr;
    QWidget* TabAutoVenta = nullptr;
    QWidget* TabPeluqueria = nullptr;

    // Page "Fiscales".
    TIBGet* ENif = nullptr;
    TCombo2011* CTipoNif = nullptr;
    TIBDBComboGet* CClaveVia = nullptr;
    TIBGet *EDireccion = nullptr, *ENumero = nullptr;
    TIBGet *EEscalera = nullptr, *EPiso = nullptr, *EPuerta = nullptr;
    TIBGet *ECodigoPostal = nullptr, *EPoblacion = nullptr;
    TIBGet *EProvincia = nullptr, *EPais = nullptr, *ECodigoPais = nullptr;
    TIBGet *ETelefono = nullptr, *EMovil = nullptr, *EFax = nullptr;
    TIBGet *EMail = nullptr, *EWeb = nullptr;
    TIBGet *EContacto = nullptr, *ENombreComercial = nullptr;
    TIBGet *EObservaciones1 = nullptr, *EObservaciones2 = nullptr, *EObservaciones3 = nullptr,
           *EObservaciones4 = nullptr;
    TIBDBComboGet *CVerObservaciones = nullptr, *CVisible = nullptr, *CObsoleto = nullptr;
    TIBGet *EAmpliacion = nullptr, *EAmplicacionDir = nullptr;
    TIBDBComboGet *CNotificaViaEMail = nullptr, *CExcluir347 = nullptr;
    TCombo2011* CPaises = nullptr;  // the country list laid over EPais
    TCombo2011* CObs4 = nullptr;    // the earlier fourth lines laid over EObservaciones4
    TIBBoton* BAvanza1 = nullptr;

    // Page "Comerciales".
    TIBGet *EDenEnvio = nullptr, *EDirEnvio = nullptr, *EPobEnvio = nullptr, *EPaisEnvio = nullptr,
           *EOtroEnvio = nullptr;
    TIBDBSubeComboGet* CFormasPago = nullptr;
    TIBDBComboGet *CDiaFijoA = nullptr, *CDiaFijoB = nullptr, *CDiaFijoC = nullptr;
    TCombo2011* CMesVacaciones = nullptr;
    TIBGet *ENombreNombre = nullptr, *EDireccionBanco = nullptr, *EPoblacionBanco = nullptr;
    TIBGet *ECuentaBanco = nullptr, *EEntidadBanco = nullptr, *ESucursalBanco = nullptr, *EDigitoControl = nullptr;
    TIBGet* ECodigoIBan = nullptr;
    QPushButton* BIban = nullptr;
    TCombo2011 *CFormatoFactura = nullptr, *CFormatoAlbaran = nullptr;
    TIBDBComboGet *CCopiasFactura = nullptr, *CCopiasAlbaran = nullptr;
    TIBDBComboGet* CPermitirAlbaran = nullptr;
    TCombo2011* CTipoFacturacion = nullptr;
    TIBDBSubeComboGet *CRepresentantes = nullptr, *CColadorador = nullptr;
    TIBDBSubeComboGet *CZonasVenta = nullptr, *CDivisas = nullptr, *CAgenciasTTe = nullptr;
    TIBDBComboGet* CTarifa = nullptr;
    TIBDBComboGet *CRecargoEquivalencia = nullptr, *CTipoIva = nullptr;
    TIBGet *EDescuentoComercial = nullptr, *EDescuentoProntoPago = nullptr, *ERiesgo = nullptr, *ERappel = nullptr,
           *ETantoRappel = nullptr;
    TIBDBComboGet *CJuntaReferencias = nullptr, *CJuntaAlbaranes = nullptr, *CCreyCau = nullptr;
    TCombo2011* CIdioma = nullptr;
    TIBGet* ETipo = nullptr;
    TIBBoton* BAvanza2 = nullptr;

    // Page "Otros Comerciales".
    TIBDBComboGet *CFormatoPedido = nullptr, *CFormatoPresupuesto = nullptr, *CFormatoProforma = nullptr,
                  *CFormatoNotaCarga = nullptr;
    TIBEditGet *EDtoCascada1 = nullptr, *EDtoCascada2 = nullptr, *EDtoCascada3 = nullptr, *EDtoCascada4 = nullptr,
               *EDtoCascada5 = nullptr;
    TCombo2011* CSubCoste = nullptr;
    QStringList ListaCentrosCoste;  // the codes of CSubCoste's items, empty for "Ninguno"
    TIBBoton* BAvanza3 = nullptr;

    // Pages "Observaciones" and "Fin".
    QPlainTextEdit* EMemo = nullptr;
    TIBBoton* BOk = nullptr;

    // Page "Datos".
    QLabel* LDatos = nullptr;
    QList<TIBTextoGet*> TextosDatos;

    // Page "Auto Venta".
    TIBGet *ACodigo = nullptr, *ADenominacion = nullptr, *ANif = nullptr;
    TIBDBComboGet* AClaveVia = nullptr;
    TIBGet *ADireccion = nullptr, *ANumero = nullptr;
    TIBGet *APostal = nullptr, *APoblacion = nullptr, *AProvincia = nullptr;
    TIBGet *ANombreComercial = nullptr, *AObservaciones = nullptr;
    TIBDBComboGet *AVerObservaciones = nullptr, *AVisible = nullptr;
    TIBDBComboGet *ADiaFijoA = nullptr, *ADiaFijoB = nullptr, *ADiaFijoC = nullptr;
    TIBGet *ACuentaCorriente = nullptr, *AEntidad = nullptr, *ASucursal = nullptr, *ADigitoControl = nullptr;
    TIBDBComboGet* ARecargoEquivalencia = nullptr;
    TIBGet* ACodigoContable = nullptr;
    TIBDBComboGet* ATarifa = nullptr;
    TIBGet *ATipo = nullptr, *AFacturacion = nullptr;
    TIBDBComboGet* AFormatoFra = nullptr;
    TIBDBSubeComboGet* AFormaPago = nullptr;
    TIBBoton *BGrabar = nullptr, *BCancelar = nullptr;

    // Page "Peluqueria".
    TIBGet* EPNif = nullptr;
    TIBDBComboGet* CPClaveVia = nullptr;
    TIBGet *EPDireccion = nullptr, *EPNumero = nullptr;
    TIBGet *EPPostal = nullptr, *EPPoblacion = nullptr, *EPProvincia = nullptr;
    TIBGet *EPTelefono = nullptr, *EPMovil = nullptr, *EPFax = nullptr, *EPMail = nullptr;
    TIBGet *EPObs1 = nullptr, *EPObs2 = nullptr, *EPObs3 = nullptr, *EPObs4 = nullptr;
    TIBDBComboGet *CPVerObservaciones = nullptr, *CPVisible = nullptr;
    TIBGet* EPAniversario = nullptr;
    TIBBoton* BGrabarPeluqueria = nullptr;

protected:
    void Activacion() override;
    void Cierre() override;
    bool TeclaFicha(QObject* destino, QKeyEvent& tecla) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CreaControles();
    QWidget* CreaPanel();
    QWidget* CreaFiscales();
    QWidget* CreaComerciales();
    QWidget* CreaOtrosComerciales();
    QWidget* CreaObservaciones();
    QWidget* CreaFin();
    QWidget* CreaDatos();
    QWidget* CreaAutoVenta();
    QWidget* CreaPeluqueria();
    void ConectaCampos();
    void LlenaListas();
    void AbreConsultas();

    // Bound controls, made the same way on every page.
    TIBGet* Campo(QWidget* padre, const char* nombre, const char* campo);
    TIBDBComboGet* Lista(QWidget* padre, const char* nombre, const char* campo, const QStringList& items);
    TIBDBSubeComboGet* Tabla(QWidget* padre, const char* nombre, const char* campo, FuenteDatos* fuente,
                             const char* clave);
    TCombo2011* Selector(QWidget* padre, const char* nombre, const QStringList& items);

    TIBDataGet& Cuentas() const;
    // Enter in an address field (a command of its own): the next field from earlier customers
    // with the text typed, when they give one.
    void CompletaDireccion(const char* comando, const char* campo, const QString& tecleado,
                           QString (*lee)(fb::Attachment&, RutinasCuenta::Vista, const QString&));
    bool Editando() const;
    void Graba(int tarjeta);
    void Escape();
    bool ListaEncima(TCombo2011* lista, TIBGet* campo, const QStringList& items, int indice);

    FuenteDatos* SClientes = nullptr;
    // The lookup datasets of the lists on a read transaction of their own, and their links.
    std::unique_ptr<fb::Transaction> TListas;
    std::unique_ptr<TIBDataGet> FFormasPago, FRepresentantes, FZonasVenta, FDivisas, FAgenciasTTe;
    FuenteDatos *SFormasPago = nullptr, *SRepresentantes = nullptr, *SZonasVenta = nullptr, *SDivisas = nullptr,
                *SAgenciasTTe = nullptr;
    std::unique_ptr<ReglasClientes> reglas_;
    bool autoVenta_ = false;
    bool peluqueria_ = false;
};

// Puts the form in the form registry under "THCLIENTES".
void RegistraTHCLIENTES();
