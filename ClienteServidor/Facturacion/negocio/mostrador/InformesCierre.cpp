// The daily closing's reports on the print layer.
#include "ClienteServidor/Facturacion/negocio/mostrador/InformesCierre.h"

#include <QDateTime>
#include <QFont>

#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportFichaGet.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace InformesCierre {

namespace {

// Number pictures for fb::formatNumber: amounts with two decimals, counts with none, and a
// narrower amount for the invoice list.
const QString kImporte = QStringLiteral("#,###,###,##0.00");
const QString kCuenta = QStringLiteral("#,###,###,##0");
const QString kImporteFactura = QStringLiteral("###,##0.00");
const QString kRaya = QStringLiteral("---------------------------------------");

// The start of the day at midnight.
QDateTime Momento(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A day as a range, so that a stamp with a time of day still falls in it.
void Dia(SentenciaSQL& s, const QString& Nombre, const QDate& d) {
    // The parameter names are the prefix plus "D" and "H": InFechaTic gives InFechaTicD and
    // InFechaTicH. The query must compare with >= D and < H, the next midnight.
    s.Parametro(Nombre + QStringLiteral("D"), fb::Value(Momento(d)));
    s.Parametro(Nombre + QStringLiteral("H"), fb::Value(Momento(d.addDays(1))));
}

QString TextoDia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// One text of a sheet's row; Alineacion 0 left, 1 right.
void Item(IBQReportFichaGet& f, const QString& Texto, int Fila, int Columna, int Alineacion) {
    // Each text is built on the sheet's current item and then added. Every text uses the same bold
    // 10-point Courier New, so the columns line up.
    f.NuevoItem();
    f.ItemActual().Linea = quint16(Fila);
    f.ItemActual().Columna = quint16(Columna);
    f.ItemActual().Alineacion = quint8(Alineacion);
    f.ItemActual().Fuente = QFont(QStringLiteral("Courier New"), 10, QFont::Bold);
    f.ItemActual().Texto = Texto;
    f.AnadeItem();
}

void Linea(IBQReportFichaGet& f, const QString& Texto, const std::optional<QString>& Valor, int Fila, int ColTexto,
           int ColValor) {
    Item(f, Texto, Fila, ColTexto, 0);
    // The value goes right-aligned in its own column only when there is one; otherwise the row
    // holds the text alone.
    if (Valor) Item(f, *Valor, Fila, ColValor, 1);
}

// The title of both cash sheets: the day and the time they were asked for.
QString TituloCuadre(const TDatosInformeCierre& d, const QString& Hora) {
    return QStringLiteral("CUADRE CAJA DEL DIA ") + TextoDia(d.Dia) + QStringLiteral("  ") + Hora;
}

void Cabecera(IBQReportFichaGet& f, const TDatosInformeCierre& d, const QString& Titulo) {
    // Items are cleared first, so a sheet used before carries none of its old rows.
    f.LimpiaItems();
    f.Empresa = d.Empresa;
    f.Periodo = d.Periodo;
    f.TituloListado = Titulo;
}

// A listing over its own query on the company's database, to be filled.
void PreparaListado(IBQReportGet& l, fb::Attachment& Db) {
    // The database must be set before PreparaConsulta, and the callers assign their query to
    // Consulta only after this.
    l.PonBaseDatos(&Db);
    l.DataBase = QStringLiteral("DataFactu");
    l.PreparaConsulta();
}

void Titula(IBQReportGet& l, const TDatosInformeCierre& d, const QString& Titulo) {
    l.Empresa = d.Empresa;
    l.Periodo = d.Periodo;
    l.TituloListado = Titulo;
}

}  // namespace

// Without payment forms the summary is by day. With them it is by warehouse when there is at least
// one, else by till: (true, 0) gives Cajas.
Resumen TipoResumen(bool FormaPagoCV, int NumeroAlmacenes) {
    if (!FormaPagoCV) return Resumen::Dia;
    return NumeroAlmacenes > 0 ? Resumen::Almacenes : Resumen::Cajas;
}

QString TituloResumen(const QDate& Dia) { return QStringLiteral("DIARIO VENTAS FORMAS PAGO DEL DIA ") + TextoDia(Dia); }

// All three summaries are limited to the period. Dia takes the day by ticket date. Cajas takes
// invoices or tickets dated that day whose numbers start with the TPV series, one row per till and
// payment form. Almacenes takes the day by invoice date, one row per warehouse and payment form
// with their names.
SentenciaSQL ConsultaResumen(Resumen Tipo, const TDatosInformeCierre& d) {
    SentenciaSQL s;
    switch (Tipo) {
        case Resumen::Dia:
            s << QStringLiteral("Select CV.Almacen,") << QStringLiteral("       CV.Caja,")
              << QStringLiteral("       CV.FormaPago,") << QStringLiteral("       CV.Denominacion as NombreAlmacen,")
              << QStringLiteral("       CV.Denominacion as NombreFormaPago,")
              << QStringLiteral("       Sum( TotalIvaIncluido ) as TotalIvaIncluido,")
              << QStringLiteral("       sum( TV.Totales ) as Totales")
              << QStringLiteral("  From CabVentas CV, TotVentas TV")
              << QStringLiteral(" where CV.FechaTic >= :InFechaTicD and CV.FechaTic < :InFechaTicH")
              << QStringLiteral("   and TV.Documento = CV.Documento")
              << QStringLiteral("   and CV.Periodo = :InPeriodo")
              << QStringLiteral(" group by CV.Almacen, CV.Caja, CV.Denominacion, CV.FormaPago");
            Dia(s, QStringLiteral("InFechaTic"), d.Dia);
            break;
        case Resumen::Cajas:
            s << QStringLiteral("Select Max(CV.Almacen) as Almacen,") << QStringLiteral("       CV.FormaPago,")
              << QStringLiteral("       CV.Caja,") << QStringLiteral("       Max(CV.Denominacion) as NombreAlmacen,")
              << QStringLiteral("       FP.Denominacion as NombreFormaPago,")
              << QStringLiteral("       Sum( TotalIvaIncluido ) as TotalIvaIncluido,")
              << QStringLiteral("       sum( TV.Totales ) as Totales")
              << QStringLiteral("  From CabVentas CV, TotVentas TV, Formaspago FP")
              << QStringLiteral(" where ( ( CV.FechaFra >= :InFechaFraD and CV.FechaFra < :InFechaFraH ) or")
              << QStringLiteral("         ( CV.FechaTic >= :InFechaTicD and CV.FechaTic < :InFechaTicH ) )")
              << QStringLiteral("   and TV.Documento = CV.Documento")
              << QStringLiteral("   and FP.CodigoFormasPago = CV.FormaPago")
              << QStringLiteral("   and CV.Periodo = :InPeriodo")
              << QStringLiteral("   and ( CV.Factura starting with :InSerieFactura or")
              << QStringLiteral("         CV.Ticket starting with :InSerieTicket )")
              << QStringLiteral(" group by CV.FormaPago, Fp.Denominacion, CV.Caja")
              << QStringLiteral("order by CV.Caja, CV.FormaPago");
            Dia(s, QStringLiteral("InFechaFra"), d.Dia);
            Dia(s, QStringLiteral("InFechaTic"), d.Dia);
            // The series are trimmed so that the prefix match does not depend on trailing blanks.
            s.Parametro(QStringLiteral("InSerieFactura"), fb::Value(d.SerieTPVFraCV.trimmed()));
            s.Parametro(QStringLiteral("InSerieTicket"), fb::Value(d.SerieTPVCV.trimmed()));
            break;
        case Resumen::Almacenes:
            s << QStringLiteral("Select CV.Almacen,") << QStringLiteral("       CV.FormaPago,")
              << QStringLiteral("       AL.Denominacion as NombreAlmacen,")
              << QStringLiteral("       FP.Denominacion as NombreFormaPago,")
              << QStringLiteral("       Sum( TotalIvaIncluido ) as TotalIvaIncluido,")
              << QStringLiteral("       sum( TV.Totales ) as Totales")
              << QStringLiteral("  From CabVentas CV, TotVentas TV, Almacenes AL, FormasPago FP")
              << QStringLiteral(" where CV.FechaFra >= :InFechaFraD and CV.FechaFra < :InFechaFraH")
              << QStringLiteral("   and TV.Documento = CV.Documento")
              << QStringLiteral("   and AL.CodigoAlmacenes = CV.Almacen")
              << QStringLiteral("   and FP.CodigoFormasPago = CV.FormaPago")
              << QStringLiteral("   and CV.Periodo = :InPeriodo")
              << QStringLiteral(" group by CV.Almacen, CV.FormaPago, AL.Denominacion, FP.Denominacion")
              << QStringLiteral("order by CV.Almacen, CV.FormaPago");
            Dia(s, QStringLiteral("InFechaFra"), d.Dia);
            break;
    }
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(d.Periodo));
    return s;
}

