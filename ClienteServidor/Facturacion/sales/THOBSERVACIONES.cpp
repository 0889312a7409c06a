/*
 * Edits a sales document's observations, insurance details and export data, and shows its stored
 * signature, on four pages whose tab bar is hidden, so only the code changes page. Grabar gathers
 * the text of every field in a fixed order into LineasDevueltas and accepts; when the insurance
 * button is visible, the first Grabar on the observations page moves to the insurance page
 * instead. Ctrl+B, or a field's own search, lays the CTipo value list over one of six export
 * fields and fills it by that field's tag; Enter copies the chosen value back and Escape only
 * closes the list. A single-shot timer started in the constructor paints the signature after 500
 * ms if MuestraFirma has made that page current by then. The database reads go through
 * ObservacionesVentas.
 */
#include "ClienteServidor/Facturacion/sales/THOBSERVACIONES.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ObservacionesVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// Display mask shared by every amount field that Numero builds.
const char* const kMascaraImporte = "###,###,###.##";

TIBEditGet* Campo(QWidget* padre, const char* nombre, int largo) {
    // Free-text field without a picture, which may be left blank and takes at most largo
    // characters.
    auto* e = new TIBEditGet(padre, tpSinPicture);
    e->setObjectName(QString::fromLatin1(nombre));
    e->PermiteBlanco = true;
    e->setMaxLength(largo);
    return e;
}

TIBEditGet* Numero(QWidget* padre, const char* nombre) {
    // Amount field with the euro picture and the shared mask, which may be left blank and has a
    // fixed width.
    auto* e = new TIBEditGet(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->TipoPicture = tpEuros;
    e->Picture = QString::fromLatin1(kMascaraImporte);
    e->PermiteBlanco = true;
    e->Loaded();
    e->setFixedWidth(120);
    return e;
}

QWidget* Pagina(const char* nombre) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nombre));
    return p;
}

// One row of a grid: the caption before the first field, the pair side by side.
void Fila(QGridLayout* g, int fila, const QString& titulo, QWidget* a, QWidget* b = nullptr) {
    // The label gets no parent here; adding it to the layout places it in the layout's widget, and
    // the buddy link ties its caption to the first field.
    auto* etiqueta = new QLabel(titulo);
    etiqueta->setBuddy(a);
    g->addWidget(etiqueta, fila, 0);
    if (b) {
        g->addWidget(a, fila, 1);
        g->addWidget(b, fila, 2);
    } else {
        // A lone field spans columns 1 and 2.
        g->addWidget(a, fila, 1, 1, 2);
    }
}

// The column of each value list and its statement.
}  // namespace

