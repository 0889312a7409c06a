// The van-sales touch search: three pages of results over the search service, the kinds of search
// and the touch buttons that move and choose.
#include "ClienteServidor/Facturacion/pos/THBUSCARAUTOVENTA.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/pos/PiezasVentana.h"
#include "ClienteServidor/Facturacion/pos/RegistroPos.h"
#include "ClienteServidor/Facturacion/pos/THTECLADOAUTOVENTA.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/EntornoUI.h"

namespace {

// These labels serve both as column titles and as sales search kinds; Elige compares the combo
// text with kFactura and kAlbaran, so changing either label changes how a sale is chosen.
const QString kDenominacion = QStringLiteral("Denominación");
const QString kFactura = QStringLiteral("Factura");
const QString kAlbaran = QStringLiteral("Albaran");

// Each result table is built by PiezasVentana and given a 12-point font.
QTableWidget* Tabla(const QString& nombre, const QStringList& titulos, QWidget* padre) {
    QTableWidget* t = PiezasVentana::Tabla(padre, nombre, titulos);
    QFont f = t->font();
    f.setPointSize(12);
    t->setFont(f);
    return t;
}

// Touch buttons are at least 72 by 56 pixels.
QPushButton* Boton(const QString& texto, const QString& nombre, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setMinimumSize(72, 56);
    b->setFocusPolicy(Qt::NoFocus);  // they act on the grid that has the focus
    // Because no button becomes the default, Return never presses one; the event filter turns
    // Return on a table into a choice instead.
    b->setAutoDefault(false);
    return b;
}

QTableWidgetItem* Celda(const QString& texto) { return new QTableWidgetItem(texto); }

}  // namespace

