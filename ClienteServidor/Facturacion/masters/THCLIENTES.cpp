/*
 * Implements the customer card dialog over the shared FCuentas row. The constructor opens five
 * read-only lookup tables on one read transaction of their own, builds and binds the controls, and
 * fills the format and cost-centre lists. Activacion then copies the stored numbers of a row in
 * Edit state into the unbound selectors. Each of the three save buttons calls Graba with its card
 * number: Seleccion gathers that card's choices, ReglasClientes decides, and only a Grabado result
 * accepts the dialog. Cierre closes the lookups and rolls back their transaction.
 */
#include "ClienteServidor/Facturacion/masters/THCLIENTES.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClientes.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TCombo2011.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

using Tarjeta = ReglasClientes::Tarjeta;

// True only when the application's Peluqueria setting is exactly "Si". It is read again on every
// call, so the End key and the close-time save follow the setting as it stands at that moment.
bool Peluqueria() { return TAp().Peluqueria == QStringLiteral("Si"); }

}  // namespace

// Order matters: the lookup links exist before the controls are made, and FormCreate fills lists
// that CreaControles creates. Swapping these calls would leave FormCreate writing into null
// combos.
THCLIENTES::THCLIENTES(QWidget* parent)
    : FichaDialogo(QStringLiteral("HCLIENTES"), QStringLiteral("Mantenimiento de Clientes"), parent) {
    // Saving is delegated to ReglasClientes, which is given the data module, the shared FCuentas
    // and the application settings.
    reglas_ = std::make_unique<ReglasClientes>(DMFactu(), DMFactu().FCuentas, TAp());
    SClientes = new FuenteDatos(this);
    SClientes->setObjectName(QStringLiteral("SClientes"));
    // The card does not own FCuentas. The caller puts the row in insert or edit before the card
    // opens, and Cuentas() and Editando() only read it through this link.
    SClientes->setDataSet(&DMFactu().FCuentas);
    AbreConsultas();
    CreaControles();
    ConectaCampos();
    FormCreate();
    resize(1000, 660);
    // Every close drops the pending row and rolls back what its transaction holds.
    FijaConjuntos({&DMFactu().FCuentas}, lcMaestros);
    // A close with typing pending may save through the button of the card in use.
    FijaGrabacion([this] {
        // Same precedence as the End key: the hairdresser setting first, then van-sale mode,
        // otherwise the full card's OK.
        if (Peluqueria())
            BGrabarPeluqueriaClick();
        else if (autoVenta_)
            BGrabarClick();
        else
            BOkClick();
    });
    // The form sees the keys before any control.
    VistaPreviaTeclas();
}

THCLIENTES::~THCLIENTES() { CierraAlDestruir(); }

// Throws std::logic_error when the link has no dataset or the dataset is not a TIBDataGet. The try
// blocks in FormCreate and Activacion catch only fb::Error, so this error passes through them.
TIBDataGet& THCLIENTES::Cuentas() const {
    auto* ds = qobject_cast<TIBDataGet*>(SClientes->dataSet());
    if (!ds) throw std::logic_error("La ficha de clientes no tiene conjunto de datos");
    return *ds;
}

// True for Insert or Edit and false when there is no dataset. Activacion and MuestraMesVacaciones
// instead require Edit alone.
bool THCLIENTES::Editando() const {
    const fb::DataSet* ds = SClientes->dataSet();
    return ds && (ds->state() == fb::DataSetState::Insert || ds->state() == fb::DataSetState::Edit);
}

// ---------------------------------------------------------------------------------------------
// Creation

