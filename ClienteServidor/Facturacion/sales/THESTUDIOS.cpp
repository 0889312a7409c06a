/*
 * Edits one haulage sales line through a ReglasEstudios object, which holds the line's values
 * (Datos, Iva, Modo, Patron) over DMFactu's sales line and header tables. Data moves in two
 * directions: MuestraDatos copies reglas_->Datos into the controls, and RecogeDatos copies the
 * controls back. Each rule call (BuscaReferencia, BuscaVehiculo, Graba) is preceded by
 * RecogeDatos, and most are followed by MuestraDatos. The caller runs NuevaLinea or ModificaLinea
 * before showing the dialog. The search, record-form and date-picker calls go through the
 * replaceable BuscaGeneral, AbreFicha and BuscaFecha functions, and Return and typed keys in the
 * reference and vehicle fields are handled in eventFilter.
 */
#include "ClienteServidor/Facturacion/sales/THESTUDIOS.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/EstudiosVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasEstudios.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

TIBEditGet* Campo(QGridLayout* g, int fila, int columna, const char* nombre, TTipoPicture picture,
                  const QString& etiqueta, int ancho = 0) {
    // The control is parented to the layout's widget, so the grid must already be installed on its
    // group box when Campo is called.
    auto* e = new TIBEditGet(g->parentWidget(), picture);
    e->setObjectName(QLatin1String(nombre));
    e->PermiteBlanco = true;
    // An empty caption adds no label; the " " captions do create one, which keeps the column
    // filled.
    if (!etiqueta.isEmpty()) g->addWidget(new QLabel(etiqueta, g->parentWidget()), fila, columna);
    if (ancho > 0) e->setFixedWidth(ancho);
    // A field with a fixed width is left-aligned in its cell; without a width it spreads across
    // the cell.
    g->addWidget(e, fila, columna + 1, ancho > 0 ? Qt::AlignLeft : Qt::Alignment());
    return e;
}

QComboBox* SiNo(QGridLayout* g, int fila, int columna, const char* nombre, const QString& etiqueta) {
    auto* c = new QComboBox(g->parentWidget());
    c->setObjectName(QLatin1String(nombre));
    c->addItems({kNo, kSi});
    c->setFixedWidth(70);
    g->addWidget(new QLabel(etiqueta, g->parentWidget()), fila, columna);
    g->addWidget(c, fila, columna + 1, Qt::AlignLeft);
    return c;
}

QString Importe(double v) {
    // Zero is shown as an empty field, and other values with two decimals and a comma, so 12.5
    // becomes "12,50".
    return v == 0 ? QString() : QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

THESTUDIOS::THESTUDIOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HESTUDIOS"));
    setWindowTitle(QStringLiteral("Mantenimiento Especial Transportes"));
    // The rules are given DMFactu's sales line and header datasets, so saving writes into the
    // sales screen's lines.
    reglas_ = std::make_unique<ReglasEstudios>(DMFactu(), DMProcesos(), DMFactu().FLinVentas, DMFactu().FCabVentas);
    // Defaults for the three replaceable functions; they can be reassigned after construction.
    BuscaGeneral = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    AbreFicha = [this](const QString& clase, const std::function<void(QDialog&)>& prepara) {
        return RegistroFormularios::instancia().EjecutaModal(clase, this, prepara);
    };
    BuscaFecha = [this]() {
        THBUSCARFECHA f(this);
        if (f.exec() != QDialog::Accepted) return QString();
        // Only day and month are returned, e.g. "3101", matching EFecha's four-digit date picture;
        // the field's search adds the bars.
        return f.Calendario->selectedDate().toString(QStringLiteral("ddMM"));
    };
    // The controls must exist before the Si/No combos are set and the VAT list is loaded into
    // CIva.
    CreaControles();
    // Creation: "Cobrado" and "Pagado" at "No", the VAT list built.
    CCobrado->setCurrentIndex(0);
    CPagado->setCurrentIndex(0);
    CargaTiposIva();
    resize(700, 430);
}

THESTUDIOS::~THESTUDIOS() = default;

