/*
 * Builds and runs the payment-method card. The General page has instalment days and percentages in
 * two columns, the payment selectors and fields, and an image box. It also has an extra-text page
 * (Ampliación), a picture page and the Fin page. The image is read, stored and deleted through
 * DMProcesos under the kind "FormaPago" and the row's code, straight away and apart from the save.
 * Valida checks the percentages, the name and the code through ReglasFormasPago, and then writes
 * the memo and the selector values into the row. Pasos gives the family save its key column, its
 * queries and how a code is freed.
 */
#include "ClienteServidor/Facturacion/tables/THFORMASDEPAGO.h"

#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/masters/CamposFicha.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasFormasPago.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

// The kind under which every image of this card is stored, read and deleted; the row's code tells
// them apart.
const QString kTipoGrafico = QStringLiteral("FormaPago");
const QString kFiltroImagen =
    QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;BitMap Imagen ( *.bmp ) (*.bmp)");

// Pads to two digits with zeros: 3 gives "03" and 12 gives "12". These are used for field names,
// column names and labels.
QString DosCifras(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

THFORMASDEPAGO::THFORMASDEPAGO(QWidget* parent)
    : FichaFamilia(DMTablas().FFormasPago, QStringLiteral("HFORMASDEPAGO"), parent),
      reglas_(std::make_unique<ReglasFormasPago>(DMFactu())) {
    setWindowTitle(QStringLiteral("Formas de Pago"));
    // The default chooser is a file dialog with the image filter; it can be replaced, and an empty
    // name means nothing was chosen.
    EligeImagen = [](QWidget* padre) {
        return QFileDialog::getOpenFileName(padre, QString(), QString(), kFiltroImagen);
    };
    ECodigo = CampoPanel("ECodigo", QStringLiteral("CodigoFormasPago"), QStringLiteral("Código"), 110);
    EDenominacion = CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));
    // CreaGeneral runs before the menu, because the first entry gives EDias.first() the focus.
    // CreaFin runs first as well, for TFin and BGrabar.
    TGeneral = CreaGeneral();
    CreaFin(QStringLiteral("GRABAR"));
    TMemo = CreaMemo();
    TDibujo = CreaDibujo();
    CreaMenu(QStringLiteral("&Menu Formas Pago"), {{QStringLiteral("Formas Pago"), TGeneral, EDias.first()},
                                                   {QStringLiteral("Fin"), TFin, BGrabar},
                                                   {QStringLiteral("Ampliación"), TMemo, nullptr},
                                                   {QStringLiteral("Dibujo"), TDibujo, nullptr}});
    FinConEnd = true;
    CancelaConMovimiento = true;
    Termina();
    MuestraPagina(TGeneral, nullptr);
    resize(576, 563);
}

THFORMASDEPAGO::~THFORMASDEPAGO() = default;