// Builds the search box and kind combo above the three result pages, with the move and choose
// buttons on the right. The page and the search kinds are chosen afterwards by one of the Modo
// methods; ValidaArticulo, for instance, calls ModoArticulos by name before the dialog runs.
THBUSCARAUTOVENTA::THBUSCARAUTOVENTA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HBUSCARAUTOVENTA"));
    setWindowTitle(QStringLiteral("Buscar Auto Venta"));
    auto* h = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout;
    auto* arriba = new QHBoxLayout;
    EBuscar = new QLineEdit(this);
    EBuscar->setObjectName(QStringLiteral("EBuscar"));
    // Tapped, it opens the keyboard; it never takes the focus on its own, so opening the window
    // does not.
    EBuscar->setFocusPolicy(Qt::ClickFocus);
    // The filter turns a tap on the box into the touch keyboard.
    EBuscar->installEventFilter(this);
    QFont fb = EBuscar->font();
    fb.setPointSize(14);
    EBuscar->setFont(fb);
    CBuscar = new QComboBox(this);
    CBuscar->setObjectName(QStringLiteral("CBuscar"));
    CBuscar->setEditable(false);
    CBuscar->setMinimumWidth(160);
    arriba->addWidget(EBuscar, 1);
    arriba->addWidget(CBuscar);
    izquierda->addLayout(arriba);

    PBuscarAutoVenta = new QTabWidget(this);
    PBuscarAutoVenta->setObjectName(QStringLiteral("PBuscarAutoVenta"));
    // Each page holds one table; the page and table members are written through the references, so
    // all six are set once the three calls below have run.
    const auto pagina = [this](QWidget*& p, QTableWidget*& t, const char* nombre, const char* titulo,
                               const char* rejilla, const QStringList& columnas) {
        p = new QWidget(PBuscarAutoVenta);
        p->setObjectName(QString::fromLatin1(nombre));
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        t = Tabla(QString::fromLatin1(rejilla), columnas, p);
        // The filter on each table turns Return and Enter into a choice of the current row.
        t->installEventFilter(this);
        l->addWidget(t);
        PBuscarAutoVenta->addTab(p, QString::fromUtf8(titulo));
    };
    pagina(TabClientes, XClientes, "TabClientes", "Clientes", "XClientes", {QStringLiteral("Código"), kDenominacion});
    pagina(TabArticulos, XArticulos, "TabArticulos", "Articulos", "XArticulos",
           {QStringLiteral("Código"), kDenominacion});
    pagina(TabVentas, XCabVentas, "TabVentas", "Ventas", "XCabVentas",
           {QStringLiteral("Albarán"), kFactura, QStringLiteral("Fecha"), QStringLiteral("Cod."), kDenominacion});
    // The presets switch the pages.
    PBuscarAutoVenta->tabBar()->hide();
    izquierda->addWidget(PBuscarAutoVenta, 1);
    h->addLayout(izquierda, 1);

    auto* derecha = new QVBoxLayout;
    SBPrimero = Boton(QStringLiteral("Primero"), QStringLiteral("SBPrimero"), this);
    SBArriba = Boton(QStringLiteral("Arriba"), QStringLiteral("SBArriba"), this);
    SBAbajo = Boton(QStringLiteral("Abajo"), QStringLiteral("SBAbajo"), this);
    SBUltimo = Boton(QStringLiteral("Último"), QStringLiteral("SBUltimo"), this);
    SBElegir = Boton(QStringLiteral("Elegir"), QStringLiteral("SBElegir"), this);
    SBEsc = Boton(QStringLiteral("ESC"), QStringLiteral("SBEsc"), this);
    // Escape is kept apart at the bottom, below the stretch.
    for (QPushButton* b : {SBPrimero, SBArriba, SBAbajo, SBUltimo, SBElegir}) derecha->addWidget(b);
    derecha->addStretch(1);
    derecha->addWidget(SBEsc);
    h->addLayout(derecha);

    connect(SBPrimero, &QPushButton::clicked, this, &THBUSCARAUTOVENTA::SBPrimeroClick);
    connect(SBArriba, &QPushButton::clicked, this, &THBUSCARAUTOVENTA::SBArribaClick);
    connect(SBAbajo, &QPushButton::clicked, this, &THBUSCARAUTOVENTA::SBAbajoClick);
    connect(SBUltimo, &QPushButton::clicked, this, &THBUSCARAUTOVENTA::SBUltimoClick);
    connect(SBElegir, &QPushButton::clicked, this, &THBUSCARAUTOVENTA::SBElegirClick);
    connect(SBEsc, &QPushButton::clicked, this, &THBUSCARAUTOVENTA::SBEscClick);
    // Return in the box runs the search for the page shown, as a user command.
    connect(EBuscar, &QLineEdit::returnPressed, this,
            [this] { shell::EjecutaComando(lcPos, "busqueda", [this] { Busca(); }); });
    // A double click on any of the three tables chooses that table's current row.
    for (QTableWidget* t : {XClientes, XArticulos, XCabVentas})
        connect(t, &QTableWidget::cellDoubleClicked, this, [this] { Elige(); });
    resize(758, 476);
}

// Any page other than clients or articles falls back to the sales table.
QTableWidget* THBUSCARAUTOVENTA::Rejilla() const {
    QWidget* p = PBuscarAutoVenta->currentWidget();
    return p == TabClientes ? XClientes : p == TabArticulos ? XArticulos : XCabVentas;
}

// Clients and articles offer a single search kind, and the list is searched with whatever text the
// box already holds.
void THBUSCARAUTOVENTA::ModoClientes() {
    CBuscar->clear();
    CBuscar->addItem(QStringLiteral("Cualquiera"));
    PBuscarAutoVenta->setCurrentWidget(TabClientes);
    BuscaClientes();
    Rejilla()->setFocus();
}

void THBUSCARAUTOVENTA::ModoArticulos() {
    CBuscar->clear();
    CBuscar->addItem(QStringLiteral("Cualquiera"));
    PBuscarAutoVenta->setCurrentWidget(TabArticulos);
    BuscaArticulos();
    Rejilla()->setFocus();
}

