/*
 * Implements the advances dialog: a bold title above a tab widget with no visible tabs, holding
 * two pages. The reference page is a grid on DMTeso().FBanco, and the order page is a grid of
 * edits on DMPedidos().FCabPedidosVentas, one row per advance. CargaAnticipos reopens FBanco for
 * one reference, and each new row gets its key from ReglasAnticipos before it is posted. Keys
 * reach FormKeyDown through an application-wide event filter. Contabilizar asks for treasury data,
 * saves the header, posts through ReglasAnticipos and shows the "Si" mark. Every close passes
 * through done, so a header that cannot be saved keeps the dialog open.
 */
#include "ClienteServidor/Facturacion/sales/THANTICIPOSPEDIDOS.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/AnticiposPedidos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THDATOSTESORERIA.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// A closed dataset counts as not editing, so GrabaCabecera then returns true without saving, and
// Escape closes the dialog.
bool Editando(const fb::DataSet& ds) {
    return ds.active() && (ds.state() == fb::DataSetState::Edit || ds.state() == fb::DataSetState::Insert);
}

}  // namespace

THANTICIPOSPEDIDOS::THANTICIPOSPEDIDOS(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HANTICIPOSPEDIDOS"));
    setWindowTitle(QStringLiteral("Anticipos de Pedidos"));

    auto* raiz = new QVBoxLayout(this);
    LTitulo = new QLabel(QStringLiteral("Anticipos de Pedidos"), this);
    QFont grande = LTitulo->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 2);
    LTitulo->setFont(grande);
    raiz->addWidget(LTitulo);

    PAnticipos = new QTabWidget(this);
    PAnticipos->setObjectName(QStringLiteral("PAnticipos"));
    // With the tab bar hidden the user cannot switch pages; only the constructor and
    // MuestraAnticiposPedido choose one through setCurrentWidget.
    PAnticipos->tabBar()->hide();
    raiz->addWidget(PAnticipos, 1);
    CreaPaginaReferencia();
    CreaPaginaPedido();
    PAnticipos->setCurrentWidget(TabAnticiposReferencia);

    // The dialog sees the keys before its controls do.
    qApp->installEventFilter(this);
    resize(640, 380);
}

void THANTICIPOSPEDIDOS::CreaPaginaReferencia() {
    // The page is created without a parent; addTab at the end reparents it to PAnticipos.
    TabAnticiposReferencia = new QWidget;
    TabAnticiposReferencia->setObjectName(QStringLiteral("TabAnticiposReferencia"));
    auto* v = new QVBoxLayout(TabAnticiposReferencia);
    // The source belongs to the dialog but points at the shared FBanco of DMTeso, so grid edits go
    // straight into that dataset.
    SBanco = new FuenteDatos(this);
    SBanco->setDataSet(&DMTeso().FBanco);
    BAnticipoReferencia = new TIBGridGet(TabAnticiposReferencia);
    BAnticipoReferencia->setObjectName(QStringLiteral("BAnticipoReferencia"));
    BAnticipoReferencia->Columns.Add(QStringLiteral("FECHAEMISION"), QStringLiteral("Fecha"), 90);
    BAnticipoReferencia->Columns.Add(QStringLiteral("OBSERVACIONES"), QStringLiteral("Concepto"), 330);
    BAnticipoReferencia->Columns.Add(QStringLiteral("IMPORTE"), QStringLiteral("Importe"), 110);
    BAnticipoReferencia->SetDataSource(SBanco);
    BAnticipoReferencia->TipoInsercion = tiAppend;
    BAnticipoReferencia->TipoEdicion = teRapida;
    BAnticipoReferencia->Loaded();
    // Runs before a row is validated; only inserts are filled, in
    // BAnticipoReferenciaAntesValidarRegistro.
    BAnticipoReferencia->AntesValidarRegistro = [this](QObject*) { BAnticipoReferenciaAntesValidarRegistro(); };
    // Delete takes the row away once the grid has asked.
    BAnticipoReferencia->AlPulsarSuprimir = [this](QObject*) { BAnticipoReferencia->BorraRegistro(); };
    v->addWidget(BAnticipoReferencia);
    PAnticipos->addTab(TabAnticiposReferencia, QStringLiteral("Anticipos Referencia"));
}

