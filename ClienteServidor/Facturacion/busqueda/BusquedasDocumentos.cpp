// The sales documents of the generic search: invoices, delivery notes, tickets, laboratory jobs and
// repair orders found by number, customer, name, plate, boat or serial number. Its query (lines by
// search field, by edition), its grid, what Enter returns and how its tab is prepared. The other
// document tabs (purchases, orders, models, transfers, regularisations, customer references) are
// in BusquedasDocumentosCompras.cpp and BusquedasDocumentosPedidos.cpp.
//
// A builder also writes ClaseDocumentoBusqueda, the kind of number the search was made by: the
// last line of each branch does it, so a value the search cannot use leaves it as it was.
#include <QLatin1String>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <memory>

#include "ClienteServidor/Facturacion/busqueda/CatalogoBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBEditGet.h"

namespace documentos {

// Shared by the document files of the search.
LineaConsulta Clase(quint8 clase) {
    LineaConsulta l;
    // Adds no text to the statement: its only effect is to set ClaseDocumentoBusqueda on
    // e.Resultado, and with no Resultado the line does nothing.
    l.Genera = [clase](const EntradaConsulta& e, SentenciaSQL&) {
        if (e.Resultado) e.Resultado->ClaseDocumentoBusqueda = clase;
    };
    return l;
}

ColumnaRejilla C(const char* titulo, const char* campo, int ancho) {
    // The title is read as UTF-8 so accented captions such as "Albarán" survive; the field name is
    // plain Latin-1.
    return ColumnaRejilla{QString::fromUtf8(titulo), QLatin1String(campo), ancho};
}

QStringList Campos(std::initializer_list<const char*> textos) {
    QStringList l;
    // Each text is read as UTF-8, so accented field names keep their accents.
    for (const char* t : textos) l << QString::fromUtf8(t);
    return l;
}

// Reads the column on the data set's current record.
QString Texto(fb::DataSet& fila, const char* campo) { return fila.fieldByName(QLatin1String(campo)).asString(); }

// A check box in the cell, as the grids draw their yes/no columns.
void PintaMarca(QWidget* rejilla, QPainter* p, const QRect& r, const QStyleOptionViewItem& estado, bool marcada) {
    // The background is painted first, in the highlight colour when the row is selected, so the
    // mark takes the place of the cell's text instead of drawing over it.
    p->fillRect(r, (estado.state & QStyle::State_Selected) ? estado.palette.highlight() : estado.palette.base());
    QStyleOptionButton marca;
    // The box is at most 14 pixels and two less than the cell height, centred: a cell 60 wide and
    // 20 high at (x, y) gets a 14-pixel box at (x+23, y+3).
    const int lado = std::min(r.height() - 2, 14);
    marca.rect = QRect(r.x() + (r.width() - lado) / 2, r.y() + (r.height() - lado) / 2, lado, lado);
    marca.state = QStyle::State_Enabled | (marcada ? QStyle::State_On : QStyle::State_Off);
    rejilla->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &marca, p, rejilla);
}

// The value of a column on the row being painted, which need not be the current one.
QString TextoEnFila(fb::DataSet& ds, int fila, const char* campo) {
    const fb::Field* f = ds.findField(QLatin1String(campo));
    // An unknown column, or a row outside the loaded records, gives an empty text, which the
    // caller counts as no observation.
    if (!f || fila < 0 || fila >= ds.recordCount()) return {};
    return ds.bufferedValue(fila, *f).asString();
}

void RegistraCompras(CatalogoBusqueda& c);
void RegistraPedidos(CatalogoBusqueda& c);

}  // namespace documentos