bool PreparaResumen(IBQReportGet& l, fb::Attachment& Db, Resumen Tipo, const TDatosInformeCierre& d) {
    PreparaListado(l, Db);
    AsignaSentencia(*l.Consulta, ConsultaResumen(Tipo, d));
    l.Consulta->open();
    // With no rows, false is returned before any column or title is set.
    if (l.Consulta->eof()) return false;
    const auto euros = [&](const char* campo, const char* titulo) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromLatin1(titulo), tpEuros, 10, false, true, true);
    };
    const auto entero = [&](const char* campo, const char* titulo) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromLatin1(titulo), tpEntero, 5, false, false, true);
    };
    const auto texto = [&](const char* campo, const char* titulo) {
        l.AnadeColumna(QString::fromLatin1(campo), QString::fromLatin1(titulo), tpSinPicture, 30, false, false, true);
    };
    // The till column shows only for Cajas, warehouse code and name only for Almacenes, payment
    // form code and name for both of those, and the two amounts for all three.
    if (Tipo == Resumen::Cajas) entero("Caja", "Caja");
    if (Tipo == Resumen::Almacenes) {
        entero("Almacen", "Alm.");
        texto("Nombrealmacen", "Almacen");
    }
    if (Tipo != Resumen::Dia) {
        entero("Formapago", "FP.");
        texto("Nombreformapago", "Forma Pago");
    }
    euros("Totales", "Totales");
    euros("Totalivaincluido", "IvaIncluido");
    // The condition shows the work date d.FechaTrabajo, while the title shows d.Dia.
    l.CondicionesA = QStringList{QStringLiteral("Fecha: "), d.FechaTrabajo};
    Titula(l, d, TituloResumen(d.Dia));
    return true;
}

