/*
 * Drives the sales-order lines grid. Conecta binds the grid's events, the visibility button and
 * the lines source to this class's handlers. The handlers read the current row as a
 * TLineaPedidoVentas (Linea), change it through the line, price and production rules, and write it
 * back with PonLinea, which writes only while the row is in insert or edit. Column checks start in
 * BLinPedidosVentasAlValidarCampo and branch by column. CargaArticuloLinea leaves the article's
 * rates, factors and product type in the screen's Estado for later checks and prices. Header
 * values come from Cabecera, read again from the header dataset on each call.
 */
#include "ClienteServidor/Facturacion/orders/LineasPedidosPantalla.h"

#include "ClienteServidor/Facturacion/orders/CodigosLineaPedidos.h"

#include <QToolButton>
#include <QLineEdit>
#include <exception>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "ClienteServidor/Facturacion/negocio/pedidos/PedidosVentas.h"
#include "ClienteServidor/Facturacion/orders/PantallaPedidos.h"
#include "ClienteServidor/Facturacion/orders/RegistroPedidos.h"
#include "ClienteServidor/Facturacion/sales/ReglasPreciosVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBNavegador.h"

namespace {
bool EsSi(const QString& v) { return FuncionesTexto::EsSi(v); }
}  // namespace
using pedidos::TLineaPedidoVentas;

namespace {

// Returns the trimmed text of the column. It gives an empty string when the dataset is closed, has
// no rows, or lacks the column.
QString TextoCampo(const fb::DataSet& ds, const char* campo) {
    const fb::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QLatin1String(campo)) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

}  // namespace

// All three rule objects share the Factu context. The price rules also take the sales options and
// the company's VAT types. The codes helper gets both the screen and this object.
LineasPedidosPantalla::LineasPedidosPantalla(PantallaPedidos& p)
    : p_(p),
      reglas_(std::make_unique<pedidos::ReglasLineasPedidos>(p_.Contexto().Factu())),
      precios_(std::make_unique<pedidos::ReglasPreciosPedidos>(p_.Contexto().Factu(), OpVentas(),
                                                               ventas::TTiposIva::DeEmpresa())),
      produccion_(std::make_unique<pedidos::ReglasProduccionLineas>(p_.Contexto().Factu())),
      codigos_(std::make_unique<CodigosLineaPedidos>(p, *this)) {
    // The default search opens the general search window over the screen's window.
    // BuscaMultiCodigo and ValidaProduccion call it through AbreBusqueda.
    AbreBusqueda = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, p_.Ventana); };
}
LineasPedidosPantalla::~LineasPedidosPantalla() = default;

// Binds only the widgets the screen has. With no grid, none of the grid handlers are set, but the
// button and the lines source are still connected when present.
void LineasPedidosPantalla::Conecta() {
    TIBGridGet* g = p_.BLinPedidosVentas;
    if (g) {
        g->AlInsertar = [this](QObject*) { BLinPedidosVentasAlInsertar(); };
        g->AlEditar = [this](QObject*) { BLinPedidosVentasAlEditar(); };
        // A new line is printed until it is hidden.
        auto visible = [](QObject*) {
            fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
            // Only a row being inserted is marked; the same handler serves both the manual and the
            // automatic insert.
            if (ds.state() != fb::DataSetState::Insert) return;
            if (fb::Field* f = ds.findField(QStringLiteral("VISIBLE"))) f->setString(QStringLiteral("Si"));
        };
        g->DespuesInsertar = visible;
        g->AlInsertarAutomatic = visible;
        g->AlValidarCampo = [this](QObject*, const QString& campo, double&, int, const QString& texto) {
            // A look-up that could not read is told as such and the column refused with what was
            // typed, never taken for a code that does not exist.
            try {
                BLinPedidosVentasAlValidarCampo(campo, texto);
            } catch (const std::exception& e) {
                qCWarning(lcPedidos) << "Columna" << campo << "de la línea del pedido sin validar:" << e.what();
                core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
                // Called with no text, Rechaza leaves the grid's own validation message as it was.
                // The refused cell keeps what was typed.
                Rechaza();
            }
        };
        g->AntesValidarRegistro = [this](QObject*) { BLinPedidosVentasAntesValidarRegistro(); };
        g->AlPost = [this](QObject*) { GrabaLinea(); };
        g->AlValidarRegistro = [this](QObject*) { BLinPedidosVentasAlValidarRegistro(); };
        g->DespuesEditar = [this](QObject*) { BLinPedidosVentasDespuesEditar(); };
        // A row deletion from the grid goes to the service's ConfirmaBorrado on the lines dataset.
        g->AlBorrarFila = [](QObject*) { PedidosVentas::DeModulos().ConfirmaBorrado(DMPedidos().FLinPedidosVentas); };
        g->OnEnter = [this](QObject*) { BLinPedidosVentasEnter(); };
        g->OnKeyDown = [this](QObject*, int& tecla, Qt::KeyboardModifiers) { BLinPedidosVentasKeyDown(tecla); };
        g->OnKeyPress = [this](QObject*, QChar& tecla) { BLinPedidosVentasKeyPress(tecla); };
        g->AlCogerColumna = [this](QObject*, const QString& campo) { BLinPedidosVentasAlCogerColumna(campo); };
    }
    if (p_.SVisible) QObject::connect(p_.SVisible, &QAbstractButton::clicked, p_.SVisible, [this] { SVisibleClick(); });
    if (p_.SLinPedidosVentas) {
        auto cambio = [this] {
            // While the row is in insert or edit, a scroll or data change does nothing.
            // ArticuloAnterior therefore keeps the article the row had before the edit, which
            // CargaArticuloLinea compares against.
            if (Editando()) return;
            GuardaArticuloAnterior();
            p_.MuestraStockArticulo();
        };
        QObject::connect(p_.SLinPedidosVentas, &FuenteDatos::scrolled, p_.SLinPedidosVentas, cambio);
        QObject::connect(p_.SLinPedidosVentas, &FuenteDatos::dataChanged, p_.SLinPedidosVentas, cambio);
    }
}

