// The accounting and treasury share of the search: the journal (with its current and previous
// year forms of a search field), the self-employed book, pending receivables and payables, the
// bank book, income and expense accounts, accounting concepts and the self-employed expense codes.
#include <QKeyEvent>
#include <QPointer>

#include "ClienteServidor/Facturacion/busqueda/BusquedasContabilidadValores.h"
#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

using namespace valores;

// Every return handler reads its columns through this, so each chosen value starts as the column's
// text and is turned into a number only where the result field is numeric.
QString Texto(fb::DataSet& fila, const char* campo) { return fila.fieldByName(QString::fromLatin1(campo)).asString(); }

// ---------------------------------------------------------------- journal

const QString kExtracto = QStringLiteral("Extracto");
const QString kFactura = QStringLiteral("Factura");
const QString kImporte = QStringLiteral("Importe");
// The previous-year form of a journal field is its base name plus this suffix, e.g. "Importe" + "
// Año Anterior". Otro and DevuelveApunte match and strip it by exact text, so the leading space
// must stay.
const QString kAnoAnterior = QStringLiteral(" Año Anterior");

// Any account text that TextoToReal reads as zero, such as "0" or "000", stops the account branch
// from running.
bool CuentaNoCero(const EntradaConsulta& e) { return TIBFunciones::TextoToReal(e.T) != 0; }
// Letters are the amount's own message; an empty box or a zero is no search.
bool ImporteNoCero(const EntradaConsulta& e) { return ImporteT(e).asDouble() != 0; }

// Takes a member of TRegistroAp and reads it from what TAp() returns when the query is built. The
// concept codes therefore come from that record and are widened to 64 bits for the query value.
fb::Value Concepto(qint32 TRegistroAp::*opcion) { return fb::Value(static_cast<qint64>(TAp().*opcion)); }

// Builds one journal query. The condition lines open the where clause, and the period lines, which
// all start with "and", must follow them; the order line comes last. Swapping condition and period
// would leave an "and" with no where before it.
std::vector<LineaConsulta> Apuntes(std::vector<LineaConsulta> condicion, std::vector<LineaConsulta> periodo,
                                   const QString& orden) {
    std::vector<LineaConsulta> l{L(QStringLiteral("select *")), L(QStringLiteral("  from Apuntes"))};
    l.insert(l.end(), condicion.begin(), condicion.end());
    l.insert(l.end(), periodo.begin(), periodo.end());
    l.push_back(L(orden));
    return l;
}

// The working year alone (P), or with the year before (BP), or the year before alone.
std::vector<LineaConsulta> P() { return {L(QStringLiteral("  and Periodo = "), Periodo)}; }
// The brackets keep the "or" inside the period test. Without them, the "or Periodo = previous"
// would escape the condition's where and match every row of the previous year.
std::vector<LineaConsulta> BP() {
    return {L(QStringLiteral("  and ( Periodo = "), Periodo),
            L(QStringLiteral("      or  Periodo = "), PeriodoAnterior, QStringLiteral(" )"))};
}
std::vector<LineaConsulta> PA() { return {L(QStringLiteral("  and Periodo = "), PeriodoAnterior)}; }

// Matches the typed invoice number only on lines whose concept is one of four codes: issued or
// received invoice, or issued or received credit note. The closing bracket ends the "or" list, so
// the period "and" that follows applies to all four.
std::vector<LineaConsulta> CondicionFactura() {
    return {LTexto(QStringLiteral("where Factura = "), TextoT),
            L(QStringLiteral("  and (    Concepto = "),
              [](const EntradaConsulta&) { return Concepto(&TRegistroAp::FacturaEmitida); }),
            L(QStringLiteral("        or Concepto = "),
              [](const EntradaConsulta&) { return Concepto(&TRegistroAp::FacturaRecibida); }),
            L(QStringLiteral("        or Concepto = "),
              [](const EntradaConsulta&) { return Concepto(&TRegistroAp::AbonoEmitido); }),
            L(QStringLiteral("        or Concepto = "),
              [](const EntradaConsulta&) { return Concepto(&TRegistroAp::AbonoRecibido); }),
            L(QStringLiteral("        )"))};
}

// The typed amount is compared with both sides, rounded to two decimals, through the named
// parameters InDebe and InHaber rather than an inline value. A box holding 120,5 matches a line
// with Debe 120.50 or with Haber 120.50.
std::vector<LineaConsulta> CondicionImporte() {
    return {L(QStringLiteral("where ( Round( Debe, 2 ) = Round( :InDebe, 2 )")),
            L(QStringLiteral("     or Round( Haber, 2 ) = Round( :InHaber, 2 ) )"))};
}

// Both parameters take the same ImporteT value, so one typed amount is tried against the debit
// column and the credit column.
const std::vector<std::pair<QString, ValorConsulta>> kParametrosImporte = {{QStringLiteral("InDebe"), ImporteT},
                                                                           {QStringLiteral("InHaber"), ImporteT}};