namespace {

using namespace documentos;
using namespace valores;

// A typed text longer than its column is cut to the column, as the search fields cut what they
// hold: the server takes no longer value for the column's parameter.
constexpr int kNumero = 6;
constexpr int kSuPedido = 15;
constexpr int kNombre = 40;
constexpr int kClinica = 10;
constexpr int kTextoLinea = 150;

// EdicionCompleta 1 is the laboratory case and any other value the standard one; as exact
// complements, a branch that uses both Est and Lab gets exactly one of their column lines.
bool Estandar(const EntradaConsulta&) { return TAp().EdicionCompleta != 1; }
bool Laboratorio(const EntradaConsulta&) { return TAp().EdicionCompleta == 1; }
// Case-sensitive: only the exact text "Si" hides tickets.
bool SinTickets(const EntradaConsulta&) { return OpVentas().NoVerTicketsCV == QStringLiteral("Si"); }

// ---- the query: first lines, second lines, conditions and order

const QString H1 =
    QStringLiteral("select Pedido, Albaran, Factura, Ticket, SuPedido, Codigo, FormaPago, Obs1, Obs2, Obs3, Obs4,");
// H1 with a trailing space; the ticket and code branches start with it.
const QString H1b = H1 + QLatin1Char(' ');
const QString H3 =
    QStringLiteral("select Pedido, Albaran, Factura, Ticket, SuPedido, Codigo, FormaPago, Obs1, Obs2, OBs3, Obs4,");
// D closes the column list begun by H1's trailing comma and names both tables; the join between
// them comes from J().
const QString D = QStringLiteral(
    "Denominacion, FechaFra, Cliente, Documento, FechaAlb, TV.Totales, Clinica, Doctor, Paciente from Cabventas CV, "
    "TotVentas TV");
// PV reads the denomination from VPaciente for the row's patient through a correlated subselect,
// instead of the header's own Denominacion.
const QString PV = QStringLiteral(
    "( select Denominacion from VPaciente where CodigoPaciente = CV.Paciente ) as Denominacion, FechaFra, Cliente, "
    "Documento, FechaAlb, TV.Totales, Clinica, Doctor, Paciente from Cabventas CV, TotVentas TV");
// D indented by seven spaces, used after H1 in the boat branch and after H3.
const QString D7 = QStringLiteral("       ") + D;

// Binds the working period, so a branch with P() lists that period only.
LineaConsulta P() { return L(QStringLiteral("  and Periodo = "), Periodo); }
LineaConsulta J() { return L(QStringLiteral("  and TV.Documento = CV.Documento")); }
// Adds a blank-ticket condition only when the NoVerTicketsCV option is "Si", dropping ticket rows
// from the list.
LineaConsulta NT() { return Si(SinTickets, L(QStringLiteral("  and TrimM(Ticket) = ''"))); }
LineaConsulta Est(const QString& linea) { return Si(Estandar, L(linea)); }
LineaConsulta Lab(const QString& linea) { return Si(Laboratorio, L(linea)); }

RamaConsulta Rama(const char* campo, std::vector<LineaConsulta> lineas) {
    // Only the field name is filled; the names are the same texts that PreparaCabVentas offers as
    // search fields.
    return RamaConsulta{{}, {QString::fromUtf8(campo)}, {}, std::move(lineas), {}};
}

ConsultaBusqueda ConsultaCabVentas() {
    ConsultaBusqueda c;
    c.Conjunto = QStringLiteral("XCabVentas");
    // The column list shares its line with the FROM, and the first order column is the period: a
    // keyset page would hold the whole year. The cursor reads rows as the grid shows them.
    c.Paginada = false;
    // Branches are keyed by the search field's text. Number fields (Factura, Albarán, Ticket,
    // Pedido, Orden) compare with >= so the list starts at the typed number and runs on, and add
    // <> '' to leave out rows without that number; Código matches exactly, while names, plates,
    // boats, repair orders and serial texts use containing. Every branch but Número Serie is held
    // to the working period, and each ends with Clase: 0 invoice, 1 delivery note, 2 ticket, 3
    // order, as DevuelveCabVentas also sets them.
    c.Ramas = {
        Rama("Factura",
             {L(H1),
              Est(QStringLiteral(
                  "Denominacion, FechaFra, Cliente, Documento, FechaAlb, FechaTic, Round( TV.Totales, 2 ) "
                  "as Totales, Clinica, Doctor, Paciente from Cabventas CV, TotVentas TV")),
              Lab(QStringLiteral("( select Denominacion from VPaciente where CodigoPaciente = CV.Paciente ) as "
                                 "Denominacion, FechaFra, Cliente, Documento, FechaAlb, TV.Totales, Clinica, Doctor, "
                                 "Paciente from Cabventas CV, TotVentas Tv")),
              L(QStringLiteral("where Factura >= "), PrimerosT(kNumero)), P(), L(QStringLiteral("  and Factura <> ''")),
              J(), NT(), L(QStringLiteral("Order By Periodo, Factura")), Clase(0)}),
        Rama("Albarán",
             {L(H1),
              Est(QStringLiteral("Denominacion, FechaFra, Cliente, Documento, FechaAlb, FechaTic, TV.Totales, Clinica, "
                                 "Doctor, Paciente from Cabventas CV, TotVentas TV")),
              Lab(QStringLiteral("( select Denominacion from VPaciente where CodigoPaciente = CV.Paciente ) as "
                                 "Denominacion, CV.FechaFra, Cliente, Documento, FechaAlb, TV.Totales, CV.Clinica, "
                                 "CV.Doctor, CV.Paciente from Cabventas CV, TotVentas TV")),
              L(QStringLiteral("where Albaran >= "), PrimerosT(kNumero)), P(), J(),
              L(QStringLiteral("  and Albaran <> ''")), NT(), L(QStringLiteral("Order By Periodo, Albaran")),
              Clase(1)}),
        Rama("Ticket",
             {L(H1b),
              L(QStringLiteral("Denominacion, FechaFra, Cliente, Documento, FechaAlb, TV.Totales, FechaTic from "
                               "Cabventas CV, TotVentas TV")),
              L(QStringLiteral("where Ticket >= "), PrimerosT(kNumero)), J(), P(),
              L(QStringLiteral("  and Ticket <> ''")), L(QStringLiteral("Order By Periodo, Ticket")), Clase(2)}),
        Rama("Pedido",
             {L(H1),
              Est(QStringLiteral("Denominacion, FechaFra, Cliente, Documento, FechaAlb, TV.Totales, Ticket, FechaTic "
                                 "from Cabventas CV, TotVentas TV")),
              Lab(QStringLiteral("( select Denominacion from VPaciente where CodigoPaciente = CV.Paciente ) as "
                                 "Denominacion, FechaFra, Cliente, Documento, FechaAlb, TV.Totales, Clinica, Doctor, "
                                 "Paciente from CabVentas CV, TotVentas TV")),
              L(QStringLiteral("where Pedido >= "), PrimerosT(kNumero)), P(), L(QStringLiteral("  and Pedido <> ''")),
              J(), L(QStringLiteral("Order By Periodo, Pedido")), Clase(10)}),
        Rama("Código", {L(H1b), L(D), L(QStringLiteral("where Codigo = "), EnteroT), P(), J(), NT(),
                        L(QStringLiteral("Order By Periodo, FechaFra")), Clase(13)}),
        Rama("Denominación",
             {L(H1), Est(D),
              Lab(QStringLiteral("( select VP.Denominacion from VPaciente VP where VP.CodigoPaciente = CV.Paciente ) "
                                 "as Denominacion, CV.FechaFra, CV.Cliente, CV.Documento,")),
              Lab(QStringLiteral("  CV.FechaAlb, TV.Totales, CV.Clinica, CV.Doctor, CV.Paciente from Cabventas CV, "
                                 "TotVentas TV")),
              L(QStringLiteral("where CV.Denominacion collate ES_ES_CI_AI containing "), PrimerosT(kNombre)),
              L(QStringLiteral("  and CV.Periodo = "), Periodo), J(), NT(),
              L(QStringLiteral("Order By Periodo, FechaFra")), Clase(13)}),
        Rama("Matrícula", {L(H1), L(D), L(QStringLiteral("where SuPedido containing "), PrimerosT(kSuPedido)), P(), J(),
                           NT(), L(QStringLiteral("Order By Periodo, FechaFra")), Clase(0)}),
        Rama("Orden",
             {L(QStringLiteral("select Ticket, Albaran, Factura, SuPedido, Codigo, FormaPago, Obs1, Obs2, Obs3, "
                               "Obs4,")),
              L(PV), L(QStringLiteral("where Ticket >= "), PrimerosT(kNumero)), P(), J(),
              L(QStringLiteral("  and Ticket <> ''")), L(QStringLiteral("Order By Periodo, Ticket")), Clase(3)}),
        Rama("Clínica", {L(QStringLiteral("select Ticket, Albaran, Factura, SuPedido, Codigo, FormaPago, Obs1, Obs2, "
                                          "Obs3, Obs4, ")),
                         L(PV), L(QStringLiteral("where Clinica = "), PrimerosT(kClinica)), P(), J(),
                         L(QStringLiteral("Order By Documento ")), Clase(5)}),
        Rama("Paciente",
             {L(QStringLiteral(
                  "select Ticket, Albaran, Factura, SuPedido, Codigo, FormaPago, Obs1, Obs2, OBs3, Obs4,")),
              L(QStringLiteral("( select Max( Denominacion ) from VPaciente where CodigoPaciente = CV.Paciente ) as "
                               "Denominacion, FechaFra, Cliente, Documento, FechaAlb, TV.Totales, Clinica, Doctor, "
                               "Paciente from Cabventas CV, TotVentas TV")),
              L(QStringLiteral("where ( select Max( Denominacion ) from VPaciente where CodigoPaciente = CV.Paciente ) "
                               "containing "),
                PrimerosT(kNombre)),
              P(), J(), L(QStringLiteral("Order By Documento")), Clase(5)}),
        Rama("Barco", {L(H1), L(D7), L(QStringLiteral("where SuPedido containing "), PrimerosT(kSuPedido)), P(), J(),
                       L(QStringLiteral("Order By Periodo, Albaran")), Clase(1)}),
        Rama("Orden Reparación",
             {L(H3), L(D7), L(QStringLiteral("where Pedido containing "), PrimerosT(kNumero)), P(), J(),
              L(QStringLiteral("  and Pedido <> ''")), L(QStringLiteral("Order By Periodo, Factura")), Clase(0)}),
        // Every year: a serial number is looked for wherever it was sold.
        Rama("Número Serie",
             {L(H3),
              L(QStringLiteral("       Denominacion, FechaFra, Cliente, Documento, FechaAlb, TV.Totales, Clinica, "
                               "Doctor, Paciente from Cabventas CV, TotVentas TV, LinVentas LV")),
              L(QStringLiteral("where LV.Texto containing "), PrimerosT(kTextoLinea)), J(),
              L(QStringLiteral("  and LV.Documento = CV.Documento")), L(QStringLiteral("Order By Periodo, Factura")),
              Clase(0)}),
    };
    return c;
}

// ---- the grid

// After a search by ticket in the textile trade, the list stands on the latest document with
// exactly that ticket number; with none, on its first row.
void SituaUltimoTicket(THBUSCARGENERAL& f) {
    // Runs only in the textile trade (TextilTX "Si") and after a search by Ticket; any other case
    // leaves the list on its first row.
    if (OpModulos().TextilTX != QStringLiteral("Si") || f.TextoCampo() != QStringLiteral("Ticket")) return;
    TIBDataGet& d = f.Conjunto(QStringLiteral("XCabVentas"));
    // A closed list has no row to move to.
    if (!d.active()) return;
    try {
        // The lookup uses the data set's internal statement and transaction, which PreparaSQL
        // readies first.
        d.PreparaSQL();
        fb::Statement& st = d.IBSQLInterno;
        st.setSql(QStringList{QStringLiteral("select Max( Documento ) from CabVentas"),
                              QStringLiteral("where Ticket = :InTicket")});
        // The typed text is cut to kNumero characters, as the ticket branch's PrimerosT(kNumero)
        // is, so both look for the same number: "1234567" looks for ticket "123456".
        st.param(QStringLiteral("InTicket")).setValue(fb::Value(f.EBuscar->text().left(kNumero)));
        st.execQuery();
        // Max gives the highest document with that ticket, the latest one; with no result row, the
        // empty text leaves the list on its first row.
        const QString documento = st.eof() ? QString() : st.field(0).asString();
        st.close();
        // The lookup only reads, so its transaction is rolled back instead of committed, here and
        // on error alike.
        fb::rollbackQuietly(d.TRSQLInterno);
        // Documento is located as a number, read from the text by TextoToReal.
        if (!documento.isEmpty())
            d.locate(QStringLiteral("Documento"), fb::Value(TIBFunciones::TextoToReal(documento)));
    } catch (const fb::Error& e) {
        // Only where the list stands: it stays on its first row, the log keeps why.
        fb::rollbackQuietly(d.TRSQLInterno);
        // The failure only reaches the lcUi log; the exception goes no further.
        qCWarning(lcUi, "No se pudo situar el último ticket: %s", qUtf8Printable(e.message()));
    }
}

void DevuelveCabVentas(THBUSCARGENERAL& f, fb::DataSet& fila) {
    // In the laboratory edition the patient is returned whatever field was searched.
    if (TAp().EdicionCompleta == 1) f.Resultado.PacienteBusqueda = Texto(fila, "Paciente");
    const QString campo = f.TextoCampo();
    // A column that holds only spaces counts as empty.
    auto vacio = [&](const char* c) { return Texto(fila, c).trimmed().isEmpty(); };
    if (campo == QStringLiteral("Factura")) {
        f.Resultado.FacturaBusqueda = Texto(fila, "Factura");
        f.Resultado.ClaseDocumentoBusqueda = 0;
    } else if (campo == QStringLiteral("Albarán")) {
        f.Resultado.AlbaranBusqueda = Texto(fila, "Albaran");
        f.Resultado.ClaseDocumentoBusqueda = 1;
    } else if (campo == QStringLiteral("Ticket")) {
        f.Resultado.TicketBusqueda = Texto(fila, "Ticket");
        // The ticket search also returns the document, read as a 64-bit integer and stored as a
        // double.
        f.Resultado.DocumentoBusqueda = static_cast<double>(fila.fieldByName(QStringLiteral("Documento")).asInt64());
        f.Resultado.ClaseDocumentoBusqueda = 2;
    } else if (campo == QStringLiteral("Orden")) {
        f.Resultado.OrdenBusqueda = Texto(fila, "Ticket");
        f.Resultado.ClaseDocumentoBusqueda = 3;
    } else if (campo == QStringLiteral("Denominación") || campo == QStringLiteral("Matrícula") ||
               campo == QStringLiteral("Código")) {
        // A delivery note is returned first, and an invoice, when the row has one, replaces its
        // class: a row with Albaran "A1" and Factura "F1" returns class 0 with both numbers set.
        f.Resultado.AlbaranBusqueda = Texto(fila, "Albaran");
        f.Resultado.ClaseDocumentoBusqueda = 1;
        if (!vacio("Factura")) {
            f.Resultado.FacturaBusqueda = Texto(fila, "Factura");
            f.Resultado.ClaseDocumentoBusqueda = 0;
        }
    } else if (campo == QStringLiteral("Paciente") || campo == QStringLiteral("Clínica") ||
               campo == QStringLiteral("Doctor")) {
        // Albaran, Ticket and Factura are checked in that order and the last non-blank one sets
        // the class: a row with an order ticket and no invoice returns class 3; a row with none of
        // them returns no number and leaves the class as it was.
        if (!vacio("Albaran")) {
            f.Resultado.AlbaranBusqueda = Texto(fila, "Albaran");
            f.Resultado.ClaseDocumentoBusqueda = 1;
        }
        if (!vacio("Ticket")) {
            f.Resultado.OrdenBusqueda = Texto(fila, "Ticket");
            f.Resultado.ClaseDocumentoBusqueda = 3;
        }
        if (!vacio("Factura")) {
            f.Resultado.FacturaBusqueda = Texto(fila, "Factura");
            f.Resultado.ClaseDocumentoBusqueda = 0;
        }
    } else if (campo == QStringLiteral("Barco")) {
        f.Resultado.AlbaranBusqueda = Texto(fila, "Albaran");
        f.Resultado.ClaseDocumentoBusqueda = 1;
    } else if (campo == QStringLiteral("Orden Reparación")) {
        f.Resultado.FacturaBusqueda = Texto(fila, "Factura");
        f.Resultado.ClaseDocumentoBusqueda = 0;
    } else {
        // "Pedido", "Número Serie": the row names no document the caller can open.
        f.NoDevuelve();
    }
}

// The "O" column: a mark when the document has any observation. The textile ticket positioning
// follows every opening of the list, whoever ran the query.
void CreaCabVentas(THBUSCARGENERAL& f) {
    TIBDataGet& d = f.Conjunto(QStringLiteral("XCabVentas"));
    // The flag is held through a shared_ptr so the connected lambda, which keeps its own copy, can
    // remember whether the set was open at the previous state change.
    auto abierta = std::make_shared<bool>(d.active());
    QObject::connect(&d, &fb::DataSet::stateChanged, &f, [&f, &d, abierta] {
        const bool ahora = d.active();
        // Positioning runs only when the set goes from closed to open; a state change that keeps
        // it open, or closes it, only records the new state.
        if (ahora && !*abierta) {
            *abierta = true;
            SituaUltimoTicket(f);
        }
        *abierta = ahora;
    });
    RejillaBusqueda* g = f.Rejilla(QStringLiteral("BCabVentas"));
    if (!g) return;
    g->OnDrawColumnCell = [g](QObject* s, QPainter* p, const QRect& r, int col, TColumn* c,
                              const QStyleOptionViewItem& estado) {
        fb::DataSet* ds = g->DataSet();
        // Only the Obs1 column, matched case-insensitively, is drawn as a mark; any other column,
        // or a closed or missing data set, is painted normally by PintaCelda.
        if (!c || !ds || !ds->active() || c->FieldName.compare(QLatin1String("Obs1"), Qt::CaseInsensitive) != 0) {
            g->PintaCelda(s, p, r, col, c, estado);
            return;
        }
        // The row comes from the model index; without a valid index the current record is used,
        // recNo being one-based.
        const int fila = estado.index.isValid() ? estado.index.row() : ds->recNo() - 1;
        bool alguna = false;
        // One non-blank observation among the four is enough for the mark.
        for (const char* obs : {"Obs1", "Obs2", "Obs3", "Obs4"})
            if (!TextoEnFila(*ds, fila, obs).trimmed().isEmpty()) alguna = true;
        PintaMarca(g, p, r, estado, alguna);
    };
}

void PreparaCabVentas(THBUSCARGENERAL& f) {
    const bool lab = TAp().EdicionCompleta == 1;
    const OpcionesVentas& op = OpVentas();
    RejillaBusqueda* g = f.Rejilla(QStringLiteral("BCabVentas"));

    // The order of this list fixes each field's position: in the standard edition Factura is 0,
    // Albarán 1, Ticket 2 and Código 3; in the laboratory edition Paciente comes first, so Factura
    // is 1.
    QStringList campos;
    if (lab) campos << QStringLiteral("Paciente");
    campos << QStringLiteral("Factura") << QStringLiteral("Albarán");
    if (!lab) {
        campos << QStringLiteral("Ticket") << QStringLiteral("Código");
        // Columns of the laboratory's own data are hidden in the standard edition, and the
        // customer code is hidden in the laboratory one.
        if (g)
            for (const char* c : {"Clinica", "Doctor", "Paciente"}) g->OcultaColumna(QLatin1String(c));
    } else {
        campos << QStringLiteral("Orden") << QStringLiteral("Clínica") << QStringLiteral("Doctor");
        if (g) g->OcultaColumna(QStringLiteral("Codigo"));
    }
    campos << QStringLiteral("Denominación");
    // Boat and vehicle searches are offered only when their sales options are "Si"; Pedido and
    // Número Serie are always last.
    if (op.BarcoCV == QStringLiteral("Si")) campos << QStringLiteral("Barco");
    if (op.VehiculoCV == QStringLiteral("Si"))
        campos << QStringLiteral("Matrícula") << QStringLiteral("Orden Reparación");
    campos << QStringLiteral("Pedido") << QStringLiteral("Número Serie");
    f.PonCampos(campos);

    // Each rule overrides the one before.
    f.SeleccionaCampo(static_cast<int>(f.IndiceBusqueda));
    // A requested delivery note or invoice, then a ticket request, choose by position; in the
    // laboratory edition the OrdenBusquedaPr option, matched by name, comes last and so decides.
    // With an invoice and a delivery note both requested, position 0 wins.
    if (!QString(f.Peticion.AlbaranBusqueda).isEmpty()) f.SeleccionaCampo(1);
    if (!QString(f.Peticion.FacturaBusqueda).isEmpty()) f.SeleccionaCampo(0);
    const bool aTickets = f.Peticion.ClaseDocumentoBusqueda == 2;
    if (aTickets) f.SeleccionaCampo(2);
    if (lab) {
        const QString orden = OpModulos().OrdenBusquedaPr;
        if (orden == QStringLiteral("Por Albarán"))
            f.SeleccionaCampo(QStringLiteral("Albarán"));
        else if (orden == QStringLiteral("Por Orden"))
            f.SeleccionaCampo(QStringLiteral("Orden"));
        else if (orden == QStringLiteral("Por Paciente"))
            f.SeleccionaCampo(QStringLiteral("Paciente"));
        else if (orden == QStringLiteral("Por Factura"))
            f.SeleccionaCampo(QStringLiteral("Factura"));
    }

    f.setWindowTitle(QStringLiteral("Buscar Documentos Ventas"));
    f.ApuntaSGeneral(QStringLiteral("XCabVentas"));
    f.Consulta(QStringLiteral("XCabVentas"));
    f.MuestraPestana(QStringLiteral("TCabecerasVentas"));
    // Focus goes to the search box only when the caller asked for a ticket.
    if (aTickets) f.EBuscar->setFocus();

    if (g && g->Columns.Count() > 0) {
        TColumn* primera = g->Columns[0];
        // The first column (TICKET, titled "Orden") is retitled for plates or boats; with both
        // options on, the boat title is set last and stays.
        if (op.VehiculoCV == QStringLiteral("Si")) primera->Title.Caption = QStringLiteral("Matrícula");
        if (op.BarcoCV == QStringLiteral("Si")) primera->Title.Caption = QStringLiteral("Barco");
        g->RefrescaColumnas();
    }
}

PestanaBusqueda PestanaCabVentas() {
    PestanaBusqueda p;
    p.Pestana = QStringLiteral("TCabecerasVentas");
    p.Conjunto = QStringLiteral("XCabVentas");
    p.Rejilla = QStringLiteral("BCabVentas");
    // TICKET appears twice, as "Orden" and as "Ticket"; the 22-wide O column on OBS1 is the one
    // CreaCabVentas draws as a mark.
    p.Columnas = {C("Orden", "TICKET", 0),
                  C("SuPedido", "SUPEDIDO", 0),
                  C("Albarán", "ALBARAN", 0),
                  C("Factura", "FACTURA", 0),
                  C("Ticket", "TICKET", 0),
                  C("FP", "FORMAPAGO", 0),
                  C("O", "OBS1", 22),
                  C("Código", "CODIGO", 0),
                  C("Paciente", "PACIENTE", 0),
                  C("Denominación", "DENOMINACION", 0),
                  C("FechaFra.", "FECHAFRA", 0),
                  C("FechaAlb.", "FECHAALB", 0),
                  C("FechaTic.", "FECHATIC", 0),
                  C("Importe", "TOTALES", 0),
                  C("Clínica", "CLINICA", 0),
                  C("Doctor", "DOCTOR", 0),
                  C("Denominación", "DENOMINACION", 0)};
    p.RojoNegativo = true;
    // Hooks the tab to the three functions above: Devuelve turns the chosen row into the result,
    // AlCrear sets up the list's positioning and mark painting, and Prepara builds the field list
    // and runs the query.
    p.Devuelve = DevuelveCabVentas;
    p.AlCrear = CreaCabVentas;
    p.Prepara = PreparaCabVentas;
    return p;
}

}  // namespace

void RegistraBusquedasDocumentos(CatalogoBusqueda& c) {
    // The sales query is registered before its tab, and the purchase and order searches follow.
    c.Anade(ConsultaCabVentas());
    c.Anade(PestanaCabVentas());
    documentos::RegistraCompras(c);
    documentos::RegistraPedidos(c);
}