// ---------------------------------------------------------------------------------------------
// The line as plain values

TLineaPedidoVentas LineasPedidosPantalla::Linea() const {
    return TLineaPedidoVentas::DeConjunto(DMPedidos().FLinPedidosVentas);
}

// Does nothing in browse, so callers can pass a line without checking the state. With recalcula,
// the dataset module recalculates the row after the write.
void LineasPedidosPantalla::PonLinea(const TLineaPedidoVentas& l, bool recalcula) {
    if (!Editando()) return;
    l.AlConjunto(DMPedidos().FLinPedidosVentas);
    if (recalcula) DMPedidos().CalculaLineaPedidoVentas();
}

// A closed or empty header gives a default TCabeceraPedidoLinea. Numeric codes go through
// TextoToEntero. Cambio is taken only when it is not null and not 0. The date becomes a "dd/MM/yy"
// string with a two-digit year.
pedidos::TCabeceraPedidoLinea LineasPedidosPantalla::Cabecera() const {
    pedidos::TCabeceraPedidoLinea c;
    const fb::DataSet& cab = DMPedidos().FCabPedidosVentas;
    if (!cab.active() || cab.isEmpty()) return c;
    c.Codigo = FuncionesTexto::TextoToEntero(TextoCampo(cab, "CODIGO"));
    c.Cliente = TextoCampo(cab, "CLIENTE");
    c.ReferenciaCliente = FuncionesTexto::TextoToEntero(TextoCampo(cab, "REFERENCIACLIENTE"));
    c.Representante = FuncionesTexto::TextoToEntero(TextoCampo(cab, "REPRESENTANTE"));
    c.Almacen = FuncionesTexto::TextoToEntero(TextoCampo(cab, "ALMACEN"));
    if (const fb::Field* f = cab.findField(QStringLiteral("CAMBIO")); f && !f->isNull() && f->asFloat() != 0)
        c.Cambio = f->asFloat();
    // The order date is kept as a date; the rate rules read it as the screen shows it.
    if (const fb::Field* f = cab.findField(QStringLiteral("FECHAPEDIDO")); f && !f->isNull())
        c.FechaPedido = f->asDateTime().date().toString(QStringLiteral("dd/MM/yy"));
    // The account's VAT type is read only when there is a customer. A failed read is not caught
    // here and reaches the caller.
    if (!c.Cliente.isEmpty()) {
        // A failed read reaches the command: the line is never priced with no VAT type.
        p_.Contexto().Numeracion().SacaTipoIvaCuenta(c.Cliente, c.TipoIvaCuenta);
        c.TipoIvaCuenta = c.TipoIvaCuenta.trimmed();
    }
    return c;
}

