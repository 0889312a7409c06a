/*
 * Builds a dialog with two pages that asks for the data of an order or of a second-shop transfer.
 * The tab bar is hidden, so the caller chooses the page with MuestraPedido or MuestraTraspase
 * before exec(). Each page has its own Ok and Cancel buttons. An event filter on the three order
 * fields proposes a value when Enter is pressed on an empty field. Ok checks only the shown page
 * and accepts only when that check returns no message. done() then copies all five fields into the
 * record that datos_ points to, and does so only on Accepted.
 */
#include "ClienteServidor/Facturacion/purchases/THDATOSPEDIDODISCO.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/PropuestaDisco.h"
#include "ClienteServidor/Facturacion/negocio/compras/TraspasoSegundaTienda.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

// This is the refusal shown when the order page's delivery date is blank.
const QString kRevise = QStringLiteral("Revise Condiciones de Validación ...");

// A largo of 0 leaves the field's default maximum length in place.
TIBEditGet* Campo(QWidget* padre, const char* nombre, TTipoPicture picture, int largo) {
    auto* e = new TIBEditGet(padre, picture);
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0) e->setMaxLength(largo);
    return e;
}

TIBBoton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* b = new TIBBoton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(texto);
    // Auto-default is off, so Enter in a field reaches the field's own handling instead of
    // pressing a page's Ok button.
    b->setAutoDefault(false);
    return b;
}

QWidget* Pagina(const char* nombre, const std::vector<std::pair<QString, QWidget*>>& campos, TIBBoton* ok,
                TIBBoton* cancelar) {
    // The page is created without a parent; addTab gives it one.
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(nombre));
    auto* forma = new QFormLayout;
    for (const auto& [etiqueta, campo] : campos) forma->addRow(etiqueta, campo);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    auto* raiz = new QVBoxLayout(p);
    raiz->addLayout(forma);
    raiz->addStretch(1);
    raiz->addLayout(botones);
    return p;
}

// Removes every slash and trims the rest. "05/03/24" becomes "050324", and a blank masked date
// such as "  /  " becomes empty, so it counts as unfilled.
QString SinBarras(QString t) {
    t.remove(QLatin1Char('/'));
    return t.trimmed();
}

}  // namespace

// Delegates with the dialog's own propios_, so the answers are read back through Datos().
THDATOSPEDIDODISCO::THDATOSPEDIDODISCO(QWidget* parent) : THDATOSPEDIDODISCO(propios_, parent) {}

THDATOSPEDIDODISCO::THDATOSPEDIDODISCO(TDatosPedidoDisco& Datos, QWidget* parent) : QDialog(parent), datos_(&Datos) {
    setObjectName(QStringLiteral("HDATOSPEDIDODISCO"));
    setWindowTitle(QStringLiteral("Datos Pedido"));

    PDatos = new TIBPaginaControlGet(this);
    PDatos->setObjectName(QStringLiteral("PDatos"));
    PDatos->setTabPosition(QTabWidget::South);

    // The series field accepts a single character, on both pages.
    ESeriePedido = Campo(this, "ESeriePedido", tpSinPicture, 1);
    EFechaPedido = Campo(this, "EFechaPedido", tpFecha4, 0);
    EFechaEntrega = Campo(this, "EFechaEntrega", tpFecha6, 0);
    BOk = Boton(this, "BOk", QStringLiteral("Ok"));
    BCancelar = Boton(this, "BCancelar", QStringLiteral("Cancelar"));
    TPedido = Pagina("TPedido",
                     {{QStringLiteral("Serie Pedido"), ESeriePedido},
                      {QStringLiteral("Fecha Pedido"), EFechaPedido},
                      {QStringLiteral("Fecha Entrega"), EFechaEntrega}},
                     BOk, BCancelar);

    EFechaTraspase = Campo(this, "EFechaTraspase", tpFecha4, 0);
    ESerieTraspase = Campo(this, "ESerieTraspase", tpSinPicture, 1);
    BOKTraspase = Boton(this, "BOKTraspase", QStringLiteral("Ok"));
    BCancelarTraspase = Boton(this, "BCancelarTraspase", QStringLiteral("Cancelar"));
    TTraspase =
        Pagina("TTraspase",
               {{QStringLiteral("Fecha Traspase"), EFechaTraspase}, {QStringLiteral("Serie Traspase"), ESerieTraspase}},
               BOKTraspase, BCancelarTraspase);

    PDatos->addTab(TPedido, QStringLiteral("Pedido"));
    PDatos->addTab(TTraspase, QStringLiteral("Traspase"));
    // FormCreate: the pages are chosen by the caller, never by the user.
    PDatos->tabBar()->hide();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PDatos);

    // Only the order page's fields are filtered, so the transfer page gets no proposed values.
    for (TIBEditGet* e : {EFechaPedido, ESeriePedido, EFechaEntrega}) e->installEventFilter(this);
    connect(BOk, &QPushButton::clicked, this, &THDATOSPEDIDODISCO::BOkClick);
    connect(BOKTraspase, &QPushButton::clicked, this, &THDATOSPEDIDODISCO::BOKTraspaseClick);
    // Both Cancel buttons reject, so FormClose copies nothing and the caller's record keeps its
    // values.
    connect(BCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BCancelarTraspase, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 170);
}

