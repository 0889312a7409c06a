/*
 * Builds the calendar's statements as SentenciaSQL objects with their parameters already bound,
 * and runs the database routines on an attachment the caller passes. Each routine makes its own
 * TransactionGuard and one Statement that it reuses for every query. Reads end in rollback, and
 * writes commit after their last statement. Appointments travel between the Asunto table and a
 * ManejadorAgenda, keyed by user and trimmed identifier. Their times are stored as text through
 * TextoHora and read back through HoraDeTexto, so the two formats must stay compatible.
 */
#include "ClienteServidor/Facturacion/utilidades/ReglasCalendario.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosCalendario.h"
#include "ClienteServidor/Facturacion/utilidades/RegistroUtilidades.h"
#include "ClienteServidor/Facturacion/utilidades/ManejadorAgenda.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

QString L(const char* linea) { return QString::fromLatin1(linea); }

}  // namespace

// The comparison comes after trimming and is case-sensitive: " No " stays "No", while "no", "" and
// "Si" all give "Si".
QString ReglasCalendario::ValorAvisa(const QString& Valor) {
    const QString v = Valor.trimmed();
    return v == QLatin1String("No") ? v : QStringLiteral("Si");
}

// The remainder is the number of days back to Sunday: a Wednesday (3) steps back 3 days, and a
// Saturday (6) steps back 6.
void ReglasCalendario::SemanaVencimientos(const QDate& Dia, QDate& Desde, QDate& Hasta) {
    // dayOfWeek: Monday 1 ... Sunday 7, so Sunday steps back 0 days.
    Desde = Dia.addDays(-(Dia.dayOfWeek() % 7));
    // SentenciaVencimientos compares with >= and <=, so both Sundays are included, eight days in
    // all.
    Hasta = Desde.addDays(7);
}

SentenciaSQL ReglasCalendario::SentenciaAgendaDia(const QDate& Dia) {
    SentenciaSQL s;
    // FechaAviso is fixed by the parameter, so the rows come in Hora order.
    s << L("select * from Agenda") << L("where FechaAviso = :InFechaCalendario") << L("order by FechaAviso, Hora");
    s.Parametro(QStringLiteral("InFechaCalendario"), fb::Value(Dia));
    return s;
}

// There is one row per order header with a non-empty Pedido and at least one line. Each Max picks
// its own column's largest value, so article, name and units need not come from the same line.
SentenciaSQL ReglasCalendario::SentenciaPendientes(const QDate& Dia) {
    SentenciaSQL s;
    s << L("select CV.Pedido, CV.FechaEntregaPedido, CV.Codigo, CV.Denominacion, CV.Obs1,")
      << L("       Max( LV.Articulo ) as Articulo, Max( LV.Denominacion ) as DenominacionArticulo, "
           "Max( LV.TotalUnidades ) as TotalUnidades")
      << L("       from CabPedidosVentas CV, LinPedidosVentas LV")
      << L("  where CV.FechaEntregaPedido = :InFechaEntrega") << L("    and CV.Documento = LV.Documento")
      << L("    and CV.Pedido <> ''")
      << L("group by CV.Pedido, CV.FechaEntregaPedido, CV.Codigo, CV.Denominacion, CV.Obs1");
    s.Parametro(QStringLiteral("InFechaEntrega"), fb::Value(Dia));
    return s;
}

// Rows are grouped by article and name: two orders of the day with 5 and 3 units of one article
// give one row of 8, with the order columns taken from their Max. The same article under two names
// gives two rows.
SentenciaSQL ReglasCalendario::SentenciaAprovisionamiento(const QDate& Dia) {
    SentenciaSQL s;
    s << L("select Max( CV.Pedido ) as Pedido, Max( CV.FechaEntregaPedido ) as FechaEntregaPedido, "
           "Max( CV.Codigo ) as Codigo,")
      << L("       Max( CV.Denominacion ) as Denominacion, Max( CV.Obs1 ) as Obs1,")
      << L("       LV.Articulo, LV.Denominacion as DenominacionArticulo, Sum( LV.TotalUnidades ) as TotalUnidades")
      << L("       from CabPedidosVentas CV, LinPedidosVentas LV")
      << L("  where CV.FechaEntregaPedido = :InFechaEntrega") << L("    and CV.Documento = LV.Documento")
      << L("    and CV.Pedido <> ''") << L("group by LV.Articulo, LV.Denominacion");
    s.Parametro(QStringLiteral("InFechaEntrega"), fb::Value(Dia));
    return s;
}