bool LineasPedidosPantalla::Nueva() const {
    return DMPedidos().FLinPedidosVentas.state() == fb::DataSetState::Insert;
}

// Insert or Edit counts as editing. PonLinea and the price commands do nothing otherwise.
bool LineasPedidosPantalla::Editando() const {
    const fb::DataSetState s = DMPedidos().FLinPedidosVentas.state();
    return s == fb::DataSetState::Insert || s == fb::DataSetState::Edit;
}

// Valid set to false makes the grid refuse the cell. A message replaces the grid's only when one
// is given.
void LineasPedidosPantalla::Rechaza(const QString& texto) {
    if (!p_.BLinPedidosVentas) return;
    p_.BLinPedidosVentas->Valid = false;
    if (!texto.isEmpty()) p_.BLinPedidosVentas->MensajeValidacion = texto;
}

// Only a browsing row is kept, so an edit in progress never overwrites the article it started
// from. The code is also copied into the Factu context's CodigoBusqueda.
void LineasPedidosPantalla::GuardaArticuloAnterior() {
    const fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    if (ds.state() != fb::DataSetState::Browse) return;
    p_.Estado.ArticuloAnterior = TextoCampo(ds, "ARTICULO");
    p_.Contexto().Factu().CodigoBusqueda = p_.Estado.ArticuloAnterior;
}

// ---------------------------------------------------------------------------------------------
// Insert, edit, enter

void LineasPedidosPantalla::BLinPedidosVentasAlInsertar() {
    TIBGridGet* g = p_.BLinPedidosVentas;
    if (!g) return;
    // A new line starts on the grid's column at index 2. PEDIDAS and SERVIDAS are locked here and
    // unlocked again by BLinPedidosVentasAlEditar.
    g->SetSelectedIndex(2);
    // What was ordered and served is the document's, not typed on a new line.
    for (const char* campo : {"PEDIDAS", "SERVIDAS"})
        if (TColumn* c = g->Columns[g->IndiceColumna(QLatin1String(campo))]) c->ReadOnly = true;
    g->RefrescaColumnas();
}

void LineasPedidosPantalla::BLinPedidosVentasAlEditar() {
    TIBGridGet* g = p_.BLinPedidosVentas;
    if (!g) return;
    for (const char* campo : {"PEDIDAS", "SERVIDAS"})
        if (TColumn* c = g->Columns[g->IndiceColumna(QLatin1String(campo))]) c->ReadOnly = false;
    g->RefrescaColumnas();
}