void AnadeLineaLaser(IBQReportFichaGet& f, const QString& Texto, const std::optional<QString>& Valor, int Fila) {
    // The text starts at column 40 and the value ends at column 80; the invoice sheet below uses
    // 20 and 90.
    Linea(f, Texto, Valor, Fila, 40, 80);
}

void AnadeLineaFacturas(IBQReportFichaGet& f, const QString& Texto, const std::optional<QString>& Valor, int Fila) {
    Linea(f, Texto, Valor, Fila, 20, 90);
}

// Up to 15 significant digits, with no grouping and a comma for the decimal point: 1234.5 gives
// "1234,5".
QString NumeroLlano(double Valor) {
    QString t = QString::number(Valor, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

int PreparaCuadreCajaLaser(IBQReportFichaGet& f, fb::Attachment& Db, const TDatosInformeCierre& d,
                           const FiguraArqueo& c, const QString& Hora) {
    // The fixed rows run from 5 to 32, with a few rows left empty. Payments follow from row 33
    // only when there are any. The last row used is returned: 32 with no payments; with two
    // payments they take rows 35 and 36, the rule 37 and the total 38.
    const QString titulo = TituloCuadre(d, Hora);
    Cabecera(f, d, titulo);
    const auto importe = [](double v) { return std::optional<QString>(fb::formatNumber(v, kImporte)); };
    const std::optional<QString> nada;
    AnadeLineaLaser(f, d.Empresa, nada, 5);
    AnadeLineaLaser(f, titulo, nada, 7);
    AnadeLineaLaser(f, QStringLiteral("Numero Caja ") + QString::number(d.Caja), nada, 8);
    AnadeLineaLaser(f, QStringLiteral("Total Ventas .......:"), importe(c.Ventas), 10);
    AnadeLineaLaser(f, QStringLiteral("Total Caja .........:"), importe(c.VentasCaja), 11);
    AnadeLineaLaser(f, QStringLiteral("Total Tarjetas .....:"), importe(c.Tarjetas), 12);
    AnadeLineaLaser(f, QStringLiteral("Total Cheque Gourmet:"), importe(c.ChequeGourmet), 13);
    AnadeLineaLaser(f, QStringLiteral("Total A Crédito.....:"), importe(c.Credito), 14);
    AnadeLineaLaser(f, QStringLiteral("Total A Cuenta .....:"), importe(c.ACuenta), 15);
    AnadeLineaLaser(f, QStringLiteral("Créd. Cobrados Efec.:"), importe(c.CreditosEfectivo), 16);
    AnadeLineaLaser(f, QStringLiteral("Créd. Cobrados Tarj.:"), importe(c.CreditosTarjeta), 17);
    // Counts are written with the picture that has no decimals.
    AnadeLineaLaser(f, QStringLiteral("Total Articulos .:"), fb::formatNumber(static_cast<double>(c.Prendas), kCuenta),
                    18);
    AnadeLineaLaser(f, QStringLiteral("Total Tickets ...:"), fb::formatNumber(static_cast<double>(c.Tickets), kCuenta),
                    19);
    AnadeLineaLaser(f, QStringLiteral("Pagos ...........:"), importe(c.Pagos), 20);
    AnadeLineaLaser(f, QStringLiteral("Saldo Inicial ..........:"), importe(c.SaldoInicial), 22);
    AnadeLineaLaser(f, QStringLiteral("Debe quedar en CAJA ....:"), importe(c.DebeCaja), 23);
    AnadeLineaLaser(f, QStringLiteral("Queda realmente en CAJA.:"), importe(c.QuedaCaja), 24);
    AnadeLineaLaser(f, QStringLiteral("Descuadre producido ....:"), importe(c.Descuadre), 25);
    AnadeLineaLaser(f, QStringLiteral("Importe retirado .......:"), importe(c.Retirado), 26);
    AnadeLineaLaser(f, QStringLiteral("Quedan en CAJA .........:"), importe(c.DiaSiguiente), 27);
    AnadeLineaLaser(f, kRaya, nada, 28);
    AnadeLineaLaser(f, QStringLiteral("ALBARAN ENTREGA METALICO"), nada, 29);
    AnadeLineaLaser(f, QStringLiteral("------------------------"), nada, 30);
    AnadeLineaLaser(f, QStringLiteral("DINERO ENTREGADO"), nada, 31);
    AnadeLineaLaser(f, QStringLiteral("FECHA ENTREGA....:") + TextoDia(d.Dia), nada, 32);
    int fila = 32;

    // The payments are the count's own: the day's rows of the cash account and the till.
    ParametrosArqueo p;
    p.Dia = d.Dia;
    p.Caja = d.Caja;
    p.CuentaCaja = d.CuentaCaja;
    double total = 0;
    bool hay = false;
    for (const PagoCaja& pago : ArqueoCaja(Db).ListaPagos(p)) {
        if (!hay) {
            AnadeLineaLaser(f, QStringLiteral("PAGOS A PROVEEDORES"), nada, 33);
            AnadeLineaLaser(f, QStringLiteral("-------------------"), nada, 34);
            // The row is set to the heading's rule, so the first payment goes on row 35.
            fila = 34;
            hay = true;
        }
        total += pago.Importe;
        AnadeLineaLaser(f, pago.Observaciones.trimmed(), importe(pago.Importe), ++fila);
    }
    if (hay) {
        AnadeLineaLaser(f, QStringLiteral("-------------------"), nada, ++fila);
        AnadeLineaLaser(f, QStringLiteral("TOTAL"), importe(total), ++fila);
    }
    return fila;
}

// Two lists are made on one statement and transaction: the day's invoices of the till and period,
// one row each, and then their totals by payment form. Each list is closed by a rule and its
// total. Invoices with a blank number are left out. The last row used is returned: three invoices
// take rows 9–11, then the rule 12, total 13, the empty row 14, two payment forms 15 and 16, the
// rule 17 and the total 18.
int PreparaSoloFacturas(IBQReportFichaGet& f, fb::Attachment& Db, const TDatosInformeCierre& d, const QString& Hora) {
    Cabecera(f, d, TituloCuadre(d, Hora));
    const std::optional<QString> nada;
    AnadeLineaLaser(f, d.Empresa, nada, 5);
    AnadeLineaLaser(f, QStringLiteral("FACTURAS DEL DÍA ") + TextoDia(d.Dia) + QStringLiteral("  ") + Hora, nada, 7);
    AnadeLineaLaser(f, kRaya, nada, 8);

    // The from and where parts are shared, so both lists cover exactly the same invoices.
    const QStringList de{QStringLiteral("  from CabVentas CV, TotVentas TV, FormasPago FP"),
                         QStringLiteral(" where CV.Documento = TV.Documento"),
                         QStringLiteral("   and FP.CodigoFormasPago = CV.FormaPago"),
                         QStringLiteral("   and TrimM( CV.Factura ) <> '' "),
                         QStringLiteral("   and CV.FechaFra >= :InFechaFraD and CV.FechaFra < :InFechaFraH"),
                         QStringLiteral("   and CV.Caja = :InCaja"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo")};
    fb::TransactionGuard g(Db);
    fb::Statement s(&Db, &g.transaction());
    // The parameters are set after each setSql, just before execution, since both statements take
    // them.
    const auto parametros = [&] {
        s.param(QStringLiteral("InFechaFraD")).setDateTime(Momento(d.Dia));
        s.param(QStringLiteral("InFechaFraH")).setDateTime(Momento(d.Dia.addDays(1)));
        s.param(QStringLiteral("InCaja")).setInteger(d.Caja);
        s.param(QStringLiteral("InPeriodo")).setString(d.Periodo);
    };
    // The closing rule sits in the value column, and the total is written plain with NumeroLlano
    // rather than with the picture.
    const auto cierra = [&](int& fila, double total) {
        AnadeLineaFacturas(f, QString(), QStringLiteral("--------------"), ++fila);
        AnadeLineaFacturas(f, QStringLiteral("Totales ........"), NumeroLlano(total), ++fila);
    };

    int fila = 8;
    double total = 0;
    s.setSql(QStringList{QStringLiteral("select CV.Factura, CV.Codigo, CV.Denominacion as Cliente, "),
                         QStringLiteral("       FP.Denominacion, sum( TV.Totales ) as Totales")} +
             de +
             QStringList{QStringLiteral(" group by CV.Factura, CV.Codigo, CV.Denominacion, FP.Denominacion"),
                         QStringLiteral(" order by CV.Factura")});
    parametros();
    for (s.execQuery(); !s.eof(); s.next()) {
        // Column 4 holds the totals. The row text is the invoice, the payment form's name, the
        // customer code as a whole number and the customer's name.
        const double v = filas::Numero(s, 4);
        total += v;
        const QString texto = s.field(0).asString().trimmed() + QLatin1Char(' ') + s.field(3).asString().trimmed() +
                              QLatin1Char(' ') + QString::number(qint64(filas::Numero(s, 1))) + QLatin1Char(' ') +
                              s.field(2).asString().trimmed();
        AnadeLineaFacturas(f, texto, fb::formatNumber(v, kImporteFactura), ++fila);
    }
    s.close();
    cierra(fila, total);

    // The empty row separates the invoice list from the payment forms.
    ++fila;  // one row left empty
    total = 0;
    s.setSql(QStringList{QStringLiteral("select CV.FormaPago, FP.Denominacion, sum( TV.Totales ) as Totales")} + de +
             QStringList{QStringLiteral(" group by CV.FormaPago, FP.Denominacion"),
                         QStringLiteral(" order by CV.FormaPago")});
    parametros();
    for (s.execQuery(); !s.eof(); s.next()) {
        // Column 2 holds the totals, and column 0 the payment form code, printed as a whole
        // number.
        const double v = filas::Numero(s, 2);
        total += v;
        AnadeLineaFacturas(f,
                           QString::number(qint64(filas::Numero(s, 0))) + QLatin1Char(' ') +
                               s.field(1).asString().trimmed(),
                           fb::formatNumber(v, kImporteFactura), ++fila);
    }
    s.close();
    cierra(fila, total);
    return fila;
}

void PreparaDetalleCaja(IBQReportGet& l, fb::Attachment& Db, const TDatosInformeCierre& d) {
    PreparaListado(l, Db);
    SentenciaSQL s;
    // The rows come from the procedure for the day's midnight and the till, ordered by payment
    // medium.
    s << QStringLiteral("select * from prResumenCaja( :InFecha, :InCaja )") << QStringLiteral(" order by ExMedioPago");
    s.Parametro(QStringLiteral("InFecha"), fb::Value(Momento(d.Dia)));
    s.Parametro(QStringLiteral("InCaja"), fb::Value(qint64(d.Caja)));
    AsignaSentencia(*l.Consulta, s);
    l.AnadeColumna(QStringLiteral("ExMedioPago"), QStringLiteral("Medio Pago"), tpSinPicture, 20, false, false, true);
    l.AnadeColumna(QStringLiteral("ExTipoDocumento"), QStringLiteral("T"), tpSinPicture, 2, false, false, true);
    l.AnadeColumna(QStringLiteral("ExDocumento"), QStringLiteral("Documento"), tpSinPicture, 8, false, false, true);
    l.AnadeColumna(QStringLiteral("ExFechaDoc"), QStringLiteral("Fecha"), tpSinPicture, 12, false, false, true);
    l.AnadeColumna(QStringLiteral("ExImporte"), QStringLiteral("Importe"), tpEuros, 10, false, true, true);
    l.AnadeColumna(QStringLiteral("ExTipo"), QStringLiteral("Tipo"), tpSinPicture, 10, false, false, false);
    l.CondicionesA =
        QStringList{QStringLiteral("Fecha: "), TextoDia(d.Dia), QStringLiteral("Caja: "), QString::number(d.Caja)};
    Titula(l, d, QStringLiteral("LISTADO DETALLE CAJA"));
    // A subtotal per payment medium, captioned with the medium it closes.
    TIBDataGet* consulta = l.Consulta;
    // The pointer to the query is captured, so the value is read from the listing's current row
    // whenever the listing calls. A missing field gives an empty value.
    l.SubTotal = [consulta](QObject* q) {
        const fb::Field* c = consulta->findField(QStringLiteral("ExMedioPago"));
        static_cast<IBQReportGet*>(q)->ValorSubTotal = c ? c->asString().trimmed() : QString();
    };
    l.SubTotalTexto = [](QObject* q, QString& Texto) { Texto = static_cast<IBQReportGet*>(q)->AnteriorSubTotal; };
}

}  // namespace InformesCierre