void THESTUDIOS::CreaControles() {
    auto* raiz = new QVBoxLayout(this);
    PEstudios = new TIBPaginaControlGet(this);
    PEstudios->setObjectName(QStringLiteral("PEstudios"));
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TEstudios"));
    auto* v = new QVBoxLayout(pagina);

    auto* cabecera = new QGroupBox(QStringLiteral(" Cabecera "), pagina);
    auto* c = new QGridLayout(cabecera);
    // Column 3 stretches, so the right-hand fields take any spare width.
    c->setColumnStretch(3, 1);
    EFecha = Campo(c, 0, 0, "EFecha", tpFecha4, QStringLiteral("Fecha"), 80);
    EAlbaran = Campo(c, 0, 2, "EAlbaran", tpSinPicture, QStringLiteral("Albaran"), 140);
    EReferencia = Campo(c, 1, 0, "EReferencia", tpEntero, QStringLiteral("Referencia"), 80);
    ENombreReferencia = Campo(c, 1, 2, "ENombreReferencia", tpSinPicture, QStringLiteral(" "));
    EVehiculo = Campo(c, 2, 0, "EVehiculo", tpSinPicture, QStringLiteral("Vehiculo"), 140);
    ETransportista = Campo(c, 2, 2, "ETransportista", tpSinPicture, QStringLiteral("Transportista"));
    ETransportista->setReadOnly(true);
    // The carrier is filled only from the vehicle lookup, so it is read-only and left out of the
    // tab chain, like the article below.
    ETransportista->setFocusPolicy(Qt::NoFocus);
    EArticulo = Campo(c, 3, 2, "EArticulo", tpSinPicture, QStringLiteral(" "), 180);
    EArticulo->setReadOnly(true);
    EArticulo->setFocusPolicy(Qt::NoFocus);
    v->addWidget(cabecera);

    auto* pie = new QGroupBox(QStringLiteral(" Pie "), pagina);
    auto* p = new QGridLayout(pie);
    p->setColumnStretch(3, 1);
    EToneladas = Campo(p, 0, 0, "EToneladas", tpDecimal2, QStringLiteral("Toneladas"), 120);
    ETipoMaterial = Campo(p, 0, 2, "ETipoMaterial", tpSinPicture, QStringLiteral("Tipo Material"));
    ECoste = Campo(p, 1, 0, "ECoste", tpDecimal2, QStringLiteral("Precio Coste"), 120);
    EBuque = Campo(p, 1, 2, "EBuque", tpSinPicture, QStringLiteral("Buque"));
    EVenta = Campo(p, 2, 0, "EVenta", tpDecimal2, QStringLiteral("Precio Venta"), 120);
    CCobrado = SiNo(p, 2, 2, "CCobrado", QStringLiteral("Cobrado"));
    CIva = new QComboBox(pie);
    CIva->setObjectName(QStringLiteral("CIva"));
    CIva->setFixedWidth(90);
    p->addWidget(new QLabel(QStringLiteral("Iva"), pie), 3, 0);
    p->addWidget(CIva, 3, 1, Qt::AlignLeft);
    CPagado = SiNo(p, 3, 2, "CPagado", QStringLiteral("Pagado"));
    v->addWidget(pie);
    v->addStretch(1);
    PEstudios->addTab(pagina, QStringLiteral("Estudios"));
    PEstudios->Loaded();
    // There is a single page and its tab bar is hidden, so the page control only frames the
    // fields.
    PEstudios->tabBar()->hide();
    raiz->addWidget(PEstudios, 1);

    auto* botones = new QHBoxLayout;
    NEstudios = new QWidget(this);
    NEstudios->setObjectName(QStringLiteral("NEstudios"));
    auto* n = new QHBoxLayout(NEstudios);
    n->setContentsMargins(0, 0, 0, 0);
    const char* const flechas[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QLatin1String(flechas[i]), NEstudios);
        b->setObjectName(QStringLiteral("NEstudios%1").arg(i));
        b->setFixedWidth(40);
        // NoFocus keeps the arrows out of the tab chain and leaves the focus in the field being
        // edited when one is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        n->addWidget(b);
        // Each button captures its own i, so it passes its step, 0 to 3, to Navega.
        connect(b, &QPushButton::clicked, this, [this, i] { Navega(i); });
    }
    botones->addWidget(NEstudios);
    botones->addStretch(1);
    BVaciaDatos = new TIBBoton(this);
    BVaciaDatos->setObjectName(QStringLiteral("BVaciaDatos"));
    BVaciaDatos->setText(QStringLiteral("Vacia Datos F12"));
    BCancelar = new TIBBoton(this);
    BCancelar->setObjectName(QStringLiteral("BCancelar"));
    BCancelar->setText(QStringLiteral("Cancelar"));
    BGrabar = new TIBBoton(this);
    BGrabar->setObjectName(QStringLiteral("BGrabar"));
    BGrabar->setText(QStringLiteral("Ok"));
    for (TIBBoton* b : {BVaciaDatos, BCancelar, BGrabar}) {
        b->setMinimumWidth(120);
        // With auto-default off, no button becomes the default through focus, so Return is left to
        // the fields and the event filter.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    VaciaDatos = new QAction(QStringLiteral("VaciaDatos"), this);
    VaciaDatos->setShortcut(Qt::Key_F12);
    // The action is added to the dialog, so F12 fires wherever the focus is inside the window.
    addAction(VaciaDatos);
    connect(VaciaDatos, &QAction::triggered, this, [this] { VaciaDatosExecute(); });
    connect(BVaciaDatos, &QPushButton::clicked, this, [this] { VaciaDatosExecute(); });
    // Cancel closes as "Ok" does, saving nothing; the callers do not read the result.
    connect(BCancelar, &QPushButton::clicked, this, [this] { accept(); });
    connect(BGrabar, &QPushButton::clicked, this, [this] { BGrabarClick(); });
    // QComboBox::activated fires only on a user's choice, so the index changes made by
    // MuestraDatos and CargaTiposIva do not overwrite reglas_->Iva.
    connect(CIva, &QComboBox::activated, this, [this] { CIvaExit(); });
    EFecha->AlBuscar = [this](QObject*) {
        try {
            // A cancelled picker returns an empty string, which leaves the date as it was.
            const QString dia = BuscaFecha ? BuscaFecha() : QString();
            if (!dia.isEmpty()) EFecha->setText(FuncionesFechas::PonBarrasFecha(dia));
        } catch (const std::exception& e) {
            qCWarning(lcVentas) << "Selector de fecha:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
    };
    // Only these two fields are filtered; their key presses reach eventFilter before the field
    // sees them.
    for (QWidget* w : {static_cast<QWidget*>(EReferencia), static_cast<QWidget*>(EVehiculo)})
        w->installEventFilter(this);
}

void THESTUDIOS::CargaTiposIva() {
    // The previous choice is kept when it is still in range after reloading, and otherwise the
    // first rate is chosen; index 3 with only two rates becomes 0.
    const int actual = CIva->currentIndex();
    CIva->clear();
    CIva->addItems(reglas_->TiposIva());
    CIva->setCurrentIndex(actual >= 0 && actual < CIva->count() ? actual : 0);
}

void THESTUDIOS::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    EFecha->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Fields and rules

void THESTUDIOS::MuestraDatos() {
    const DatosEstudio& d = reglas_->Datos;
    // The stored date has no bars; bars are added only for display, and RecogeDatos strips them
    // again.
    EFecha->setText(d.Fecha.isEmpty() ? QString() : FuncionesFechas::PonBarrasFecha(d.Fecha));
    EAlbaran->setText(d.Albaran);
    EReferencia->setText(d.Referencia);
    ENombreReferencia->setText(d.NombreReferencia);
    EVehiculo->setText(d.Vehiculo);
    ETransportista->setText(d.Transportista);
    EToneladas->setText(Importe(d.Toneladas));
    ECoste->setText(Importe(d.Coste));
    EVenta->setText(Importe(d.Venta));
    ETipoMaterial->setText(d.TipoMaterial);
    EBuque->setText(d.Buque);
    EArticulo->setText(d.ArticuloMostrado);
    CCobrado->setCurrentText(d.Cobrado);
    CPagado->setCurrentText(d.Pagado);
    // The VAT list is rebuilt before the line's rate is selected; when ItemIva finds no item, the
    // reloaded selection stays.
    CargaTiposIva();
    const int item = reglas_->ItemIva(reglas_->Iva);
    if (item >= 0) CIva->setCurrentIndex(item);
}

void THESTUDIOS::RecogeDatos() {
    DatosEstudio& d = reglas_->Datos;
    // The bars are stripped so that Datos.Fecha holds plain digits, the form MuestraDatos expects
    // back.
    d.Fecha = EFecha->text().remove(QLatin1Char('/')).trimmed();
    d.Albaran = EAlbaran->text().trimmed();
    d.Referencia = EReferencia->text().trimmed();
    d.NombreReferencia = ENombreReferencia->text().trimmed();
    d.Vehiculo = EVehiculo->text().trimmed();
    // The amounts are parsed with TextoToReal from the comma form that Importe writes.
    d.Toneladas = FuncionesTexto::TextoToReal(EToneladas->text());
    d.Coste = FuncionesTexto::TextoToReal(ECoste->text());
    d.Venta = FuncionesTexto::TextoToReal(EVenta->text());
    d.TipoMaterial = ETipoMaterial->text().trimmed();
    d.Buque = EBuque->text().trimmed();
    d.Cobrado = CCobrado->currentText();
    d.Pagado = CPagado->currentText();
}

void THESTUDIOS::OrdenTab(bool patron) {
    // A run of trips of one job is typed as date, delivery note, truck, tons and prices only.
    for (QWidget* w :
         std::initializer_list<QWidget*>{EReferencia, ENombreReferencia, EBuque, ETipoMaterial, CCobrado, CPagado})
        w->setFocusPolicy(patron ? Qt::ClickFocus : Qt::StrongFocus);
}

void THESTUDIOS::NuevaLinea() {
    // The rules prepare the new line first, the controls then show it, and the tab order follows
    // the rules' Patron flag.
    reglas_->NuevaLinea();
    MuestraDatos();
    OrdenTab(reglas_->Patron);
}

void THESTUDIOS::ModificaLinea() {
    reglas_->ModificaLinea();
    MuestraDatos();
    // A line being changed always gets the full tab order.
    OrdenTab(false);
}

bool THESTUDIOS::EReferenciaIntro() {
    if (EReferencia->text().trimmed().isEmpty()) {
        try {
            // ClienteReferencias is reset to 0 and then taken from the header's Codigo when the
            // header is open, has a row and has that field. The search of type 19 runs after this.
            DMFactu().ClienteReferencias = 0;
            const fb::DataSet& cab = DMFactu().FCabVentas;
            if (cab.active() && !cab.isEmpty())
                if (const fb::Field* f = cab.findField(QStringLiteral("Codigo")))
                    DMFactu().ClienteReferencias = f->asInteger();
            // The chosen row's integer becomes the reference; a cancel leaves the field blank for
            // the check below.
            if (const auto r = BuscaTipo(BuscaGeneral, 19)) EReferencia->setText(QString::number(r->EnteroBusqueda));
        } catch (const std::exception& e) {
            // The reference typed is checked below all the same; the search's failure is shown.
            qCWarning(lcVentas) << "Búsqueda de referencias:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
    }
    // The fields are gathered first so the lookup sees current values, and shown again afterwards
    // so the name it finds appears. On a refusal the focus stays on the reference; on success the
    // name is selected so it can be typed over.
    RecogeDatos();
    const bool valida = reglas_->BuscaReferencia(EReferencia->text());
    MuestraDatos();
    if (!valida) {
        EReferencia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ENombreReferencia->selectAll();
    return true;
}

bool THESTUDIOS::EVehiculoIntro() {
    if (EVehiculo->text().trimmed().isEmpty()) {
        // Its search offers the articles, seeded with the one shown; the line keeps the truck's.
        try {
            PeticionBusqueda p;
            p.TipoBusqueda = 2;
            // The article search starts from the first 20 characters of the article shown; a
            // chosen code replaces it.
            p.CodigoBusqueda = EArticulo->text().left(20);
            if (const auto r = BuscaGeneral ? BuscaGeneral(p) : std::nullopt) EArticulo->setText(r->CodigoBusqueda);
        } catch (const std::exception& e) {
            qCWarning(lcVentas) << "Búsqueda de artículos del estudio:" << e.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        }
        // An empty vehicle field always lets the focus move on; only the article may change.
        return true;
    }
    RecogeDatos();
    const QString matricula = EVehiculo->text().trimmed();
    // For an unknown plate the user is asked before the vehicle form opens; declining keeps the
    // focus on the vehicle.
    if (!reglas_->BuscaVehiculo(matricula)) {
        if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Vehiculo NO Valido, Dar de ALTA ..."),
                          core::Botones::OkCancel) != core::Respuesta::Ok)
            return false;
        TIBDataGet& vehiculos = DMTablas().FVehiculo;
        int r = -1;
        try {
            EstudiosVentas::PreparaVehiculoNuevo(vehiculos);
            r = AbreFicha
                    ? AbreFicha(QStringLiteral("THVEHICULO"),
                                [&vehiculos, &matricula](QDialog& f) {
                                    // The preparation step inserts a new vehicle row with the
                                    // typed plate, cut to 15 characters, and disables the form's
                                    // plate field so that plate cannot be changed.
                                    vehiculos.insert();
                                    vehiculos.fieldByName(QStringLiteral("Matricula")).setString(matricula.left(15));
                                    if (QWidget* e = f.findChild<QWidget*>(QStringLiteral("EMatricula")))
                                        e->setEnabled(false);
                                })
                    : -1;
        } catch (const std::exception& e) {
            qCWarning(lcVentas) << "Alta del vehículo" << matricula << ":" << e.what();
            core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        }
        // Any result other than Accepted sends the focus back to the vehicle. That includes -1
        // when AbreFicha is unset or its call threw.
        if (r != QDialog::Accepted) {
            EVehiculo->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // The plate is looked up again so the new vehicle's data fills Datos before the carrier
        // and VAT are shown.
        reglas_->BuscaVehiculo(matricula);
    }
    ETransportista->setText(reglas_->Datos.Transportista);
    // Only in Modo 3 does the rules' article replace the one shown.
    if (reglas_->Modo == 3) EArticulo->setText(reglas_->Articulo);
    const int item = reglas_->ItemIva(reglas_->Iva);
    if (item >= 0) CIva->setCurrentIndex(item);
    return true;
}

void THESTUDIOS::EVehiculoTecla(QChar tecla) {
    // When text is selected, completion starts at the selection's start, so the tail selected by
    // the last completion is replaced by the new key.
    const int cursor = EVehiculo->hasSelectedText() ? EVehiculo->selectionStart() : EVehiculo->cursorPosition();
    const QString inicio = EVehiculo->text().left(cursor) + tecla;
    const QString matricula = reglas_->CompletaMatricula(inicio).left(20);
    EVehiculo->setText(matricula);
    // What follows the typed character stays selected, so that typing on overwrites it.
    const int desde = std::min(int(inicio.size()), int(matricula.size()));
    // The selection runs from the end of the plate back to just after the typed text. With 3 typed
    // characters and a 7-character plate, it starts at 7 with length -4, covering characters 3 to
    // 6. When the plate is no longer than the typed text, the length is 0.
    EVehiculo->setSelection(int(matricula.size()), desde - int(matricula.size()));
}

// The rate is read from the combo's text, so an item "21" sets Iva to 21.
void THESTUDIOS::CIvaExit() { reglas_->Iva = FuncionesTexto::TextoToReal(CIva->currentText()); }

void THESTUDIOS::VaciaDatosExecute() {
    OrdenTab(false);
    // The full tab order is restored before the line is emptied, so the cleared form is typed
    // field by field from the date.
    reglas_->VaciaDatos();
    MuestraDatos();
    EFecha->setFocus(Qt::OtherFocusReason);
}

void THESTUDIOS::Navega(int paso) {
    // Only a line being changed moves, and the fields show the line reached, so that "Ok"
    // writes what is shown into the line shown.
    TIBDataGet& l = DMFactu().FLinVentas;
    // An empty or closed lines table also leaves the line unchanged.
    if (reglas_->Modo != 2 || !l.active() || l.isEmpty()) return;
    switch (paso) {
        case 0: l.first(); break;
        case 1: l.prior(); break;
        case 2: l.next(); break;
        // Any step other than 0, 1 or 2 goes to the last line.
        default: l.last(); break;
    }
    ModificaLinea();
}

void THESTUDIOS::BGrabarClick() {
    RecogeDatos();
    // CIvaExit runs here too, so the rate shown is saved even when the combo was never activated.
    CIvaExit();
    // Graba's result is kept for Guardada(); on failure the dialog stays open with the fields as
    // typed.
    guardada_ = reglas_->Graba();
    if (guardada_) accept();
}

bool THESTUDIOS::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The key is the user's command: its failure is shown once and the key is used up.
        try {
            const bool intro = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // A refused Return is consumed; an accepted one passes on to the field's normal
            // handling.
            if (objeto == EReferencia && intro) return !EReferenciaIntro();
            if (objeto == EVehiculo) {
                if (intro) return !EVehiculoIntro();
                const QString t = k->text();
                // Characters from '0' to 'z' typed without Ctrl or Alt (digits, letters and a few
                // signs) go to plate completion and are kept from the field; Backspace, arrows and
                // other keys reach the field as usual.
                if (t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('z') &&
                    !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                    EVehiculoTecla(t.at(0));
                    return true;
                }
            }
        } catch (const std::exception& ex) {
            qCWarning(lcVentas) << "Estudios: la tecla" << k->key() << "falló:" << ex.what();
            core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(ex));
            // Returning true marks the key as handled even after a failure, so the field does not
            // process it as well.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void RegistraTHESTUDIOS() {
    // The factory lets the form registry build this dialog by its class name under a given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THESTUDIOS"),
                                              [](QWidget* padre) -> QWidget* { return new THESTUDIOS(padre); });
}
