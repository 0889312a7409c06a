/*
 * Builds the quick article maintenance form: text fields limited to the article columns' lengths,
 * three purchase prices, eight rows of rate, discount, points and margin, and read-only stock
 * figures. FormCreate sets the price decimals from the purchase lines' Precio mask and fills the
 * VAT choices. It then reads the article named by DMFactu().CodigoBusqueda for the working period
 * and proposes rates from the margins. Leaving a rate or price field repeats that proposal, using
 * iva_ as the VAT rate. Grabar collects the fields into DatosUltraRapido, records the code and
 * family as the search values and saves through ReglasUltraRapido::Graba. The dialog closes only
 * when the save succeeds.
 */
#include "ClienteServidor/Facturacion/prices/THARTICULOSULTRARAPIDO.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/PropuestaPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBCampoGet.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// Two decimals with a comma as separator; for example, 21 gives "21,00" and 10.5 gives "10,50".
QString TextoIva(double tipo) { return QString::number(tipo, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

// The default search opens THBUSCARGENERAL with this dialog as parent. The controls must exist
// before FormCreate fills them.
THARTICULOSULTRARAPIDO::THARTICULOSULTRARAPIDO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HARTICULOSULTRARAPIDO"));
    setWindowTitle(QStringLiteral("Mantenimiento Articulos Ultra Rapido"));
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    CreaControles();
    FormCreate();
}

void THARTICULOSULTRARAPIDO::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    LTitulo = new QLabel(QStringLiteral("Mantenimiento Articulos Ultra Rapido"), this);
    LTitulo->setObjectName(QStringLiteral("LTitulo"));
    QFont grande = LTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 2);
    LTitulo->setFont(grande);
    // The action's text becomes the only item of the menu combo, which takes this dialog as its
    // action list.
    auto* mantenimiento = new QAction(QStringLiteral("Mantenimiento Articulos"), this);
    addAction(mantenimiento);
    MCArticulosUltraRapido = new TIBMenuCombo(this);
    MCArticulosUltraRapido->setObjectName(QStringLiteral("MCArticulosUltraRapido"));
    MCArticulosUltraRapido->Etiqueta = QStringLiteral("&Menu Listado");
    MCArticulosUltraRapido->ActionList = this;
    MCArticulosUltraRapido->Items = QStringList{mantenimiento->text()};
    MCArticulosUltraRapido->Loaded();
    MCArticulosUltraRapido->setMinimumWidth(400);
    // The combo and the read-only figures take no focus, so the tab chain covers only editable
    // fields.
    MCArticulosUltraRapido->setFocusPolicy(Qt::NoFocus);
    arriba->addWidget(LTitulo, 1);
    arriba->addWidget(MCArticulosUltraRapido);
    raiz->addLayout(arriba);

    PArticulos = new TIBPaginaControlGet(this);
    PArticulos->setObjectName(QStringLiteral("PArticulos"));
    TGeneral = new QWidget(PArticulos);
    TGeneral->setObjectName(QStringLiteral("TGeneral"));
    PArticulos->addTab(TGeneral, QStringLiteral("General"));
    // A single page, so the tab bar is hidden.
    PArticulos->tabBar()->hide();
    raiz->addWidget(PArticulos, 1);

    const TIBDataGet& articulos = DMFactu().FArticulos;
    // Text fields may be blank. When the article dataset describes the column with a positive
    // length, the field's maximum length is set to it.
    const auto texto = [&](const char* nombre, const char* columna) {
        auto* e = new TIBEditGet(TGeneral, tpSinPicture);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        TDatosCampo datos;
        articulos.DatosCampo(QString::fromLatin1(columna), datos);
        // What the column cannot hold is not let in, so nothing typed is cut on saving.
        if (!datos.NombreCampo.isEmpty() && datos.Longitud > 0) e->setMaxLength(datos.Longitud);
        return e;
    };
    // Read-only figures also lose focus, so they are left out of Tab navigation.
    const auto cifra = [&](const char* nombre, TTipoPicture picture, bool soloLectura = false) {
        auto* e = new TIBEditGet(TGeneral, picture);
        e->setObjectName(QLatin1String(nombre));
        e->PermiteBlanco = true;
        if (soloLectura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };

    auto* g = new QGridLayout(TGeneral);
    int fila = 0;
    const auto etiqueta = [&](const QString& t, int f, int c) {
        auto* l = new QLabel(t, TGeneral);
        g->addWidget(l, f, c);
        return l;
    };
    ECodigo = texto("ECodigo", "CodigoArticulos");
    // The code is only shown, never edited; it is the key that Graba saves under.
    ECodigo->setReadOnly(true);
    ECodigo->setEnabled(false);
    EDenominacion = texto("EDenominacion", "Denominacion");
    EReferencia = texto("EReferencia", "Referencia");
    EBarras = texto("EBarras", "Barras");
    EBarras1 = texto("EBarras1", "Barras1");
    EBarras2 = texto("EBarras2", "Barras2");
    EFamilia = texto("EFamilia", "Familia");
    // Twenty characters, the same limit that Datos applies to the family it saves.
    EFamilia->setMaxLength(20);
    ECanon = cifra("ECanon", tpDecimal2);
    EPrecioUltimaC = cifra("EPrecioUltimaC", tpDecimal6);
    EPrecioUltimaN = cifra("EPrecioUltimaN", tpDecimal2);
    EPrecioMedioC = cifra("EPrecioMedioC", tpDecimal2, true);
    CIva = new QComboBox(TGeneral);
    CIva->setObjectName(QStringLiteral("CIva"));
    // CIva only shows the rate. The rate proposals use iva_, which Muestra sets from the data that
    // was read.
    CIva->setFocusPolicy(Qt::NoFocus);

    etiqueta(QStringLiteral("Código"), fila, 0);
    g->addWidget(ECodigo, fila, 1, 1, 2);
    etiqueta(QStringLiteral("Denominación"), ++fila, 0);
    g->addWidget(EDenominacion, fila, 1, 1, 4);
    etiqueta(QStringLiteral("Referencia"), ++fila, 0);
    g->addWidget(EReferencia, fila, 1, 1, 2);
    etiqueta(QStringLiteral("Familia"), fila, 3);
    g->addWidget(EFamilia, fila, 4);
    etiqueta(QStringLiteral("Barras 1/2/3"), ++fila, 0);
    g->addWidget(EBarras, fila, 1, 1, 2);
    g->addWidget(EBarras1, fila, 3);
    g->addWidget(EBarras2, fila, 4);
    etiqueta(QStringLiteral("P.U.C./P.U.C.N/P.M.C."), ++fila, 0);
    g->addWidget(EPrecioUltimaC, fila, 1, 1, 2);
    g->addWidget(EPrecioUltimaN, fila, 3);
    g->addWidget(EPrecioMedioC, fila, 4);
    etiqueta(QStringLiteral("Iva"), ++fila, 0);
    g->addWidget(CIva, fila, 1);
    etiqueta(QStringLiteral("Canon"), fila, 3);
    g->addWidget(ECanon, fila, 4);

    ++fila;
    etiqueta(QStringLiteral("Tarifas"), fila, 1);
    etiqueta(QStringLiteral("Dtos."), fila, 2);
    etiqueta(QStringLiteral("Puntos"), fila, 3);
    etiqueta(QStringLiteral("Margen"), fila, 4);
    // Row i+1 gets the objects ETarifa(i+1), EDescuento(i+1), EPuntos(i+1) and EMargen(i+1), with
    // its number as a right-aligned label.
    for (int i = 0; i < 8; ++i) {
        const QByteArray k = QByteArray::number(i + 1);
        ETarifa[i] = cifra(("ETarifa" + k).constData(), tpDecimal2);
        EDescuento[i] = cifra(("EDescuento" + k).constData(), tpDecimal2);
        EPuntos[i] = cifra(("EPuntos" + k).constData(), tpDecimal2);
        EMargen[i] = cifra(("EMargen" + k).constData(), tpDecimal2);
        etiqueta(QString::number(i + 1), ++fila, 0)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(ETarifa[i], fila, 1);
        g->addWidget(EDescuento[i], fila, 2);
        g->addWidget(EPuntos[i], fila, 3);
        g->addWidget(EMargen[i], fila, 4);
    }

    EActuales = cifra("EActuales", tpEntero, true);
    ECompras = cifra("ECompras", tpEntero, true);
    EVentas = cifra("EVentas", tpEntero, true);
    EReguladas = cifra("EReguladas", tpEntero, true);
    EIniciales = cifra("EIniciales", tpEntero, true);
    EFechaUltimaC = cifra("EFechaUltimaC", tpSinPicture, true);
    EFechaUltimaV = cifra("EFechaUltimaV", tpSinPicture, true);
    // Leaves an empty grid row between the rate table and the stock figures.
    ++fila;
    etiqueta(QStringLiteral("Iniciales"), ++fila, 0);
    g->addWidget(EIniciales, fila, 1);
    etiqueta(QStringLiteral("Compras"), fila, 2);
    g->addWidget(ECompras, fila, 3);
    etiqueta(QStringLiteral("Fecha Ultima C"), fila, 4);
    g->addWidget(EFechaUltimaC, fila, 5);
    etiqueta(QStringLiteral("Actuales"), ++fila, 0);
    g->addWidget(EActuales, fila, 1);
    etiqueta(QStringLiteral("Ventas"), fila, 2);
    g->addWidget(EVentas, fila, 3);
    etiqueta(QStringLiteral("Fecha Ultima V"), fila, 4);
    g->addWidget(EFechaUltimaV, fila, 5);
    etiqueta(QStringLiteral("Reguladas"), ++fila, 0);
    g->addWidget(EReguladas, fila, 1);
    // The row below the last one absorbs spare height, and columns 1 to 5 share spare width
    // equally.
    g->setRowStretch(fila + 1, 1);
    for (int c = 1; c <= 5; ++c) g->setColumnStretch(c, 1);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    BGrabar = new TIBBoton(this);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    BGrabar->setText(QStringLiteral("Grabar"));
    BCancelar = new TIBBoton(this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    BCancelar->setText(QStringLiteral("&Cancelar"));
    botones->addWidget(BGrabar);
    botones->addWidget(BCancelar);
    raiz->addLayout(botones);
    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Tab order by rate: price, discount, points and margin of each rate in turn.
    QList<QWidget*> orden{EDenominacion, EReferencia, EFamilia,       EBarras, EBarras1,
                          EBarras2,      EPrecioUltimaC, EPrecioUltimaN, ECanon};
    for (int i = 0; i < 8; ++i) orden << ETarifa[i] << EDescuento[i] << EPuntos[i] << EMargen[i];
    orden << BGrabar << BCancelar;
    // Links each widget to the next, so Tab runs from the description through the prices to the
    // eight rate rows and then to the buttons.
    for (qsizetype i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    // Leaving any rate or any of the three prices recomputes all eight rates from the current
    // margins.
    for (TIBEditGet* e : ETarifa) e->OnExit = [this](QObject*) { CalculaTarifas(); };
    for (TIBEditGet* e : {EPrecioUltimaC, EPrecioUltimaN, EPrecioMedioC})
        e->OnExit = [this](QObject*) { CalculaTarifas(); };
    // Runs the general search of type 15 and, when it returns a result, puts its family in the
    // field; with no result the field keeps its text.
    EFamilia->AlBuscar = [this](QObject*) {
        if (const auto r = BuscaTipo(BuscaGeneral, 15)) EFamilia->setText(r->FamiliaBusqueda);
    };
    // The filter is installed on every child of the page that exists at this point, so each one
    // sends End to eventFilter.
    for (QWidget* w : TGeneral->findChildren<QWidget*>()) w->installEventFilter(this);
    resize(820, 640);
}

void THARTICULOSULTRARAPIDO::FormCreate() {
    PArticulos->setCurrentWidget(TGeneral);
    EDenominacion->setFocus(Qt::OtherFocusReason);

    // The purchase prices take as many decimals as the purchase lines' price.
    for (const auto& c : DMFactu().FLinCompras.IBCamposGet) {
        if (c->NombreCampo.compare(QLatin1String("Precio"), Qt::CaseInsensitive) != 0) continue;
        const int n = ReglasUltraRapido::DecimalesMascara(c->Mascara);
        if (n >= 1 && n <= 6)
            for (TIBEditGet* e : {EPrecioUltimaC, EPrecioUltimaN, EPrecioMedioC})
                e->CambiaPicture(static_cast<TTipoPicture>(tpDecimal1 + n - 1));
        break;
    }

    // Each of the five VAT rates is listed with its value as item data. The index is set to -1, so
    // nothing is selected until Muestra finds a match.
    for (double tipo : {TAp().Iva1, TAp().Iva2, TAp().Iva3, TAp().Iva4, TAp().Iva5}) CIva->addItem(TextoIva(tipo), tipo);
    CIva->setCurrentIndex(-1);

    // When Lee finds nothing, the fields stay blank. The prices are formatted and the rates
    // recalculated either way.
    const auto d = ReglasUltraRapido::Lee(DMFactu().DataFactu, DMFactu().CodigoBusqueda, TAp().Periodo);
    if (d) Muestra(*d);
    for (TIBEditGet* e : {EPrecioUltimaC, EPrecioUltimaN, EPrecioMedioC}) e->FormateaTexto();
    CalculaTarifas();
}

// Copies the data into the fields. Invalid dates are shown as empty, and valid ones as dd/MM/yy.
void THARTICULOSULTRARAPIDO::Muestra(const DatosUltraRapido& d) {
    ECodigo->setText(d.Codigo);
    EDenominacion->setText(d.Denominacion);
    EReferencia->setText(d.Referencia);
    EBarras->setText(d.Barras);
    EBarras1->setText(d.Barras1);
    EBarras2->setText(d.Barras2);
    EFamilia->setText(d.Familia);
    ECanon->PonValor(d.Canon);
    EPrecioUltimaC->PonValor(d.PrecioUltimaC);
    EPrecioUltimaN->PonValor(d.PrecioUltimaN);
    EPrecioMedioC->PonValor(d.PrecioMedioC);
    for (int i = 0; i < 8; ++i) {
        ETarifa[i]->PonValor(d.Tarifa[i]);
        EDescuento[i]->PonValor(d.Dto[i]);
        EPuntos[i]->PonValor(d.Puntos[i]);
        EMargen[i]->PonValor(d.Tanto[i]);
    }
    EActuales->PonValor(d.Actuales);
    ECompras->PonValor(d.Compras);
    EVentas->PonValor(d.Ventas);
    EReguladas->PonValor(d.Reguladas);
    EIniciales->PonValor(d.Iniciales);
    EFechaUltimaC->setText(d.FechaUltimaC.isValid() ? d.FechaUltimaC.toString(QStringLiteral("dd/MM/yy")) : QString());
    EFechaUltimaV->setText(d.FechaUltimaV.isValid() ? d.FechaUltimaV.toString(QStringLiteral("dd/MM/yy")) : QString());
    iva_ = d.Iva;
    // Rates are compared with a tolerance of 0.001, so 21 matches 21.0004. When nothing matches,
    // the combo stays unselected, but iva_ still holds the rate that was read.
    for (int i = 0; i < CIva->count(); ++i)
        if (std::fabs(CIva->itemData(i).toDouble() - d.Iva) < 0.001) {
            CIva->setCurrentIndex(i);
            break;
        }
}

// VAT counts as included only when the configuration item IvaIncluidoLineasLV reads "Si" after
// trimming. Each margin is priced from the last purchase price.
void THARTICULOSULTRARAPIDO::CalculaTarifas() {
    const bool ivaIncluido =
        DMFactu().SacaItemConfiguracion(QStringLiteral("IvaIncluidoLineasLV")).trimmed() == QLatin1String("Si");
    const double coste = EPrecioUltimaC->Valor();
    int excesivo = 0;
    for (int i = 0; i < 8; ++i) {
        // Only a Propuesto result overwrites the rate; any other result leaves the rate as it is.
        // Only the first excessive row is remembered: with rows 2 and 5 excessive, the single
        // warning names 2.
        const auto p = PropuestaPrecios::Calcula(coste, EMargen[i]->Valor(), ivaIncluido, iva_);
        if (p.estado == PropuestaPrecios::Estado::Propuesto)
            ETarifa[i]->PonValor(p.Precio);
        else if (p.estado == PropuestaPrecios::Estado::MargenExcesivo && excesivo == 0)
            excesivo = i + 1;
    }
    if (excesivo) core::mensaje(core::TipoMensaje::Aviso, PropuestaPrecios::TextoMargenExcesivo(excesivo));
}

// The code and family are trimmed and cut to 20 characters, while the other texts are taken as
// typed. VAT comes from iva_. Of the stock row, only the last purchase price is filled; the rest
// keep their zero defaults.
DatosUltraRapido THARTICULOSULTRARAPIDO::Datos() const {
    DatosUltraRapido d;
    d.Codigo = ECodigo->text().trimmed().left(20);
    d.Denominacion = EDenominacion->text();
    d.Referencia = EReferencia->text();
    d.Barras = EBarras->text();
    d.Barras1 = EBarras1->text();
    d.Barras2 = EBarras2->text();
    d.Familia = EFamilia->text().trimmed().left(20);
    d.Canon = ECanon->Valor();
    d.Iva = iva_;
    for (int i = 0; i < 8; ++i) {
        d.Tarifa[i] = ETarifa[i]->Valor();
        d.Dto[i] = EDescuento[i]->Valor();
        d.Puntos[i] = EPuntos[i]->Valor();
        d.Tanto[i] = EMargen[i]->Valor();
    }
    d.PrecioUltimaC = EPrecioUltimaC->Valor();
    return d;
}

// The search values are set before saving, so they hold the typed code and family even when Graba
// fails. On failure the method returns false and the dialog stays open.
bool THARTICULOSULTRARAPIDO::BGrabarClick() {
    // A field still being typed counts as it will be shown.
    if (auto* e = qobject_cast<TIBEditGet*>(focusWidget())) e->FormateaTexto();
    const DatosUltraRapido d = Datos();
    DMFactu().CodigoBusqueda = d.Codigo;
    DMFactu().FamiliaBusqueda = d.Familia;
    if (!ReglasUltraRapido::Graba(DMFactu().DataFactu, d, TAp().Periodo)) return false;
    accept();
    return true;
}

// Only End without any modifier is intercepted. Returning true keeps the key from reaching the
// field, and every other event goes to the base filter.
bool THARTICULOSULTRARAPIDO::eventFilter(QObject* objeto, QEvent* e) {
    // End takes the user to "Grabar".
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_End &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
        BGrabar->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QDialog::eventFilter(objeto, e);
}

// Registers a factory under the class name, so the dialog can be created by name with a parent.
void RegistraTHARTICULOSULTRARAPIDO() {
    RegistroFormularios::instancia().Registra(
        QStringLiteral("THARTICULOSULTRARAPIDO"), [](QWidget* padre) -> QWidget* { return new THARTICULOSULTRARAPIDO(padre); });
}