void THANTICIPOSPEDIDOS::CreaPaginaPedido() {
    TabAnticipos = new QWidget;
    TabAnticipos->setObjectName(QStringLiteral("TabAnticipos"));
    SCabPedidosVentas = new FuenteDatos(this);
    SCabPedidosVentas->setDataSet(&DMPedidos().FCabPedidosVentas);
    auto* g = new QGridLayout(TabAnticipos);
    g->setColumnStretch(3, 1);
    int columna = 1;
    // The headers go in row 0, columns 1 to 3, through columna++. Column 0 holds the "n Entrega"
    // labels, and the Conta and button columns get no header.
    for (const char* titulo : {"Fechas", "Importes", "Textos"})
        g->addWidget(new QLabel(QLatin1String(titulo), TabAnticipos), 0, columna++);
    // Room for a two-digit-year date plus 24 pixels; the amount field gets 40 more.
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00")) + 24;
    // Each edit is bound by the upper-cased column name, so "Fecha1" binds "FECHA1".
    const auto campo = [this](const QString& columna, const QString& nombre) {
        auto* e = new TIBGet(TabAnticipos);
        e->setObjectName(nombre);
        e->PintaTitulo = false;
        e->PonDataSource(SCabPedidosVentas);
        e->PonDataField(columna.toUpper());
        return e;
    };
    // Grid row n = i + 1 because row 0 holds the headers. For example, i = 0 fills row 1 with
    // Fecha1, ACuenta1, Texto1, Conta1 and BContabilizar1.
    for (int i = 0; i < ReglasAnticipos::kAnticipos; ++i) {
        const int n = i + 1;
        const QString sufijo = QString::number(n);
        g->addWidget(new QLabel(QStringLiteral("%1 Entrega").arg(n), TabAnticipos), n, 0);
        EFecha[i] = campo(QStringLiteral("Fecha") + sufijo, QStringLiteral("EFecha") + sufijo);
        EFecha[i]->setFixedWidth(ancho);
        g->addWidget(EFecha[i], n, 1);
        EACuenta[i] = campo(QStringLiteral("ACuenta") + sufijo, QStringLiteral("EACuenta") + sufijo);
        EACuenta[i]->Alinear = tjDerecha;
        EACuenta[i]->setFixedWidth(ancho + 40);
        g->addWidget(EACuenta[i], n, 2);
        ETexto[i] = campo(QStringLiteral("Texto") + sufijo, QStringLiteral("ETexto") + sufijo);
        g->addWidget(ETexto[i], n, 3);
        EConta[i] = campo(QStringLiteral("Conta") + sufijo, QStringLiteral("EConta") + sufijo);
        // Conta is shown but never typed or focused; only Contabiliza writes it.
        EConta[i]->setReadOnly(true);
        EConta[i]->setFocusPolicy(Qt::NoFocus);
        EConta[i]->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("Conta0")) + 16);
        EConta[i]->setToolTip(QStringLiteral("Conta") + sufijo);
        g->addWidget(EConta[i], n, 4);
        BContabilizar[i] = new QPushButton(QStringLiteral("Contabilizar"), TabAnticipos);
        BContabilizar[i]->setObjectName(QStringLiteral("BContabilizar") + sufijo);
        BContabilizar[i]->setAutoDefault(false);
        // The lambda captures n, which starts at 1, so each button passes the same suffix its
        // columns use.
        connect(BContabilizar[i], &QPushButton::clicked, this, [this, n] { BContabilizarClick(n); });
        g->addWidget(BContabilizar[i], n, 5);
    }
    // The stretch below the last advance row keeps the rows packed at the top.
    g->setRowStretch(ReglasAnticipos::kAnticipos + 1, 1);
    PAnticipos->addTab(TabAnticipos, QStringLiteral("Anticipos"));
}

// The reference is stored before the query, so new rows use it even if the open fails. Database
// errors go to TrataErrorBaseDatos along with the dataset.
void THANTICIPOSPEDIDOS::CargaAnticipos(int referencia) {
    Referencia = referencia;
    TIBDataGet& bancos = DMTeso().FBanco;
    try {
        bancos.NuevaSelect();
        bancos.selectSql = AnticiposPedidos::SentenciaReferencia();
        bancos.param(QStringLiteral("InReferencia")).setInteger(referencia);
        bancos.Abre();  // says so itself when it cannot open
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), &bancos, nullptr);
    }
}

void THANTICIPOSPEDIDOS::MuestraAnticiposPedido() { PAnticipos->setCurrentWidget(TabAnticipos); }

void THANTICIPOSPEDIDOS::BAnticipoReferenciaAntesValidarRegistro() {
    TIBDataGet& bancos = DMTeso().FBanco;
    // Rows already stored keep their key; only a row being inserted gets one.
    if (bancos.state() != fb::DataSetState::Insert) return;
    try {
        ReglasAnticipos::NuevaFilaReferencia(bancos, Referencia);
    } catch (const std::exception& e) {
        // Nothing to tell here: the post of a row without its key fails and the grid says so.
        qCWarning(lcVentas, "Anticipo de la referencia %d sin clave: %s", Referencia, e.what());
    }
}

// Any key other than Escape returns false and passes on. With a pending reference row, the first
// Escape drops it and a second one closes the dialog.
bool THANTICIPOSPEDIDOS::FormKeyDown(int tecla) {
    if (tecla != Qt::Key_Escape) return false;
    TIBDataGet& bancos = DMTeso().FBanco;
    if (Editando(bancos))
        BAnticipoReferencia->CancelaEdicion();
    else
        reject();
    return true;
}