PanelFirma::PanelFirma(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PFirma"));
    // At least 400 by 200 pixels, with a white background filled automatically.
    setMinimumSize(400, 200);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void PanelFirma::Limpia() {
    // Sized to the panel but at least 1 by 1, so a panel not yet laid out still gets a valid white
    // image.
    Imagen = QImage(qMax(width(), 1), qMax(height(), 1), QImage::Format_RGB32);
    Imagen.fill(Qt::white);
}

void PanelFirma::PonPunto(int x, int y) {
    // The image is created on the first point if Limpia has not run yet.
    if (Imagen.isNull()) Limpia();
    // Points with a negative coordinate are dropped.
    if (x < 0 || y < 0) return;
    // A point beyond the box grows the picture, so that nothing of the signature is dropped.
    if (x >= Imagen.width() || y >= Imagen.height()) {
        // E.g. a 400x200 image and the point (450, 10) give a 451x200 image with the old one drawn
        // at its top-left corner; the temporary painter ends before the assignment, so the copy is
        // complete.
        QImage mayor(qMax(Imagen.width(), x + 1), qMax(Imagen.height(), y + 1), QImage::Format_RGB32);
        mayor.fill(Qt::white);
        QPainter(&mayor).drawImage(0, 0, Imagen);
        Imagen = mayor;
    }
    Imagen.setPixelColor(x, y, Qt::black);
}

void PanelFirma::paintEvent(QPaintEvent*) {
    // Nothing is drawn until an image exists; it is drawn unscaled from the top-left corner.
    if (Imagen.isNull()) return;
    QPainter(this).drawImage(0, 0, Imagen);
}

// LineasDevueltas is initialised from the data module's LineasDevueltas.
THOBSERVACIONES::THOBSERVACIONES(QWidget* parent) : QDialog(parent), LineasDevueltas(DMFactu().LineasDevueltas) {
    setObjectName(QStringLiteral("HOBSERVACIONES"));
    setWindowTitle(QStringLiteral("Observaciones"));

    PObservaciones = new TIBPaginaControlGet(this);
    PObservaciones->setObjectName(QStringLiteral("PObservaciones"));
    // The pages are built before the search hooks and button connections below, which use the
    // fields they create.
    TabObservaciones = CreaPaginaObservaciones();
    TabAseguradora = CreaPaginaAseguradora();
    TabExportacion = CreaPaginaExportacion();
    TabFirma = Pagina("TabFirma");
    PFirma = new PanelFirma(TabFirma);
    (new QVBoxLayout(TabFirma))->addWidget(PFirma);
    PObservaciones->addTab(TabObservaciones, QStringLiteral("Observaciones"));
    PObservaciones->addTab(TabAseguradora, QStringLiteral("Aseguradora"));
    PObservaciones->addTab(TabExportacion, QStringLiteral("Exportación"));
    PObservaciones->addTab(TabFirma, QStringLiteral("Firma"));
    PObservaciones->tabBar()->hide();

    // The value list lies over the field it serves, outside every layout.
    CTipo = new TIBXComboGet(this);
    CTipo->setObjectName(QStringLiteral("CTipo"));
    // Hidden until BuscarExecute places it; the filter catches its Enter and Escape.
    CTipo->hide();
    CTipo->installEventFilter(this);

    BOk = BotonFormulario(this, "BOk", QStringLiteral("Grabar"));
    BCancelar = BotonFormulario(this, "BCancelar", QStringLiteral("Cancelar"));
    BAseguradora = BotonFormulario(this, "BAseguradora", QStringLiteral("Aseg."));
    // Hidden here; BOkClick's move to the insurance page applies only once this button is shown.
    BAseguradora->hide();
    auto* botones = new QHBoxLayout;
    botones->addWidget(BAseguradora);
    botones->addStretch(1);
    botones->addWidget(BOk);
    botones->addWidget(BCancelar);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PObservaciones, 1);
    raiz->addLayout(botones);

    auto* Buscar = new QAction(QStringLiteral("Buscar"), this);
    Buscar->setObjectName(QStringLiteral("Buscar"));
    Buscar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The shortcut works while focus is on the dialog or any of its fields.
    Buscar->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Buscar);
    connect(Buscar, &QAction::triggered, this, &THOBSERVACIONES::BuscarExecute);
    // These are exactly the six fields TagDe gives a tag, so the search always finds a list for
    // them.
    for (TIBEditGet* e : {ECondicionVenta, ECondicionEntrega, EFormaEnvio, EEmpresaTte, EOrigen, EDestino})
        e->AlBuscar = [this](QObject*) { BuscarExecute(); };

    connect(BOk, &QPushButton::clicked, this, &THOBSERVACIONES::BOkClick);
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BAseguradora, &QPushButton::clicked, this, &THOBSERVACIONES::BAseguradoraClick);
    // The button exists only after CreaPaginaExportacion has run, as it has above.
    connect(SBRecalcularPesoNeto, &QToolButton::clicked, this, &THOBSERVACIONES::SBRecalcularPesoNetoClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &THOBSERVACIONES::Timer1Timer);
    // Fires once, 500 ms after construction.
    Timer1->start();

    PObservaciones->setCurrentWidget(TabObservaciones);
}

QWidget* THOBSERVACIONES::CreaPaginaObservaciones() {
    QWidget* p = Pagina("TabObservaciones");
    auto* g = new QGridLayout(p);
    EObservacion1 = Campo(p, "EObservacion1", 100);
    EObservacion2 = Campo(p, "EObservacion2", 100);
    EObservacion3 = Campo(p, "EObservacion3", 100);
    EObservacion4 = Campo(p, "EObservacion4", 100);
    int i = 0;
    for (TIBEditGet* e : {EObservacion1, EObservacion2, EObservacion3, EObservacion4}) {
        e->setMinimumWidth(420);
        // Captions are numbered 1 to 4 from the loop index.
        Fila(g, i, QStringLiteral("Observación %1").arg(i + 1), e);
        ++i;
    }
    // The stretch row below the fields keeps them at the top of the page.
    g->setRowStretch(i, 1);
    return p;
}