void LineasPedidosPantalla::BLinPedidosVentasEnter() {
    GuardaArticuloAnterior();
    // Reached from the grid's focus: a failure is shown here, never let out into the event loop; the
    // lines would otherwise be priced for a customer that was not read.
    try {
        // The customer is loaded on every entry into the grid, after the current article has been
        // kept.
        p_.CargaCliente();
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Cliente del pedido sin cargar al entrar en las líneas:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    // The header grid goes to consult mode and the lines grid to row selection, whether or not the
    // customer loaded.
    if (p_.BCabPedidosVentas) p_.BCabPedidosVentas->ModoConsulta();
    if (p_.BLinPedidosVentas) p_.BLinPedidosVentas->ActivaSeleccionFila();
}

// Only a changed price is written back. When PrecioParaEditar leaves the price as it was, the row
// is not rewritten.
void LineasPedidosPantalla::BLinPedidosVentasDespuesEditar() {
    TLineaPedidoVentas l = Linea();
    const double antes = l.Precio;
    precios_->PrecioParaEditar(l);
    if (l.Precio != antes) PonLinea(l);
}

// ---------------------------------------------------------------------------------------------
// Column checks

void LineasPedidosPantalla::BLinPedidosVentasAlValidarCampo(const QString& Campo, const QString& Tecleado) {
    // The column name is compared upper-case. For a string column the grid has written, such as
    // ARTICULO, the field's value is used. A numeric column such as PRECIO falls back to the
    // editor's text.
    const QString campo = Campo.toUpper();
    // A text column holds what was typed once the grid has written it; the editor's text else.
    const fb::Field* actual = DMPedidos().FLinPedidosVentas.findField(campo);
    QString Texto =
        actual && actual->type() == fb::FieldType::String && !actual->isNull() ? actual->asString() : Tecleado;
    // The supplier is an integer column: the grid hands no text for it, its field holds the code.
    if (campo == QLatin1String("PROVEEDOR") && actual && !actual->isNull())
        Texto = QString::number(actual->asInteger());
    if (campo == QLatin1String("ARTICULO")) {
        ValidaArticulo(Texto);
    } else if (codigos_->Valida(campo, Texto)) {
    } else if (campo == QLatin1String("FACTOR")) {
        TLineaPedidoVentas l = Linea();
        const QString factor = l.Factor.trimmed();
        // Cajas and Palets work out the units from the article's factors and write them, with a
        // recalculation, only when the rules report a change. Mts. and Pzs. convert and write
        // without one. Any other factor changes nothing.
        if (factor == QLatin1String("Cajas") || factor == QLatin1String("Palets")) {
            if (pedidos::ReglasLineasPedidos::UnidadesCajasPalets(l, p_.Estado.FactoresArticulo)) PonLinea(l, true);
        } else if (factor == QLatin1String("Mts.") || factor == QLatin1String("Pzs.")) {
            pedidos::ReglasLineasPedidos::ConvierteUnidades(l, p_.Estado.FactoresArticulo);
            PonLinea(l);
        }
    } else if (campo == QLatin1String("REFMULTICODIGO")) {
        BuscaMultiCodigo(Texto);
    } else if (campo == QLatin1String("TARIFA")) {
        ValidaTarifa(Texto);
    } else if (campo == QLatin1String("PRECIO")) {
        // With prices typed VAT-included, the price is made net before the row is recalculated. A
        // failure of CompruebaMinimos reaches the handler in Conecta, which shows it and refuses
        // the cell.
        if (EsSi(OpVentas().IvaIncluidoLV)) {
            TLineaPedidoVentas l = Linea();
            if (precios_->CalculaPrecioSinIva(l)) PonLinea(l);
        }
        DMPedidos().CalculaLineaPedidoVentas();
        p_.CompruebaMinimos();
    } else if (campo == QLatin1String("DESCUENTO")) {
        DMPedidos().CalculaLineaPedidoVentas();
    } else if (campo == QLatin1String("TEXTO")) {
        TLineaPedidoVentas l = Linea();
        // With the Denominaciones option, the name becomes the first 60 characters of the text.
        if (EsSi(TAp().Denominaciones)) {
            l.Denominacion = l.Texto.left(60);
            PonLinea(l);
        }
        // With TextosLV set to "No", the TEXTO column is hidden again once left, except on a
        // production order.
        if (OpVentas().TextosLV == QLatin1String("No") && p_.Estado.TipoPedido != TTipoPedido::OrdenProduccion &&
            p_.BLinPedidosVentas)
            p_.BLinPedidosVentas->OcultaColumna(QStringLiteral("TEXTO"));
    } else if (campo == QLatin1String("PRECIODIVISA")) {
        TLineaPedidoVentas l = Linea();
        // The price is worked out from the currency price and the header's rate, then written with
        // a recalculation.
        pedidos::ReglasPreciosPedidos::CalculaPrecioDivisa(l, Cabecera().Cambio);
        PonLinea(l, true);
    } else if (campo == QLatin1String("LINEAPRODUCCION")) {
        ValidaProduccion(pedidos::TTablaProduccion::Linea);
    } else if (campo == QLatin1String("MAQUINAPRODUCCION")) {
        ValidaProduccion(pedidos::TTablaProduccion::Maquina);
    } else if (campo == QLatin1String("TONO")) {
        // The colour is checked only when the ColorLV configuration item is yes. A value that is
        // not in the TONO column's pick list is warned about and refused.
        if (!EsSi(p_.Contexto().Parametros().SacaItemConfiguracion(QStringLiteral("ColorLV"))) || !p_.BLinPedidosVentas)
            return;
        const TColumn* c = p_.BLinPedidosVentas->Columns[p_.BLinPedidosVentas->IndiceColumna(QStringLiteral("TONO"))];
        if (c && !pedidos::ReglasLineasPedidos::TonoValido(Texto, c->PickList)) {
            core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Color NO VALIDO"));
            Rechaza();
        }
    }
}

// Reads the production line or machine code from its column, where null counts as 0. Accion
// decides from that code and the line's product type. Deja keeps it as it is, Busca checks that it
// exists, and AbreBusqueda opens the search and writes the chosen code.
void LineasPedidosPantalla::ValidaProduccion(pedidos::TTablaProduccion t) {
    using pedidos::ReglasProduccionLineas;
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    fb::Field& f = ds.fieldByName(ReglasProduccionLineas::Columna(t));
    const int numero = f.isNull() ? 0 : static_cast<int>(f.asInteger());
    // A code that cannot be checked is neither good nor "not found": the column's handler shows the
    // failure and refuses the cell.
    auto existe = [this, t](int codigo) {
        try {
            return produccion_->Existe(t, codigo);
        } catch (const std::exception& e) {
            qCWarning(lcPedidos) << ReglasProduccionLineas::Columna(t) << codigo << "sin comprobar:" << e.what();
            throw;
        }
    };
    switch (ReglasProduccionLineas::Accion(numero, p_.Estado.TipoProductoLinea)) {
        case pedidos::TAccionProduccion::Deja:
            return;
        case pedidos::TAccionProduccion::Busca:
            if (!existe(numero)) {
                core::mensaje(core::TipoMensaje::Aviso, ReglasProduccionLineas::NoEncontrada(t));
                Rechaza();
            }
            return;
        case pedidos::TAccionProduccion::AbreBusqueda: {
            // A cancelled search refuses the cell. Existence is checked again even for a chosen
            // code.
            const auto r = BuscaTipo(AbreBusqueda, static_cast<quint8>(ReglasProduccionLineas::TipoBusqueda(t)));
            if (!r) {
                Rechaza();
                return;
            }
            const int elegido = r->EnteroBusqueda;
            if (!existe(elegido)) {
                core::mensaje(core::TipoMensaje::Aviso, ReglasProduccionLineas::NoEncontrada(t));
                Rechaza();
                return;
            }
            // The column is written only after the chosen code is confirmed to exist.
            f.setInteger(elegido);
            return;
        }
    }
}

void LineasPedidosPantalla::ValidaArticulo(const QString& Codigo) {
    // When CodigosLineaPedidos refuses the code, the text column is left alone.
    if (!codigos_->ValidaArticulo(Codigo)) return;
    TLineaPedidoVentas l = Linea();
    const bool denominaciones = EsSi(TAp().Denominaciones);
    // A '$' in the code or the name, or the Denominaciones option, shows the TEXTO column. Only a
    // new line under that option gets its text filled from the trimmed name.
    if (l.Articulo.contains(QLatin1Char('$')) || l.Denominacion.contains(QLatin1Char('$')) || denominaciones) {
        if (p_.BLinPedidosVentas) p_.BLinPedidosVentas->MuestraColumna(QStringLiteral("TEXTO"));
        if (denominaciones && Nueva()) {
            l.Texto = l.Denominacion.trimmed();
            PonLinea(l);
        }
    }
}

// Resolves the typed code and reads the article for the period, the number of stores and the
// header's store. With no article the cell is refused and false is returned. Otherwise
// AplicaArticulo fills the line from the article, the header and the load settings. It also fills
// back in c the product type, factors and last rate, which are copied into Estado.
bool LineasPedidosPantalla::CargaArticuloLinea(const QString& Codigo) {
    const QString codigo = reglas_->ResuelveCodigoArticulo(Codigo);
    const TRegistroAp& ap = TAp();
    const pedidos::TCabeceraPedidoLinea cab = Cabecera();
    std::optional<pedidos::TArticuloPedido> a = precios_->LeeArticulo(codigo, ap.Periodo, ap.NumeroAlmacenes, cab.Almacen);
    if (!a) {
        Rechaza();
        return false;
    }
    TLineaPedidoVentas l = Linea();
    pedidos::TCargaArticulo c;
    TIBGridGet* g = p_.BLinPedidosVentas;
    if (const TColumn* col = g ? g->SelectedColumn() : nullptr) c.Columna = col->FieldName.toUpper();
    // The code as resolved: a bar code of the same article is no change of article.
    c.Nueva = Nueva() || a->Codigo != p_.Estado.ArticuloAnterior.trimmed();
    // With no grid, the rate column counts as visible.
    c.TarifaVisible = !g || g->EsColumnaVisible(QStringLiteral("TARIFA"));
    c.UltimaTarifa = p_.Estado.UltimaTarifa;
    c.TarifaLetraCliente = p_.Estado.TarifaLetraCliente;
    c.IdiomaCliente = p_.Estado.IdiomaCliente;
    c.Periodo = ap.Periodo;
    c.TramoPeriodo = ap.TramoPeriodo;
    c.MoldesCeramicos = EsSi(OpModulos().MoldesCeramicosPR);
    c.TipoArticuloOperacion = OpModulos().TipoArticuloOperacionFA;
    precios_->AplicaArticulo(l, *a, cab, c);
    PonLinea(l);

    articulo_ = *a;
    p_.Estado.TipoProductoLinea = c.TipoProductoLinea;
    p_.Estado.FactoresArticulo = c.Factores;
    p_.Estado.UltimaTarifa = c.UltimaTarifa;
    QVariantMap m;
    m.insert(QStringLiteral("CODIGOARTICULOS"), a->Codigo);
    // The map holds the code plus nine rates and discounts. For example, i = 0 gives TARIFA1 and
    // DTO1, and i = 8 gives TARIFA9 and DTO9.
    for (int i = 0; i < 9; ++i) {
        m.insert(QStringLiteral("TARIFA%1").arg(i + 1), a->Tarifas[i]);
        m.insert(QStringLiteral("DTO%1").arg(i + 1), a->Dtos[i]);
    }
    p_.Estado.ArticuloLinea = m;
    // The pending fields are always cleared. They are filled again only for an article whose Stock
    // is not "No".
    if (p_.EServir) p_.EServir->clear();
    if (p_.ERecibir) p_.ERecibir->clear();
    if (a->Stock != QLatin1String("No")) {
        if (p_.EServir) p_.EServir->setText(QString::number(a->PendientesServir));
        if (p_.ERecibir) p_.ERecibir->setText(QString::number(a->PendientesRecibir));
    }
    return true;
}

void LineasPedidosPantalla::ValidaTarifa(const QString& Texto) {
    // Trimmed and upper-cased, so " r " takes the "R" branch. "R" prices from the representative,
    // "H" opens the customer's extract and returns focus to the grid, and any other text is read
    // as a rate number. Every branch ends with a write and a recalculation.
    const QString tarifa = Texto.trimmed().toUpper();
    TLineaPedidoVentas l = Linea();
    const bool nueva = Nueva();
    if (tarifa == QLatin1String("R")) {
        precios_->BuscaPrecioRepresentante(l, Cabecera(), nueva);
    } else if (tarifa == QLatin1String("H")) {
        ventas::ReglasPreciosVentas(p_.Contexto().Factu(), OpVentas())
            .BuscaPrecioExtracto(l, Cabecera().Codigo, p_.Ventana);
        if (p_.BLinPedidosVentas) p_.BLinPedidosVentas->setFocus();
    } else {
        precios_->PonPrecioTarifa(l, FuncionesTexto::TextoToEntero(tarifa), articulo_, Cabecera(), nueva);
    }
    PonLinea(l, true);
}

// Outside insert or edit this does nothing. A failure is logged and shown instead of thrown to the
// caller.
void LineasPedidosPantalla::PonPrecioTarifa(int Tarifa) {
    if (!Editando()) return;
    TLineaPedidoVentas l = Linea();
    try {
        precios_->PonPrecioTarifa(l, Tarifa, articulo_, Cabecera(), Nueva());
        PonLinea(l, true);
    } catch (const std::exception& e) {
        qCWarning(lcPedidos) << "Precio de tarifa" << Tarifa << "de la línea sin poner:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

void LineasPedidosPantalla::PonPrecioTarifaComponente(const QString& Articulo, int Tarifa) {
    if (!Editando()) return;
    TLineaPedidoVentas l = Linea();
    // The line is written only when the rules report that a component price was set.
    if (precios_->PonPrecioTarifaComponente(l, Articulo, Tarifa)) PonLinea(l, true);
}

void LineasPedidosPantalla::BuscaMultiCodigo(const QString& Texto) {
    // The search opens only on an empty cell; typed text is kept as it is. It is search type 45,
    // filtered and started on the line's article. A cancelled search changes nothing.
    if (!Texto.trimmed().isEmpty()) return;
    TLineaPedidoVentas l = Linea();
    if (!AbreBusqueda) return;
    PeticionBusqueda p;
    p.TipoBusqueda = 45;
    p.FiltroArticuloBusqueda = l.Articulo.trimmed();
    p.CodigoBusqueda = l.Articulo.trimmed();
    const auto r = AbreBusqueda(p);
    if (!r) return;
    l.RefMultiCodigo = QString(r->CodigoBusqueda).trimmed();
    l.DenMultiCodigo = QString(r->DenominacionBusqueda).trimmed();
    PonLinea(l);
}

// ---------------------------------------------------------------------------------------------
// Keys

void LineasPedidosPantalla::BLinPedidosVentasKeyDown(int& Tecla) {
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    // Delete goes to the navigator's AlBorrar. The key is swallowed only when that handler exists.
    if (Tecla == Qt::Key_Delete) {
        if (p_.NPedidos && p_.NPedidos->AlBorrar) {
            p_.NPedidos->AlBorrar(p_.BLinPedidosVentas);
            Tecla = 0;
        }
    } else if (Tecla == Qt::Key_Space && ds.state() == fb::DataSetState::Browse && !ds.isEmpty()) {
        // The same checks and confirmation as the button: an amount never goes unprinted by a key.
        SVisibleClick();
        Tecla = 0;
    }
}

void LineasPedidosPantalla::BLinPedidosVentasKeyPress(QChar& Tecla) {
    TIBGridGet* g = p_.BLinPedidosVentas;
    // Acts only on a new line, in the ARTICULO column, with BuscaCodigosLV on. isDigit together
    // with the '9' bound lets only the ASCII digits 0–9 through.
    if (!g || !Nueva() || !Tecla.isDigit() || Tecla.unicode() > '9') return;
    const TColumn* col = g->SelectedColumn();
    if (!col || col->FieldName.compare(QLatin1String("ARTICULO"), Qt::CaseInsensitive) != 0) return;
    if (!EsSi(OpVentas().BuscaCodigosLV)) return;
    auto* editor = qobject_cast<QLineEdit*>(g->EditorCelda());
    const QString antes = editor ? editor->text().left(editor->cursorPosition()) : QString();
    // The prefix is the editor's text up to the cursor plus the new digit. For example, "12" with
    // the cursor at its end and a typed 3 gives "123".
    const QString prefijo = antes + Tecla;
    const auto hallado = reglas_->PrimerCodigoDesde(prefijo);
    // Nothing at or after the prefix: the digit is typed as any other.
    if (!hallado) return;
    fb::DataSet& ds = DMPedidos().FLinPedidosVentas;
    ds.fieldByName(QStringLiteral("ARTICULO")).setString(hallado->Codigo);
    if (fb::Field* f = ds.findField(QStringLiteral("DENOMINACION"))) f->setString(hallado->Denominacion);
    if (editor) {
        editor->setText(hallado->Codigo);
        // The code is shown whole, with up to 20 characters after the prefix selected, so the next
        // digit replaces the completed part. For example, prefix "123" and code "123450" leave
        // "450" selected. The empty QChar then swallows the key.
        editor->setSelection(prefijo.size(), 20);
    }
    Tecla = QChar();
}

// Adjusts the cell editor as a column is entered, and only while the row is being edited.
void LineasPedidosPantalla::BLinPedidosVentasAlCogerColumna(const QString& Campo) {
    TIBGridGet* g = p_.BLinPedidosVentas;
    auto* editor = g ? qobject_cast<QLineEdit*>(g->EditorCelda()) : nullptr;
    if (!editor || !Editando()) return;
    const QString campo = Campo.toUpper();
    if (campo == QLatin1String("TEXTO")) {
        // The text comes from the article's name: what is typed goes after it, not over it.
        if (!EsSi(TAp().Denominaciones) || Linea().Texto.trimmed().isEmpty()) return;
        // The cursor goes to the end and a space is added, so typing continues after the name
        // taken from the article.
        editor->end(false);
        editor->insert(QStringLiteral(" "));
    } else if (campo == QLatin1String("FACTOR")) {
        // The editor starts on the line's own entry of the list, as the list spells it.
        const TColumn* c = g->SelectedColumn();
        const QString factor = Linea().Factor.trimmed();
        if (!c || factor.isEmpty()) return;
        // The comparison ignores case. For example, a factor "cajas" with "Cajas" in the list puts
        // "Cajas" in the editor, all selected. With no matching entry the editor is left as it is.
        for (const QString& entrada : c->PickList) {
            if (entrada.compare(factor, Qt::CaseInsensitive) != 0) continue;
            editor->setText(entrada);
            editor->selectAll();
            return;
        }
    }
}
