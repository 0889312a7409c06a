/*
 * A tab of THVARIOSFACTURACION where the collection data of a purchase order header is typed. Five
 * data-aware fields are bound through SCabPedidosCompras to DMPedidos' FCabPedidosCompras.
 * MuestraRecogida selects and shows the tab, then Prepara puts the header into edit. Ok saves it
 * with Graba and accepts the window; Volver or Esc cancel the edit and reject it. The tab never
 * opens or selects the header itself: it works on whatever row the dataset holds when it is shown.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaRecogida.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

// The shared orders header; the tab edits its current row in place.
TIBDataGet& Cabecera() { return DMPedidos().FCabPedidosCompras; }

// True in both editing states, so Prepara never calls Modifica on a row already in edit or insert.
bool Editando(const fb::DataSet& d) {
    return d.state() == fb::DataSetState::Edit || d.state() == fb::DataSetState::Insert;
}

}  // namespace

PestanaRecogida::PestanaRecogida(THVARIOSFACTURACION& Forma) : PestanaVarios(Forma) {
    SCabPedidosCompras = new FuenteDatos(this);
    SCabPedidosCompras->setObjectName(QStringLiteral("SCabPedidosCompras"));
    SCabPedidosCompras->setDataSet(&Cabecera());

    auto* caja = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("  Datos Recogida  "), this);
    marco->setObjectName(QStringLiteral("GDatosRecogida"));
    auto* g = new QGridLayout(marco);
    g->setColumnMinimumWidth(0, 90);
    g->setColumnStretch(1, 1);
    // Builds one field bound to a header column; Loaded is called after the source, field and
    // title are set.
    const auto campo = [this, marco](const char* nombre, const char* columna, const QString& titulo) {
        auto* e = new TIBGet(marco);
        e->setObjectName(QLatin1String(nombre));
        e->PonDataSource(SCabPedidosCompras);
        e->PonDataField(QLatin1String(columna));
        e->Titulo = titulo;
        e->Loaded();
        return e;
    };
    ELugar = campo("ELugar", "LugarRecogida", QStringLiteral("Lugar"));
    EDireccion = campo("EDireccion", "DireccionRecogida", QStringLiteral("Dirección"));
    EPoblacion = campo("EPoblacion", "PoblacionRecogida", QStringLiteral("Población"));
    ETelefono = campo("ETelefono", "TelefonoRecogida", QStringLiteral("Teléfono"));
    EFecha = campo("EFecha", "FechaRecogidaPedido", QStringLiteral("Fecha"));
    // The four text fields take rows 0 to 3 of column 1; the date goes on row 4, narrower and
    // left-aligned.
    int fila = 0;
    for (TIBGet* e : {ELugar, EDireccion, EPoblacion, ETelefono}) {
        e->setMinimumWidth(360);
        g->addWidget(e, fila++, 1);
    }
    EFecha->setFixedWidth(90);
    g->addWidget(EFecha, fila, 1, Qt::AlignLeft);
    caja->addWidget(marco);

    BOk = new TIBBoton(this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->PonATipoBoton(tbOk);
    BVolver = new TIBBoton(this);
    BVolver->setObjectName(QStringLiteral("BVolver"));
    BVolver->setText(QStringLiteral("Volver"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (TIBBoton* b : {BOk, BVolver}) {
        b->setMinimumSize(90, 30);
        botones->addWidget(b);
    }
    caja->addStretch();
    caja->addLayout(botones);
    // Tab order chain: Lugar, Dirección, Población, Teléfono, Fecha, Ok, Volver.
    QWidget* anterior = ELugar;
    for (QWidget* w :
         {static_cast<QWidget*>(EDireccion), static_cast<QWidget*>(EPoblacion), static_cast<QWidget*>(ETelefono),
          static_cast<QWidget*>(EFecha), static_cast<QWidget*>(BOk), static_cast<QWidget*>(BVolver)}) {
        setTabOrder(anterior, w);
        anterior = w;
    }
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    connect(BVolver, &QPushButton::clicked, this, [this] { BVolverClick(); });
}

void THVARIOSFACTURACION::MuestraRecogida() {
    SeleccionaItem(QStringLiteral("Recogida"));
    Muestra(TabRecogida);
    // Prepara runs after Muestra, so the header goes into edit once the tab is on screen.
    TabRecogida->Prepara();
}

void PestanaRecogida::Prepara() {
    TIBDataGet& c = Cabecera();
    // Nothing to edit without an open, non-empty dataset, and a row already in edit or insert is
    // left as it is.
    if (!c.active() || c.isEmpty() || Editando(c)) return;
    try {
        c.Modifica();
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades, "Recogida: el pedido no se pudo editar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
    }
}

void PestanaRecogida::Activada() {
    // Only an enabled field is given the focus.
    if (ELugar->isEnabled()) ELugar->setFocus(Qt::OtherFocusReason);
}

void PestanaRecogida::BOkClick() {
    try {
        // Saves the shared header with Graba; on failure the window is not accepted, so the typed
        // data can be corrected.
        Cabecera().Graba();
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades, "Recogida sin grabar: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        return;
    }
    Forma().accept();
}

void PestanaRecogida::BVolverClick() {
    try {
        // Cancela drops whatever was typed since Prepara.
        Cabecera().Cancela();
    } catch (const fb::Error& e) {
        // The window goes anyway: the order form still holds its header.
        qCWarning(lcUtilidades, "Recogida: no se pudo cancelar la edición: %s", qUtf8Printable(e.message()));
    }
    Forma().reject();
}

bool PestanaRecogida::Tecla(int Tecla, Qt::KeyboardModifiers Shift) {
    // Only plain Esc is handled. Any other key or modifier returns false and is left to the
    // window.
    if (Tecla != Qt::Key_Escape || Shift != Qt::NoModifier) return false;
    BVolverClick();
    return true;
}
