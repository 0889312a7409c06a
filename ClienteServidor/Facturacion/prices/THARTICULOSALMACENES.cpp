/*
 * Builds the per-warehouse window for one article: a header of read-only fields filled from the
 * current record of the shared article dataset, and a read-only grid over DMFactu().FMultiAlmacen.
 * FormCreate makes the article dataset the master of the warehouse dataset and opens it. Cierre
 * removes that link. Enter or a double click on the grid runs ModificaMulti. It copies the current
 * row into the edit dialog and runs the dialog through EjecutaEdicion. When the dialog is
 * accepted, it restarts the dataset's transaction, reopens the dataset and returns to the same
 * warehouse.
 */
#include "ClienteServidor/Facturacion/prices/THARTICULOSALMACENES.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/THARTICULOSMULTIALMACENESEDICION.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

using AyudasPrecios::SoloLectura;

namespace {

// A two-decimal figure that cannot be typed into or focused, so Tab passes over it; its width is
// fixed at 140 pixels.
TIBEditGet* Total(QWidget* padre, const char* nombre) {
    auto* e = new TIBEditGet(padre, tpDecimal2);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFixedWidth(140);
    return e;
}

// Gives the trimmed text of a field of the current record, or an empty string when the dataset is
// closed, has no rows or has no field with that name.
QString Texto(const TIBDataGet& d, const char* campo) {
    if (!d.active() || d.isEmpty()) return QString();
    const fb::Field* f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

// FormCreate runs last because it writes into the header fields and focuses the grid; called
// before they exist, it would dereference null pointers.
THARTICULOSALMACENES::THARTICULOSALMACENES(QWidget* parent)
    : FichaDialogo(QStringLiteral("HARTICULOSALMACENES"), QStringLiteral("Articulos Multialmacen"), parent) {
    // The default runner shows the dialog modally. ModificaMulti treats any result other than
    // QDialog::Accepted as "nothing saved".
    EjecutaEdicion = [](THARTICULOSMULTIALMACENESEDICION& d) { return d.exec(); };
    auto* raiz = new QVBoxLayout(this);

    auto* cabecera = new QGridLayout;
    // Columns 1 and 3 hold the fields and take the spare width, while the labels in columns 0 and
    // 2 keep their natural size.
    cabecera->setColumnStretch(1, 1);
    cabecera->setColumnStretch(3, 1);
    ECodigo = SoloLectura(this, "ECodigo");
    EDenominacion = SoloLectura(this, "EDenominacion");
    EBarras = SoloLectura(this, "EBarras");
    EReferencia = SoloLectura(this, "EReferencia");
    EActuales = Total(this, "EActuales");
    ESumaMulti = Total(this, "ESumaMulti");
    // Puts the label in the given column and the widget one column to its right, so each header
    // row holds two label/field pairs.
    const auto pon = [&](int fila, int columna, const QString& titulo, QWidget* w) {
        cabecera->addWidget(new QLabel(titulo, this), fila, columna);
        cabecera->addWidget(w, fila, columna + 1);
    };
    pon(0, 0, QStringLiteral("Código "), ECodigo);
    pon(0, 2, QStringLiteral("Denominación"), EDenominacion);
    pon(1, 0, QStringLiteral("Barras"), EBarras);
    pon(1, 2, QStringLiteral("Su Referencia"), EReferencia);
    pon(2, 0, QStringLiteral("Actuales"), EActuales);
    pon(2, 2, QStringLiteral("Suma Multi Almacen"), ESumaMulti);
    // The two figures have a fixed width, so they are aligned left instead of floating in their
    // stretching columns.
    cabecera->setAlignment(EActuales, Qt::AlignLeft);
    cabecera->setAlignment(ESumaMulti, Qt::AlignLeft);
    raiz->addLayout(cabecera);

    PMultiAlmacen = new TIBPaginaControlGet(this);
    PMultiAlmacen->setObjectName(QStringLiteral("PMultiAlmacen"));
    auto* pagina = new QWidget(PMultiAlmacen);
    pagina->setObjectName(QStringLiteral("TMultiAlmacen"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    PMultiAlmacen->addTab(pagina, QStringLiteral("MultiAlmacen"));
    // There is only one page, so the tab bar is hidden.
    PMultiAlmacen->tabBar()->hide();
    raiz->addWidget(PMultiAlmacen, 1);

    SMultiAlmacen = new FuenteDatos(this);
    SMultiAlmacen->setDataSet(&MultiAlmacen());
    SArticulos = new FuenteDatos(this);
    SArticulos->setDataSet(&DMFactu().FArticulos);
    BMultiAlmacen = new TIBGridGet(pagina);
    BMultiAlmacen->setObjectName(QStringLiteral("BMultiAlmacen"));
    BMultiAlmacen->SetDataSource(SMultiAlmacen);
    // Each entry gives the dataset field, the column title and the width in pixels.
    struct Col {
        const char* campo;
        const char* titulo;
        int ancho;
    };
    for (const Col& c : {Col{"Almacen", "AL", 36}, Col{"Denominacion", "Almacen", 160}, Col{"Iniciales", "Iniciales", 72},
                         Col{"Compras", "Compras", 72}, Col{"Ventas", "Ventas", 72}, Col{"Entradas", "Entradas", 72},
                         Col{"Salidas", "Salidas", 72}, Col{"Reguladas", "Reguladas", 72},
                         Col{"AProducto", "A Producto", 80}, Col{"DeProducto", "De Producto", 84},
                         Col{"Actuales", "Actuales", 72}, Col{"Minimos", "Minimos", 72}})
        BMultiAlmacen->Columns.Add(QString::fromLatin1(c.campo), QString::fromLatin1(c.titulo), c.ancho);
    // The grid cannot be edited in place; changes go only through the edit dialog opened by
    // ModificaMulti.
    BMultiAlmacen->ReadOnly = true;
    BMultiAlmacen->TipoEdicion = teConsulta;
    BMultiAlmacen->TipoInsercion = tiSoloEdicion;
    BMultiAlmacen->SetOptions(BMultiAlmacen->Options() | dgRowSelect | dgAlwaysShowSelection);
    BMultiAlmacen->Loaded();
    // Only Return and Enter are handled. The key is set to 0 before the editor opens, and every
    // other key is left untouched.
    BMultiAlmacen->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return;
        tecla = 0;
        ModificaMulti();
    };
    BMultiAlmacen->OnDblClick = [this](QObject*) { ModificaMulti(); };
    v->addWidget(BMultiAlmacen);

    resize(1000, 420);
    FormCreate();
}

THARTICULOSALMACENES::~THARTICULOSALMACENES() { CierraAlDestruir(); }

TIBDataGet& THARTICULOSALMACENES::MultiAlmacen() const { return DMFactu().FMultiAlmacen; }

// Fills the header from whatever record the article dataset is on when the window opens.
void THARTICULOSALMACENES::FormCreate() {
    const TIBDataGet& a = DMFactu().FArticulos;
    ECodigo->setText(Texto(a, "CodigoArticulos"));
    EDenominacion->setText(Texto(a, "Denominacion"));
    EBarras->setText(Texto(a, "Barras"));
    EReferencia->setText(Texto(a, "Referencia"));
    BMultiAlmacen->setFocus(Qt::OtherFocusReason);
    // The warehouses of the article the article dataset stands on.
    TIBDataGet& m = MultiAlmacen();
    // The master is set before opening, so the dataset opens on the rows of the current article. A
    // dataset that is already open is not reopened here.
    shell::EjecutaComando(lcPrecios, "Multi almacen sin abrir", [&] {
        m.setMaster(&DMFactu().FArticulos);
        if (!m.active()) m.open();
    });
}

void THARTICULOSALMACENES::Cierre() {
    // The list must not follow the article dataset once the window is gone.
    MultiAlmacen().setMaster(nullptr);
}

// Only an active dataset in Edit or Insert state counts as a pending edit. In that case the grid
// cancels it and the window stays open.
void THARTICULOSALMACENES::reject() {
    const TIBDataGet& m = MultiAlmacen();
    if (m.active() &&
        (m.state() == fb::DataSetState::Edit || m.state() == fb::DataSetState::Insert)) {
        BMultiAlmacen->CancelaEdicion();
        return;
    }
    FichaDialogo::reject();
}

// Does nothing when the dataset is closed or has no rows. Each figure is read as a real number
// through VarToReal.
void THARTICULOSALMACENES::ModificaMulti() {
    TIBDataGet& m = MultiAlmacen();
    if (!m.active() || m.isEmpty()) return;
    const auto numero = [&m](const char* campo) {
        return TIBFunciones::VarToReal(m.fieldByName(QString::fromLatin1(campo)).value());
    };
    // The dialog lives on the stack, so it exists only for this call.
    THARTICULOSMULTIALMACENESEDICION d(this);
    d.EIniciales->PonValor(numero("Iniciales"));
    d.EMaximos->PonValor(numero("Maximos"));
    d.EMinimos->PonValor(numero("Minimos"));
    d.ELimite->PonValor(numero("Limite"));
    d.ECodigo->setText(m.fieldByName(QStringLiteral("Articulo")).asString().trimmed());
    // The article texts are copied from this window's header, not from the warehouse row.
    d.EDenominacion->setText(EDenominacion->text());
    d.EBarras->setText(EBarras->text());
    d.EReferencia->setText(EReferencia->text());
    d.EAlmacen->setText(m.fieldByName(QStringLiteral("Denominacion")).asString().trimmed());
    d.Almacen = m.fieldByName(QStringLiteral("Almacen")).asInteger();
    // Without a runner, or on any result other than Accepted, the grid is left as it was.
    if (!EjecutaEdicion || EjecutaEdicion(d) != QDialog::Accepted) return;

    const qint32 almacen = d.Almacen;
    // Reread order: close the dataset, commit the transaction if it is active, start a new one,
    // reopen, then locate. The grid then reads the rows through the new transaction. When the
    // dataset has no transaction, it is only reopened.
    shell::EjecutaComando(lcPrecios, "Multi almacen sin releer", [&] {
        m.close();
        if (fb::Transaction* tr = m.transaction()) {
            if (tr->active()) {
                fb::TransactionGuard g(*tr);
                g.commit();
            }
            tr->start();
        }
        m.open();
        // The warehouse number is kept from the dialog and widened to 64 bits for the lookup, so
        // the cursor returns to the row just edited.
        m.locate(QStringLiteral("Almacen"), fb::Value(qint64(almacen)));
    });
}

// Registers a factory under the class name, so the window can be created by name with a parent.
void RegistraTHARTICULOSALMACENES() {
    RegistroFormularios::instancia().Registra(QStringLiteral("THARTICULOSALMACENES"), [](QWidget* padre) -> QWidget* {
        return new THARTICULOSALMACENES(padre);
    });
}
