/*
 * Backs the production screens with their datasets, a separate moulds database and a
 * worked-minutes calculation. The constructor binds every production dataset to a transaction on
 * the company connection, except the mould codes and their key procedure, which live on
 * DataCodigo. It then registers each dataset by table name and hooks the short-date columns to the
 * display getters at the end of the file. DataCodigo is left unconnected until AltaCodigoMolde
 * first needs it, and the destructor disconnects it. CalculaMinutosTrabajo turns start and end
 * times into minutes and takes out the break read from the module options, day by day.
 */
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

// Members are built in declaration order, and DataCodigo is declared before TCodigos, FCodigos and
// TRNuevoCodigosMoldes, so it already exists when its address is handed to them. It is not in this
// list, so it starts unconnected.
TDMProdu::TDMProdu(ModulosDatos& aplicacion)
    : TProduccion(&aplicacion.DMFactu().DataFactu),
      FProduccion(&aplicacion.DMFactu().DataFactu, &TProduccion),
      TCabOrdenPro(&aplicacion.DMFactu().DataFactu),
      FCabOrdenPro(&aplicacion.DMFactu().DataFactu, &TCabOrdenPro),
      TLinOrdenPro(&aplicacion.DMFactu().DataFactu),
      FLinOrdenPro(&aplicacion.DMFactu().DataFactu, &TLinOrdenPro),
      TLineasPro(&aplicacion.DMFactu().DataFactu),
      FLineasPro(&aplicacion.DMFactu().DataFactu, &TLineasPro),
      TMaquinasPro(&aplicacion.DMFactu().DataFactu),
      FMaquinasPro(&aplicacion.DMFactu().DataFactu, &TMaquinasPro),
      TPartesPro(&aplicacion.DMFactu().DataFactu),
      FPartesPro(&aplicacion.DMFactu().DataFactu, &TPartesPro),
      TFormatosPro(&aplicacion.DMFactu().DataFactu),
      FFormatosPro(&aplicacion.DMFactu().DataFactu, &TFormatosPro),
      TConejo(&aplicacion.DMFactu().DataFactu),
      FConejo(&aplicacion.DMFactu().DataFactu, &TConejo),
      TCabTerceros(&aplicacion.DMFactu().DataFactu),
      FCabTerceros(&aplicacion.DMFactu().DataFactu, &TCabTerceros),
      TLinTerceros(&aplicacion.DMFactu().DataFactu),
      FLinTerceros(&aplicacion.DMFactu().DataFactu, &TLinTerceros),
      TRTemCabOrdenPro(&aplicacion.DMFactu().DataFactu),
      FTemCabOrdenPro(&aplicacion.DMFactu().DataFactu, &TRTemCabOrdenPro),
      TRTemLinOrdenPro(&aplicacion.DMFactu().DataFactu),
      FTemLinOrdenPro(&aplicacion.DMFactu().DataFactu, &TRTemLinOrdenPro),
      TrTemCabTerceros(&aplicacion.DMFactu().DataFactu),
      FTemCabTerceros(&aplicacion.DMFactu().DataFactu, &TrTemCabTerceros),
      TRTemLinTerceros(&aplicacion.DMFactu().DataFactu),
      FTemLinTerceros(&aplicacion.DMFactu().DataFactu, &TRTemLinTerceros),
      TCodigos(&DataCodigo),
      FCodigos(&DataCodigo, &TCodigos),
      TrNuevoProduccion(&aplicacion.DMFactu().DataFactu),
      TrNuevoEnvasado(&aplicacion.DMFactu().DataFactu),
      TRNuevoCabOrdenPro(&aplicacion.DMFactu().DataFactu),
      TRNuevoLinOrdenPro(&aplicacion.DMFactu().DataFactu),
      TRNuevoPartePro(&aplicacion.DMFactu().DataFactu),
      TrNuevoFormatoPro(&aplicacion.DMFactu().DataFactu),
      TRNuevoCodigosMoldes(&DataCodigo) {
    // Each dataset is registered under the name of the table it edits, all with ttCommit; the four
    // print datasets reuse the names of their editing tables.
    DeclaraConjunto(FProduccion, QStringLiteral("Produccion"), ttCommit);
    DeclaraConjunto(FCabOrdenPro, QStringLiteral("CabOrdenPro"), ttCommit);
    DeclaraConjunto(FLinOrdenPro, QStringLiteral("LinOrdenPro"), ttCommit);
    DeclaraConjunto(FLineasPro, QStringLiteral("LineasPro"), ttCommit);
    DeclaraConjunto(FMaquinasPro, QStringLiteral("MaquinasPro"), ttCommit);
    DeclaraConjunto(FPartesPro, QStringLiteral("PartesPro"), ttCommit);
    DeclaraConjunto(FFormatosPro, QStringLiteral("FormatosPro"), ttCommit);
    DeclaraConjunto(FConejo, QStringLiteral("Conejo"), ttCommit);
    DeclaraConjunto(FCabTerceros, QStringLiteral("CabTerceros"), ttCommit);
    DeclaraConjunto(FLinTerceros, QStringLiteral("LinTerceros"), ttCommit);
    DeclaraConjunto(FTemCabOrdenPro, QStringLiteral("CabOrdenPro"), ttCommit);
    DeclaraConjunto(FTemLinOrdenPro, QStringLiteral("LinOrdenPro"), ttCommit);
    DeclaraConjunto(FTemCabTerceros, QStringLiteral("CabTerceros"), ttCommit);
    DeclaraConjunto(FTemLinTerceros, QStringLiteral("LinTerceros"), ttCommit);
    DeclaraConjunto(FCodigos, QStringLiteral("Codigos"), ttCommit);

    // The lambdas capture this; the datasets they are hooked to are members, so the hooks cannot
    // outlive the object.
    TDMFactu::EnlazaTextoCampo(FProduccion, QStringLiteral("FechaDocumento"),
                               [this](const fb::Field& f) { return FProduccionFECHADOCUMENTOGetText(f); });
    TDMFactu::EnlazaTextoCampo(FProduccion, QStringLiteral("Siembra"),
                               [this](const fb::Field& f) { return FProduccionSIEMBRAGetText(f); });
    TDMFactu::EnlazaTextoCampo(FCabOrdenPro, QStringLiteral("FechaEmision"),
                               [this](const fb::Field& f) { return FCabOrdenProFECHAEMISIONGetText(f); });
    TDMFactu::EnlazaTextoCampo(FPartesPro, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FPartesProFECHAGetText(f); });
    TDMFactu::EnlazaTextoCampo(FCabTerceros, QStringLiteral("Fecha"),
                               [this](const fb::Field& f) { return FCabTercerosFECHAGetText(f); });
}