QWidget* THOBSERVACIONES::CreaPaginaAseguradora() {
    QWidget* p = Pagina("TabAseguradora");
    auto* g = new QGridLayout(p);
    EAseguradora = Campo(p, "EAseguradora", 50);
    EPerito = Campo(p, "EPerito", 50);
    EObservaciones = Campo(p, "EObservaciones", 50);
    EFranquicia = Numero(p, "EFranquicia");
    CCompromiso = new TIBXComboGet(p);
    CCompromiso->setObjectName(QStringLiteral("CCompromiso"));
    CCompromiso->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    // No answer is chosen at first; Lineas then returns an empty entry for it.
    CCompromiso->setCurrentIndex(-1);
    Fila(g, 0, QStringLiteral("Aseguradora"), EAseguradora);
    Fila(g, 1, QStringLiteral("Périto"), EPerito);
    Fila(g, 2, QStringLiteral("Observaciones"), EObservaciones);
    Fila(g, 3, QStringLiteral("Franquicia"), EFranquicia);
    Fila(g, 4, QStringLiteral("Compromiso"), CCompromiso);
    g->setRowStretch(5, 1);
    g->setColumnStretch(2, 1);
    return p;
}

QWidget* THOBSERVACIONES::CreaPaginaExportacion() {
    QWidget* p = Pagina("TabExportacion");
    ECondicionVenta = Campo(p, "ECondicionVenta", 50);
    EFormaEnvio = Campo(p, "EFormaEnvio", 50);
    ECondicionEntrega = Campo(p, "ECondicionEntrega", 50);
    EOrigen = Campo(p, "EOrigen", 20);
    EDestino = Campo(p, "EDestino", 20);
    EContenedor = Campo(p, "EContenedor", 50);
    EPrecinto = Campo(p, "EPrecinto", 50);
    EPesoBruto = Numero(p, "EPesoBruto");
    EPesoNeto = Numero(p, "EPesoNeto");
    EEmbalaje = Numero(p, "EEmbalaje");
    EFlete = Numero(p, "EFlete");
    ESeguro = Numero(p, "ESeguro");
    EInspeccion = Numero(p, "EInspeccion");
    EEmpresaTte = Campo(p, "EEmpresaTte", 50);
    EBultos = Numero(p, "EBultos");
    EDimensiones = Campo(p, "EDimensiones", 50);
    EMatricula = Campo(p, "EMatricula", 15);
    ECubicaje = Campo(p, "ECubicaje", 50);
    EMercancia = Campo(p, "EMercancia", 50);
    SBRecalcularPesoNeto = new QToolButton(p);
    SBRecalcularPesoNeto->setObjectName(QStringLiteral("SBRecalcularPesoNeto"));
    SBRecalcularPesoNeto->setToolTip(QStringLiteral("Recalcular Peso Neto"));
    SBRecalcularPesoNeto->setText(QStringLiteral("="));

    auto* g = new QGridLayout(p);
    Fila(g, 0, QStringLiteral("Condiciones Venta"), ECondicionVenta);
    Fila(g, 1, QStringLiteral("Forma Env./ Emp.TTe."), EFormaEnvio);
    Fila(g, 2, QStringLiteral("Cond. Entr. / Matrícula"), ECondicionEntrega, EMatricula);
    Fila(g, 3, QStringLiteral("Origen / Destino"), EOrigen, EDestino);
    Fila(g, 4, QStringLiteral("Contenedor / Precinto"), EContenedor, EPrecinto);
    Fila(g, 5, QStringLiteral("Peso Bruto / Neto"), EPesoBruto, EPesoNeto);
    // The recalculate button sits in column 3, next to the two weights.
    g->addWidget(SBRecalcularPesoNeto, 5, 3);
    // Captions above the two columns of expense amounts.
    g->addWidget(new QLabel(QStringLiteral("Gastos")), 6, 1);
    g->addWidget(new QLabel(QStringLiteral("Otros Gastos")), 6, 2);
    Fila(g, 7, QStringLiteral("Embalaje / Seguro"), EEmbalaje, ESeguro);
    Fila(g, 8, QStringLiteral("Flete / Inspección"), EFlete, EInspeccion);
    Fila(g, 9, QStringLiteral("Forma Envio"), EEmpresaTte);
    Fila(g, 10, QStringLiteral("Bultos / Dimensiones"), EBultos, EDimensiones);
    Fila(g, 11, QStringLiteral("Cubicaje"), ECubicaje);
    Fila(g, 12, QStringLiteral("Mercancia/Cubicaje"), EMercancia);
    g->setRowStretch(13, 1);
    g->setColumnStretch(2, 1);
    return p;
}