void THCLIENTES::AbreConsultas() {
    // All five lookups share this transaction on the same database as FCuentas, so a single
    // rollback in Cierre ends them together.
    TListas = std::make_unique<fb::Transaction>(&DMFactu().DataFactu);
    // Each lookup is named "F" plus its table, is read-only, and selects the whole table. The
    // FuenteDatos link it fills is parented to the card.
    const auto abre = [this](std::unique_ptr<TIBDataGet>& conjunto, FuenteDatos*& fuente, const char* tabla) {
        conjunto = std::make_unique<TIBDataGet>(&DMFactu().DataFactu, TListas.get());
        conjunto->setObjectName(QStringLiteral("F") + QLatin1String(tabla));
        conjunto->NombreTabla = QLatin1String(tabla);
        conjunto->SoloLectura = true;
        conjunto->selectSql = QStringList{QStringLiteral("Select * From ") + QLatin1String(tabla)};
        fuente = new FuenteDatos(this);
        fuente->setDataSet(conjunto.get());
        conjunto->Abre();  // a failure has been told; the list stays empty
        // The move to the last row is skipped when Abre failed and left the dataset closed.
        if (conjunto->active()) conjunto->last();
    };
    abre(FFormasPago, SFormasPago, "FormasPago");
    abre(FRepresentantes, SRepresentantes, "Representantes");
    abre(FZonasVenta, SZonasVenta, "ZonasVenta");
    abre(FDivisas, SDivisas, "Divisas");
    abre(FAgenciasTTe, SAgenciasTTe, "AgenciasTTe");
}

// Rebuilds the lists that depend on ReglasClientes. Each list is cleared first, so a second call
// does not duplicate items.
void THCLIENTES::LlenaListas() {
    const auto formatos = [](TCombo2011* c, const QStringList& items) {
        c->Limpia();
        c->addItems(items);
        // One empty code per item keeps ListaCodigos exactly as long as the item list.
        c->ListaCodigos = QStringList(c->count(), QString());
    };
    formatos(CFormatoFactura, reglas_->FormatosDisenos(QStringLiteral("Factura")));
    formatos(CFormatoAlbaran, reglas_->FormatosDisenos(QStringLiteral("Albaran")));
    CSubCoste->Limpia();
    ListaCentrosCoste.clear();
    // CSubCoste's codes and ListaCentrosCoste receive the same code at the same index, so an index
    // maps to its code. For example, with items "Ninguno" and "Madrid" and codes "" and "M01",
    // index 1 gives "M01".
    for (const auto& [nombre, codigo] : reglas_->CentrosCoste()) {
        CSubCoste->addItem(nombre);
        CSubCoste->ListaCodigos << codigo;
        ListaCentrosCoste << codigo;
    }
}

// Before building the lists, proposes a default Detalle for a row in insert or edit.
void THCLIENTES::FormCreate() {
    try {
        TIBDataGet& c = Cuentas();
        if (Editando()) {
            fb::Field& detalle = c.fieldByName(QStringLiteral("Detalle"));
            const QString cuenta = c.fieldByName(QStringLiteral("CodigoCuentas")).asString().trimmed();
            // Only a blank Detalle with a non-blank account code is filled, with six characters
            // starting at the fourth. For example, "430000123" gives "000123", and a short code
            // such as "4301" gives just "1".
            if (detalle.asString().trimmed().isEmpty() && !cuenta.isEmpty()) detalle.setString(cuenta.mid(3, 6));
        }
    } catch (const fb::Error& e) {
        // Only a default proposed for an empty detail: the card opens without it.
        qCWarning(lcMaestros) << "Detalle del cliente:" << e.message();
    }
    LlenaListas();
    PClientes->tabBar()->hide();
    // With its tabs hidden the page control takes no focus: Tab goes from the top panel to the page.
    PClientes->setFocusPolicy(Qt::NoFocus);
    PClientes->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The card opens on the Fiscales page. The via and month selectors start on their first item
    // until MuestraMesVacaciones sets the stored month.
    PClientes->setCurrentWidget(TFiscales);
    CClaveVia->setCurrentIndex(0);
    CMesVacaciones->setCurrentIndex(0);
}