// An exception may not leave a destructor without ending the program, which is why any fb::Error
// from the disconnect is caught here.
TDMProdu::~TDMProdu() {
    try {
        DataCodigo.disconnect();
    } catch (const fb::Error& e) {
        // Closing down: nobody is left to tell, so the reason goes to the log.
        qCWarning(lcModulos) << "No se pudo desconectar la base de moldes:" << e.message();
    }
}

// ---- Worked minutes

namespace {

// One day's stretch in minutes from midnight, the break B1..B2 taken out as the production
// screens expect: an end inside the break moves to its end, a start inside it to its start, and
// a stretch that covers the break loses its length.
qint32 MinutosTramo(qint32 s, qint32 e, qint32 b1, qint32 b2) {
    // Example with a break from 840 to 900 (14:00 to 15:00): a stretch from 480 to 1080 covers the
    // break and gives 1080 - 480 - 60 = 540.
    const qint32 descanso = b2 - b1;
    bool tomado = false;
    // The end falls inside the break, for example 870. It becomes 900, and taking off the 60
    // leaves 360, the same as working up to 840. An end exactly on b1 is caught here too and
    // yields b1 - s.
    if (b1 <= e && b2 >= e) {
        e = b2;
        tomado = true;
    }
    // A start inside the break, for example 870 with the end at 1080, becomes 840. That gives 1080
    // - 840 - 60 = 180, the same as counting from 900. When both ends lie inside the break, the
    // result is 0.
    if (b1 <= s && b2 >= s) {
        s = b1;
        tomado = true;
    }
    // The stretch spans the whole break. A stretch wholly before or after the break keeps its
    // plain length, e.g. 480 to 600 gives 120.
    if (e >= b2 && s <= b1) tomado = true;
    return e - s - (tomado ? descanso : 0);
}

// Minutes since midnight, e.g. 23:59 gives 1439.
qint32 Minutos(quint16 hora, quint16 minuto) {
    const QTime t = FuncionesFechas::IntToHora(hora, minuto);  // refuses an impossible time
    return t.hour() * 60 + t.minute();
}

}  // namespace