bool THANTICIPOSPEDIDOS::eventFilter(QObject* objeto, QEvent* evento) {
    // The filter is installed on the whole application, so it acts only while this dialog is
    // visible and only for keys aimed at the dialog or its children. Keys for other windows pass
    // through untouched.
    if (evento->type() == QEvent::KeyPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(objeto);
        if (w && (w == this || isAncestorOf(w)) && FormKeyDown(static_cast<QKeyEvent*>(evento)->key())) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Nothing pending returns true. A thrown error is shown and returns false. A Graba that does not
// throw but leaves the header in edit also counts as not saved.
bool THANTICIPOSPEDIDOS::GrabaCabecera() {
    TIBDataGet& cabecera = DMPedidos().FCabPedidosVentas;
    if (!Editando(cabecera)) return true;
    try {
        cabecera.Graba();
    } catch (const fb::Error& e) {
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return false;
    }
    return !Editando(cabecera);
}

bool THANTICIPOSPEDIDOS::BContabilizarClick(int n) {
    const TIBDataGet& cabecera = DMPedidos().FCabPedidosVentas;
    // Returns false without asking when ReglasAnticipos::Columna gives no Conta column for n, or
    // when there is no open, non-empty header.
    if (ReglasAnticipos::Columna("Conta", n).isEmpty() || !cabecera.active() || cabecera.isEmpty()) return false;
    if (ReglasAnticipos::Contabilizado(cabecera, n)) {
        const core::Respuesta r =
            core::mensaje(core::TipoMensaje::Confirmacion,
                          QStringLiteral("Anticipo Contabilizado Anteriormente desea Ud. Seguir ..."),
                          core::Botones::OkCancel);
        // Either an Ok or a Si answer lets the posting go ahead; anything else stops it.
        if (r != core::Respuesta::Ok && r != core::Respuesta::Si) return false;
    }
    // After the treasury dialog is accepted, the date, account and observations are read from
    // DMTeso's Tesoreria fields, not from the dialog itself.
    THDATOSTESORERIA datos(this);
    datos.setWindowTitle(QStringLiteral("Cobrar"));
    datos.ECobradoPagado->Oculta();
    if (datos.exec() != QDialog::Accepted) return false;
    const TDMTeso& teso = DMTeso();
    return Contabiliza(n, {teso.FechaTesoreria, teso.CuentaTesoreria, teso.ObservacionesTesoreria});
}

bool THANTICIPOSPEDIDOS::Contabiliza(int n, const ReglasAnticipos::TDatosCobro& cobro) {
    TIBDataGet& cabecera = DMPedidos().FCabPedidosVentas;
    // The amount posted is the one stored: what was typed is saved first.
    if (!GrabaCabecera()) return false;
    // The advance is read only after saving, so the posting uses the stored values.
    const ReglasAnticipos::TAnticipoPedido anticipo = ReglasAnticipos::LeeAnticipo(cabecera, n);
    if (!ReglasAnticipos::Contabiliza(anticipo, n, cobro)) return false;
    // The mark is already stored with the entry; the row on screen shows it.
    try {
        // This puts the header in edit only to show the mark; the posting already happened above.
        cabecera.Modifica();
        cabecera.fieldByName(ReglasAnticipos::Columna("Conta", n)).setString(QStringLiteral("Si"));
        cabecera.Graba();
    } catch (const fb::Error& e) {
        // The posting and its mark are stored; only the row on screen does not show it yet.
        qCWarning(lcVentas, "Marca del anticipo %d sin mostrar: %s", n, qUtf8Printable(e.message()));
        // Cancela drops the unsaved mark from the row so the header is not left in edit.
        cabecera.Cancela();
    }
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Anticipo Contabilizado Correctamente ..."));
    return true;
}

bool THANTICIPOSPEDIDOS::FormClose() {
    // The field in hand hands its text over before the header is saved.
    if (QWidget* foco = focusWidget(); foco && TabAnticipos->isAncestorOf(foco)) foco->clearFocus();
    // A reference row left half-typed is dropped, as Escape does.
    if (Editando(DMTeso().FBanco)) BAnticipoReferencia->CancelaEdicion();
    return GrabaCabecera();
}

// Accept, reject and Escape all end here, so a failed FormClose vetoes the close and leaves the
// dialog open.
void THANTICIPOSPEDIDOS::done(int resultado) {
    if (!FormClose()) return;
    QDialog::done(resultado);
}

// Registers a factory under the class name, so RegistroFormularios can create the dialog by name
// with the given parent.
void RegistraTHANTICIPOSPEDIDOS() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THANTICIPOSPEDIDOS"),
                                              [](QWidget* padre) -> QWidget* { return new THANTICIPOSPEDIDOS(padre); });
}
