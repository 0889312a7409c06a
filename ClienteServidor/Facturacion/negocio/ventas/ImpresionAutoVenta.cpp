// The van-sales document print: the header by kind, the receivables of an invoice, the design,
// and the printer's answers while it prints.
#include "ClienteServidor/Facturacion/negocio/ventas/ImpresionAutoVenta.h"

#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/TIBReportDocGet.h"

namespace {

// Option texts must match exactly after trimming, so "si" or "SI" counts as neither yes nor no.
bool EsSi(const QString& t) { return t.trimmed() == QLatin1String("Si"); }
bool EsNo(const QString& t) { return t.trimmed() == QLatin1String("No"); }

// Gives empty text when the dataset is missing, closed or empty, lacks the column, or holds null;
// otherwise the current row's value, untrimmed.
QString Texto(const fb::DataSet* ds, const QString& campo) {
    const fb::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(campo) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// Gives zero in the same cases as Texto. A non-numeric column is read through TextoToReal, so a
// number stored as text still gives its value.
double Numero(const fb::DataSet* ds, const QString& campo) {
    const fb::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(campo) : nullptr;
    if (!f || f->isNull()) return 0;
    return f->isNumeric() ? f->asFloat() : FuncionesTexto::TextoToReal(f->asString().trimmed());
}

// The column numbers of the select for each column name, comma-separated.
QString Posiciones(const SentenciaSQL& s, const QString& columnas) {
    // Reads the select lines already in s, so it must be called after the builder and any filter
    // lines have been added.
    return FuncionesTexto::PosicionesEnLista(columnas, s.Lineas);
}

// Shipping field and the main field it stands in for.
struct ParEnvio {
    const char* Envio;
    const char* Principal;
};
// AlPintarCabecera uses each pair both ways. An empty shipping field takes the main value. The
// main field is blanked when the design also shows the shipping field and the header has no
// shipping value.
constexpr ParEnvio kPares[] = {{"DenominacionEnvio", "Denominacion"},
                               {"DireccionEnvio", "Direccion"},
                               {"PoblacionEnvio", "PoblacionPostal"},
                               {"OtroEnvio", "Provincia"}};

}  // namespace

// An invoice number wins over a delivery note and a ticket, so a row with both Factura and Albaran
// is kind 0. The value -1, when none is set, makes Imprime stop. The kind is also passed to
// CargaDisenoDocumento.
int TDocumentoAutoVenta::Tipo() const {
    if (!Factura.isEmpty()) return 0;
    if (!Albaran.isEmpty()) return 1;
    if (!Ticket.isEmpty()) return 5;
    return -1;
}

// The printer's callbacks call this object's handlers. The two sources wrap the data module's
// FTemCabVentas and FTemLinVentas, so every print reads those shared datasets.
ImpresionAutoVenta::ImpresionAutoVenta(ModulosDatos& Modulos)
    : ServicioModulos(Modulos),
      r_(std::make_unique<TIBReportDocGet>()),
      cabecera_(std::make_unique<FuenteDatos>()),
      lineas_(std::make_unique<FuenteDatos>()) {
    TDMFactu& dm = m_.DMFactu();
    // The designs name their print queries; the printer finds a field's query by that name.
    if (dm.FTemCabVentas.objectName().isEmpty()) dm.FTemCabVentas.setObjectName(QStringLiteral("FTemCabVentas"));
    if (dm.FTemLinVentas.objectName().isEmpty()) dm.FTemLinVentas.setObjectName(QStringLiteral("FTemLinVentas"));
    cabecera_->setObjectName(QStringLiteral("STemCabVentas"));
    cabecera_->setDataSet(&dm.FTemCabVentas);
    lineas_->setObjectName(QStringLiteral("STemLinVentas"));
    lineas_->setDataSet(&dm.FTemLinVentas);
    TIBReportDocGet& r = *r_;
    r.AlCambioCabecera = [this](TIBReportDocGet&) { AlCambioCabecera(); };
    r.AlCargarNumeroCopias = [this](TIBReportDocGet&) { AlCargarNumeroCopias(); };
    r.AlEspaciar = [this](TIBReportDocGet&, bool& e) { AlEspaciar(e); };
    r.AlPintarCabecera = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarCabecera(c, v); };
    r.AlPintarLineas = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarLineas(c, v); };
    r.AlPintarPie = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarPie(c, v); };
    r.LineaVirtualAntesLineas = [this](TIBReportDocGet&) { LineaVirtualAntesLineas(); };
}