QWidget* THFORMASDEPAGO::CreaGeneral() {
    using namespace camposficha;
    QWidget* pagina = Pagina("TGeneral", QStringLiteral("General"));
    auto* contenido = new QWidget(pagina);
    auto* v = new QVBoxLayout(contenido);
    v->setContentsMargins(0, 0, 0, 0);

    // Two columns of eight instalments, each a day field and its percentage.
    auto* plazos = new QGroupBox(contenido);
    auto* g = new QGridLayout(plazos);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // Block 0 takes columns 0 to 2 and block 1 takes columns 4 to 6. Column 3 is kept at least 24
    // wide as a gap between them.
    for (int bloque = 0; bloque < 2; ++bloque) {
        const int c = bloque * 4;
        Etiqueta(g, 0, QStringLiteral("Dias"), c + 1);
        Etiqueta(g, 0, QStringLiteral("% "), c + 2);
        if (bloque == 0) g->setColumnMinimumWidth(3, 24);
    }
    for (int i = 1; i <= ReglasFormasPago::Vencimientos; ++i) {
        // Instalments 1 to 8 go in the left block and the rest in the right. For example, i = 11
        // gives c = 4 and fila = 3: label "Vto. 11", then EDia11 on Dia11 in column 5 and ETanto11
        // on Tanto11 in column 6.
        const int c = i <= 8 ? 0 : 4;
        const int fila = (i - 1) % 8 + 1;
        Etiqueta(g, fila, QStringLiteral("Vto. ") + DosCifras(i), c);
        const QByteArray dia = "EDia" + DosCifras(i).toLatin1();
        const QByteArray tanto = "ETanto" + DosCifras(i).toLatin1();
        TIBGet* d = camposficha::Campo(plazos, SDatos, dia.constData(), QStringLiteral("Dia") + DosCifras(i), 60);
        TIBGet* t = camposficha::Campo(plazos, SDatos, tanto.constData(), QStringLiteral("Tanto") + DosCifras(i), 80);
        g->addWidget(d, fila, c + 1);
        g->addWidget(t, fila, c + 2);
        // EDias and ETantos are filled in instalment order, so index i - 1 is instalment i in both
        // lists.
        EDias << d;
        ETantos << t;
    }
    // Days and percentages in instalment order for Enter.
    for (int i = 0; i < ReglasFormasPago::Vencimientos; ++i) {
        // Links the chain EDia01, ETanto01, EDia02, ETanto02 and so on, instead of the grid's
        // order of creation.
        if (i > 0) setTabOrder(ETantos[i - 1], EDias[i]);
        setTabOrder(EDias[i], ETantos[i]);
    }
    v->addWidget(plazos);

    auto* abajo = new QHBoxLayout;
    auto* datos = new QGroupBox(contenido);
    auto* s = new QGridLayout(datos);
    s->setVerticalSpacing(3);
    int fila = 0;
    // Each call puts a label in column 0 and the widget, left-aligned, in column 1 of the next
    // row.
    const auto selector = [&](const char* nombre, const QString& columna, const QString& texto,
                              const QStringList& items, int ancho) {
        Etiqueta(s, fila, texto);
        TIBDBComboGet* c = Selector(datos, SDatos, nombre, columna, items, ancho);
        s->addWidget(c, fila++, 1, Qt::AlignLeft);
        return c;
    };
    const auto campo = [&](const char* nombre, const QString& columna, const QString& texto, int ancho) {
        Etiqueta(s, fila, texto);
        TIBGet* e = camposficha::Campo(datos, SDatos, nombre, columna, ancho);
        s->addWidget(e, fila++, 1, Qt::AlignLeft);
        return e;
    };
    CMedioPago = selector("CMedioPago", QStringLiteral("MedioPago"), QStringLiteral("Medio Pago"),
                          ReglasFormasPago::MediosPago(), 170);
    CListaRecibo = selector("CListaRecibo", QStringLiteral("ListaRecibo"), QStringLiteral("Lista Recibo"),
                            ReglasFormasPago::ListasRecibo(), 70);
    CRecibeDocumento = selector("CRecibeDocumento", QStringLiteral("RecibeDocumento"),
                                QStringLiteral("Emite/Recibe Doc."), ReglasFormasPago::RecibeDocumentos(), 70);
    CContabiliza = selector("CContabiliza", QStringLiteral("Contabiliza"), QStringLiteral("Contabiliza"),
                            ReglasFormasPago::SiNo(), 70);
    CVisible = selector("CVisible", QStringLiteral("Visible"), QStringLiteral("Visible"), ReglasFormasPago::SiNo(), 70);
    CPrevision =
        selector("CPrevision", QStringLiteral("Prevision"), QStringLiteral("Previsión"), ReglasFormasPago::SiNo(), 70);
    EGasto = campo("EGasto", QStringLiteral("Gasto"), QStringLiteral("% Comisión"), 90);
    ETesoreria = campo("ETesoreria", QStringLiteral("Tesoreria"), QStringLiteral("Tesoreria"), 110);
    ECtaGasto = campo("ECtaGasto", QStringLiteral("CtaGasto"), QStringLiteral("Cta. Comisión"), 110);
    // The empty column 2 takes the spare width, so the fields keep their given widths.
    s->setColumnStretch(2, 1);
    abajo->addWidget(datos, 1);

    auto* imagen = new QVBoxLayout;
    imagen->addWidget(new QLabel(QStringLiteral("Imagen"), contenido));
    IImagen = new QLabel(contenido);
    IImagen->setObjectName(QStringLiteral("IImagen"));
    IImagen->setFixedSize(110, 90);
    IImagen->setFrameShape(QFrame::Box);
    // The picture is stretched to fit the fixed 110 × 90 box.
    IImagen->setScaledContents(true);
    imagen->addWidget(IImagen);
    BSuprimeImagen = new TIBBoton(contenido);
    BSuprimeImagen->setObjectName(QStringLiteral("BSuprimeImagen"));
    BSuprimeImagen->setText(QStringLiteral("Borra Imagen"));
    // With no focus, the key chain skips this button; it acts only when clicked.
    BSuprimeImagen->setFocusPolicy(Qt::NoFocus);
    imagen->addWidget(BSuprimeImagen);
    imagen->addStretch(1);
    BOk = new TIBBoton(contenido);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setText(QStringLiteral("Ok"));
    BOk->setMinimumSize(90, 30);
    imagen->addWidget(BOk);
    abajo->addLayout(imagen);
    v->addLayout(abajo, 1);

    Rejilla(pagina)->addWidget(contenido, 0, 0, 1, -1);
    // Ok does not save. It moves to the Fin page with the focus on the save button.
    connect(BOk, &QPushButton::clicked, this, [this] { MuestraPagina(TFin, BGrabar); });
    connect(BSuprimeImagen, &QPushButton::clicked, this, [this] { BSuprimeImagenClick(); });
    return pagina;
}