void THCLIENTES::Activacion() {
    // Two-state and format lists show their first item when the row has none.
    for (QComboBox* c : std::initializer_list<QComboBox*>{CVerObservaciones,
                                                          CVisible,
                                                          CObsoleto,
                                                          CNotificaViaEMail,
                                                          CExcluir347,
                                                          CRecargoEquivalencia,
                                                          CJuntaReferencias,
                                                          CJuntaAlbaranes,
                                                          CCreyCau,
                                                          CPermitirAlbaran,
                                                          CFormatoFactura,
                                                          CFormatoAlbaran,
                                                          CFormatoPedido,
                                                          CFormatoPresupuesto,
                                                          CFormatoProforma,
                                                          CFormatoNotaCarga,
                                                          AVerObservaciones,
                                                          AVisible,
                                                          ARecargoEquivalencia,
                                                          AFormatoFra,
                                                          CPVerObservaciones,
                                                          CPVisible})
        if (c->currentIndex() < 0 && c->count() > 0) c->setCurrentIndex(0);

    // Only Edit is checked, so a row being inserted keeps the first-item defaults set above.
    const fb::DataSet* ds = SClientes->dataSet();
    const bool edicion = ds && ds->state() == fb::DataSetState::Edit;
    try {
        if (edicion) {
            TIBDataGet& c = Cuentas();
            const auto entero = [&c](const char* campo) {
                return TIBFunciones::TextoToEntero(c.fieldByName(QLatin1String(campo)).asString());
            };
            const int tipo = entero("TipoFacturacion");
            // A stored billing type outside the list leaves the selector as it was. A language
            // outside the list falls back to item 0 instead.
            if (tipo >= 0 && tipo < CTipoFacturacion->count()) CTipoFacturacion->setCurrentIndex(tipo);
            const int idioma = entero("Idioma");
            CIdioma->setCurrentIndex(idioma >= 0 && idioma < CIdioma->count() ? idioma : 0);
            const int nif = entero("TipoNif");
            if (nif >= 0 && nif < CTipoNif->count()) CTipoNif->setCurrentIndex(nif);
            // The cost centre is found by its trimmed code in ListaCentrosCoste. It is applied
            // only when the field reads as a nonzero number and its code is in the list.
            const int subcoste = static_cast<int>(
                ListaCentrosCoste.indexOf(c.fieldByName(QStringLiteral("SubCoste")).asString().trimmed()));
            if (entero("SubCoste") != 0 && subcoste >= 0) CSubCoste->setCurrentIndex(subcoste);
            // What the save writes back from these lists must be what the row holds, whoever opened
            // the card.
            MuestraMesVacaciones();
            MuestraFormatos();
            // When cascading discounts are on, five zero-initialised values are read by the
            // customer's Codigo and shown in the five fields.
            if (reglas_->DescuentoCascada()) {
                std::array<double, 5> d{};
                reglas_->LeeDescuentos(entero("Codigo"), d);
                TIBEditGet* campos[] = {EDtoCascada1, EDtoCascada2, EDtoCascada3, EDtoCascada4, EDtoCascada5};
                for (size_t i = 0; i < 5; ++i) campos[i]->PonValor(d[i]);
            }
        }
    } catch (const fb::Error& e) {
        // The card's opening: told once, it opens with its lists' first items.
        qCWarning(lcMaestros) << "Activando la ficha de clientes:" << e.message();
        // The error is also shown to the user, not only logged.
        core::mensaje(core::TipoMensaje::Error, e.message());
    }
    // With the hairdresser setting, the account code cannot be edited.
    if (Peluqueria()) ECodigoContable->setEnabled(false);
    // Runs outside the try block, so even after an error the cost centre shows its first item when
    // nothing was chosen.
    if (CSubCoste->currentIndex() < 0 && CSubCoste->count() > 0) CSubCoste->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------------
// What the callers run

void THCLIENTES::ModoAutoVenta() {
    // The flag routes the End key and the close-time save to the van-sale save. The top panel and
    // menu are hidden because that page carries its own code fields.
    autoVenta_ = true;
    PanelClientes->hide();
    CMClientes->hide();
    PClientes->setCurrentWidget(TabAutoVenta);
    (ACodigo->isEnabled() ? ACodigo : ADenominacion)->setFocus(Qt::OtherFocusReason);
}

void THCLIENTES::ModoPeluqueria() {
    peluqueria_ = true;
    PClientes->setCurrentWidget(TabPeluqueria);
}

void THCLIENTES::MuestraMesVacaciones() {
    const fb::DataSet* ds = SClientes->dataSet();
    // Only a row in Edit state has a stored month to show.
    if (!ds || ds->state() != fb::DataSetState::Edit) return;
    const int mes = TIBFunciones::TextoToEntero(Cuentas().fieldByName(QStringLiteral("MesVacaciones")).asString());
    // A month outside the selector's range leaves the current item.
    if (mes >= 0 && mes < CMesVacaciones->count()) CMesVacaciones->setCurrentIndex(mes);
}

void THCLIENTES::MuestraFormatos() {
    const fb::DataSet* ds = SClientes->dataSet();
    // No active, non-empty row means no stored format to match.
    if (!ds || !ds->active() || ds->isEmpty()) return;
    const auto muestra = [this](TCombo2011* c, const char* campo) {
        const int guardado = TIBFunciones::TextoToEntero(Cuentas().fieldByName(QLatin1String(campo)).asString());
        // Every numbered item, so that no stored format is lost when the card saves.
        for (int i = 1; i < c->count(); ++i)
            if (TIBFunciones::TextoToEntero(c->itemText(i).section(QLatin1Char(' '), 0, 0)) == guardado) {
                c->setCurrentIndex(i);
                return;
            }
    };
    muestra(CFormatoFactura, "FormatoFactura");
    muestra(CFormatoAlbaran, "FormatoAlbaran");
}

void THCLIENTES::MuestraDatos() { PClientes->setCurrentWidget(TabDatos); }

// ---------------------------------------------------------------------------------------------
// Pages, keys and closing

bool THCLIENTES::FormKeyDown(int tecla, Qt::KeyboardModifiers shift) {
    // The keypad flag is dropped, so keypad End and PageUp count as unmodified.
    shift &= ~Qt::KeypadModifier;
    switch (tecla) {
        case Qt::Key_Escape: Escape(); return true;
        case Qt::Key_End:
            // End with Shift, Ctrl or another modifier is left to the other handlers.
            if (shift != Qt::NoModifier) return false;
            if (Peluqueria())
                Pagina(TabPeluqueria, BGrabarPeluqueria);
            else if (autoVenta_)
                Pagina(TabAutoVenta, BGrabar);  // the full card's save would overwrite the van-sale choices
            else
                Pagina(TFin, BOk);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            if (shift != Qt::NoModifier) return false;
            // Only the full card's pages turn: Fiscales to Fin.
            const int actual = PClientes->indexOf(PClientes->currentWidget());
            const int ultima = PClientes->indexOf(TFin);
            // Keys on any page after TFin are taken and ignored, as is PageDown on TFin itself.
            // Returning true stops the page control from handling them.
            if (actual < 0 || actual > ultima || (tecla == Qt::Key_PageDown && actual == ultima)) return true;
            PClientes->CambiaPagina(tecla);
            // Landing on Fin adjusts the OK button to its parent.
            if (PClientes->currentWidget() == TFin) BOk->AjustaAlPadre();
            return true;
        }
        default: return false;
    }
}