SentenciaSQL ReglasCalendario::SentenciaVencimientos(const QDate& Dia) {
    QDate desde, hasta;
    SemanaVencimientos(Dia, desde, hasta);
    SentenciaSQL s;
    s << L("select Vencimiento, Tercero, Denominacion, Cobro, Pago, MedioPago, RecibidoDocumento from Tesoreria")
      << L("  where z(Cobrado) = 0 ") << L("    and z(Pagado) = 0") << L("    and Vencimiento >= :InVencimientoD")
      << L("    and Vencimiento <= :InVencimientoH") << L("    and z(Tercero) <> 0")
      << L("    and TrimM(RecibidoDocumento) <> 'Si'") << L("    order by Vencimiento");
    s.Parametro(QStringLiteral("InVencimientoD"), fb::Value(desde));
    s.Parametro(QStringLiteral("InVencimientoH"), fb::Value(hasta));
    return s;
}

// Only the first row is checked. The day counts as having hours when that row's first column,
// Primario, is not zero; in that case the read rolls back and nothing is inserted.
int ReglasCalendario::CreaHorasDia(fb::Attachment& Db, const QDate& Dia) {
    fb::TransactionGuard tr(Db);
    fb::Statement s(&Db, &tr.transaction());
    s.setSql(QStringList{L("select Primario, FechaAviso from Agenda"), L(" where FechaAviso = :InFechaCalendario")});
    s.param(QStringLiteral("InFechaCalendario")).setValue(fb::Value(Dia));
    s.execQuery();
    const bool hay = !s.eof() && s.field(0).asDouble() != 0;
    s.close();
    if (hay) {
        tr.rollback();
        return 0;
    }
    // All the hours or none: a failure half-way leaves the day without rows, to be made again.
    s.setSql(QStringList{L("Insert into Agenda( Primario, FechaAviso, Hora )"),
                         L("            values( Gen_Id( GeAgenda, 1 ), :InFechaAviso, :InHora )")});
    // Hours 8 to 20 inclusive are inserted, each with a key from the GeAgenda generator; both
    // parameters are set again on every pass.
    for (int hora = PrimeraHora; hora <= UltimaHora; ++hora) {
        s.param(QStringLiteral("InFechaAviso")).setValue(fb::Value(Dia));
        s.param(QStringLiteral("InHora")).setInteger(hora);
        s.execQuery();
    }
    tr.commit();
    // With 8 and 20 this is 13.
    return UltimaHora - PrimeraHora + 1;
}

// Read-only: the guard rolls back at the end. A row counts only when its trimmed identifier is
// non-empty and the manager does not find it, so loading twice adds nothing the second time.
int ReglasCalendario::CargaAsuntos(fb::Attachment& Db, qint32 Usuario, const QString& Agenda,
                                   ManejadorAgenda& Manejador) {
    fb::TransactionGuard tr(Db);
    fb::Statement s(&Db, &tr.transaction());
    s.setSql(QStringList{L("select * from Asunto"), L("where Usuario = :InUsuario")});
    s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
    int nuevas = 0;
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString id = s.field(QStringLiteral("IDENTIFICADOR")).asString().trimmed();
        if (id.isEmpty() || Manejador.Busca(id)) continue;
        const QDate dia = s.field(QStringLiteral("FECHAINI")).asDate();
        const QTime inicio = HoraDeTexto(s.field(QStringLiteral("HORAINI")).asString());
        if (!dia.isValid() || !inicio.isValid()) {
            qCWarning(lcUtilidades) << "Asunto" << id << "sin fecha u hora de inicio válidas: se deja fuera de la agenda";
            continue;
        }
        // An end time that does not read gives a zero-length appointment: start "9:30" with end ""
        // gives 9:30 to 9:30.
        QTime fin = HoraDeTexto(s.field(QStringLiteral("HORAFIN")).asString());
        if (!fin.isValid()) fin = inicio;
        auto cita = ManejadorAgenda::Crea();
        cita->Identificador = id;
        cita->Agenda = Agenda;
        // The end is on the start's day, as the agenda has always read it.
        cita->Inicio = QDateTime(dia, inicio);
        cita->Fin = QDateTime(dia, fin);
        cita->Descripcion = s.field(QStringLiteral("DESCRIPCION")).asString();
        // Only a trimmed "Si" sets the alarm; GrabaAsunto writes "Si" or "No", so what it stores
        // reads back the same.
        cita->Alarma = s.field(QStringLiteral("ALARMA")).asString().trimmed() == QLatin1String("Si");
        cita->Avance = s.field(QStringLiteral("AVANCE")).asInteger();
        Manejador.Anade(std::move(cita));
        ++nuevas;
    }
    s.close();
    tr.rollback();
    return nuevas;
}