ImpresionAutoVenta::~ImpresionAutoVenta() {
    // The print datasets outlive the printer: they must not keep pointing at its sources.
    r_->TablaCabecera = r_->TablaLinea = r_->TablaPie = nullptr;
}

// Reads the CabVentas row by its Documento key. The left joins keep the document even when its
// totals or customer row is missing; those columns are then empty, which makes Listada false.
TDocumentoAutoVenta ImpresionAutoVenta::LeeDocumento(double Documento) const {
    fb::Attachment& db = m_.DMFactu().DataFactu;
    fb::TransactionGuard g(db);  // a read: rolled back on the way out
    fb::Statement s(&db, &g.transaction());
    s.setSql(QStringList{QStringLiteral(
                             "select C.Periodo, C.Factura, C.Albaran, C.Ticket, C.Cliente, C.Denominacion, C.Codigo,"),
                         QStringLiteral("       T.ListadaFactura, V.FormatoFactura, V.FormatoAlbaran"),
                         QStringLiteral("  from CabVentas C"),
                         QStringLiteral("  left join TotVentas T on T.Documento = C.Documento"),
                         QStringLiteral("  left join VClientes V on V.Codigo = C.Codigo"),
                         QStringLiteral(" where C.Documento = :InDocumento")});
    s.param(QStringLiteral("InDocumento")).setDouble(Documento);
    s.execQuery();
    // An unknown document number throws instead of returning an empty document.
    if (s.eof()) throw fb::Error(QStringLiteral("Documento No Existe ..."));
    TDocumentoAutoVenta d;
    d.Documento = Documento;
    d.Periodo = filas::Texto(s, 0);
    d.Factura = filas::Texto(s, 1);
    d.Albaran = filas::Texto(s, 2);
    d.Ticket = filas::Texto(s, 3);
    d.Cliente = filas::Texto(s, 4);
    d.Denominacion = filas::Texto(s, 5);
    d.Codigo = filas::Entero(s.field(6));
    // Listada is true only for the exact text "Si". Imprime uses it to decide whether the
    // receivables still have to be made.
    d.Listada = EsSi(filas::Texto(s, 7));
    d.FormatoFactura = FuncionesTexto::TextoToEntero(filas::Texto(s, 8));
    d.FormatoAlbaran = FuncionesTexto::TextoToEntero(filas::Texto(s, 9));
    s.close();
    return d;
}

// Invoices use the invoice-grouped header builder and every other kind uses the document one. Each
// branch appends its own filter, grouping and order. Invoices and notes are also filtered by
// period; tickets are filtered by the ticket number alone.
SentenciaSQL ImpresionAutoVenta::ConsultaCabecera(const TDocumentoAutoVenta& Doc) const {
    TDMFactu& dm = m_.DMFactu();
    const int tipo = Doc.Tipo();
    SentenciaSQL s =
        dm.MontaSQLCabeceraVentas(tipo == 0 ? TDMFactu::CabeceraVentas::Factura : TDMFactu::CabeceraVentas::Documento);
    if (tipo == 0) {
        s << QStringLiteral(" and C.Factura = :InFacturaImpresion") << QStringLiteral(" and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, C.Factura") << QStringLiteral("Order by C.Periodo, C.Factura");
        s.Parametro(QStringLiteral("InFacturaImpresion"), Doc.Factura);
        s.Parametro(QStringLiteral("InPeriodo"), Doc.Periodo);
    } else if (tipo == 1) {
        s << QStringLiteral(" and Albaran = :InAlbaranImpresion") << QStringLiteral(" and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, Albaran, Factura, Ticket, Pedido")
          << QStringLiteral("Order by C.Periodo, Albaran");
        s.Parametro(QStringLiteral("InAlbaranImpresion"), Doc.Albaran);
        s.Parametro(QStringLiteral("InPeriodo"), Doc.Periodo);
    } else {
        s << QStringLiteral(" and C.Ticket = :InTicketImpresion")
          << QStringLiteral("Group by Ticket, Factura, Albaran, Pedido") << QStringLiteral("order by Ticket");
        s.Parametro(QStringLiteral("InTicketImpresion"), Doc.Ticket);
        // The builder may name the period itself; the document's either way.
        s.Parametro(QStringLiteral("InPeriodo"), Doc.Periodo);
    }
    return s;
}