QWidget* THFORMASDEPAGO::CreaMemo() {
    QWidget* pagina = Pagina("TMemo", QStringLiteral("Memo"));
    // The memo is tied to the Memo column; Valida calls its Escribe once the checks pass.
    MMemo = new MemoCampo(pagina, SDatos, QStringLiteral("Memo"));
    MMemo->setObjectName(QStringLiteral("MMemo"));
    MMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Rejilla(pagina)->addWidget(MMemo, 0, 0, 1, -1);
    return pagina;
}

QWidget* THFORMASDEPAGO::CreaDibujo() {
    QWidget* pagina = Pagina("TDibujo", QStringLiteral("Dibujo"));
    // This page holds only the label. The double-click that loads an image is caught on IImagen,
    // on the General page.
    auto* l = new QLabel(QStringLiteral(" Imagen ( Doble Click ) "), pagina);
    Rejilla(pagina)->addWidget(l, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    return pagina;
}

// ---------------------------------------------------------------------------------------------
// Life

void THFORMASDEPAGO::showEvent(QShowEvent* e) {
    FichaFamilia::showEvent(e);
    // Called on every show, but the activada_ flag lets the work run only on the first one.
    FormActivate();
}

void THFORMASDEPAGO::FormActivate() {
    if (activada_) return;
    activada_ = true;
    // Done on the first show, once the dataset row is in place.
    MuestraImagen();
    // Shown only: the row keeps what it holds until the user picks.
    for (TIBDBComboGet* c : {CVisible, CContabiliza, CPrevision})
        if (c->currentIndex() < 0) {
            // With signals blocked, the default index does not reach any change handler.
            const QSignalBlocker bloqueo(c);
            c->setCurrentIndex(0);
        }
}

QString THFORMASDEPAGO::CodigoActual() const {
    const fb::Field* f = Conjunto().active() ? Conjunto().findField(QStringLiteral("CodigoFormasPago")) : nullptr;
    // Uses the row's code when the dataset is open and the code is not null; otherwise the trimmed
    // typed code. A new row with a null code uses what is typed.
    return f && !f->isNull() ? f->asString().trimmed() : ECodigo->text().trimmed();
}

void THFORMASDEPAGO::MuestraImagen() {
    // The box is cleared first, so an empty code, a failed read or a null image all leave it
    // blank.
    IImagen->clear();
    const QString codigo = CodigoActual();
    if (codigo.isEmpty()) return;
    std::unique_ptr<TGrafico> grafico;
    QString tipo, fichero;
    if (!DMProcesos().LeeGrafico(kTipoGrafico, codigo, grafico, tipo, fichero) || !grafico) return;
    const QImage& imagen = grafico->Imagen;
    if (!imagen.isNull()) IImagen->setPixmap(QPixmap::fromImage(imagen));
}

// ---------------------------------------------------------------------------------------------
// Handlers

void THFORMASDEPAGO::SalidaCodigo() {
    SalidaCodigoRegla([this](const QString& t) { return reglas_->SalidaCodigo(t); }, QStringLiteral("CodigoFormasPago"));
}

void THFORMASDEPAGO::CMedioPagoExit() {
    // Acts only when the rules say the chosen payment medium issues a document.
    if (!ReglasFormasPago::EmiteDocumento(CMedioPago->currentText())) return;
    const int si = CRecibeDocumento->findText(QStringLiteral("Si"));
    // findText gives -1 when there is no "Si" item, and Qt then clears the selection.
    CRecibeDocumento->setCurrentIndex(si);
    // The column is written only while editing; otherwise only the selector shows "Si".
    if (Editando()) Conjunto().fieldByName(QStringLiteral("RecibeDocumento")).setString(QStringLiteral("Si"));
}

void THFORMASDEPAGO::IImagenDblClick() {
    if (!EligeImagen) return;
    const QString fichero = EligeImagen(this);
    // An empty name, as from a cancelled dialog, changes nothing.
    if (fichero.isEmpty()) return;
    const QString codigo = CodigoActual();
    // Without a code there is nothing to store the image under, so the rules' code-failure text is
    // shown.
    if (codigo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, ReglasFormasPago::TextoFallo(ReglasFormasPago::Fallo::Codigo));
        return;
    }
    // Stored at once, apart from the save, under the code the row shows now.
    if (!DMProcesos().GrabaGrafico(kTipoGrafico, codigo, true, fichero)) {
        qCWarning(lcTablas) << "Imagen de la forma de pago" << codigo << "sin grabar:" << fichero;
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Imagen no grabada ..."));
        return;
    }
    // On success, the box is reloaded from the store, not from the chosen file.
    MuestraImagen();
}