// The select by user and identifier decides between update and insert. It is closed before the
// same Statement takes the new SQL, and the parameters are bound after setSql, against the
// statement now set.
void ReglasCalendario::GrabaAsunto(fb::Attachment& Db, qint32 Usuario, const CitaAgenda& Cita) {
    fb::TransactionGuard tr(Db);
    fb::Statement s(&Db, &tr.transaction());
    s.setSql(QStringList{L("select * from Asunto"), L("where Usuario = :InUsuario"),
                         L("  and Identificador = :InIdentificador")});
    s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
    s.param(QStringLiteral("InIdentificador")).setString(Cita.Identificador);
    s.execQuery();
    const bool existe = !s.eof();
    s.close();
    if (existe)
        s.setSql(QStringList{L("update Asunto"), L("Set FechaIni = :InFechaIni, FechaFin = :InFechaFin,"),
                             L("     HoraIni = :InHoraIni, HoraFin = :InHoraFin,"),
                             L("     Descripcion = :InDescripcion, Alarma = :InAlarma,"),
                             L("     Avance = :InAvance, Segundos = :InSegundos"),
                             L(" where Identificador = :InIdentificador"), L("   and Usuario = :InUsuario")});
    else
        s.setSql(
            QStringList{L("insert into Asunto( Identificador, Usuario, FechaIni, FechaFin,"),
                        L("                    HoraIni, HoraFin, Descripcion, Alarma, Avance, Segundos )"),
                        L("     values( :InIdentificador, :InUsuario, :InFechaIni, :InFechaFin,"),
                        L("             :InHoraIni, :InHoraFin, :InDescripcion, :InAlarma, :InAvance, :InSegundos )")});
    s.param(QStringLiteral("InIdentificador")).setString(Cita.Identificador);
    s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
    s.param(QStringLiteral("InFechaIni")).setValue(fb::Value(Cita.Inicio.date()));
    s.param(QStringLiteral("InFechaFin")).setValue(fb::Value(Cita.Fin.date()));
    // An invalid time is stored as empty text, which HoraDeTexto reads back as invalid.
    s.param(QStringLiteral("InHoraIni")).setString(TextoHora(Cita.Inicio.time()));
    s.param(QStringLiteral("InHoraFin")).setString(TextoHora(Cita.Fin.time()));
    s.param(QStringLiteral("InDescripcion")).setString(Cita.Descripcion);
    s.param(QStringLiteral("InAlarma")).setString(Cita.Alarma ? QStringLiteral("Si") : QStringLiteral("No"));
    s.param(QStringLiteral("InAvance")).setInteger(Cita.Avance);
    // Segundos is taken from the start time only.
    s.param(QStringLiteral("InSegundos")).setInteger(TDMProcesosCalendario::SegundosHora(Cita.Inicio.time()));
    s.execQuery();
    tr.commit();
}

// The delete commits even when it touched no row; the result is true when at least one row went.
bool ReglasCalendario::BorraAsunto(fb::Attachment& Db, qint32 Usuario, const QString& Identificador) {
    fb::TransactionGuard tr(Db);
    fb::Statement s(&Db, &tr.transaction());
    s.setSql(QStringList{L("delete from Asunto"), L("where Identificador = :InIdentificador"),
                         L("  and Usuario = :InUsuario")});
    s.param(QStringLiteral("InIdentificador")).setString(Identificador);
    s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
    s.execQuery();
    const int borradas = s.rowsAffected();
    tr.commit();
    return borradas > 0;
}

// Each part has two digits: 9:05 gives "09:05:00".
QString ReglasCalendario::TextoHora(const QTime& Hora) {
    return Hora.isValid() ? Hora.toString(QStringLiteral("hh:mm:ss")) : QString();
}

// The seconds form is tried first, then the form without: " 14:05:30 " reads as 14:05:30, "7:5" as
// 07:05, and "" or "25:00" stay invalid.
QTime ReglasCalendario::HoraDeTexto(const QString& Texto) {
    const QString t = Texto.trimmed();
    QTime h = QTime::fromString(t, QStringLiteral("H:m:s"));
    if (!h.isValid()) h = QTime::fromString(t, QStringLiteral("H:m"));
    return h;
}