// Picks a line query from the accumulation option and the line order. With no invoice it falls
// back to the delivery note's lines. With neither, it returns a statement without lines, which
// AlCambioCabecera takes as nothing to open.
SentenciaSQL ImpresionAutoVenta::ConsultaLineas(const QString& Factura, const QString& Albaran, const QString& Acumular,
                                                const QString& OrdenarLineas) const {
    TDMFactu& dm = m_.DMFactu();
    const QString factura = Factura.trimmed();
    const QString acumular = Acumular.trimmed();
    const QString ordenar = OrdenarLineas.trimmed();
    // Discount joins the grouping unless both discount options read exactly "No", so an unset
    // option keeps it. For example, DescuentoArticuloLV "No" with DescuentoClienteLV "" still
    // splits the groups by discount.
    const bool descuento = !(EsNo(m_.OpVentas().DescuentoArticuloLV) && EsNo(m_.OpVentas().DescuentoClienteLV));
    const auto conDescuento = [&](const QString& base) {
        return descuento ? base + QStringLiteral(", Descuento") : base;
    };
    SentenciaSQL s;
    // Adds the invoice filter and binds its parameter in one step, so no branch that filters by
    // invoice can forget the parameter.
    const auto deFactura = [&](const QString& linea) {
        s << linea;
        s.Parametro(QStringLiteral("InFacturaImpresion"), factura);
    };
    if (!factura.isEmpty()) {
        const QString enFactura = QStringLiteral(" and Factura = :InFacturaImpresion");
        // The accumulation text must match exactly after trimming. An unknown value leaves s
        // without lines, so the invoice prints no lines.
        if (acumular == QLatin1String("No Acumular")) {
            s = dm.MontaSQLLineasVentas();
            deFactura(enFactura);
            QString columnas;
            // An order text not listed here adds no Order by, so the builder's own order stands.
            if (ordenar == QLatin1String("Fecha Lineal"))
                columnas = QStringLiteral("FechaLineal");
            else if (ordenar == QLatin1String("Orden Natural"))
                columnas = QStringLiteral("AlbaranCabecera, Primario");
            else if (ordenar == QLatin1String("Albaran Linea + Fecha Lineal"))
                columnas = QStringLiteral("AlbaranLinea, FechaLineal");
            else if (ordenar == QLatin1String("Articulo"))
                columnas = QStringLiteral("Articulo");
            else if (ordenar == QStringLiteral("Fecha Albarán"))
                columnas = QStringLiteral("FechaAlb, Primario");
            if (!columnas.isEmpty()) s << QStringLiteral("Order by ") + Posiciones(s, columnas);
        } else if (acumular == QLatin1String("Por Articulo") && EsSi(m_.OpVentas().AridosCV)) {
            s = dm.MontaSQLLineasAcumuladas();
            deFactura(enFactura);
            // This grouping names columns instead of positions and always includes Descuento,
            // whatever the discount options say.
            s << QStringLiteral(" group by Articulo, TipoFactura, Factura, Precio, Descuento")
              << QStringLiteral(" Order by ") + Posiciones(s, QStringLiteral("Articulo, C.TipoFactura"));
        } else if (acumular == QLatin1String("Por Articulo") && EsSi(m_.OpVentas().ContenedorLV)) {
            s = dm.MontaSQLLineasAcumuladas();
            deFactura(enFactura);
            s << QStringLiteral(" group by ") +
                     Posiciones(s, conDescuento(QStringLiteral("Contenedor, Precinto, Articulo, Factura, Precio")))
              << QStringLiteral(" Order by ") + Posiciones(s, QStringLiteral("Contenedor, Articulo"));
        } else if (acumular == QLatin1String("Por Articulo")) {
            s = dm.MontaSQLLineasAcumuladas();
            deFactura(enFactura);
            s << QStringLiteral(" group by ") + Posiciones(s, conDescuento(QStringLiteral("Articulo, Factura, Precio")))
              << QStringLiteral(" Order by ") + Posiciones(s, QStringLiteral("Articulo"));
        } else if (acumular == QLatin1String("Por Fecha, Referencia")) {
            s = dm.MontaSQLLineasReferenciaFecha();
            deFactura(enFactura);
            s << QStringLiteral(" group by ") +
                     Posiciones(s, conDescuento(QStringLiteral("FechaLineal, Referencia, Textos, Factura, Precio")))
              << QStringLiteral(" Order by ") + Posiciones(s, QStringLiteral("FechaLineal, Referencia"));
        } else if (acumular == QLatin1String("Por Referencia")) {
            s = dm.MontaSQLLineasReferencia();
            deFactura(enFactura);
            s << QStringLiteral(" group by ") +
                     Posiciones(s, conDescuento(QStringLiteral("Referencia, Factura, Precio")))
              << QStringLiteral(" Order by ") + Posiciones(s, QStringLiteral("Referencia"));
        } else if (acumular == QLatin1String("Por Vehiculo")) {
            s = dm.MontaSQLLineasAcumuladas();
        } else if (acumular == QLatin1String("Por Albaran")) {
            s = dm.MontaSQLLineasAlbaran();
            // Groups by invoice, note and note date, with no Order by added.
            deFactura(QStringLiteral("     and Factura = :InFacturaImpresion"));
            s << QStringLiteral("group by ") + Posiciones(s, QStringLiteral("Factura, Albaran, FechaAlb"));
        }
    } else if (!Albaran.trimmed().isEmpty()) {
        // A delivery note that has no invoice prints its lines ordered by L.Primario.
        s = dm.MontaSQLLineasVentas();
        s << QStringLiteral(" and C.Albaran = :InAlbaranImpresion") << QStringLiteral(" Order by L.Primario");
        s.Parametro(QStringLiteral("InAlbaranImpresion"), Albaran.trimmed());
    }
    return s;
}