// Removes every slash from the typed date before it goes into the condition, so "15/03" is sent as
// "1503".
fb::Value FechaSinBarras(const EntradaConsulta& e) {
    return fb::Value(TIBFunciones::Reemplaza(e.T, QStringLiteral("/"), QString()));
}

// Each branch is chosen by the name of the search field, and its third member is a guard on the
// typed entry. The previous-year forms are separate names with the same conditions but the PA
// period. Three orders are used: by date, by entry number and by invoice.
ConsultaBusqueda ConsultaApuntes() {
    const QString porFecha = QStringLiteral("Order by Periodo, FechaAsiento, Primario");
    const QString porAsiento = QStringLiteral("Order by Periodo, Asiento, Primario");
    const QString porFactura = QStringLiteral("Order by Factura, Primario");
    ConsultaBusqueda c{QStringLiteral("XApunte"), {}, true};
    // An account or an amount covers the working year and the one before; the rest the working
    // year. The previous-year forms (the grid's toggle) search the year before alone.
    c.Ramas.push_back({{},
                       {kExtracto},
                       CuentaNoCero,
                       Apuntes({LTexto(QStringLiteral("where Codigo = "), TextoT)}, BP(), porFecha),
                       {}});
    // Invoice searches look only at the working year, ordered by invoice.
    c.Ramas.push_back({{}, {kFactura}, {}, Apuntes(CondicionFactura(), P(), porFactura), {}});
    // The amount branch carries the two named parameters that CondicionImporte uses, and
    // ImporteNoCero stops a search for an empty box or a zero.
    c.Ramas.push_back(
        {{}, {kImporte}, ImporteNoCero, Apuntes(CondicionImporte(), BP(), porAsiento), kParametrosImporte});
    // Entry numbers match from the typed one on, in entry order.
    c.Ramas.push_back({{},
                       {QStringLiteral("Asiento")},
                       {},
                       Apuntes({LTexto(QStringLiteral("where Asiento >= "), TextoT)}, P(), porAsiento),
                       {}});
    // The date must match exactly once the slashes are gone.
    c.Ramas.push_back({{},
                       {QStringLiteral("Fecha")},
                       {},
                       Apuntes({LTexto(QStringLiteral("where Fecha = "), FechaSinBarras)}, P(), porFecha),
                       {}});
    c.Ramas.push_back({{},
                       {QStringLiteral("Observaciones")},
                       {},
                       Apuntes({LTexto(QStringLiteral("where Observaciones Containing "), TextoT)}, P(), porAsiento),
                       {}});
    // The previous-year account search keeps the same zero guard as the current-year one.
    c.Ramas.push_back({{},
                       {kExtracto + kAnoAnterior},
                       CuentaNoCero,
                       Apuntes({LTexto(QStringLiteral("where Codigo = "), TextoT)}, PA(), porFecha),
                       {}});
    c.Ramas.push_back({{}, {kFactura + kAnoAnterior}, {}, Apuntes(CondicionFactura(), PA(), porFactura), {}});
    // The previous-year amount search keeps both the zero guard and the InDebe/InHaber parameters.
    c.Ramas.push_back({{},
                       {kImporte + kAnoAnterior},
                       ImporteNoCero,
                       Apuntes(CondicionImporte(), PA(), porAsiento),
                       kParametrosImporte});
    return c;
}

// The dataset on its last row, on the last page when it is paged.
void VaAlFinal(THBUSCARGENERAL& f, const QString& conjunto) {
    TIBDataGet& ds = f.Conjunto(conjunto);
    // An inactive dataset, for example one whose query did not open, is left alone.
    if (!ds.active()) return;
    // The pager moves to its last page first, so the last row taken is the last of the whole
    // result and not of the first page.
    f.Fuente(conjunto).Ultimo();
    // Checked again, so last() does not run on a dataset that is no longer active after the page
    // move.
    if (ds.active()) ds.last();
}

// The search box shows the text the search goes on with.
void CambiaCaja(THBUSCARGENERAL& f, EntradaConsulta& e, const QString& texto) {
    // Equal text changes nothing, so the box is not rewritten.
    if (texto == e.T) return;
    // Without a search box only the entry changes, and the search still runs on the new text.
    if (f.EBuscar) f.EBuscar->setText(texto);
    // e belongs to the caller, so the query that the caller runs next uses the changed text.
    e.T = texto;
}

// A search of the journal by account or amount leaves its last line current, as a ledger is read
// from the bottom.
bool ConstruyeApuntes(THBUSCARGENERAL& f) {
    const EntradaConsulta e = f.Entrada();
    const bool abierta = f.ConsultaTabla(QStringLiteral("XApunte"), e);
    // startsWith also covers the previous-year forms, e.g. "Importe Año Anterior". The jump
    // happens only when the query opened.
    if (abierta && (e.Campo.startsWith(kExtracto) || e.Campo.startsWith(kImporte)))
        VaAlFinal(f, QStringLiteral("XApunte"));
    return abierta;
}

