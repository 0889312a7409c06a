// The goods-receipt screen's article panel under the lines, the quantity conversions of a typed
// line (square metres, pieces, boxes and pallets by the article's factors) and the supplier's
// cost page opened from the header.
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"
#include "ClienteServidor/Facturacion/purchases/RegistroCompras.h"
#include "ClienteServidor/Facturacion/purchases/THALBARANESENTRADAS.h"
#include "ClienteServidor/Facturacion/shell/ComandoUsuario.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/FieldFormat.h"

namespace {

// Every panel field is built read-only and with Qt::NoFocus, so it only shows data and neither
// clicks nor tabbing take the focus away from the grids; the object name lets the fields be found
// by name.
QLineEdit* Campo(QWidget* padre, const char* nombre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Quantities in the panel use grouped thousands and always two decimals.
QString Cantidad(double v) { return fb::formatNumber(v, QStringLiteral("###,###,##0.00")); }

}  // namespace

// Row 0 holds the article name, then the stock label and value, then the maximum label and value.
// Row 1 holds the line's text across all five columns. Column 0 stretches, so the name takes the
// spare width. The panel is stored in PNombreArticulos and also returned, for the caller to place
// it.
QWidget* THALBARANESENTRADAS::CreaPanelArticulo() {
    PNombreArticulos = new QWidget(this);
    PNombreArticulos->setObjectName(QStringLiteral("PNombreArticulos"));
    auto* l = new QGridLayout(PNombreArticulos);
    l->setContentsMargins(0, 0, 0, 0);
    EDenominacion = Campo(PNombreArticulos, "EDenominacion");
    ELineasTexto = Campo(PNombreArticulos, "ELineasTexto");
    EActuales = Campo(PNombreArticulos, "EActuales");
    EMaximos = Campo(PNombreArticulos, "EMaximos");
    EActuales->setAlignment(Qt::AlignRight);
    EMaximos->setAlignment(Qt::AlignRight);
    LActuales = new QLabel(QStringLiteral("Stock Actual"), PNombreArticulos);
    LActuales->setObjectName(QStringLiteral("LActuales"));
    LMaximos = new QLabel(QStringLiteral("Máximos"), PNombreArticulos);
    LMaximos->setObjectName(QStringLiteral("LMaximos"));
    l->addWidget(EDenominacion, 0, 0);
    l->addWidget(LActuales, 0, 1);
    l->addWidget(EActuales, 0, 2);
    l->addWidget(LMaximos, 0, 3);
    l->addWidget(EMaximos, 0, 4);
    l->addWidget(ELineasTexto, 1, 0, 1, 5);
    l->setColumnStretch(0, 1);
    return PNombreArticulos;
}

// Without customer references the panel keeps its stock layout. With them, the stock label becomes
// a cleared, bold, white box 280 wide, and both figures and the maximum label are hidden.
void THALBARANESENTRADAS::PreparaPanelArticulo(bool ReferenciaCliente) {
    // With customer references the label shows the reference's name in place of the stock.
    if (!ReferenciaCliente) return;
    LActuales->setAutoFillBackground(true);
    QPalette p = LActuales->palette();
    p.setColor(QPalette::Window, Qt::white);
    LActuales->setPalette(p);
    QFont f = LActuales->font();
    f.setBold(true);
    LActuales->setFont(f);
    LActuales->setFixedWidth(280);
    LActuales->clear();
    EActuales->hide();
    EMaximos->hide();
    LMaximos->hide();
}

void THALBARANESENTRADAS::MuestraArticulo(int Fila) {
    const TLineaCompras vacia;
    // A row outside lineas_ (for example -1 on an empty grid) falls back to an empty line, so the
    // name and text boxes are cleared instead of keeping the previous article.
    const TLineaCompras& l = Fila >= 0 && size_t(Fila) < lineas_.size() ? lineas_[size_t(Fila)] : vacia;
    EDenominacion->setText(l.Denominacion);
    ELineasTexto->setText(l.Texto);
    EActuales->clear();
    EMaximos->clear();
    // The stock boxes were cleared above, so a line without an article, or an article the service
    // does not find, shows them empty.
    if (l.Articulo.isEmpty()) return;
    // Stock is read for the warehouse of the header whose lines are shown; with no such header,
    // warehouse 0 is used.
    const qint32 almacen =
        filaCabecera_ >= 0 && size_t(filaCabecera_) < cabeceras_.size() ? cabeceras_[size_t(filaCabecera_)].Almacen : 0;
    shell::EjecutaComando(lcCompras, "MuestraArticulo", [&] {
        if (std::optional<TArticuloCompras> a =
                DocumentosCompras::DelPrograma().CargaArticulo(l.Articulo, periodo_, almacen)) {
            EActuales->setText(Cantidad(a->UnidadesA));
            EMaximos->setText(Cantidad(a->Maximos));
        }
        return true;
    });
}

// Only a typed metres, pieces or factor cell triggers a conversion. Tecleada compares each cell
// with the loaded text, so reloaded values are not converted again. Every path returns true.
bool THALBARANESENTRADAS::ConvierteCantidades(TLineaCompras& l, int Fila, bool Insertando) {
    const bool metros = Tecleada(BLinCompras, Fila, ColumnaLinea(QStringLiteral("MetrosCuadrados")));
    const bool piezas = Tecleada(BLinCompras, Fila, ColumnaLinea(QStringLiteral("Piezas")));
    const bool factor = Tecleada(BLinCompras, Fila, ColumnaLinea(QStringLiteral("Factor")));
    if (!(metros || piezas || factor) || l.Articulo.isEmpty()) return true;
    const qint32 almacen =
        filaCabecera_ >= 0 && size_t(filaCabecera_) < cabeceras_.size() ? cabeceras_[size_t(filaCabecera_)].Almacen : 0;
    std::optional<TArticuloCompras> a = DocumentosCompras::DelPrograma().CargaArticulo(l.Articulo, periodo_, almacen);
    if (!a) return true;  // an article not on file has no factors: the quantities stay as typed
    // The line's quantities go into one set that the rules convert together, and then every field
    // is copied back, so a conversion may change any of them.
    ReglasCompras::TCantidadesLinea q{l.Factor, l.Unidades, l.TotalUnidades, l.MetrosCuadrados,
                                      l.Piezas, l.Cajas,    l.Palets,        l.Peso};
    // In the grid's order: square metres, pieces, then the unit of the quantity.
    if (metros && q.Factor.trimmed() == QLatin1String("Mts.")) ReglasCompras::ConvierteMetros(q, a->Factores, Insertando);
    if (piezas && q.Factor.trimmed() == QLatin1String("Pzs.")) ReglasCompras::ConviertePiezas(q, a->Factores, Insertando);
    if (factor) ReglasCompras::UnidadesEnvase(q, a->Factores);
    l.Factor = q.Factor;
    l.Unidades = q.Unidades;
    l.TotalUnidades = q.TotalUnidades;
    l.MetrosCuadrados = q.MetrosCuadrados;
    l.Piezas = q.Piezas;
    l.Cajas = q.Cajas;
    l.Palets = q.Palets;
    l.Peso = q.Peso;
    return true;
}

void THALBARANESENTRADAS::AbreCostesProveedor() {
    const int f = BCabCompras->currentRow();
    // With no current row, an empty header is used, so the search values and the starting numbers
    // are taken from it.
    const TCabeceraCompras c = f >= 0 && size_t(f) < cabeceras_.size() ? cabeceras_[size_t(f)] : TCabeceraCompras{};
    DMFactu().EnteroBusqueda = c.Codigo;
    DMFactu().ProveedorBusqueda = c.Codigo;
    // These must be set before the reload, so that the list starts from this document's entry, or
    // from its delivery note when the entry is empty.
    EntradaLocalizar = c.Entrada;
    AlbaranLocalizar = c.Albaran;
    // The window is found by name: the utilities library sits beside this one, not under it.
    RegistroFormularios::instancia().EjecutaModal(QStringLiteral("THVARIOSFACTURACION"), this, [](QDialog& d) {
        const QString item = QStringLiteral("Albaranes proveedores Costes");
        // A dialog without these methods still opens; the failure is only logged.
        if (!QMetaObject::invokeMethod(&d, "SeleccionaItem", Q_ARG(QString, item)))
            qCWarning(lcCompras, "THVARIOSFACTURACION sin SeleccionaItem");
        if (!QMetaObject::invokeMethod(&d, "AbreVistaProveedores"))
            qCWarning(lcCompras, "THVARIOSFACTURACION sin AbreVistaProveedores");
    });
    // c is captured by value because CargaDocumentos replaces cabeceras_. The reload runs after
    // the modal window closes, so costs changed there are shown.
    shell::EjecutaComando(lcCompras, "CostesProveedor", [this, c] {
        CargaDocumentos(c.Documento);
        return true;
    });
}