void THOBSERVACIONES::MuestraFirma(double Documento) {
    // The document number is kept for PintaFirma and the weight recalculation; the timer paints
    // the signature if this runs before it fires.
    DocumentoVentas = Documento;
    PObservaciones->setCurrentWidget(TabFirma);
}

QStringList THOBSERVACIONES::Lineas() const {
    QStringList l;
    // 28 entries in a fixed order: four observations, insurer, expert, remarks, franchise, then
    // the compromise answer, then 19 export fields; readers of the result depend on these
    // positions, so inserting a field shifts every later one.
    for (const TIBEditGet* e : {EObservacion1, EObservacion2, EObservacion3, EObservacion4, EAseguradora, EPerito,
                                EObservaciones, EFranquicia})
        l << e->text();
    // The compromise answer is empty while nothing is chosen.
    l << (CCompromiso->currentIndex() >= 0 ? CCompromiso->currentText() : QString());
    for (const TIBEditGet* e : {ECondicionVenta, EFormaEnvio, ECondicionEntrega, EOrigen, EDestino, EContenedor,
                                EPrecinto, EPesoBruto, EPesoNeto, EEmbalaje, EFlete, ESeguro, EInspeccion,
                                EEmpresaTte, EBultos, EDimensiones, EMatricula, ECubicaje, EMercancia})
        l << e->text();
    return l;
}

void THOBSERVACIONES::BOkClick() {
    // The lines are gathered before the check, so even the step to the insurance page stores them.
    LineasDevueltas = Lineas();
    // With the insurance asked for, the first "Grabar" on the observations only moves on to it.
    if (!BAseguradora->isHidden() && PObservaciones->currentWidget() == TabObservaciones) {
        BAseguradoraClick();
        return;
    }
    accept();
}

void THOBSERVACIONES::BAseguradoraClick() {
    PObservaciones->setCurrentWidget(TabAseguradora);
    // Focus goes to the first insurance field so typing can start at once.
    EAseguradora->setFocus(Qt::OtherFocusReason);
}

int THOBSERVACIONES::TagDe(const QWidget* campo) const {
    // Tags 1 to 6 pick the value list; every other widget, null included, gets 0.
    if (campo == ECondicionVenta) return 1;
    if (campo == ECondicionEntrega) return 2;
    if (campo == EFormaEnvio) return 3;
    if (campo == EEmpresaTte) return 4;
    if (campo == EOrigen) return 5;
    if (campo == EDestino) return 6;
    return 0;
}

void THOBSERVACIONES::BuscarExecute() {
    // A focus widget that is not a TIBEditGet casts to null, so its tag is 0 and nothing happens.
    auto* campo = qobject_cast<TIBEditGet*>(focusWidget());
    const int tag = TagDe(campo);
    if (tag == 0) return;
    // The field is remembered so that CTipoIntro and CierraLista can return to it.
    campoLista_ = campo;
    CTipo->setProperty("Tag", tag);
    // The field's top-left corner is mapped into dialog coordinates and the list takes the field's
    // size, so it covers the field exactly.
    CTipo->setGeometry(QRect(campo->mapTo(this, QPoint(0, 0)), QSize(campo->width(), campo->height())));
    CTipo->Limpia();
    // An empty first item lets the user clear the field from the list.
    CTipo->addItem(QString());
    try {
        CTipo->addItems(ValoresExportacion(DMFactu().DataFactu, tag));
    } catch (const std::exception& e) {
        // The list only helps: the field still takes what is typed.
        qCWarning(lcVentas, "Observaciones: lista de valores sin leer: %s", e.what());
    }
    const int i = CTipo->findText(campo->text().trimmed(), Qt::MatchExactly);
    // The field's trimmed text is matched exactly; with no match the empty item is selected.
    CTipo->setCurrentIndex(i < 0 ? 0 : i);
    CTipo->show();
    CTipo->raise();
    CTipo->setFocus(Qt::OtherFocusReason);
}