// The grid's numeric-keypad minus switches between the current-year and previous-year form of
// the search field and searches again; the window stays open.
class CambioAnoApuntes : public QObject {
public:
    // The filter is parented to the grid and is destroyed with it. f_ is a QPointer, so if the
    // search window goes away first the pointer turns null and events pass through untouched.
    CambioAnoApuntes(THBUSCARGENERAL& f, QObject* rejilla) : QObject(rejilla), f_(&f) {}

    // The other form of a journal search field; empty when the field has none.
    static QString Otro(const QString& campo) {
        // Tries each of the three bases in both directions: "Factura" gives "Factura Año Anterior"
        // and back. A field such as "Asiento" matches none and gives an empty text.
        for (const QString& base : {kExtracto, kFactura, kImporte}) {
            if (campo == base) return base + kAnoAnterior;
            if (campo == base + kAnoAnterior) return base;
        }
        return QString();
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override {
        // Anything but a key press, or a search window that no longer exists, gets the default
        // handling.
        if (e->type() != QEvent::KeyPress || !f_) return QObject::eventFilter(objeto, e);
        auto* k = static_cast<QKeyEvent*>(e);
        // Only the minus key of the numeric keypad is taken. Every other key, including the
        // main-keyboard minus, returns false and reaches the grid.
        if (k->key() != Qt::Key_Minus || !(k->modifiers() & Qt::KeypadModifier)) return false;
        const QString otro = Otro(f_->TextoCampo());
        // Swallowed even when the field has no other form, so the keypad minus never reaches the
        // grid on this tab.
        if (otro.isEmpty()) return true;
        // The other form is selected before the query is run again, so the search uses the new
        // field's branch and period.
        f_->SeleccionaCampo(otro);
        f_->Consulta(QStringLiteral("XApunte"));
        return true;
    }

private:
    QPointer<THBUSCARGENERAL> f_;
};

void DevuelveApunte(THBUSCARGENERAL& f, fb::DataSet& fila) {
    // These four keys are filled for every field, whatever the search was.
    f.Resultado.CuentaBusqueda = Texto(fila, "Codigo");
    f.Resultado.AsientoBusqueda = Texto(fila, "Asiento");
    f.Resultado.FacturaBusqueda = Texto(fila, "Factura");
    f.Resultado.FraProveedorBusqueda = Texto(fila, "FraProveedor");
    const QString campo = f.TextoCampo();
    QString base = campo;
    // Stripping the suffix lets both forms of a field share the amount handling below. The Fecha
    // and Observaciones tests use the unstripped name, since those fields have no previous-year
    // form.
    if (base.endsWith(kAnoAnterior)) base.chop(kAnoAnterior.size());
    if (base == kExtracto || base == kFactura || base == kImporte) {
        // A line with both amounts keeps minus the credit; with neither the field keeps its value.
        const double debe = TIBFunciones::VarToReal(fila.fieldByName(QStringLiteral("Debe")).value());
        const double haber = TIBFunciones::VarToReal(fila.fieldByName(QStringLiteral("Haber")).value());
        // The credit is written after the debit, so it wins. Debe 100 and Haber 0 gives 100; Debe
        // 0 and Haber 50 gives -50; Debe 100 and Haber 50 gives -50.
        if (debe != 0) f.Resultado.ImporteBusqueda = debe;
        if (haber != 0) f.Resultado.ImporteBusqueda = -haber;
    } else if (campo == QStringLiteral("Fecha")) {
        f.Resultado.FechaBusqueda = Texto(fila, "Fecha");
    } else if (campo == QStringLiteral("Observaciones")) {
        f.Resultado.ObservacionesBusqueda = Texto(fila, "Observaciones");
    }
}

// The tab, dataset and grid names tie this tab to the XApunte query and its own builder. Each
// column pairs a caption with the upper-case column name of the result.
PestanaBusqueda PestanaApunte() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TApunte");
    p.Conjunto = QStringLiteral("XApunte");
    p.Rejilla = QStringLiteral("BApunte");
    p.Columnas = {{QStringLiteral("Asiento"), QStringLiteral("ASIENTO")},
                  {QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Fecha"), QStringLiteral("FECHAASIENTO")},
                  {QStringLiteral("Docum."), QStringLiteral("DOCUMENTO")},
                  {QStringLiteral("CC"), QStringLiteral("CONCEPTO")},
                  {QStringLiteral("Factura"), QStringLiteral("FACTURA")},
                  {QStringLiteral("Debe"), QStringLiteral("DEBE")},
                  {QStringLiteral("Haber"), QStringLiteral("HABER")},
                  {QStringLiteral("Iva"), QStringLiteral("TANTOIVA")},
                  {QStringLiteral("Observaciones"), QStringLiteral("OBSERVACIONES")},
                  {QStringLiteral("ContraCta."), QStringLiteral("CONTRAPARTIDA")}};
    p.Edicion = teConsulta;
    p.Devuelve = DevuelveApunte;
    // Runs when the window is created and installs the year toggle on the journal grid, if that
    // grid exists. The grid owns the filter.
    p.AlCrear = [](THBUSCARGENERAL& f) {
        if (RejillaBusqueda* r = f.Rejilla(QStringLiteral("BApunte")))
            r->installEventFilter(new CambioAnoApuntes(f, r));
    };
    p.Prepara = [](THBUSCARGENERAL& f) {
        // The position of each name in this list is the field index. Extracto is index 0, and its
        // previous-year forms come last.
        f.PreparaComun(QStringLiteral("TApunte"),
                       {kExtracto, kFactura, kImporte, QStringLiteral("Asiento"), QStringLiteral("Fecha"),
                        QStringLiteral("Observaciones"), kExtracto + kAnoAnterior, kFactura + kAnoAnterior,
                        kImporte + kAnoAnterior},
                       f.IndiceBusqueda, QStringLiteral("Buscar Apuntes"));
        // Only with Extracto chosen does the grid open on the last row and take the keyboard.
        // Other fields keep the focus where PreparaComun left it.
        if (f.CampoActual() != 0) return;
        VaAlFinal(f, QStringLiteral("XApunte"));
        if (RejillaBusqueda* r = f.Rejilla(QStringLiteral("BApunte"))) r->setFocus();
    };
    return p;
}

// ---------------------------------------------------------------- self-employed book

ConsultaBusqueda ConsultaAutonomos() {
    // Each self-employed branch is keyed by field name and limited to the working year. The
    // condition opens the where clause before the period's "and", and the order closes the query.
    auto rama = [](const QString& campo, std::vector<LineaConsulta> condicion, const QString& orden) {
        std::vector<LineaConsulta> l{L(QStringLiteral("select *")), L(QStringLiteral("  from Autonomos"))};
        l.insert(l.end(), condicion.begin(), condicion.end());
        l.push_back(L(QStringLiteral("  and Periodo = "), Periodo));
        l.push_back(L(orden));
        return RamaConsulta{{}, {campo}, {}, l, {}};
    };
    ConsultaBusqueda c{QStringLiteral("XAutonomo"), {}, true};
    // Order numbers and documents match from the typed value on.
    c.Ramas.push_back(rama(QStringLiteral("Orden"), {LTexto(QStringLiteral("where Orden >= "), TextoT)},
                           QStringLiteral("Order by Orden, Primario")));
    // The supplier is a number: letters are the search's message, not a server error.
    c.Ramas.push_back(rama(QStringLiteral("Código Proveedor"), {L(QStringLiteral("where CodigoProveedor = "), NumeroT)},
                           QStringLiteral("Order by CodigoProveedor, Primario")));
    c.Ramas.push_back(rama(QStringLiteral("Documento"), {LTexto(QStringLiteral("where Documento >= "), TextoT)},
                           QStringLiteral("Order by Documento, Primario")));
    // From that day and from that month on, each compared on its own.
    c.Ramas.push_back(rama(QStringLiteral("Fecha"),
                           {L(QStringLiteral("where Extract( Day from FechaAutonomos ) >= "), DiaT),
                            L(QStringLiteral("  and Extract( Month from FechaAutonomos ) >= "), MesT)},
                           QStringLiteral("Order by Fecha, Primario")));
    // Observation matches are listed in order-number order, not by observation.
    c.Ramas.push_back(rama(QStringLiteral("Observaciones"),
                           {LTexto(QStringLiteral("where Observaciones Containing "), TextoT)},
                           QStringLiteral("Order by Orden, Primario")));
    return c;
}

// By date the box drops its slashes first: "15/03" shows as 1503.
bool ConstruyeAutonomos(THBUSCARGENERAL& f) {
    EntradaConsulta e = f.Entrada();
    if (e.Campo == QStringLiteral("Fecha"))
        CambiaCaja(f, e, TIBFunciones::Reemplaza(e.T, QStringLiteral("/"), QString()));
    // The changed entry is passed, not a fresh f.Entrada(), so the query uses the text without
    // slashes even when there is no search box.
    return f.ConsultaTabla(QStringLiteral("XAutonomo"), e);
}

PestanaBusqueda PestanaAutonomos() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TAutonomos");
    p.Conjunto = QStringLiteral("XAutonomo");
    p.Rejilla = QStringLiteral("BAutonomo");
    p.Columnas = {{QStringLiteral("Orden"), QStringLiteral("ORDEN")},
                  {QStringLiteral("Fecha"), QStringLiteral("FECHAAUTONOMOS")},
                  {QStringLiteral("Docum."), QStringLiteral("DOCUMENTO")},
                  {QStringLiteral("Cód."), QStringLiteral("CODIGOPROVEEDOR")},
                  {QStringLiteral("Denominación"), QStringLiteral("DENOMINACION")},
                  {QStringLiteral("Observaciones"), QStringLiteral("OBSERVACIONES")},
                  {QStringLiteral("Gas."), QStringLiteral("GASTO")},
                  {QStringLiteral("Importe"), QStringLiteral("IMPORTE")},
                  {QStringLiteral("Iva"), QStringLiteral("IVA")},
                  {QStringLiteral("Cuota"), QStringLiteral("CUOTA")},
                  {QStringLiteral("Total"), QStringLiteral("TOTAL")}};
    p.Edicion = teConsulta;
    // Only the order number is handed back, for every field.
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) { f.Resultado.OrdenBusqueda = Texto(fila, "Orden"); };
    p.Prepara = [](THBUSCARGENERAL& f) {
        f.PreparaComun(QStringLiteral("TAutonomos"),
                       {QStringLiteral("Orden"), QStringLiteral("Código Proveedor"), QStringLiteral("Fecha"),
                        QStringLiteral("Documento"), QStringLiteral("Observaciones")},
                       f.IndiceBusqueda, QStringLiteral("Buscar Autonomos"));
        // With Orden chosen the grid starts on its last row.
        if (f.CampoActual() == 0) VaAlFinal(f, QStringLiteral("XAutonomo"));
    };
    return p;
}