// Sales offers three kinds; after the clear, the first one, description, is selected.
void THBUSCARAUTOVENTA::ModoVentas() {
    CBuscar->clear();
    CBuscar->addItems({kDenominacion, kFactura, kAlbaran});
    PBuscarAutoVenta->setCurrentWidget(TabVentas);
    BuscaVentas();
    Rejilla()->setFocus();
}

// The results are kept in clientes_ so that Elige can map a row number back to its record. The row
// count is set to 0 first, so no cell survives from an earlier search.
void THBUSCARAUTOVENTA::BuscaClientes() {
    clientes_ = BusquedaAutoVenta::Clientes(DMFactu().DataFactu, EBuscar->text());
    XClientes->setRowCount(0);
    XClientes->setRowCount(int(clientes_.size()));
    for (int f = 0; f < int(clientes_.size()); ++f) {
        XClientes->setItem(f, 0, Celda(QString::number(clientes_[size_t(f)].Codigo)));
        XClientes->setItem(f, 1, Celda(clientes_[size_t(f)].Denominacion));
    }
    Mueve(0);
}

void THBUSCARAUTOVENTA::BuscaArticulos() {
    articulos_ = BusquedaAutoVenta::Articulos(DMFactu().DataFactu, EBuscar->text());
    XArticulos->setRowCount(0);
    XArticulos->setRowCount(int(articulos_.size()));
    for (int f = 0; f < int(articulos_.size()); ++f) {
        XArticulos->setItem(f, 0, Celda(articulos_[size_t(f)].CodigoArticulos));
        XArticulos->setItem(f, 1, Celda(articulos_[size_t(f)].Denominacion));
    }
    Mueve(0);
}

// A four-character date is shown with a slash after its first two characters, so "0312" becomes
// "03/12"; dates of any other length are shown as stored.
void THBUSCARAUTOVENTA::BuscaVentas() {
    ventas_ = BusquedaAutoVenta::Ventas(DMFactu().DataFactu, EBuscar->text(), TAp().Periodo);
    XCabVentas->setRowCount(0);
    XCabVentas->setRowCount(int(ventas_.size()));
    for (int f = 0; f < int(ventas_.size()); ++f) {
        const TVentaAutoVenta& v = ventas_[size_t(f)];
        XCabVentas->setItem(f, 0, Celda(v.Albaran));
        XCabVentas->setItem(f, 1, Celda(v.Factura));
        XCabVentas->setItem(f, 2,
                            Celda(v.FechaDocumento.size() == 4
                                      ? v.FechaDocumento.left(2) + u'/' + v.FechaDocumento.mid(2)
                                      : v.FechaDocumento));
        XCabVentas->setItem(f, 3, Celda(QString::number(v.Codigo)));
        XCabVentas->setItem(f, 4, Celda(v.Denominacion));
    }
    Mueve(0);
}

// Searches on the page shown and returns the focus to its table.
void THBUSCARAUTOVENTA::Busca() {
    QWidget* p = PBuscarAutoVenta->currentWidget();
    if (p == TabClientes)
        BuscaClientes();
    else if (p == TabArticulos)
        BuscaArticulos();
    else
        BuscaVentas();
    Rejilla()->setFocus();
}

// Opens the touch keyboard with the box's text and a label for the page shown. Any result other
// than kOk leaves the text and the results unchanged; otherwise the typed text replaces the box's
// text and the search runs again.
void THBUSCARAUTOVENTA::EBuscarEnter() {
    QWidget* p = PBuscarAutoVenta->currentWidget();
    const QString etiqueta = p == TabClientes    ? QStringLiteral("Cualquier Cliente")
                             : p == TabArticulos ? QStringLiteral("Cualquier Articulo")
                                                 : QStringLiteral("Cualquier Ventas");
    if (THTECLADOAUTOVENTA::Teclea(this, etiqueta, EBuscar->text()) != THTECLADOAUTOVENTA::kOk) return;
    EBuscar->setText(Entorno().TextoTeclado);
    shell::EjecutaComando(lcPos, "busqueda", [this] { Busca(); });
}