void THCLIENTES::Escape() {
    // The code typed on the active card, with dots removed, becomes DMFactu().ClienteBusqueda
    // before the dialog is rejected. For example, "1.234" gives 1234.
    QString numero = (autoVenta_ ? ACodigo : ECodigo)->text().trimmed();
    numero.remove(QLatin1Char('.'));
    DMFactu().ClienteBusqueda = TIBFunciones::TextoToEntero(numero);
    reject();
}

void THCLIENTES::Cierre() {
    for (auto* c : {FFormasPago.get(), FRepresentantes.get(), FZonasVenta.get(), FDivisas.get(), FAgenciasTTe.get()})
        if (c) c->close();
    if (TListas) fb::rollbackQuietly(*TListas);
}

// ---------------------------------------------------------------------------------------------
// The saves

SeleccionCliente THCLIENTES::Seleccion(int tarjeta) const {
    SeleccionCliente s;
    // The number is cast to Tarjeta. Fields a card does not carry keep the SeleccionCliente
    // defaults; for instance, the hairdresser card sends no tariff or formats.
    switch (static_cast<Tarjeta>(tarjeta)) {
        case Tarjeta::Completa:
            s.ClaveVia = CClaveVia->currentText();
            s.DiaFijoA = CDiaFijoA->currentText();
            s.DiaFijoB = CDiaFijoB->currentText();
            s.DiaFijoC = CDiaFijoC->currentText();
            s.RecEquivalencia = CRecargoEquivalencia->currentText();
            s.Tarifa = CTarifa->currentText();
            s.CopiasFacturas = CCopiasFactura->currentText();
            s.CopiasAlbaranes = CCopiasAlbaran->currentText();
            s.VerObservaciones = CVerObservaciones->currentText();
            s.PermitirAlbaran = CPermitirAlbaran->currentText();
            s.Visible = CVisible->currentText();
            s.Obsoleto = CObsoleto->currentText();
            s.FormatoFactura = CFormatoFactura->currentText();
            s.FormatoAlbaran = CFormatoAlbaran->currentText();
            s.MesVacaciones = CMesVacaciones->currentIndex();
            s.Idioma = CIdioma->currentIndex();
            s.TipoNif = CTipoNif->currentIndex();
            s.TipoFacturacion = CTipoFacturacion->currentIndex();
            // value() returns an empty code when no item is selected (index -1) or the index is
            // past the list.
            s.SubCoste = ListaCentrosCoste.value(CSubCoste->currentIndex());
            s.Numero = ECodigo->text();
            s.Cuenta = ECodigoContable->text();
            s.Cascadas = {EDtoCascada1->Valor(), EDtoCascada2->Valor(), EDtoCascada3->Valor(), EDtoCascada4->Valor(),
                          EDtoCascada5->Valor()};
            break;
        case Tarjeta::AutoVenta:
            s.ClaveVia = AClaveVia->currentText();
            s.DiaFijoA = ADiaFijoA->currentText();
            s.DiaFijoB = ADiaFijoB->currentText();
            s.DiaFijoC = ADiaFijoC->currentText();
            s.RecEquivalencia = ARecargoEquivalencia->currentText();
            s.VerObservaciones = AVerObservaciones->currentText();
            s.Visible = AVisible->currentText();
            s.Numero = ACodigo->text();
            s.Cuenta = ACodigoContable->text();
            break;
        case Tarjeta::Peluqueria:
            s.ClaveVia = CPClaveVia->currentText();
            s.VerObservaciones = CPVerObservaciones->currentText();
            s.Visible = CPVisible->currentText();
            // The hairdresser card has no code fields of its own, so it sends those of the top
            // panel.
            s.Numero = ECodigo->text();
            s.Cuenta = ECodigoContable->text();
            break;
    }
    return s;
}