// Invoices take the customer's invoice format, notes the note format, and tickets the previous
// design. Any of these that is 0 becomes 1. For example, kind 1 with FormatoAlbaran 0 gives 1, and
// kind 5 with Previo 3 gives 3.
int ImpresionAutoVenta::Formato(int Tipo, int FormatoFactura, int FormatoAlbaran, int Previo) {
    const int f = Tipo == 1 ? FormatoAlbaran : Tipo == 0 ? FormatoFactura : Previo;
    return f == 0 ? 1 : f;
}

// Invoices and notes take the customer's copy count; other kinds keep the printer's current count.
// A count of 0 becomes 1.
int ImpresionAutoVenta::Copias(int Tipo, qint32 Codigo, int Actuales) const {
    int c = Actuales;
    if (Tipo == 0)
        c = m_.DMProcesos().SacaCopiasFacturas(Codigo);
    else if (Tipo == 1)
        c = m_.DMProcesos().SacaCopiasAlbaranes(Codigo);
    return c == 0 ? 1 : c;
}

QString ImpresionAutoVenta::LineaAlbaran(const QString& Albaran, const QString& Fecha) {
    return QStringLiteral("Albaran ") + Albaran + QStringLiteral(" de Fecha ") + Fecha + QStringLiteral("   ");
}

QString ImpresionAutoVenta::LineaContenedor(const QString& Albaran, const QString& Fecha, const QString& Contenedor) {
    return QStringLiteral("Albaran ") + Albaran + QStringLiteral(" de Fecha ") + Fecha +
           QStringLiteral(" Contenedor nº  ") + Contenedor + QStringLiteral("   ");
}

// The header dataset is closed and its open transaction committed before the query is replaced. A
// reopen, such as the one after the receivables update, therefore reads in a new transaction.
void ImpresionAutoVenta::AbreCabecera() {
    TIBDataGet& tem = m_.DMFactu().FTemCabVentas;
    tem.close();
    if (tem.transaction() && tem.transaction()->active()) tem.transaction()->commit();
    AsignaSentencia(tem, ConsultaCabecera(doc_));
    tem.open();
}