// The chosen value waits in the field, selected: leaving it keeps it, typing replaces it. It is
// written before the field takes the focus back, so that the field keeps it as its entry text.
void THOBSERVACIONES::CTipoIntro() {
    if (campoLista_) campoLista_->setText(CTipo->currentText());
    CierraLista();
    if (campoLista_) campoLista_->selectAll();
}

void THOBSERVACIONES::CierraLista() {
    // Closing only hides the list and gives the focus back to the field; its text is unchanged.
    CTipo->hide();
    if (campoLista_) campoLista_->setFocus(Qt::OtherFocusReason);
}

void THOBSERVACIONES::SBRecalcularPesoNetoClick() {
    fb::Attachment& db = DMFactu().DataFactu;
    try {
        // A zero document is skipped; when both are non-zero the order's weight, written second,
        // is the one left in the field.
        if (DocumentoVentas != 0) EPesoBruto->PonValor(SumaPeso(db, false, DocumentoVentas));
        if (DocumentoPedido != 0) EPesoBruto->PonValor(SumaPeso(db, true, DocumentoPedido));
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Observaciones: peso de las líneas sin leer: %s", e.what());
        // A failed read leaves the field as it was and shows the error.
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void THOBSERVACIONES::Timer1Timer() {
    Timer1->stop();
    // The signature is painted only if its page is current when the timer fires.
    if (PObservaciones->currentWidget() == TabFirma) PintaFirma();
}

void THOBSERVACIONES::PintaFirma() {
    QString texto;
    try {
        texto = TextoFirma(DMFactu().DataFactu, DocumentoVentas);
    } catch (const std::exception& e) {
        // Drawn from a timer: the page stays blank, the log keeps why.
        qCWarning(lcVentas, "Observaciones: firma sin leer: %s", e.what());
    }
    // The panel is cleared even after a failed read, so empty text leaves a white page.
    PFirma->Limpia();
    for (const QPoint& p : PuntosFirma(texto)) PFirma->PonPunto(p.x(), p.y());
    // The panel is repainted once after all points are set.
    PFirma->update();
}

double THOBSERVACIONES::SumaPeso(fb::Attachment& db, bool pedido, double Documento) {
    return ObservacionesVentas::SumaPeso(db, pedido, Documento);
}

QStringList THOBSERVACIONES::ValoresExportacion(fb::Attachment& db, int tag) {
    return ObservacionesVentas::ValoresExportacion(db, tag);
}

QString THOBSERVACIONES::TextoFirma(fb::Attachment& db, double Documento) {
    return ObservacionesVentas::TextoFirma(db, Documento);
}

std::vector<QPoint> THOBSERVACIONES::PuntosFirma(const QString& texto) {
    std::vector<QPoint> puntos;
    // The text is a list of "x,y" pairs separated by '|': "10,20|11,20" gives two points; empty
    // pieces and pieces without a comma are skipped, and parts after the second are ignored.
    for (const QString& punto : texto.split(QLatin1Char('|'))) {
        if (punto.isEmpty()) continue;
        const QStringList xy = punto.split(QLatin1Char(','));
        if (xy.size() < 2) continue;
        puntos.emplace_back(FuncionesTexto::TextoToEntero(xy.at(0)), FuncionesTexto::TextoToEntero(xy.at(1)));
    }
    return puntos;
}

// The form sees Escape first: on the value list it only closes the list.
void THOBSERVACIONES::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (CTipo->isVisible()) {
            CierraLista();
            return;
        }
        // Away from the list, Escape closes the dialog without saving.
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool THOBSERVACIONES::eventFilter(QObject* objeto, QEvent* e) {
    // Only key presses on the value list are taken; everything else goes on as usual.
    if (objeto == CTipo && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Escape) {
            CierraLista();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            CTipoIntro();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void RegistraTHOBSERVACIONES() {
    // The form is registered under its class name with a factory that builds it for the given
    // parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THOBSERVACIONES"),
                                              [](QWidget* padre) -> QWidget* { return new THOBSERVACIONES(padre); });
}
