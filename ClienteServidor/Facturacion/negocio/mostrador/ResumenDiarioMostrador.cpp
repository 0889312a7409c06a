/*
 * Builds the selects behind the daily counter-sales screen as SentenciaSQL objects with bound
 * parameters, opens them on a dataset, and sets up the VAT summary listing. The grouping choice
 * travels as text through TextoAgrupacion and AgrupacionDeTexto. The day-and-month fields pass
 * through FechaResumen and then FechaPeriodo before reaching ConsultaIvas. PreparaListado builds
 * that same select on the listing's own query. Abre closes a dataset and commits its active
 * transaction before giving it a new select.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ResumenDiarioMostrador.h"

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/print/IBQReportGet.h"

namespace ResumenDiarioMostrador {

namespace {

// "dd/mm" of a field and the period's two-digit year as a date; an impossible day (a 29th of
// February out of a leap year) is the last day of that month.
QDate FechaPeriodo(const QString& DiaMes, const QString& Periodo) {
    // The day comes from the first two characters and the month from characters 4 and 5, so
    // "31/04" gives day 31 and month 4.
    const int dia = FuncionesTexto::TextoToEntero(DiaMes.left(2));
    const int mes = FuncionesTexto::TextoToEntero(DiaMes.mid(3, 2));
    int anio = FuncionesTexto::TextoToEntero(FuncionesTexto::Derecha(Periodo.trimmed(), 2));
    // Two-digit years are calendar years of this century for the server.
    anio += 2000;
    // The first of the month tests the month alone, so a month outside 1 to 12 gives 1 January of
    // the year. Otherwise the day is capped at the month's length: "31/04" with a period year of
    // 23 gives 30 April 2023.
    QDate d(anio, mes, 1);
    if (!d.isValid()) return QDate(anio, 1, 1);
    return QDate(anio, mes, std::min(dia, d.daysInMonth()));
}

}  // namespace

// Every enum value has its text. Dia falls out of the switch to the shared return, which also
// serves any value outside the enum.
QString TextoAgrupacion(Agrupacion a) {
    switch (a) {
    case Agrupacion::Mes: return QStringLiteral("Mes");
    case Agrupacion::Ticket: return QStringLiteral("Ticket");
    case Agrupacion::Dia: break;
    }
    return QStringLiteral("Dia");
}

// The match is exact and case-sensitive, so "mes" or " Mes" gives Dia.
Agrupacion AgrupacionDeTexto(const QString& texto) {
    if (texto == QLatin1String("Mes")) return Agrupacion::Mes;
    if (texto == QLatin1String("Ticket")) return Agrupacion::Ticket;
    return Agrupacion::Dia;
}

QString NombreMes(int Mes) { return FuncionesFechas::NombreMes(Mes); }

// Keeps only the first five characters of the slashed date, the day and month, which FechaPeriodo
// later completes with the period's year.
QString FechaResumen(const QString& Texto, bool Hasta) {
    const QString t = FuncionesFechas::PonBarrasFecha(Texto.trimmed());
    if (!FuncionesFechas::EsFecha(t)) return Hasta ? QStringLiteral("31/12") : QStringLiteral("01/01");
    return t.left(5);
}

// The same day is bound to all three date parameters. Grouping by price gives an article sold at
// two prices two rows.
SentenciaSQL ConsultaArticulos(const QDate& Dia) {
    SentenciaSQL s;
    s << QStringLiteral("select LV.Articulo, ") << QStringLiteral("       LV.Denominacion,")
      << QStringLiteral("       sum(LV.TotalUnidades) as TotalUnidades,") << QStringLiteral("       LV.Precio,")
      << QStringLiteral("       Sum(LV.Importe) as Importe,") << QStringLiteral("       sum(LV.Total) as Total")
      << QStringLiteral("  from CabVentas CV, LinVentas LV") << QStringLiteral(" where CV.Documento = LV.Documento")
      << QStringLiteral("   and (      CV.FechaTic = :InFechaTic")
      << QStringLiteral("           or CV.FechaAlb = :InFechaAlb")
      << QStringLiteral("           or CV.FechaFra = :InFechaFra )")
      // The header has a Denominacion of its own: the line's is meant.
      << QStringLiteral(" group by LV.Articulo, LV.Denominacion, LV.Precio");
    for (const char* p : {"InFechaTic", "InFechaAlb", "InFechaFra"}) s.Parametro(QLatin1String(p), fb::Value(Dia));
    return s;
}

// The month is taken from FechaTic, so a document without a ticket date never matches.
SentenciaSQL ConsultaTicketsMes(const QString& Periodo, int Mes) {
    SentenciaSQL s;
    s << QStringLiteral("select CV.Documento, ") << QStringLiteral("       CV.Ticket, ")
      << QStringLiteral("       CV.FechaTic, ") << QStringLiteral("       TV.Totales, ")
      << QStringLiteral("       TV.ACuenta, ") << QStringLiteral("       CV.FormaPago, ")
      << QStringLiteral("       CV.Caja ") << QStringLiteral("  from CabVentas CV, TotVentas TV")
      << QStringLiteral(" where CV.Documento = TV.Documento") << QStringLiteral("   and CV.Periodo = :InPeriodo")
      << QStringLiteral("   and Extract( Month from CV.FechaTic ) = :InMes") << QStringLiteral(" Order By CV.Ticket");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    s.Parametro(QStringLiteral("InMes"), fb::Value(Mes));
    return s;
}

SentenciaSQL ConsultaLineas(double Documento) {
    SentenciaSQL s;
    s << QStringLiteral("select LV.Articulo, ") << QStringLiteral("       LV.Denominacion,")
      << QStringLiteral("       LV.TotalUnidades,") << QStringLiteral("       LV.Precio,")
      << QStringLiteral("       LV.Importe,") << QStringLiteral("       LV.Total") << QStringLiteral("  from LinVentas LV")
      << QStringLiteral(" where LV.Documento = :InDocumento");
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    return s;
}

// The first three columns change with the grouping but keep their order, because the group by
// clauses name them by position. Dia groups on column 2, the ticket date; Mes groups on column 3,
// the month; Ticket groups on all three. The other columns are folded with Max.
SentenciaSQL ConsultaIvas(Agrupacion a, const QString& Periodo, const QString& FechaD, const QString& FechaH) {
    SentenciaSQL s;
    switch (a) {
    case Agrupacion::Dia:
        s << QStringLiteral("select Max(CV.Ticket) as Ticket , ") << QStringLiteral("       CV.FechaTic, ")
          << QStringLiteral("       max(Extract( Month from CV.FechaTic )) as Mes, ");
        break;
    case Agrupacion::Mes:
        s << QStringLiteral("select Max( Ticket ) as Ticket , ") << QStringLiteral("       Max( CV.FechaTic ) as FechaTic, ")
          << QStringLiteral("       Extract( Month from CV.FechaTic ) as Mes, ");
        break;
    case Agrupacion::Ticket:
        s << QStringLiteral("select CV.Ticket, ") << QStringLiteral("       CV.FechaTic, ")
          << QStringLiteral("       Extract( Month from CV.FechaTic ) as Mes, ");
        break;
    }
    // Four columns per VAT band, twenty in all, each ending in a comma that the totals after the
    // loop close.
    for (int b = 1; b <= 5; ++b) {
        const QString n = QString::number(b);
        s << QStringLiteral("       Max(TV.TIva%1) as TantoIva%1, ").arg(n)
          << QStringLiteral("       sum(TV.Importe%1) as Importe%1, ").arg(n)
          << QStringLiteral("       sum(TV.Iva%1 ) as Iva%1, ").arg(n)
          << QStringLiteral("       sum(TV.Total%1) as Total%1, ").arg(n);
    }
    s << QStringLiteral("       sum(TV.Importes) as Importes, ") << QStringLiteral("       sum(TV.Ivas) as Ivas, ")
      << QStringLiteral("       sum(TV.Totales) as Totales ") << QStringLiteral("  from CabVentas CV, TotVentas TV ")
      << QStringLiteral(" where CV.Documento = TV.Documento ") << QStringLiteral("   and CV.Periodo = :InPeriodo1")
      << QStringLiteral("   and CV.FechaTic >= :InFechaD1") << QStringLiteral("   and CV.FechaTic <= :InFechaH1")
      << QStringLiteral("   and (    z(TV.Importe1) <> 0 ") << QStringLiteral("         or z(TV.Importe2) <> 0 ")
      << QStringLiteral("         or z(TV.Importe3) <> 0 ") << QStringLiteral("         or z(TV.Importe4) <> 0 ")
      << QStringLiteral("         or z(TV.Importe5) <> 0 )");
    switch (a) {
    case Agrupacion::Dia: s << QStringLiteral(" group by 2"); break;
    case Agrupacion::Mes: s << QStringLiteral(" group by 3"); break;
    case Agrupacion::Ticket: s << QStringLiteral(" group by 1,2,3"); break;
    }
    s.Parametro(QStringLiteral("InPeriodo1"), fb::Value(Periodo));
    // Both ends go through FechaResumen and FechaPeriodo, so a "from" text that is no date becomes
    // 1 January and a "to" text 31 December of the period's year.
    s.Parametro(QStringLiteral("InFechaD1"), fb::Value(FechaPeriodo(FechaResumen(FechaD, false), Periodo)));
    s.Parametro(QStringLiteral("InFechaH1"), fb::Value(FechaPeriodo(FechaResumen(FechaH, true), Periodo)));
    return s;
}

SentenciaSQL ConsultaFormasPago(const QDate& Desde, const QDate& Hasta) {
    SentenciaSQL s;
    // Both halves of the union share this head and differ only in their date filters. The second
    // half also keeps only documents whose Ticket is null or empty.
    const QStringList cabeza{QStringLiteral("  select CV.FormaPago, FP.Denominacion,"),
                             QStringLiteral("         sum(TV.Totales) as Totales"),
                             QStringLiteral("    from CabVentas CV, TotVentas TV, FormasPago FP"),
                             QStringLiteral("   where CV.Documento = TV.Documento"),
                             QStringLiteral("     and CV.FormaPago = FP.CodigoFormasPago")};
    // UNION drops rows that are equal in both halves. A payment method with the same total by
    // ticket date and by invoice date shows once; with different totals it shows twice.
    s << cabeza << QStringLiteral("     and CV.FechaTic >= :InFechaTicD") << QStringLiteral("     and CV.FechaTic <= :InFechaTicH")
      << QStringLiteral("group by 1, 2") << QStringLiteral("UNION") << cabeza
      << QStringLiteral("     and CV.FechaFra >= :InFechaFraD") << QStringLiteral("     and CV.FechaFra <= :InFechaFraH")
      << QStringLiteral("     and coalesce(CV.Ticket,'') = '' ") << QStringLiteral("group by 1, 2");
    s.Parametro(QStringLiteral("InFechaTicD"), fb::Value(Desde));
    s.Parametro(QStringLiteral("InFechaTicH"), fb::Value(Hasta));
    s.Parametro(QStringLiteral("InFechaFraD"), fb::Value(Desde));
    s.Parametro(QStringLiteral("InFechaFraH"), fb::Value(Hasta));
    return s;
}

// A missing or inactive transaction is left alone; only an active one is committed, after the
// close and before the select is replaced.
void Abre(fb::DataSet& Datos, const SentenciaSQL& Sentencia) {
    Datos.close();
    if (Datos.transaction() && Datos.transaction()->active()) Datos.transaction()->commit();
    AsignaSentencia(Datos, Sentencia);
    Datos.open();
}

void PreparaListado(IBQReportGet& Listado, fb::Attachment& Db, Agrupacion a, const QString& Periodo,
                    const QString& FechaD, const QString& FechaH, const QString& Empresa) {
    // The order is kept: the base is set, then PreparaConsulta runs, then the select is assigned
    // to the Consulta it prepared.
    const SentenciaSQL s = ConsultaIvas(a, Periodo, FechaD, FechaH);
    Listado.PonBaseDatos(&Db);
    Listado.DataBase = QStringLiteral("DataFactu");
    Listado.PreparaConsulta();
    AsignaSentencia(*Listado.Consulta, s);
    Listado.TamanoLetra = 7;
    Listado.OrientacionPapel = opPortrait;
    Listado.Espacios = 1;
    Listado.Cuadricula = false;
    Listado.Pijama = false;
    // Columns go in as 0 Ticket, 1 Fechatic, then four per band, so band b takes 2+4(b-1) to 1+4b
    // and Totales is 22. The visibility lines below rely on these positions.
    Listado.AnadeColumna(QStringLiteral("Ticket"), QStringLiteral("Ticket"), tpSinPicture, 10, false, false, false);
    Listado.AnadeColumna(QStringLiteral("Fechatic"), QStringLiteral("Fecha"), tpDate, 10, false, false, false);
    for (int b = 1; b <= 5; ++b) {
        const QString n = QString::number(b);
        Listado.AnadeColumna(QStringLiteral("Importe") + n, QStringLiteral("Importe"), tpEuros, 8, false, true, true);
        Listado.AnadeColumna(QStringLiteral("Tantoiva") + n, QStringLiteral("% Iva ") + n,
                             b == 1 ? tpEuros : tpDecimal1, 5, false, false, true);
        Listado.AnadeColumna(QStringLiteral("Iva") + n, QStringLiteral("Iva"), tpEuros, 8, false, true, true);
        Listado.AnadeColumna(QStringLiteral("Total") + n, QStringLiteral("Total"), tpEuros, b == 1 ? 10 : 8, false, true,
                             true);
    }
    Listado.AnadeColumna(QStringLiteral("Totales"), QStringLiteral("Totales"), tpEuros, 10, false, true, true);
    // Bands 4 and 5 are not printed; the ticket number only per ticket.
    TGetCamposReport& columnas = Listado.GetCamposReport;
    columnas[0].Visible = a == Agrupacion::Ticket;
    // i runs from 14 to 21, the eight columns of bands 4 and 5; Totales at 22 stays visible.
    for (int i = 2 + 3 * 4; i < 2 + 5 * 4; ++i) columnas[i].Visible = false;
    if (a == Agrupacion::Mes) {
        // Per month the date column names the month.
        TIBDataGet* consulta = Listado.Consulta;
        // Captures the query pointer current after PreparaConsulta and reads Mes from the row
        // being printed. A null or absent Mes prints nothing.
        columnas[1].AlPintar = [consulta](QObject*, const QString&, QString& Valor) {
            const fb::Field* f = consulta ? consulta->findField(QStringLiteral("Mes")) : nullptr;
            Valor = f && !f->isNull() ? NombreMes(f->asInteger()) : QString();
        };
    }
    Listado.Empresa = Empresa;
    Listado.Periodo = Periodo;
    Listado.TituloListado = QStringLiteral("RESUMEN VENTAS MOSTRADOR");
    // The dates appear in the conditions as the caller passed them, not as completed by
    // FechaResumen.
    QStringList condiciones{QStringLiteral("Fechas: "), FechaD, FechaH};
    condiciones << QStringLiteral("Acumulado ") + TextoAgrupacion(a).toUpper();
    Listado.CondicionesA = condiciones;
}

}  // namespace ResumenDiarioMostrador