// Returns false without printing when the document has no kind, the cash-customer callback
// declines, the receivables cannot be made, no design exists, or the output choice is cancelled.
// Otherwise it returns the printer's Impreso flag.
bool ImpresionAutoVenta::Imprime(double Documento) {
    TDMFactu& dm = m_.DMFactu();
    doc_ = LeeDocumento(Documento);
    const int tipo = doc_.Tipo();
    if (tipo < 0) return false;

    // A document of the cash-register account that is not a ticket asks for the cash customer
    // first. When PideContado is not set, printing goes on without asking.
    if (doc_.Cliente == QString(m_.OpVentas().CtaTpvCV).trimmed() && doc_.Ticket.isEmpty() && PideContado &&
        !PideContado(doc_))
        return false;

    TIBReportDocGet& r = *r_;
    r.TablaCabecera = cabecera_.get();
    r.TablaLinea = lineas_.get();
    // The footer reads from the header source, so footer fields take their values from the current
    // header row.
    r.TablaPie = cabecera_.get();
    AbreCabecera();
    if (tipo == 0 && EsSi(m_.OpVentas().FormaPagoCV)) {
        // Only the first print makes the receivables; a printed invoice keeps its own.
        if (!doc_.Listada && !m_.DMProcesos().ActualizaRecibosFacturaVentas(doc_.Factura)) return false;
        // Reopened so that the header shows the receivables just made.
        AbreCabecera();
    }

    // FormatoDiseno is kept between prints, so a ticket reuses the format of the previous print,
    // or 1 if that was 0.
    FormatoDiseno = Formato(tipo, doc_.FormatoFactura, doc_.FormatoAlbaran, FormatoDiseno);
    // Opens the lines for the current header once, before the design is loaded.
    AlCambioCabecera();
    bool existe = false;
    dm.CargaDisenoDocumento(QStringLiteral("Ventas"), qint16(FormatoDiseno), quint8(tipo), r, existe);
    // The heading memory is cleared for each print, so the first non-empty note and container of
    // the print get their heading.
    ultimoAlbaran_.clear();
    ultimoContenedor_.clear();
    if (!existe) return false;

    // When EligeSalida is set it replaces the printer's own output choice, and returning false
    // cancels the print.
    if (EligeSalida) {
        if (!EligeSalida(r)) return false;
    } else {
        r.SeleccionaSalida();
        if (r.Cancelado) return false;
    }
    r.Imprime();
    if (r.EsGrafico()) m_.DMProcesos().EnviaImpresionTerminal(m_.Ap().CodigoUsuario);
    return r.Impreso;
}

// A header with an invoice clears the note and container memory, so the first note heading of each
// invoice prints again; a note-only header keeps it. An empty query leaves the lines dataset
// closed.
void ImpresionAutoVenta::AlCambioCabecera() {
    TDMFactu& dm = m_.DMFactu();
    const QString factura = Texto(&dm.FTemCabVentas, QStringLiteral("Factura")).trimmed();
    const QString albaran = Texto(&dm.FTemCabVentas, QStringLiteral("Albaran")).trimmed();
    if (!factura.isEmpty()) {
        ultimoAlbaran_.clear();
        ultimoContenedor_.clear();
    }
    const SentenciaSQL s =
        ConsultaLineas(factura, albaran, QString(m_.OpVentas().AcumularLV), QString(dm.OrdenarLineas));
    TIBDataGet& lin = dm.FTemLinVentas;
    lin.close();
    if (s.Lineas.isEmpty()) return;
    AsignaSentencia(lin, s);
    lin.open();
}

// Builds a document from the current header row only to learn its kind, so each header of a print
// takes its own customer's copy count.
void ImpresionAutoVenta::AlCargarNumeroCopias() {
    const fb::DataSet* cab = &m_.DMFactu().FTemCabVentas;
    TDocumentoAutoVenta d;
    d.Factura = Texto(cab, QStringLiteral("Factura")).trimmed();
    d.Albaran = Texto(cab, QStringLiteral("Albaran")).trimmed();
    d.Ticket = Texto(cab, QStringLiteral("Ticket")).trimmed();
    r_->Copias = Copias(d.Tipo(), qint32(Numero(cab, QStringLiteral("Codigo"))), r_->Copias);
}