qint32 TDMProdu::CalculaMinutosTrabajo(quint16 HoraIni, quint16 MinutoIni, quint16 HoraFin, quint16 MinutoFin,
                                       const QString& DiaIni, const QString& DiaFin) {
    const qint32 s = Minutos(HoraIni, MinutoIni);
    const qint32 e = Minutos(HoraFin, MinutoFin);
    // The break limits come from the module options each time, so a change to them applies to the
    // next calculation.
    const qint32 b1 =
        Minutos(static_cast<quint16>(OpModulos().HoraIniFA), static_cast<quint16>(OpModulos().MinutoIniFA));
    const qint32 b2 =
        Minutos(static_cast<quint16>(OpModulos().HoraFinFA), static_cast<quint16>(OpModulos().MinutoFinFA));
    // Only the text of the two days is compared here; the dates are parsed only when the texts
    // differ.
    if (DiaIni == DiaFin) return MinutosTramo(s, e, b1, b2);
    // Across days: the first day from the start to midnight, whole days between, the last day
    // from midnight to the end, each with its own break.
    const qint64 dias = FuncionesFechas::StrToDate(DiaIni).daysTo(FuncionesFechas::StrToDate(DiaFin));
    // An end day earlier than the start day counts as no work at all.
    if (dias < 0) return 0;
    constexpr qint32 dia = 24 * 60;
    // Example with the break from 840 to 900, starting 22:00 and ending 06:00 the next day. The
    // first day gives 1320 to 1440, or 120, because the break lies before it. The last day gives 0
    // to 360, or 360. The total is 480.
    qint64 total = MinutosTramo(s, dia, b1, b2) + MinutosTramo(0, e, b1, b2);
    // Each whole day in between counts 1440 less the break, 1380 with a 60-minute break. For
    // example, dias = 3 adds 2 × 1380.
    if (dias > 1) total += (dias - 1) * MinutosTramo(0, dia, b1, b2);
    // The sum is kept in 64 bits while it grows and is narrowed only at the end.
    return static_cast<qint32>(total);
}

// ---- Mould codes

QString TDMProdu::NombreBaseMoldes() const {
    const TDMFactu& f = DMFactu();
    // The file name constant is plain ASCII text, read as Latin-1.
    const QString fichero = QString::fromLatin1(FicheroMoldes);
    return TDMFactu::NombreBaseDatos(f.ServidorInterBase, fichero, f.ServidorInterBase + QLatin1Char('/') + fichero);
}