void THCLIENTES::Graba(int tarjeta) {
    using R = ReglasClientes::Resultado;
    const auto t = static_cast<Tarjeta>(tarjeta);
    // For a missing name the focus goes to the denomination field, otherwise to the code field.
    // The full card and the van-sale card first switch to the page holding that field.
    const auto foco = [this, t](bool nombre) {
        if (t == Tarjeta::AutoVenta) {
            Pagina(TabAutoVenta, nombre ? ADenominacion : ACodigo);
        } else if (t == Tarjeta::Completa) {
            Pagina(TFiscales, nombre ? EDenominacion : ECodigo);
        } else {
            (nombre ? EDenominacion : ECodigo)->setFocus(Qt::OtherFocusReason);
        }
    };
    // Only Grabado closes the dialog as Accepted. Validation failures move the focus, and the
    // other results leave everything as typed.
    switch (reglas_->Graba(t, Seleccion(tarjeta))) {
        case R::Grabado: accept(); break;
        case R::FaltaDenominacion: foco(true); break;
        case R::FaltaCodigo:
        case R::FaltaCuenta: foco(false); break;
        case R::SinFila:
        case R::FalloBaseDatos: break;  // told; the card stays open as it was
    }
}

// Each button passes its card's number: 0 for the full card, 1 for van-sale, 2 for hairdresser.
void THCLIENTES::BOkClick() { Graba(static_cast<int>(Tarjeta::Completa)); }
void THCLIENTES::BGrabarClick() { Graba(static_cast<int>(Tarjeta::AutoVenta)); }
void THCLIENTES::BGrabarPeluqueriaClick() { Graba(static_cast<int>(Tarjeta::Peluqueria)); }

void RegistraTHCLIENTES() {
    // The factory creates a new card under the given parent each time the name is requested.
    RegistroFormularios::instancia().Registra(QStringLiteral("THCLIENTES"),
                                              [](QWidget* padre) -> QWidget* { return new THCLIENTES(padre); });
}