void ImpresionAutoVenta::AlEspaciar(bool& Espaciar) {
    // The article is compared untrimmed, so only a value of exactly "$" asks for spacing.
    Espaciar = Texto(&m_.DMFactu().FTemLinVentas, QStringLiteral("Articulo")) == QLatin1String("$");
}

void ImpresionAutoVenta::AlPintarCabecera(const QString& Campo, QVariant& Valor) {
    const fb::DataSet* cab = &m_.DMFactu().FTemCabVentas;
    // True when the design's header has a field with this name, ignoring case.
    const auto enDiseno = [this](const QString& nombre) {
        for (const auto& c : r_->GetCamposCabecera)
            if (c->Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    for (const ParEnvio& p : kPares) {
        const QString envio = QString::fromLatin1(p.Envio), principal = QString::fromLatin1(p.Principal);
        // Example: with Direccion and DireccionEnvio in the design and no shipping address in the
        // header, the address prints in DireccionEnvio and Direccion prints blank.
        if (Campo.compare(envio, Qt::CaseInsensitive) == 0 && Valor.toString().trimmed().isEmpty())
            Valor = Texto(cab, principal);
        else if (Campo.compare(principal, Qt::CaseInsensitive) == 0 && enDiseno(envio) &&
                 Texto(cab, envio).trimmed().isEmpty())
            Valor = QString();  // printed once, in the shipping field's place
    }
    // With customer references on and ObjetivosCV set to "No", Ubicacion1 and Ubicacion2 replace
    // the shipping address and town, and OtroEnvio is blanked when Ubicacion1 is set. This runs
    // after the pairs, so it overrides them.
    if (EsSi(m_.OpVentas().ReferenciaClienteCV) && EsNo(m_.OpVentas().ObjetivosCV)) {
        const QString u1 = Texto(cab, QStringLiteral("Ubicacion1")).trimmed();
        const QString u2 = Texto(cab, QStringLiteral("Ubicacion2")).trimmed();
        if (Campo.compare(QLatin1String("DireccionEnvio"), Qt::CaseInsensitive) == 0 && !u1.isEmpty()) Valor = u1;
        if (Campo.compare(QLatin1String("PoblacionEnvio"), Qt::CaseInsensitive) == 0 && !u2.isEmpty()) Valor = u2;
        if (Campo.compare(QLatin1String("OtroEnvio"), Qt::CaseInsensitive) == 0 && !u1.isEmpty()) Valor = QString();
    }
    // For a non-ticket document of the cash-register account, every field is passed to
    // SacaCampoContado after all the rules above.
    if (Texto(cab, QStringLiteral("Cliente")).trimmed() == QString(m_.OpVentas().CtaTpvCV).trimmed() &&
        Texto(cab, QStringLiteral("Ticket")).trimmed().isEmpty())
        m_.DMProcesos().SacaCampoContado(Valor, Campo, doc_.Documento, QStringLiteral("N"));
}

void ImpresionAutoVenta::AlPintarLineas(const QString& Campo, QVariant& Valor) {
    // A rule that cannot be applied leaves the value as the line has it.
    try {
        const fb::DataSet* lin = &m_.DMFactu().FTemLinVentas;
        const QString articulo = Texto(lin, QStringLiteral("Articulo"));
        const QString epigrafe = QString(m_.OpVentas().ArticuloEpigrafeLV).trimmed();
        // With an epigraph article set, each line either sets or clears bold on Denominacion, so
        // bold from one line does not carry over to the next.
        if (!epigrafe.isEmpty()) {
            if (articulo.trimmed() == epigrafe)
                r_->PonNegritaCampo(QStringLiteral("Denominacion"));
            else
                r_->QuitaNegritaCampo(QStringLiteral("Denominacion"));
        }
        const auto es = [&](const char* c) { return Campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; };
        if (es("Denominacion")) {
            const QString textos = Texto(lin, QStringLiteral("Textos"));
            // A "$" in the article or its name marks a free-text line. Its Textos replace the
            // description when not blank, and its article code prints blank.
            if ((articulo.contains(u'$') || Texto(lin, QStringLiteral("Denominacion")).contains(u'$')) &&
                !textos.trimmed().isEmpty())
                Valor = textos;
        } else if (es("Articulo") && articulo.contains(u'$')) {
            Valor = QString();
        }
        if (es("TipoVehiculo") && EsSi(m_.OpVentas().AridosCV) && Numero(lin, QStringLiteral("PrecioPorte")) == 0)
            Valor = QStringLiteral("PLANTA");
        // With piece pricing, a line with pieces prints its piece price and piece count and blanks
        // the other quantity columns. For example, Piezas 4 and PrecioPieza 2.5 print 2.5 as
        // Precio and 4 as Unidades.
        if (EsSi(m_.OpVentas().PrecioPiezaLV)) {
            const double piezas = Numero(lin, QStringLiteral("Piezas"));
            const double precioPieza = Numero(lin, QStringLiteral("PrecioPieza"));
            if (es("Precio") && precioPieza != 0) Valor = precioPieza;
            if (es("Unidades") && piezas != 0) Valor = piezas;
            if (piezas != 0 &&
                (es("UnidadesA") || es("UnidadesB") || es("UnidadesC") || es("Cantidad") || es("TotalUnidades")))
                Valor = QString();
        }
    } catch (const std::exception& e) {
        // A value that cannot be worked out prints as the design has it; the print goes on.
        qCWarning(lcNegocio) << "Impresión de autoventa, campo" << Campo << "sin calcular:" << e.what();
    }
}

void ImpresionAutoVenta::AlPintarPie(const QString& Campo, QVariant& Valor) {
    // As the lines': a footer value that cannot be worked out prints as it is.
    try {
        const fb::DataSet* pie = &m_.DMFactu().FTemCabVentas;
        const auto es = [&](const char* c) { return Campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0; };
        const auto contiene = [&](const char* c) { return Campo.contains(QLatin1String(c), Qt::CaseInsensitive); };
        const QString factura = Texto(pie, QStringLiteral("Factura")).trimmed();
        const qint32 referencia = qint32(Numero(pie, QStringLiteral("ReferenciaCliente")));
        // A sum of 0 prints blank; any other sum is formatted and follows the certification label.
        if (es("TotalCertificacion")) {
            const double suma =
                m_.DMProcesos().SumaCertificadoReferencia(Texto(pie, QStringLiteral("FechaFra")), referencia);
            Valor = suma == 0 ? QString()
                              : QStringLiteral("TOTAL CERTIFICACION A ORIGEN  ") +
                                    fb::formatNumber(suma, QStringLiteral("##,###,##0.00"));
        } else if (es("PartidaEstadistica")) {
            QString r;
            m_.DMVistas().SacaEstadisticasDocumento(factura, Texto(pie, QStringLiteral("Albaran")).trimmed(), r,
                                                    Texto(pie, QStringLiteral("Periodo")).trimmed());
            Valor = r;
        } else if (!factura.isEmpty() && (es("SumaMetrosCuadrados") || es("SumaPiezas"))) {
            const bool metros = es("SumaMetrosCuadrados");
            fb::Attachment& db = m_.DMFactu().DataFactu;
            // Uses its own read transaction, separate from the print datasets, which ends when g
            // leaves scope.
            fb::TransactionGuard g(db);
            fb::Statement s(&db, &g.transaction());
            s.setSql(QStringList{metros ? QStringLiteral("select Sum( MetrosCuadrados ) as SumaMetrosCuadrados from "
                                                         "LinVentas LV, CabVentas CV")
                                        : QStringLiteral("select Sum( Piezas ) as SumaPiezas from LinVentas LV, "
                                                         "CabVentas CV"),
                                 QStringLiteral("where CV.Factura = :InFactura"),
                                 metros ? QStringLiteral("  and LV.Factor = 'Mts.'")
                                        : QStringLiteral("  and LV.Factor = 'Pzs.'"),
                                 QStringLiteral("  and CV.Documento = LV.Documento"),
                                 QStringLiteral("  and CV.Periodo = :InPeriodo")});
            s.param(QStringLiteral("InFactura")).setString(factura);
            s.param(QStringLiteral("InPeriodo")).setString(Texto(pie, QStringLiteral("Periodo")).trimmed());
            s.execQuery();
            Valor = s.eof() ? 0.0 : filas::Numero(s, 0);
            s.close();
        }
        // Runs after the branches above, so any field whose name contains FPTexto takes the
        // payment-form text.
        if (contiene("FPTexto")) {
            QString r;
            m_.DMTeso().SacaLineaMemoFormaPago(qint32(Numero(pie, QStringLiteral("FormaPago"))), Campo, r);
            Valor = r;
        }
        if (EsSi(m_.OpVentas().ReferenciaClienteCV)) {
            const struct {
                const char* Pieza;
                const char* Columna;
            } banco[] = {{"CuentaBanco", "CuentaBancoRef"},
                         {"EntidadBanco", "EntidadBancoRef"},
                         {"SucursalBanco", "SucursalBancoRef"},
                         {"DigitoControl", "DigitoControlRef"}};
            // Fields are matched by containment, so any footer field whose name contains
            // CuentaBanco takes the reference's account when that is not blank.
            for (const auto& b : banco) {
                const QString v = Texto(pie, QString::fromLatin1(b.Columna)).trimmed();
                if (contiene(b.Pieza) && !v.isEmpty()) Valor = v;
            }
            if (contiene("Anticipo")) {
                QString r;
                m_.DMTeso().SacaLineasBanco(Campo, referencia, r);
                Valor = r;
            }
        }
    } catch (const std::exception& e) {
        // A value that cannot be worked out prints as the design has it; the print goes on.
        qCWarning(lcNegocio) << "Impresión de autoventa, campo" << Campo << "sin calcular:" << e.what();
    }
}

// Before each line, prints a heading when the line's note or container differs from the last one
// printed. The last values are kept in ultimoAlbaran_ and ultimoContenedor_, so a run of lines
// from one note gets a single heading.
void ImpresionAutoVenta::LineaVirtualAntesLineas() {
    TIBReportDocGet& r = *r_;
    TDMFactu& dm = m_.DMFactu();
    const fb::DataSet* lin = &dm.FTemLinVentas;
    const QString albaran = Texto(lin, QStringLiteral("AlbaranCabecera")).trimmed();
    const QString fecha = Texto(lin, QStringLiteral("FechaAlbaranCabecera")).trimmed();
    // The font of the line's description (or model; the last of them in the design wins), bold
    // and underlined.
    const auto fuente = [&r] {
        TFuenteCampo f;
        for (const auto& c : r.GetCamposLinea)
            if (c->Nombre.compare(QLatin1String("Denominacion"), Qt::CaseInsensitive) == 0 ||
                c->Nombre.compare(QLatin1String("Modelo"), Qt::CaseInsensitive) == 0)
                f = c->Fuente;
        f.Style |= efNegrita;
        f.Style |= efSubRayado;
        return f;
    };
    // Only the last note is remembered, so returning to a note seen earlier prints its heading
    // again.
    if (EsSi(dm.IncluirAlbaranes) && albaran != ultimoAlbaran_) {
        const TFuenteCampo f = fuente();
        r.ImprimeLineaVirtual(LineaAlbaran(albaran, fecha), 0, &f);
        ultimoAlbaran_ = albaran;
    }
    const QString contenedor = Texto(lin, QStringLiteral("Contenedor")).trimmed();
    if (EsSi(dm.IncluirContenedores) && contenedor != ultimoContenedor_) {
        const TFuenteCampo f = fuente();
        // The container heading prints at the third line field's column, then the previous column
        // is restored for later headings. With fewer than three line fields the column is left
        // unchanged.
        const quint16 columna = r.ColumnaLineaVirtual;
        if (r.GetCamposLinea.Count() >= 3) r.PonColumnaLineaVirtual(r.GetCamposLinea[2].Columna);
        r.ImprimeLineaVirtual(LineaContenedor(albaran, fecha, contenedor), 0, &f);
        r.PonColumnaLineaVirtual(columna);
        ultimoContenedor_ = contenedor;
    }
}