void TDMProdu::AltaCodigoMolde(const QString& Articulo) {
    // The connection is made once and then kept until the destructor. When an attempt fails, the
    // next call tries again.
    if (!DataCodigo.connected()) {
        try {
            DataCodigo.setDatabaseName(NombreBaseMoldes());
            // The same administrator as the company database.
            DataCodigo.setParams(DMFactu().DataFactu.params());
            DataCodigo.connect();
        } catch (const fb::Error& e) {
            // Registration is a courtesy to the mould screens: without their database it is skipped.
            qCWarning(lcModulos) << "Base de moldes no disponible, código" << Articulo
                                 << "sin registrar:" << e.message();
            // Nothing on FCodigos has been touched yet, so returning leaves no transaction open.
            return;
        }
    }
    TIBDataGet& articulos = DMFactu().FArticulos;
    try {
        FCodigos.PreparaSQL();
        // A single transaction on the moulds database covers both the existence check and the
        // insert. It is committed only at the end, so an error in between ends it through the
        // guard without committing.
        fb::TransactionGuard alta(FCodigos.TRSQLInterno);
        fb::Statement& c = FCodigos.IBSQLInterno;
        c.setSql(
            QStringList{QStringLiteral("select Codigo from Codigos"), QStringLiteral(" where Codigo = :InCodigo")});
        c.param(QStringLiteral("InCodigo")).setString(Articulo);
        c.execQuery();
        // The code is compared a second time against the fetched value, and any row that does not
        // match counts as not found.
        const bool existe = !c.eof() && c.field(0).asString() == Articulo;
        c.close();
        if (!existe) {
            // The article is read from the company database through FArticulos's internal
            // statement, in its own transaction. That transaction is separate from the one on the
            // moulds database.
            articulos.PreparaSQL();
            fb::TransactionGuard lectura(articulos.TRSQLInterno);  // a read: rolled back on the way out
            fb::Statement& a = articulos.IBSQLInterno;
            a.setSql(QStringList{QStringLiteral("select AR.Denominacion, AR.FormatoPro,"),
                                 QStringLiteral("       AR.Cliente, VC.Denominacion as NombreCliente"),
                                 QStringLiteral("  from Articulos AR, VClientes VC"),
                                 QStringLiteral(" where AR.Cliente = VC.Codigo"),
                                 QStringLiteral("   and AR.CodigoArticulos = :InCodigoArticulos")});
            a.param(QStringLiteral("InCodigoArticulos")).setString(Articulo);
            a.execQuery();
            // An article without a customer has no row: the code goes in with empty values.
            const fb::Value descripcion = a.eof() ? fb::Value() : a.field(0);
            const fb::Value cliente = a.eof() ? fb::Value() : a.field(2);
            const fb::Value nombre = a.eof() ? fb::Value() : a.field(3);
            a.close();
            lectura.rollback();
            // The select statement is reused for the insert. Setting new text means every
            // parameter has to be bound again, InCodigo included.
            c.setSql(QStringList{QStringLiteral("insert into Codigos( Primario, Codigo, Descripcion,"),
                                 QStringLiteral("                     Id_Cliente, Cliente )"),
                                 QStringLiteral(
                                     "             values( Gen_Id( GeCodigosMoldes, 1 ), :InCodigo, :InDescripcion,"),
                                 QStringLiteral("                     :InId_Cliente, :InCliente )")});
            c.param(QStringLiteral("InCodigo")).setString(Articulo);
            c.param(QStringLiteral("InDescripcion")).setValue(descripcion);
            c.param(QStringLiteral("InId_Cliente")).setValue(cliente);
            c.param(QStringLiteral("InCliente")).setValue(nombre);
            c.execQuery();
        }
        // The commit also runs when the code was already there, which ends the transaction that
        // only did the check.
        alta.commit();
    } catch (const fb::Error& e) {
        // Registration is a courtesy to the mould screens: a failure leaves the code out.
        qCWarning(lcModulos) << "Código de molde" << Articulo << "sin registrar:" << e.message();
    }
}

// ---- Short date columns

namespace {

// Pairs of digits joined by the date separator while browsing; the stored text in any other state.
QString TextoFecha(const QString& texto, int pares, fb::DataSetState estado) {
    // Outside browsing, an editor receives the stored text unchanged, so it can edit what is
    // actually kept in the column.
    if (texto.isEmpty() || estado != fb::DataSetState::Browse) return texto;
    return TDMFactu::TextoFechaPares(texto, pares, estado);
}

}  // namespace

// Each getter takes the state from its own dataset, not from the field. Siembra is shown as three
// pairs of digits and the other columns as two.
QString TDMProdu::FProduccionFECHADOCUMENTOGetText(const fb::Field& Sender) {
    return TextoFecha(Sender.asString(), 2, FProduccion.state());
}

QString TDMProdu::FProduccionSIEMBRAGetText(const fb::Field& Sender) {
    return TextoFecha(Sender.asString(), 3, FProduccion.state());
}

QString TDMProdu::FCabOrdenProFECHAEMISIONGetText(const fb::Field& Sender) {
    // Stored with its year, shown as day and month only.
    return TextoFecha(Sender.asString(), 2, FCabOrdenPro.state());
}

QString TDMProdu::FPartesProFECHAGetText(const fb::Field& Sender) {
    return TextoFecha(Sender.asString(), 2, FPartesPro.state());
}

QString TDMProdu::FCabTercerosFECHAGetText(const fb::Field& Sender) {
    return TextoFecha(Sender.asString(), 2, FCabTerceros.state());
}