// ---------------------------------------------------------------- receivables and payables

// One query for both tabs: the kind tells receivables (11) from payables (30). No order: the
// rows come as the server gives them, so the whole result is read at once.
ConsultaBusqueda ConsultaTesoreria() {
    // Names the columns instead of using *. Primario is among them because the return handler
    // reads it.
    const QString cabeza = QStringLiteral(
        "select Primario, Factura, FechaFra, MedioPago, CodigoCuenta, Denominacion, Cobro, Cobrado, Pago, Pagado, "
        "Vencimiento");
    // Branches here are keyed by field position, not name. The kind guard picks the tab's set, and
    // the EmitidoRecibido line adds issued rows for receivables and received rows for payables.
    auto rama = [&](int posicion, bool cobros, LineaConsulta condicion) {
        return RamaConsulta{{posicion},
                            {},
                            condiciones::Tipo({cobros ? 11 : 30}),
                            {L(cabeza), L(QStringLiteral("  from Tesoreria")), condicion,
                             L(cobros ? QStringLiteral("   and EmitidoRecibido = 'Emitido'")
                                      : QStringLiteral("   and EmitidoRecibido = 'Recibido'"))},
                            {}};
    };
    // Appended to every receivable condition, so all three receivable branches make the same
    // comparison of Cobrado against Cobro.
    const QString cobrado = QStringLiteral(" and z(Cobrado) <> z(Cobro)");
    const QString pagado = QStringLiteral(" and z(Pagado) <> z(Pago)");
    ConsultaBusqueda c{QStringLiteral("XTesoreria"), {}, false};
    // Positions 0, 1 and 2 follow Prepara's list: Importe, Factura and Código.
    c.Ramas.push_back(rama(0, true, L(QStringLiteral(" where Cobro = "), ImporteT, cobrado)));
    c.Ramas.push_back(rama(1, true, LTexto(QStringLiteral(" where Factura >= "), TextoT, cobrado)));
    c.Ramas.push_back(rama(2, true, LTexto(QStringLiteral(" where CodigoCuenta = "), TextoT, cobrado)));
    c.Ramas.push_back(
        rama(0, false, L(QStringLiteral(" where Pago = "), ImporteT, QStringLiteral(" and Z(Pagado) <> z(Pago)"))));
    c.Ramas.push_back(rama(1, false, LTexto(QStringLiteral(" where Factura >= "), TextoT, pagado)));
    c.Ramas.push_back(rama(2, false, LTexto(QStringLiteral(" where CodigoCuenta = "), TextoT, pagado)));
    return c;
}

