/*
 * Shows and edits the expiry-date rows of one document line, kept in the shared Caducidad dataset
 * that DMTablas owns, through a FuenteDatos bound to an editable grid. The caller must run
 * CargaCaducidades before showing the dialog: it stores the line and side, puts the article code
 * in DMFactu().CodigoBusqueda, locks the other side's quantity column and opens the dataset.
 * Before the grid posts an inserted row, BCaducidadAntesValidarRegistro fills its key, line,
 * article and type from those stored values. Keys pressed in the grid pass first through
 * eventFilter to FormKeyDown, which handles Escape and Delete.
 */
#include "ClienteServidor/Facturacion/sales/THFECHASCADUCIDAD.h"

#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/CaducidadesLinea.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/ui/TIBGridGet.h"

THFECHASCADUCIDAD::THFECHASCADUCIDAD(ModulosDatos& modulos, QWidget* parent) : QDialog(parent), modulos_(modulos) {
    setWindowTitle(QStringLiteral("Fechas de Caducidad"));
    auto* capa = new QVBoxLayout(this);
    PCaducidad = new QTabWidget(this);
    auto* pagina = new QWidget(PCaducidad);
    PCaducidad->addTab(pagina, QStringLiteral("Fechas Articulo"));
    // A single page with its tab bar hidden, so no tab caption is shown.
    PCaducidad->tabBar()->hide();
    auto* v = new QVBoxLayout(pagina);
    SCaducidad = new FuenteDatos(this);
    // The grid works on the data module's dataset by reference; the dialog does not create or own
    // it.
    SCaducidad->setDataSet(&Caducidad());
    BCaducidad = new TIBGridGet(pagina);
    BCaducidad->setObjectName(QStringLiteral("BCaducidad"));
    BCaducidad->SetDataSource(SCaducidad);
    BCaducidad->Columns.Add(QStringLiteral("FechaCaducidad"), QStringLiteral("Caducan"), 110);
    BCaducidad->Columns.Add(QStringLiteral("Compras"), QStringLiteral("Compras"), 110);
    BCaducidad->Columns.Add(QStringLiteral("Ventas"), QStringLiteral("Ventas"), 110);
    BCaducidad->TipoInsercion = tiAppend;
    BCaducidad->TipoEdicion = teRapida;
    BCaducidad->CancelaAlDesenfocar = true;
    BCaducidad->SetOptions(BCaducidad->Options() | dgMultiSelect);
    BCaducidad->Loaded();
    BCaducidad->AntesValidarRegistro = [this](QObject*) { BCaducidadAntesValidarRegistro(); };
    v->addWidget(BCaducidad);
    capa->addWidget(PCaducidad);
    // The dialog sees the grid's key presses before the grid does, through eventFilter.
    BCaducidad->installEventFilter(this);
    resize(420, 320);
}

TIBDataGet& THFECHASCADUCIDAD::Caducidad() const { return modulos_.DMTablas().FCaducidad; }

void THFECHASCADUCIDAD::CargaCaducidades(qint32 linea, quint8 lado, const QString& articulo) {
    linea_ = linea;
    lado_ = lado;
    // The article code is left in the data module and read back from there when a new row is
    // completed, so anything that changes CodigoBusqueda in between changes what new rows take.
    modulos_.DMFactu().CodigoBusqueda = articulo;
    TIBDataGet& c = Caducidad();
    try {
        // Each side types only its own quantity.
        for (const auto& col : BCaducidad->Columns) {
            // With lado equal to Compra, Ventas is locked and Compras stays editable; with Venta
            // it is the other way round; any other value leaves both columns editable.
            if (col->FieldName == QLatin1String("Ventas")) col->ReadOnly = lado == CaducidadesLinea::Compra;
            if (col->FieldName == QLatin1String("Compras")) col->ReadOnly = lado == CaducidadesLinea::Venta;
        }
        // Columns are refreshed after the flags change and before the dataset opens, so the grid
        // applies the new ReadOnly settings.
        BCaducidad->RefrescaColumnas();
        CaducidadesLinea::Abre(c, linea, lado);
    } catch (const fb::Error& e) {
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), &c, nullptr);
    }
}

void THFECHASCADUCIDAD::BCaducidadAntesValidarRegistro() {
    TIBDataGet& c = Caducidad();
    // Only inserted rows are completed; an edited row keeps the values it already has.
    if (c.state() != fb::DataSetState::Insert) return;
    try {
        // The key is drawn first; if drawing it fails, none of the other fields below are set.
        const qint64 clave = CaducidadesLinea(modulos_).NuevaClave();
        c.fieldByName(QStringLiteral("Primario")).setValue(fb::Value(clave));
    } catch (const fb::Error& e) {
        // Without a key the post fails and the grid keeps the row for another try.
        qCWarning(lcVentas) << "Sin clave para la fecha de caducidad:" << e.message();
        modulos_.DMFactu().TrataErrorBaseDatos(e.message(), nullptr, nullptr);
        BCaducidad->Valid = false;
        return;
    }
    // The stored line number is widened to 64 bits for the field value.
    c.fieldByName(QStringLiteral("PrimarioLinea")).setValue(fb::Value(static_cast<qint64>(linea_)));
    c.fieldByName(QStringLiteral("CodigoArticulos")).setValue(fb::Value(QString(modulos_.DMFactu().CodigoBusqueda)));
    c.fieldByName(QStringLiteral("Tipo")).setValue(fb::Value(CaducidadesLinea::Tipo(lado_)));
}

bool THFECHASCADUCIDAD::FormKeyDown(int tecla) {
    TIBDataGet& c = Caducidad();
    // A closed dataset counts as browsing, so Escape then closes the dialog.
    const bool leyendo = !c.active() || c.state() == fb::DataSetState::Browse;
    if (tecla == Qt::Key_Escape) {
        // While a row is being edited, Escape only cancels the edit; a second Escape closes the
        // dialog.
        if (leyendo)
            reject();
        else
            c.Cancela();
        return true;
    }
    if (tecla == Qt::Key_Delete) {
        // Delete removes the current row only when browsing an open, non-empty dataset; the key is
        // taken either way, so the grid never handles Delete itself.
        if (leyendo && c.active() && !c.isEmpty()) {
            try {
                c.Borra();
            } catch (const fb::Error& e) {
                modulos_.DMFactu().TrataErrorBaseDatos(e.message(), &c, nullptr);
            }
        }
        return true;
    }
    // Every other key goes on to the grid.
    return false;
}

bool THFECHASCADUCIDAD::eventFilter(QObject* objeto, QEvent* evento) {
    // Accepts key presses on the grid or on any widget inside it; objects that are not widgets
    // cast to null and fail the ancestor test.
    if (evento->type() == QEvent::KeyPress && (objeto == BCaducidad || BCaducidad->isAncestorOf(qobject_cast<QWidget*>(objeto))))
        return FormKeyDown(static_cast<QKeyEvent*>(evento)->key());
    return QDialog::eventFilter(objeto, evento);
}