// Writes the chosen row into the data module's search fields, where the calling window reads it,
// and closes the dialog as accepted. Without a valid current row, the dialog stays open.
void THBUSCARAUTOVENTA::Elige() {
    QTableWidget* t = Rejilla();
    const int f = t->currentRow();
    if (f < 0 || f >= t->rowCount()) return;
    QWidget* p = PBuscarAutoVenta->currentWidget();
    TDMFactu& m = DMFactu();
    if (p == TabClientes) {
        m.ClienteBusqueda = qint32(clientes_[size_t(f)].Codigo);
    } else if (p == TabArticulos) {
        m.CodigoBusqueda = articulos_[size_t(f)].CodigoArticulos;
    } else {
        const TVentaAutoVenta& v = ventas_[size_t(f)];
        // Both numbers are cleared first, so no earlier choice remains. The Albaran kind sets only
        // the delivery note and Factura only the invoice; description sets each number the row
        // has.
        m.FacturaBusqueda = QString();
        m.AlbaranBusqueda = QString();
        const QString tipo = CBuscar->currentText();
        if (tipo == kAlbaran) {
            m.AlbaranBusqueda = v.Albaran;
        } else if (tipo == kFactura) {
            m.FacturaBusqueda = v.Factura;
        } else {
            if (!v.Albaran.isEmpty()) m.AlbaranBusqueda = v.Albaran;
            if (!v.Factura.isEmpty()) m.FacturaBusqueda = v.Factura;
        }
    }
    done(QDialog::Accepted);
}

// Clamps the row into range: with 5 rows, -1 becomes 0 and 7 becomes 4. An empty table does
// nothing.
void THBUSCARAUTOVENTA::Mueve(int Fila) {
    QTableWidget* t = Rejilla();
    if (t->rowCount() == 0) return;
    t->setCurrentCell(qBound(0, Fila, t->rowCount() - 1), 0);
}

void THBUSCARAUTOVENTA::SBPrimeroClick() { Mueve(0); }
// Going up from the first row, or down from the last, stays put because of the clamp.
void THBUSCARAUTOVENTA::SBArribaClick() { Mueve(Rejilla()->currentRow() - 1); }
void THBUSCARAUTOVENTA::SBAbajoClick() { Mueve(Rejilla()->currentRow() + 1); }
void THBUSCARAUTOVENTA::SBUltimoClick() { Mueve(Rejilla()->rowCount() - 1); }

void THBUSCARAUTOVENTA::SBElegirClick() {
    QApplication::beep();
    Elige();
}

// The first Escape moves the focus to the kind combo; a second one, with the combo focused, closes
// the dialog as rejected.
void THBUSCARAUTOVENTA::SBEscClick() {
    if (CBuscar->hasFocus()) {
        reject();
        return;
    }
    CBuscar->setFocus();
}

// A tap on the box is caught on release, and returning true keeps the box from handling that
// release itself. Return or Enter on a filtered table chooses its row; every other event goes on
// to QDialog.
bool THBUSCARAUTOVENTA::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == EBuscar && Evento->type() == QEvent::MouseButtonRelease) {
        EBuscarEnter();
        return true;
    }
    if (Evento->type() == QEvent::KeyPress && Objeto != EBuscar) {
        const int k = static_cast<QKeyEvent*>(Evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Elige();
            return true;
        }
    }
    return QDialog::eventFilter(Objeto, Evento);
}

// Escape goes through SBEscClick instead of QDialog's own handling, which gives the two-step
// close.
void THBUSCARAUTOVENTA::keyPressEvent(QKeyEvent* Evento) {
    if (Evento->key() == Qt::Key_Escape) {
        SBEscClick();
        return;
    }
    QDialog::keyPressEvent(Evento);
}