// A search of receivables or payables hands the keyboard to the grid once its rows are there,
// unless the box still holds it: a search run without leaving the box would be left again.
bool ConstruyeTesoreria(THBUSCARGENERAL& f) {
    const bool abierta = f.ConsultaTabla(QStringLiteral("XTesoreria"), f.Entrada());
    // A kind of 30 means the payables grid; any other kind means the receivables grid.
    const QString rejilla =
        f.Peticion.TipoBusqueda == 30 ? QStringLiteral("BPagosPendientes") : QStringLiteral("BCobrosPendientes");
    // Existe is asked first, so focus is only moved to a grid that is on this window.
    if (abierta && f.Existe(rejilla) && !(f.EBuscar && f.EBuscar->hasFocus()))
        if (RejillaBusqueda* r = f.Rejilla(rejilla)) r->setFocus();
    return abierta;
}

// Both tabs share the same layout and captions. Only the amount and settled columns point at
// Pago/Pagado instead of Cobro/Cobrado.
std::vector<ColumnaRejilla> ColumnasTesoreria(bool cobros) {
    return {{QStringLiteral("Código"), QStringLiteral("CODIGOCUENTA")},
            {QStringLiteral("Denominación"), QStringLiteral("DENOMINACION")},
            {QStringLiteral("Factura"), QStringLiteral("FACTURA")},
            {QStringLiteral("FechaFra."), QStringLiteral("FECHAFRA")},
            {QStringLiteral("Vto."), QStringLiteral("VENCIMIENTO")},
            {QStringLiteral("Importe Fra."), cobros ? QStringLiteral("COBRO") : QStringLiteral("PAGO")},
            {QStringLiteral("Cobrado"), cobros ? QStringLiteral("COBRADO") : QStringLiteral("PAGADO")},
            {QStringLiteral("Medio Pago"), QStringLiteral("MEDIOPAGO")}};
}

