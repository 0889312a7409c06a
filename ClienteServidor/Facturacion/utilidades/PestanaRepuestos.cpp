/*
 * A THVARIOSFACTURACION tab for entering or editing a spare-part move between an origin and a
 * destination article, with units, text, price, discount, amount and optional cost centres.
 * NuevoRepuesto and CargaRepuesto call Nuevo or Carga, which fill the fields from ReglasRepuestos
 * with either a fresh delivery-note number or a stored move. An event filter turns Enter in the
 * editable fields into per-field checks that can keep the focus. BOkClick gathers the fields with
 * Movimiento and saves through ReglasRepuestos, choosing new or edit by the window's ModoRepuesto.
 * The window's DocumentoRepuesto, PrimarioOrigen and PrimarioDestino carry the keys from loading
 * to saving.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaRepuestos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace {

// Builds an entry field with the given picture that accepts blank. Length and width are applied
// only when positive, so 0 means no length limit and no fixed width.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, int ancho, int largo = 0) {
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QLatin1String(nombre));
    e->TipoPicture = picture;
    e->PermiteBlanco = true;
    e->Loaded();
    if (largo > 0) e->setMaxLength(largo);
    if (ancho > 0) e->setFixedWidth(ancho);
    return e;
}

// A read-only, focusless line for a looked-up name, filled only by code.
QLineEdit* Nombre(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    // Enter in a field moves on; it never saves.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumSize(110, 34);
    return b;
}

// Return or keypad Enter counts unless Ctrl or Alt is held; Shift still counts as Enter.
bool EsIntro(const QKeyEvent* k) {
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Converts the text with TextoToEntero and narrows the result to 32 bits.
qint32 Entero(const TIBEditGet* e) { return qint32(FuncionesTexto::TextoToEntero(e->text())); }

}  // namespace

PestanaRepuestos::PestanaRepuestos(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    // The delivery-note number comes from Nuevo or Carga, never from typing.
    EAlbaran = Campo(this, "EAlbaran", tpSerie, 90, 6);
    EAlbaran->setReadOnly(true);
    EAlbaran->setFocusPolicy(Qt::NoFocus);
    EFecha = Campo(this, "EFecha", tpFecha4, 70);
    EOrigen = Campo(this, "EOrigen", tpSinPicture, 170, 20);
    ENombreOrigen = Nombre(this, "ENombreOrigen");
    EDestino = Campo(this, "EDestino", tpSinPicture, 170, 20);
    ENombreDestino = Nombre(this, "ENombreDestino");
    EUnidades = Campo(this, "EUnidades", tpEntero, 90);
    LDenominaciones = new QLabel(QStringLiteral("Texto"), this);
    LDenominaciones->setObjectName(QStringLiteral("LDenominaciones"));
    // Width 0 leaves the text field unfixed, so it stretches over three grid columns; 150 caps its
    // length.
    ETexto = Campo(this, "ETexto", tpSinPicture, 0, 150);
    EPrecio = Campo(this, "EPrecio", tpEuros, 110);
    EDescuento = Campo(this, "EDescuento", tpDecimal2, 70);
    // The amount is computed, so the field is read-only and takes no focus.
    EImporte = Campo(this, "EImporte", tpEuros, 110);
    EImporte->setReadOnly(true);
    EImporte->setFocusPolicy(Qt::NoFocus);
    ECentroCosteOrigen = Campo(this, "ECentroCosteOrigen", tpEntero, 90);
    ECentroCosteDestino = Campo(this, "ECentroCosteDestino", tpEntero, 90);
    BOk = Boton(this, "BOk", QStringLiteral("Ok"));
    BVolver = Boton(this, "BVolver", QStringLiteral("Volver"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    const auto etiqueta = [this](const QString& texto, QWidget* campo) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(campo);
        return l;
    };
    g->addWidget(etiqueta(QStringLiteral("Albarán"), EAlbaran), 0, 0);
    g->addWidget(EAlbaran, 0, 1, Qt::AlignLeft);
    g->addWidget(etiqueta(QStringLiteral("Fecha"), EFecha), 1, 0);
    g->addWidget(EFecha, 1, 1, Qt::AlignLeft);
    g->addWidget(etiqueta(QStringLiteral("Origen"), EOrigen), 2, 0);
    g->addWidget(EOrigen, 2, 1, Qt::AlignLeft);
    g->addWidget(ENombreOrigen, 2, 2, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Destino"), EDestino), 3, 0);
    g->addWidget(EDestino, 3, 1, Qt::AlignLeft);
    g->addWidget(ENombreDestino, 3, 2, 1, 2);
    g->addWidget(etiqueta(QStringLiteral("Unidades"), EUnidades), 4, 0);
    g->addWidget(EUnidades, 4, 1, Qt::AlignLeft);
    LDenominaciones->setBuddy(ETexto);
    g->addWidget(LDenominaciones, 5, 0);
    g->addWidget(ETexto, 5, 1, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("Valoración"), EPrecio), 6, 0);
    auto* importes = new QHBoxLayout;
    importes->addWidget(EPrecio);
    importes->addSpacing(16);
    importes->addWidget(etiqueta(QStringLiteral("Dto."), EDescuento));
    importes->addWidget(EDescuento);
    importes->addSpacing(16);
    importes->addWidget(etiqueta(QStringLiteral("Importe"), EImporte));
    importes->addWidget(EImporte);
    importes->addStretch(1);
    g->addLayout(importes, 6, 1, 1, 3);
    auto* lcOrigen = etiqueta(QStringLiteral("Centro Coste"), ECentroCosteOrigen);
    auto* lcDestino = etiqueta(QStringLiteral("Destino"), ECentroCosteDestino);
    g->addWidget(lcOrigen, 7, 0);
    auto* centros = new QHBoxLayout;
    centros->addWidget(ECentroCosteOrigen);
    centros->addSpacing(16);
    centros->addWidget(lcDestino);
    centros->addSpacing(6);
    centros->addWidget(ECentroCosteDestino);
    centros->addStretch(1);
    g->addLayout(centros, 7, 1, 1, 3);
    g->setColumnStretch(3, 1);
    // Kept together so OcultaCentrosCoste hides captions and fields in one go.
    centrosCoste_ = {lcOrigen, ECentroCosteOrigen, lcDestino, ECentroCosteDestino};

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BOk);
    botones->addWidget(BVolver);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(botones);

    // Only these fields get the Enter filter; Enter in ETexto and EDescuento never reaches it.
    for (TIBEditGet* e : {EFecha, EOrigen, EDestino, EUnidades, EPrecio, ECentroCosteOrigen, ECentroCosteDestino})
        e->installEventFilter(this);
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    // Volver rejects the window directly; there is no dataset edit to cancel.
    connect(BVolver, &QPushButton::clicked, &Forma, &QDialog::reject);

    // Without the company's options (no company open) there are no cost lines either.
    bool costes = false;
    // When OpCompras throws because there are no company options, the tab treats it as no cost
    // lines.
    try {
        costes = FuncionesTexto::EsSi(OpCompras().CostesLC);
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Repuestos: sin opciones de compras: %s", e.what());
    }
    if (!costes) OcultaCentrosCoste();
}

PestanaRepuestos::~PestanaRepuestos() = default;

ReglasRepuestos& PestanaRepuestos::Reglas() {
    // Created on first use rather than in the constructor, so the tab can be built without data
    // modules. A missing ModulosDatos instance throws logic_error, which the callers catch as
    // std::exception.
    if (!reglas_) {
        ModulosDatos* modulos = ModulosDatos::instancia();
        if (!modulos) throw std::logic_error("Repuestos sin módulos de datos");
        reglas_ = std::make_unique<ReglasRepuestos>(*modulos);
    }
    return *reglas_;
}

void PestanaRepuestos::OcultaCentrosCoste() {
    for (QWidget* w : centrosCoste_) w->hide();
}

void PestanaRepuestos::Limpia() {
    // The explicit list type is needed because the braces mix TIBEditGet* and QLineEdit*, which a
    // plain braced list in a range-for could not deduce.
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{EAlbaran, EFecha, EOrigen, ENombreOrigen, EDestino,
                                                          ENombreDestino, EUnidades, ETexto, EPrecio, EDescuento,
                                                          EImporte, ECentroCosteOrigen, ECentroCosteDestino})
        e->clear();
}

void PestanaRepuestos::Muestra(const TMovimientoRepuesto& m) {
    EAlbaran->setText(m.Albaran);
    EFecha->setText(m.Fecha);
    EOrigen->setText(m.Origen);
    ENombreOrigen->setText(m.NombreOrigen);
    EDestino->setText(m.Destino);
    ENombreDestino->setText(m.NombreDestino);
    // Numeric fields are filled through PonValor, text fields through setText.
    EUnidades->PonValor(m.Unidades);
    ETexto->setText(m.Texto);
    EPrecio->PonValor(m.Precio);
    EDescuento->PonValor(m.Descuento);
    EImporte->PonValor(m.Importe);
    ECentroCosteOrigen->PonValor(m.CentroCosteOrigen);
    ECentroCosteDestino->PonValor(m.CentroCosteDestino);
}

void PestanaRepuestos::Nuevo() {
    // The tab is shown before clearing, so the focus set at the end lands on a visible field.
    Forma().Muestra(this);
    Limpia();
    try {
        // On failure the number stays empty and the message is shown; the rest of the form can
        // still be typed.
        EAlbaran->setText(Reglas().SiguienteAlbaran());
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Repuestos: número de albarán sin calcular: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
    EFecha->setFocus(Qt::OtherFocusReason);
}

void PestanaRepuestos::Carga() {
    THVARIOSFACTURACION& f = Forma();
    f.Muestra(this);
    Limpia();
    TMovimientoRepuesto m;
    try {
        // Carga returns false when the document is not found; the form is then left cleared and no
        // focus is set.
        if (!Reglas().Carga(f.DocumentoRepuesto, m)) {
            core::mensaje(core::TipoMensaje::Error, QStringLiteral("Movimiento de Repuestos No Encontrado ..."));
            return;
        }
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Repuestos: movimiento sin leer: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    // The primary keys go onto the window, where Movimiento reads them back for GrabaEdicion.
    f.PrimarioOrigen = m.PrimarioOrigen;
    f.PrimarioDestino = m.PrimarioDestino;
    Muestra(m);
    EOrigen->setFocus(Qt::OtherFocusReason);
}

// Texts are trimmed. The document and primary keys come from the window, not from fields, so a
// move loaded by Carga is saved over the same document.
TMovimientoRepuesto PestanaRepuestos::Movimiento() const {
    const THVARIOSFACTURACION& f = Forma();
    TMovimientoRepuesto m;
    m.Albaran = EAlbaran->text().trimmed();
    m.Fecha = EFecha->text().trimmed();
    m.Origen = EOrigen->text().trimmed();
    m.NombreOrigen = ENombreOrigen->text().trimmed();
    m.Destino = EDestino->text().trimmed();
    m.NombreDestino = ENombreDestino->text().trimmed();
    m.Texto = ETexto->text().trimmed();
    m.Unidades = EUnidades->Valor();
    m.Precio = EPrecio->Valor();
    m.Descuento = EDescuento->Valor();
    m.Importe = EImporte->Valor();
    m.CentroCosteOrigen = Entero(ECentroCosteOrigen);
    m.CentroCosteDestino = Entero(ECentroCosteDestino);
    m.Documento = f.DocumentoRepuesto;
    m.PrimarioOrigen = f.PrimarioOrigen;
    m.PrimarioDestino = f.PrimarioDestino;
    return m;
}

// ---------------------------------------------------------------------------------------------
// Field keys

void PestanaRepuestos::EFechaAlBuscar() {
    // The picker reports through Entorno().FechaBusqueda. It is cleared first so an earlier
    // search's value is not reused, and only an accepted 4-character result is taken.
    THBUSCARFECHA picker(&Forma());
    Entorno().FechaBusqueda.clear();
    if (Forma().EjecutaModal(picker) != QDialog::Accepted || Entorno().FechaBusqueda.size() != 4) return;
    EFecha->setText(Entorno().FechaBusqueda);
    EFecha->selectAll();
}

// Search type 2 starts from the typed code. A chosen result replaces the field's text; a cancelled
// search leaves it unchanged.
void PestanaRepuestos::BuscaArticulo(TIBEditGet* Campo) {
    PeticionBusqueda p;
    p.TipoBusqueda = 2;
    p.CodigoBusqueda = Campo->text().trimmed();
    if (const auto r = THBUSCARGENERAL::Busca(p, &Forma(), {}, [this](QDialog& d) { return Forma().EjecutaModal(d); }))
        Campo->setText(r->CodigoBusqueda);
}

bool PestanaRepuestos::EArticuloIntro(TIBEditGet* Campo) {
    // EOrigen fills ENombreOrigen; any other field fills ENombreDestino.
    QLineEdit* nombre = Campo == EOrigen ? ENombreOrigen : ENombreDestino;
    try {
        // An unknown code (empty name) opens the article search, then the name is read again for
        // whatever code the search left. A name still empty refuses the key.
        QString n = Reglas().NombreArticulo(Campo->text());
        if (n.isEmpty()) {
            BuscaArticulo(Campo);
            n = Reglas().NombreArticulo(Campo->text());
        }
        nombre->setText(n);
        return !n.isEmpty();
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Repuestos: artículo %s sin buscar: %s", qUtf8Printable(Campo->text()), e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return false;
    }
}

bool PestanaRepuestos::EUnidadesIntro() {
    THVARIOSFACTURACION& f = Forma();
    // Outside mode 3, Enter on units only recalculates the amount.
    if (f.ModoRepuesto != 3) return EPrecioIntro();
    // UnidadesConfirmadas rewrites the typed units before anything else reads them.
    EUnidades->setText(ReglasRepuestos::UnidadesConfirmadas(EUnidades->text()));
    bool textos = false;
    try {
        textos = FuncionesTexto::EsSi(OpCompras().TextosLC);
    } catch (const std::exception& e) {
        // Without the company's options (no company open) there are no line texts either.
        qCWarning(lcUtilidades, "Repuestos: sin opciones de compras: %s", e.what());
    }
    if (!textos) return EPrecioIntro();

    // The lookup works through DMFactu: the origin code goes in as CodigoBusqueda, and the chosen
    // text, price and discount come back in TextoBusqueda, PrecioBusqueda and DescuentoBusqueda.
    TDMFactu& dm = DMFactu();
    dm.CodigoBusqueda = EOrigen->text().trimmed();
    // A second window of the same class, parented to this one and using its dialog runner, shows
    // the purchase-order texts.
    THVARIOSFACTURACION textosPedidos(&f);
    textosPedidos.EjecutaDialogo = f.EjecutaDialogo;
    textosPedidos.MuestraTextosPedidosCompras();
    if (f.EjecutaModal(textosPedidos) == QDialog::Accepted) {
        ETexto->setText(dm.TextoBusqueda);
        EPrecio->PonValor(dm.PrecioBusqueda);
        EDescuento->PonValor(dm.DescuentoBusqueda);
        // The amount uses the returned price and the current units; the returned discount is only
        // shown and is not passed to ImporteLinea.
        EImporte->PonValor(ReglasRepuestos::ImporteLinea(dm.PrecioBusqueda, EUnidades->Valor()));
    } else {
        // A cancelled choice clears the text, and an empty text refuses the key.
        ETexto->clear();
    }
    return !ETexto->text().trimmed().isEmpty();
}

bool PestanaRepuestos::EPrecioIntro() {
    // The amount follows the price and the units, so that it never keeps an old figure.
    EImporte->PonValor(ReglasRepuestos::ImporteLinea(EPrecio->Valor(), EUnidades->Valor()));
    return true;
}

void PestanaRepuestos::BuscaCentroCoste(TIBEditGet* Campo) {
    PeticionBusqueda p;
    p.TipoBusqueda = 20;
    // Search type 20. With no result the field gets 0, which CentroCosteValido then judges.
    const auto r = THBUSCARGENERAL::Busca(p, &Forma(), {}, [this](QDialog& d) { return Forma().EjecutaModal(d); });
    Campo->setText(QString::number(r ? r->EnteroBusqueda : 0));
}

bool PestanaRepuestos::ECentroCosteIntro(TIBEditGet* Campo) {
    // An empty field opens the search first; a typed one is checked as it stands.
    if (Campo->text().trimmed().isEmpty()) BuscaCentroCoste(Campo);
    // An invalid centre shows a warning and returns false, so the field keeps the focus.
    if (Reglas().CentroCosteValido(Entero(Campo))) return true;
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Centro Coste No Valido ..."));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Saving

void PestanaRepuestos::BOkClick() {
    THVARIOSFACTURACION& f = Forma();
    const TMovimientoRepuesto m = Movimiento();
    // For a new move (mode 3), an empty result from FechaAlbaran with the period blocks the save
    // and returns the focus to the date.
    if (f.ModoRepuesto == 3 && ReglasRepuestos::FechaAlbaran(m.Fecha, TAp().Periodo).isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Fecha No Correcta ..."));
        EFecha->setFocus(Qt::OtherFocusReason);
        return;
    }
    try {
        // Mode 3 saves a new move and publishes its number in DMFactu().AlbaranRepuesto; mode 2
        // saves over the loaded move. Any other mode saves nothing but still closes with OK.
        if (f.ModoRepuesto == 3) {
            Reglas().GrabaNuevo(m);
            DMFactu().AlbaranRepuesto = m.Albaran;
        } else if (f.ModoRepuesto == 2) {
            Reglas().GrabaEdicion(m);
        }
    } catch (const fb::Error& e) {
        // Nothing was written: the window stays with what was typed, for another try or "Volver".
        qCWarning(lcUtilidades, "Repuestos: movimiento %s sin grabar: %s", qUtf8Printable(m.Albaran),
                  qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Repuestos: movimiento %s sin grabar: %s", qUtf8Printable(m.Albaran), e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return;
    }
    // Accepted only after a save that threw nothing.
    f.accept();
}

bool PestanaRepuestos::Buscar(QWidget* Control) {
    // EOrigen is not listed here, so it returns false like any unlisted control.
    if (Control == EFecha)
        EFechaAlBuscar();
    else if (Control == EDestino)
        BuscaArticulo(EDestino);
    else if (Control == ECentroCosteOrigen || Control == ECentroCosteDestino)
        BuscaCentroCoste(static_cast<TIBEditGet*>(Control));
    else
        return false;
    return true;
}

bool PestanaRepuestos::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Any event other than Enter goes to the base filter untouched.
    if (Evento->type() != QEvent::KeyPress || !EsIntro(static_cast<QKeyEvent*>(Evento)))
        return PestanaVarios::eventFilter(Objeto, Evento);
    // sigue stays true for watched fields without a check, such as EFecha and ECentroCoste fields
    // once they pass, so their Enter goes on to the base filter.
    bool sigue = true;
    // The key is the command: a look-up that could not read is shown here and the field kept.
    try {
        if (Objeto == EOrigen || Objeto == EDestino)
            sigue = EArticuloIntro(static_cast<TIBEditGet*>(Objeto));
        else if (Objeto == EUnidades)
            sigue = EUnidadesIntro();
        else if (Objeto == EPrecio)
            sigue = EPrecioIntro();
        else if (Objeto == ECentroCosteOrigen || Objeto == ECentroCosteDestino)
            sigue = ECentroCosteIntro(static_cast<TIBEditGet*>(Objeto));
    } catch (const std::exception& e) {
        qCWarning(lcUtilidades, "Repuestos: campo sin comprobar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        sigue = false;
    }
    // Refused: the key goes no further and the field keeps the focus.
    if (!sigue) {
        // Returning true consumes the key.
        if (auto* w = qobject_cast<QWidget*>(Objeto)) w->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // An accepted Enter continues to the base class filter like any other key.
    return PestanaVarios::eventFilter(Objeto, Evento);
}

// The window's entry points delegate to the tab.
void THVARIOSFACTURACION::NuevoRepuesto() { TabRepuestos->Nuevo(); }

void THVARIOSFACTURACION::CargaRepuesto() { TabRepuestos->Carga(); }
