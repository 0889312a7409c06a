/*
 * Fills a read-only grid with the distinct article, text, price and discount of purchase-order
 * lines for the article in DMFactu().CodigoBusqueda, read through a transaction this tab owns. The
 * window's MuestraTextosPedidosCompras shows the tab and then calls CargaTextosPedidosCompras.
 * That call ends any previous read, starts a new guard, builds the statement with SentenciaTextos
 * and opens the dataset. Elige copies the current row into DMFactu's search fields before
 * accepting the window, and PideFiltro stores a new filter in the window and reloads. The dataset
 * and transaction are held by unique_ptr, while the grid and data source are Qt children of the
 * tab.
 */
#include "ClienteServidor/Facturacion/utilidades/PestanaTextosLineasPedidosCompras.h"

#include <QVBoxLayout>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/THVARIOSFACTURACION.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBGridGet.h"

PestanaTextosLineasPedidosCompras::PestanaTextosLineasPedidosCompras(THVARIOSFACTURACION& Forma)
    : PestanaVarios(Forma) {
    TTextos = std::make_unique<fb::Transaction>(&DMFactu().DataFactu);
    FTextos = std::make_unique<TIBDataGet>(&DMFactu().DataFactu, TTextos.get());
    FTextos->setObjectName(QStringLiteral("FTextos"));
    FTextos->SoloLectura = true;
    STextos = new FuenteDatos(this);
    STextos->setObjectName(QStringLiteral("STextos"));
    STextos->setDataSet(FTextos.get());

    auto* caja = new QVBoxLayout(this);
    BTextos = new TIBGridGet(this);
    BTextos->setObjectName(QStringLiteral("BTextos"));
    BTextos->Columns.Add(QStringLiteral("Articulo"), QStringLiteral("Articulo"), 110);
    BTextos->Columns.Add(QStringLiteral("Texto"), QStringLiteral("Texto"), 330);
    BTextos->Columns.Add(QStringLiteral("Precio"), QStringLiteral("Precio"), 90);
    BTextos->Columns.Add(QStringLiteral("Descuento"), QStringLiteral("Dto."), 60);
    BTextos->ReadOnly = true;
    BTextos->TipoEdicion = teConsulta;
    BTextos->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    BTextos->SetDataSource(STextos);
    BTextos->Loaded();
    BTextos->setMinimumSize(640, 260);
    caja->addWidget(BTextos);
}

// The grid and its data source go before the dataset and its read.
PestanaTextosLineasPedidosCompras::~PestanaTextosLineasPedidosCompras() {
    // STextos and BTextos are Qt children, deleted by QWidget only after the unique_ptr members
    // are gone, so they are unhooked here while FTextos still exists.
    BTextos->SetDataSource(nullptr);
    STextos->setDataSet(nullptr);
    FTextos->close();
    lectura_.reset();
}

QStringList PestanaTextosLineasPedidosCompras::SentenciaTextos(const QString& Filtro) {
    // With distinct, two orders carrying the same article, text, price and discount give a single
    // row.
    QStringList s{QStringLiteral("select distinct Lc.Articulo, Lc.Texto, Lc.Precio, Lc.Descuento"),
                  QStringLiteral("  from LinPedidosCompras Lc, CabPedidosCompras Cc"),
                  QStringLiteral("where Lc.Documento = Cc.Documento"),
                  QStringLiteral("  and Lc.Articulo = :InArticulo")};
    // InTexto exists only when there is a filter, and CargaTextosPedidosCompras sets it under the
    // same test.
    if (!Filtro.isEmpty()) s << QStringLiteral("  and Lc.Texto containing :InTexto");
    s << QStringLiteral("  order by Cc.FechaPedido, Lc.Primario");
    return s;
}

void THVARIOSFACTURACION::MuestraTextosPedidosCompras() {
    SeleccionaItem(QStringLiteral("Pedidos Compras"));
    Muestra(TabTextosLineasPedidosCompras);
    TabTextosLineasPedidosCompras->CargaTextosPedidosCompras();
}

void PestanaTextosLineasPedidosCompras::CargaTextosPedidosCompras() {
    // The filter is read once, so the statement and its InTexto parameter follow the same text.
    const QString filtro = Forma().TextoFiltroTextos;
    // The old dataset closes and its read ends before a new guard is made on the same TTextos.
    FTextos->close();
    lectura_.reset();
    try {
        // The guard stays in lectura_ while the grid shows the rows; a reload, an error or the
        // destructor ends it.
        lectura_ = std::make_unique<fb::TransactionGuard>(*TTextos);
        FTextos->selectSql = SentenciaTextos(filtro);
        FTextos->param(QStringLiteral("InArticulo")).setString(DMFactu().CodigoBusqueda);
        if (!filtro.isEmpty()) FTextos->param(QStringLiteral("InTexto")).setString(filtro);
        FTextos->open();
        // The fields exist only once the dataset is open; a field that is not found is left
        // unformatted.
        for (const char* campo : {"Precio", "Descuento"})
            if (fb::Field* f = FTextos->findField(QLatin1String(campo)))
                f->displayFormat = QStringLiteral("#,##0.00##");
        BTextos->RefrescaColumnas();
    } catch (const fb::Error& e) {
        qCWarning(lcUtilidades, "Textos de pedidos de compras: %s", qUtf8Printable(e.message()));
        DMFactu().TrataErrorBaseDatos(e.message(), FTextos.get(), nullptr);
        FTextos->close();
        lectura_.reset();
    }
}

void PestanaTextosLineasPedidosCompras::Elige() {
    if (!FTextos->active() || FTextos->isEmpty()) return;
    // A null price or discount is handed back as 0; for example, a line with no discount sets
    // DescuentoBusqueda to 0.
    const auto numero = [this](const char* campo) {
        const fb::Field& f = FTextos->fieldByName(QLatin1String(campo));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    DMFactu().PrecioBusqueda = numero("Precio");
    DMFactu().DescuentoBusqueda = numero("Descuento");
    DMFactu().TextoBusqueda = FTextos->fieldByName(QStringLiteral("Texto")).asString();
    // The search fields are set before accept, so whoever opened the window finds them filled.
    Forma().accept();
}

void PestanaTextosLineasPedidosCompras::PideFiltro() {
    QString texto = Forma().TextoFiltroTextos;
    // The dialog starts from the current filter. Cancelling it or leaving it empty keeps both the
    // filter and the list as they were, so an empty answer never clears the filter here.
    if (!Forma().PideTextoUsuario(QStringLiteral("Selección de Importes"), QStringLiteral("Introduzca Texto ..."),
                                  texto))
        return;
    if (texto.isEmpty()) return;
    Forma().TextoFiltroTextos = texto;
    CargaTextosPedidosCompras();
}

bool PestanaTextosLineasPedidosCompras::Tecla(int Tecla, Qt::KeyboardModifiers Shift) {
    // Keypad Enter carries KeypadModifier, which the mask ignores; Shift+Enter or Ctrl+Enter goes
    // on to PestanaVarios::Tecla, which takes only Esc.
    if ((Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter) && (Shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        Elige();
        return true;
    }
    return PestanaVarios::Tecla(Tecla, Shift);
}

bool PestanaTextosLineasPedidosCompras::Buscar(QWidget* /*Control*/) {
    PideFiltro();
    // Always true, so the search key never reaches the focused control while this tab is shown.
    return true;
}

// The grid takes the focus so the rows get the keyboard as soon as the window is active.
void PestanaTextosLineasPedidosCompras::Activada() { BTextos->setFocus(Qt::OtherFocusReason); }