PestanaBusqueda PestanaTesoreria(bool cobros) {
    PestanaBusqueda p;
    p.Pestana = cobros ? QStringLiteral("TCobrosPendientes") : QStringLiteral("TPagosPendientes");
    p.Conjunto = QStringLiteral("XTesoreria");
    p.Rejilla = cobros ? QStringLiteral("BCobrosPendientes") : QStringLiteral("BPagosPendientes");
    p.Columnas = ColumnasTesoreria(cobros);
    // Only Enter returns a receivable or payable.
    p.DobleClic = DobleClicRejilla::Nada;
    p.Devuelve = [cobros](THBUSCARGENERAL& f, fb::DataSet& fila) {
        // A row that cannot be read is no choice: the search shows the failure and hands back nothing,
        // never the key of an earlier search.
        try {
            const QString primario = Texto(fila, "Primario");
            // Both kinds end in PrimarioBusqueda: a receivable's key is read as a real, a
            // payable's as an integer widened to double.
            f.Resultado.PrimarioBusqueda = cobros ? TIBFunciones::TextoToReal(primario)
                                                  : static_cast<double>(TIBFunciones::TextoToEntero(primario));
        } catch (const std::exception& e) {
            qCWarning(lcModulos) << "No se pudo leer el vencimiento elegido:" << e.what();
            // Rethrown unchanged after logging, so the caller still gets the exception.
            throw;
        }
    };
    // Name and title are copied into the lambda by value because it is kept in p after this
    // function returns.
    const QString pestana = p.Pestana;
    const QString titulo =
        cobros ? QStringLiteral("Buscar Cobros Pendientes") : QStringLiteral("Buscar Pagos Pendientes");
    p.Prepara = [pestana, titulo](THBUSCARGENERAL& f) {
        // The tab is shown before PreparaComun, and the search starts on index 0, Importe. Focus
        // then goes to CBuscar when it exists.
        f.MuestraPestana(pestana);
        f.PreparaComun(pestana, {QStringLiteral("Importe"), QStringLiteral("Factura"), QStringLiteral("Código")}, 0,
                       titulo);
        if (f.CBuscar) f.CBuscar->setFocus();
    };
    return p;
}

// ---------------------------------------------------------------- bank book

ConsultaBusqueda ConsultaBancos() {
    auto cabeza = [](std::vector<LineaConsulta> resto) {
        std::vector<LineaConsulta> l{L(QStringLiteral("select *")), L(QStringLiteral("  from Bancos"))};
        l.insert(l.end(), resto.begin(), resto.end());
        return l;
    };
    // The guard holds when the box has nothing once its points and outer spaces are gone: "" and
    // "..." pass, "1.200" does not.
    auto vacio = [](const EntradaConsulta& e) {
        return TIBFunciones::Reemplaza(e.T, QStringLiteral("."), QString()).trimmed().isEmpty();
    };
    ConsultaBusqueda c{QStringLiteral("XApuntesBanco"), {}, true};
    // This position-0 branch comes before the plain amount branch of the same position. Its
    // condition holds for every row with a non-null amount, so an empty box lists the bank book by
    // issue date.
    c.Ramas.push_back(
        {{0},
         {},
         vacio,
         cabeza({L(QStringLiteral("where Abs( Importe ) >= 0")), L(QStringLiteral("Order By FechaEmision"))}),
         {}});
    // The amount as the system reads amounts, thousands points included.
    c.Ramas.push_back(
        {{0},
         {},
         {},
         cabeza({L(QStringLiteral("where Importe = "), ImporteT), L(QStringLiteral("Order By FechaEmision"))}),
         {}});
    // Positions 1 to 3 each match from the typed date on and are ordered by their own date column.
    c.Ramas.push_back(
        {{1},
         {},
         {},
         cabeza({L(QStringLiteral("where FechaEmision >= "), FechaT), L(QStringLiteral("Order By FechaEmision"))}),
         {}});
    c.Ramas.push_back({{2},
                       {},
                       {},
                       cabeza({L(QStringLiteral("where FechaCA >= "), FechaT), L(QStringLiteral("Order By FechaCA"))}),
                       {}});
    c.Ramas.push_back(
        {{3},
         {},
         {},
         cabeza({L(QStringLiteral("where FechaValor >= "), FechaT), L(QStringLiteral("Order By FechaValor"))}),
         {}});
    return c;
}

// By amount the box drops its thousands points first and the search reads what it shows.
bool ConstruyeBancos(THBUSCARGENERAL& f) {
    EntradaConsulta e = f.Entrada();
    // Only at position 0, the amount. "1.200,50" becomes "1200,50" both in the box and in the
    // search.
    if (e.Posicion == 0) CambiaCaja(f, e, TIBFunciones::Reemplaza(e.T, QStringLiteral("."), QString()));
    return f.ConsultaTabla(QStringLiteral("XApuntesBanco"), e);
}