void THDATOSPEDIDODISCO::MuestraPedido() {
    setWindowTitle(QStringLiteral("Datos Pedido"));
    PDatos->setCurrentWidget(TPedido);
    ESeriePedido->setFocus();
}

void THDATOSPEDIDODISCO::MuestraTraspase() {
    setWindowTitle(QStringLiteral("Datos Traspase"));
    PDatos->setCurrentWidget(TTraspase);
    EFechaTraspase->setFocus();
}

void THDATOSPEDIDODISCO::EFechaPedidoKeyDown() {
    if (!SinBarras(EFechaPedido->text()).isEmpty()) return;
    // Proposes today's day and month: 05/03/24 becomes "050324" after the slashes go, and left(4)
    // keeps "0503".
    EFechaPedido->setText(SinBarras(core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy"))).left(4));
}

void THDATOSPEDIDODISCO::ESeriePedidoKeyDown() {
    if (ESeriePedido->text().trimmed().isEmpty()) ESeriePedido->setText(QStringLiteral("0"));
}

void THDATOSPEDIDODISCO::EFechaEntregaKeyDown() {
    if (!SinBarras(EFechaEntrega->text()).isEmpty()) return;
    // Appends the last two digits of the current year to the order date. For example, "0503" and
    // 2024 give "050324". A blank order date yields only the two year digits.
    EFechaEntrega->setText(SinBarras(EFechaPedido->text()) + QString::number(core::Reloj::hoy().year()).right(2));
}

bool THDATOSPEDIDODISCO::eventFilter(QObject* Objeto, QEvent* e) {
    // The form's key-down comes before the field's own Enter, which then checks and moves on.
    if (e->type() == QEvent::KeyPress) {
        // Enter on one of the order fields fills it first. The event is never consumed, so the
        // field still gets the key afterwards.
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (Objeto == EFechaPedido) EFechaPedidoKeyDown();
            if (Objeto == ESeriePedido) ESeriePedidoKeyDown();
            if (Objeto == EFechaEntrega) EFechaEntregaKeyDown();
        }
    }
    return QDialog::eventFilter(Objeto, e);
}

QString THDATOSPEDIDODISCO::ValidaPagina() const {
    // The current period is read from TAp and used by both page checks.
    const QString Periodo = TAp().Periodo;
    if (PDatos->currentWidget() == TTraspase)
        return TraspasoSegundaTienda::Valida({EFechaTraspase->text(), ESerieTraspase->text()}, Periodo);
    // A blank delivery date is refused before the order's own check runs.
    if (SinBarras(EFechaEntrega->text()).isEmpty()) return kRevise;
    return PropuestaDisco::ValidaPedido({ESeriePedido->text(), EFechaPedido->text(), EFechaEntrega->text()}, Periodo);
}

void THDATOSPEDIDODISCO::BOkClick() {
    const QString error = ValidaPagina();
    if (!error.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, error);
        return;
    }
    // accept() leads to done(Accepted), which fills the caller's record.
    accept();
}

// Uses the same path as the order page's Ok, because ValidaPagina chooses its check by the current
// page.
void THDATOSPEDIDODISCO::BOKTraspaseClick() { BOkClick(); }

void THDATOSPEDIDODISCO::done(int Resultado) {
    // The record is filled before QDialog::done, so it already holds the answers when exec()
    // returns.
    FormClose(Resultado);
    QDialog::done(Resultado);
}

void THDATOSPEDIDODISCO::FormClose(int Resultado) {
    if (Resultado != QDialog::Accepted) return;
    TDatosPedidoDisco& d = *datos_;
    // The fields are never loaded from the record. All five are written whichever page was shown,
    // so the hidden page's empty fields also go into the record. Each value is capped at 255
    // characters.
    d.FechaPedidoDatos = EFechaPedido->text().left(255);
    d.FechaEntregaDatos = EFechaEntrega->text().left(255);
    d.SeriePedidoDatos = ESeriePedido->text().left(255);
    d.FechaTraspaseDatos = EFechaTraspase->text().left(255);
    d.SerieTraspaseDatos = ESerieTraspase->text().left(255);
}

void RegistraTHDATOSPEDIDODISCO() {
    RegistroFormularios::instancia().RegistraForma<THDATOSPEDIDODISCO>(QStringLiteral("THDATOSPEDIDODISCO"));
}