void THFORMASDEPAGO::BSuprimeImagenClick() {
    // The box is cleared even when the deletion fails; a failure is only logged.
    IImagen->clear();
    const QString codigo = CodigoActual();
    if (!DMProcesos().BorraGrafico(kTipoGrafico, codigo))
        qCWarning(lcTablas) << "Imagen de la forma de pago" << codigo << "sin borrar";
}

QStringList THFORMASDEPAGO::Porcentajes() const {
    QStringList l;
    // One text per instalment, in order, as typed, with no conversion.
    for (const TIBGet* t : ETantos) l << t->text();
    return l;
}

// ---------------------------------------------------------------------------------------------
// The save

bool THFORMASDEPAGO::Valida() {
    using F = ReglasFormasPago::Fallo;
    // The row's denomination is used when it is present; when it is empty, the typed text is used
    // instead.
    const QString nombre = Conjunto().fieldByName(QStringLiteral("Denominacion")).asString();
    const F fallo = ReglasFormasPago::Valida(Porcentajes(), CMedioPago->currentText(),
                                             nombre.isEmpty() ? EDenominacion->text() : nombre, ECodigo->text());
    switch (fallo) {
        // Bad percentages send the user to the first day field, at the start of the instalment
        // grid.
        case F::Porcentajes: return Rehusa(ReglasFormasPago::TextoFallo(fallo), TGeneral, EDias.first());
        case F::Nombre: return Rehusa(ReglasFormasPago::TextoFallo(fallo), TGeneral, EDenominacion);
        case F::Codigo: return Rehusa(ReglasFormasPago::TextoFallo(fallo), TGeneral, ECodigo);
        case F::Ninguno: break;
    }
    // These writes happen only after every check has passed, so a refusal leaves the memo and
    // selector columns untouched.
    MMemo->Escribe();
    // Only the medium, receipt list, emit/receive and posting selectors are passed here.
    ReglasFormasPago::EscribeSelectores(Conjunto(), CMedioPago->currentText(), CListaRecibo->currentText(),
                                        CRecibeDocumento->currentText(), CContabiliza->currentText());
    return true;
}

QString THFORMASDEPAGO::CodigoGrabacion() {
    // The save key is the typed code in integer form; unlike the other cards, no search variable
    // is set.
    return QString::number(TIBFunciones::TextoToEntero(ECodigo->text().trimmed()));
}

PasosGrabacion THFORMASDEPAGO::Pasos() {
    PasosGrabacion p;
    p.campoClave = QStringLiteral("CodigoFormasPago");
    // Freeing a code goes through the payment-method rules.
    p.libera = [this](const QString& codigo) { return reglas_->Libera(codigo); };
    p.reseleccion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From FormasPago"),
                           QStringLiteral("where CodigoFormasPago = :InCodigo")};
    };
    // Moves to the first named payment method whose code is at or after the given code, in code
    // order.
    p.reposicion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From FormasPago"), QStringLiteral("where Denominacion is not null"),
                           QStringLiteral("  and CodigoFormasPago >= :InCodigo"),
                           QStringLiteral("Order By CodigoFormasPago")};
    };
    return p;
}

// The card filters the whole application's events (its key preview), so its controls need no
// filter of their own.
bool THFORMASDEPAGO::eventFilter(QObject* objeto, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The filter receives every object's events, so a non-TIBGet object or a field outside
        // EDias gives -1 and is skipped.
        const int i = EDias.indexOf(qobject_cast<TIBGet*>(objeto));
        // The rules get the 1-based instalment number and the day text; Enter in EDia03 passes 3.
        if (i >= 0 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            ReglasFormasPago::SaltaAlUltimo(i + 1, EDias[i]->text())) {
            // When the rules say so, the remaining instalments are skipped and the focus goes to
            // the last percentage. The Enter is consumed.
            ETantos.last()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // Leaving the medium selector applies the document rule. The event still goes on to the base
    // filter.
    if (objeto == CMedioPago && e->type() == QEvent::FocusOut) CMedioPagoExit();
    if (objeto == IImagen && e->type() == QEvent::MouseButtonDblClick) {
        // The double-click is consumed once the image handler has run.
        IImagenDblClick();
        return true;
    }
    return FichaFamilia::eventFilter(objeto, e);
}

void RegistraTHFORMASDEPAGO() {
    // Makes the card openable by its name "THFORMASDEPAGO"; each call builds a new card under the
    // given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THFORMASDEPAGO"),
                                              [](QWidget* padre) -> QWidget* { return new THFORMASDEPAGO(padre); });
}