void DevuelveBanco(THBUSCARGENERAL& f, fb::DataSet& fila) {
    // All four results are cleared first, so only the one for the current field is left set.
    // Tesoreria is filled for every field.
    f.Resultado.PrimarioBusqueda = 0;
    f.Resultado.FechaEmisionBusqueda = QString();
    f.Resultado.FechaCABusqueda = QString();
    f.Resultado.FechaValorBusqueda = QString();
    f.Resultado.TesoreriaBusqueda = Texto(fila, "Tesoreria");
    switch (f.CampoActual()) {
        case 0: f.Resultado.PrimarioBusqueda = TIBFunciones::TextoToEntero(Texto(fila, "Primario")); break;
        case 1: f.Resultado.FechaEmisionBusqueda = Texto(fila, "FechaEmision"); break;
        case 2: f.Resultado.FechaCABusqueda = Texto(fila, "FechaCA"); break;
        case 3: f.Resultado.FechaValorBusqueda = Texto(fila, "FechaValor"); break;
        default: break;
    }
}

PestanaBusqueda PestanaBancos() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TApuntesBanco");
    p.Conjunto = QStringLiteral("XApuntesBanco");
    p.Rejilla = QStringLiteral("BApuntesBanco");
    p.Columnas = {{QStringLiteral("Fec.Emi."), QStringLiteral("FECHAEMISION")},
                  {QStringLiteral("Fec.CA"), QStringLiteral("FECHACA")},
                  {QStringLiteral("Fec.Valor"), QStringLiteral("FECHAVALOR")},
                  {QStringLiteral("Cuenta"), QStringLiteral("CUENTA")},
                  {QStringLiteral("Denominación"), QStringLiteral("DENOMINACION")},
                  {QStringLiteral("CC"), QStringLiteral("CONCEPTO")},
                  {QStringLiteral("Factura"), QStringLiteral("FACTURA")},
                  {QStringLiteral("Importe"), QStringLiteral("IMPORTE")},
                  {QStringLiteral("MedioPago"), QStringLiteral("MEDIOPAGO")},
                  {QStringLiteral("Vto."), QStringLiteral("VENCIMIENTO")},
                  {QStringLiteral("Docum."), QStringLiteral("DOCUMENTO")}};
    p.Edicion = teConsulta;
    // Double-clicking the bank grid returns nothing.
    p.DobleClic = DobleClicRejilla::Nada;
    p.Devuelve = DevuelveBanco;
    p.Prepara = [](THBUSCARGENERAL& f) {
        // Importe is index 0 and the search starts there.
        f.PreparaComun(QStringLiteral("TApuntesBanco"),
                       {QStringLiteral("Importe"), QStringLiteral("Fecha Emisión"), QStringLiteral("Fecha Cargo Abono"),
                        QStringLiteral("Fecha Valor")},
                       0, QStringLiteral("Buscar Importe "));
    };
    return p;
}

// ---------------------------------------------------------------- code tables

ConsultaBusqueda ConsultaGastoIngreso() {
    ConsultaBusqueda c{QStringLiteral("XGastoIngreso"), {}, true};
    // The column name goes into both the match and the order, so each field lists its rows sorted
    // by the column it matched.
    auto rama = [](int posicion, const QString& columna) {
        return RamaConsulta{{posicion},
                            {},
                            {},
                            {L(QStringLiteral("select *")), L(QStringLiteral("  from VGastoIngreso")),
                             LTexto(QStringLiteral("where %1 Containing ").arg(columna), TextoT),
                             L(QStringLiteral("Order By %1").arg(columna))},
                            {}};
    };
    // Position 0 is Código and 1 is Denominación, the same order as the Prepara list.
    c.Ramas.push_back(rama(0, QStringLiteral("CodigoCuentas")));
    c.Ramas.push_back(rama(1, QStringLiteral("Denominacion")));
    return c;
}

// Name or code of a small table: the name's condition, the code's from that code on (a number:
// letters are the message), each only with a text typed.
ConsultaBusqueda ConsultaCodigos(const QString& conjunto, const QString& cabeza, const QString& tabla,
                                 const QString& nombre, const QString& ordenNombre, const QString& codigo) {
    // The Si guard adds the condition line only when text was typed. With an empty box each branch
    // lists the whole table in its order.
    ConsultaBusqueda c{conjunto, {}, true};
    // The name condition text carries its own "where" and match operator, so each table chooses
    // how its names are matched.
    c.Ramas.push_back({{0},
                       {},
                       {},
                       {L(cabeza), L(QStringLiteral("  from ") + tabla),
                        Si(condiciones::TNoVacio, LTexto(nombre, TextoT)), L(ordenNombre)},
                       {}});
    // The code is compared as a number from the typed one on, ordered by code.
    c.Ramas.push_back({{1},
                       {},
                       {},
                       {L(cabeza), L(QStringLiteral("  from ") + tabla),
                        Si(condiciones::TNoVacio, L(QStringLiteral("where %1 >= ").arg(codigo), NumeroT)),
                        L(QStringLiteral("Order By ") + codigo)},
                       {}});
    return c;
}

PestanaBusqueda PestanaCodigos(const QString& pestana, const QString& conjunto, const QString& rejilla,
                               const QString& codigo, const QString& titulo, AccionRejilla devuelve) {
    PestanaBusqueda p;
    p.Pestana = pestana;
    p.Conjunto = conjunto;
    p.Rejilla = rejilla;
    // The code column is passed in upper case to match the result's column name. The name column
    // is DENOMINACION in both tables.
    p.Columnas = {{QStringLiteral("Código"), codigo}, {QStringLiteral("Denominación"), QStringLiteral("DENOMINACION")}};
    p.Edicion = teConsulta;
    p.Devuelve = std::move(devuelve);
    p.Prepara = [pestana, titulo](THBUSCARGENERAL& f) {
        // Denominación is index 0 and Código index 1, the same positions as ConsultaCodigos' name
        // and code branches.
        f.PreparaComun(pestana, {QStringLiteral("Denominación"), QStringLiteral("Código")}, 0, titulo);
    };
    return p;
}

PestanaBusqueda PestanaGastoIngreso() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TGastoIngreso");
    p.Conjunto = QStringLiteral("XGastoIngreso");
    p.Rejilla = QStringLiteral("BGastoIngreso");
    p.Columnas = {{QStringLiteral("Código"), QStringLiteral("CODIGOCUENTAS")},
                  {QStringLiteral("Denominación"), QStringLiteral("DENOMINACION")}};
    // Hands back the account code as text.
    p.Devuelve = [](THBUSCARGENERAL& f, fb::DataSet& fila) {
        f.Resultado.CuentaBusqueda = Texto(fila, "CodigoCuentas");
    };
    p.Prepara = [](THBUSCARGENERAL& f) {
        // The query runs with no field chosen, so the grid starts empty until the first search.
        f.PreparaComun(QStringLiteral("TGastoIngreso"), {QStringLiteral("Código"), QStringLiteral("Denominación")}, -1,
                       QStringLiteral("Buscar Código "));
        // Denominación is then selected, and later searches go through that branch.
        f.SeleccionaCampo(1);
    };
    return p;
}

}  // namespace

void RegistraBusquedasContabilidad(CatalogoBusqueda& c) {
    // For each dataset the query is added first, then the own builder under the same dataset name,
    // then the tab. XTesoreria has one query and one builder for two tabs.
    c.Anade(ConsultaApuntes());
    c.AnadePropio(QStringLiteral("XApunte"), ConstruyeApuntes);
    c.Anade(PestanaApunte());
    c.Anade(ConsultaAutonomos());
    c.AnadePropio(QStringLiteral("XAutonomo"), ConstruyeAutonomos);
    c.Anade(PestanaAutonomos());
    c.Anade(ConsultaTesoreria());
    c.AnadePropio(QStringLiteral("XTesoreria"), ConstruyeTesoreria);
    c.Anade(PestanaTesoreria(true));
    c.Anade(PestanaTesoreria(false));
    c.Anade(ConsultaBancos());
    c.AnadePropio(QStringLiteral("XApuntesBanco"), ConstruyeBancos);
    c.Anade(PestanaBancos());
    c.Anade(ConsultaGastoIngreso());
    c.Anade(PestanaGastoIngreso());
    // Concept names are matched case- and accent-insensitively through the ES_ES_CI_AI collation,
    // and listed by code.
    c.Anade(ConsultaCodigos(QStringLiteral("XConceptos"), QStringLiteral("select CodigoConceptos, Denominacion"),
                            QStringLiteral("Conceptos"),
                            QStringLiteral("where Denominacion collate ES_ES_CI_AI containing "),
                            QStringLiteral("Order By CodigoConceptos"), QStringLiteral("CodigoConceptos")));
    c.Anade(PestanaCodigos(QStringLiteral("TConceptos"), QStringLiteral("XConceptos"), QStringLiteral("BConceptos"),
                           QStringLiteral("CODIGOCONCEPTOS"), QStringLiteral("Buscar Conceptos"),
                           [](THBUSCARGENERAL& f, fb::DataSet& fila) {
                               // The concept code is handed back as an integer.
                               f.Resultado.ConceptoBusqueda =
                                   TIBFunciones::TextoToEntero(Texto(fila, "CodigoConceptos"));
                           }));
    // Expense names match from their start and are listed by name.
    c.Anade(ConsultaCodigos(QStringLiteral("XGastoAutonomo"), QStringLiteral("select CodigoGasto, Denominacion"),
                            QStringLiteral("Gastos"), QStringLiteral("where Denominacion starting with "),
                            QStringLiteral("Order By Denominacion"), QStringLiteral("CodigoGasto")));
    c.Anade(PestanaCodigos(QStringLiteral("TGastoAutonomo"), QStringLiteral("XGastoAutonomo"),
                           QStringLiteral("BGastoAutonomo"), QStringLiteral("CODIGOGASTO"),
                           QStringLiteral("Buscar Gastos"), [](THBUSCARGENERAL& f, fb::DataSet& fila) {
                               // The expense code is handed back as an integer.
                               f.Resultado.GastoBusqueda = TIBFunciones::TextoToEntero(Texto(fila, "CodigoGasto"));
                           }));
}
