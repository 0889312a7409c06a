// The per-customer invoicing: the lists' statements, the marks and the invoice of the marked notes.
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionParticular.h"

#include <QDateTime>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AvisosDocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/DocumentosVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FechasTecleadas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

const QString FacturacionParticular::kSerieOFactura = QStringLiteral("Serie o Factura No Correcta ...");
const QString FacturacionParticular::kFecha = QStringLiteral("Fecha No Correcta ...");
const QString FacturacionParticular::kCancelada =
    QStringLiteral("Acción Cancelada, Registros en Edición por Otra Transacción ...");
const QString FacturacionParticular::kOtroCliente = QStringLiteral("La Factura es de Otro Cliente ...");

namespace {

// A document number: the series and five digits.
constexpr int kAnchoNumero = 6;

// The touch page ignores any typed number. Otherwise the number is trimmed and uppercased, so an
// empty result means "take the next of the series".
QString Numero(const TFacturaParticular& d) { return d.Tactil ? QString() : d.Factura.trimmed().toUpper(); }

// The marks are written on the notes of this customer only, whatever the list held.
void EscribeMarcas(fb::Attachment& db, const std::vector<double>& Documentos, const QStringList& Lineas,
                   qint32 Usuario) {
    // An empty list opens no transaction.
    if (Documentos.empty()) return;
    // Every note's update shares one transaction and is committed together. Parameters are set
    // again for each execution.
    fb::TransactionGuard g(db);
    fb::Statement s(&db, &g.transaction());
    s.setSql(Lineas);
    for (double d : Documentos) {
        s.param(QStringLiteral("InUsuario")).setInteger(Usuario);
        s.param(QStringLiteral("InDocumento")).setDouble(d);
        s.execQuery();
    }
    g.commit();
}

// The customer's notes this user marked.
std::vector<double> Marcados(fb::Transaction& tr, const QString& Cuenta, const QString& Periodo, qint32 Usuario) {
    // These conditions are added to the DocumentosVentas::Marcados statement: a non-empty note
    // number and this customer, ordered by Documento.
    SentenciaSQL c;
    c << QStringLiteral("   and TrimM( Albaran ) <> ''") << QStringLiteral("   and Cliente = :InCliente");
    c.Parametro(QStringLiteral("InCliente"), fb::Value(Cuenta));
    return DocumentosVentas::Marcados(tr, Periodo, Usuario, c, QStringLiteral("order by Documento"));
}

// A typed invoice that already has notes of another customer is not joined.
bool FacturaDeOtroCliente(fb::Statement& s, const QString& Factura, const QString& Cuenta, const QString& Periodo) {
    // "first 1" stops at any note of the period that already carries this number and belongs to a
    // different customer.
    s.setSql(QStringList{QStringLiteral("select first 1 Documento from CabVentas"),
                         QStringLiteral("where Factura = :InFactura and Periodo = :InPeriodo"),
                         QStringLiteral("  and Cliente <> :InCliente")});
    s.param(QStringLiteral("InFactura")).setString(Factura);
    s.param(QStringLiteral("InPeriodo")).setString(Periodo);
    s.param(QStringLiteral("InCliente")).setString(Cuenta);
    s.execQuery();
    const bool hay = !s.eof();
    s.close();
    return hay;
}

}  // namespace

SentenciaSQL FacturacionParticular::SentenciaClientes(qint32 ClienteBusqueda, const QString& NombreBusqueda,
                                                      bool ModoTickets, const QString& Periodo) {
    SentenciaSQL q;
    q << QStringLiteral("select * from VClientes VC") << QStringLiteral("where CodigoCuentas is not null");
    // In ticket mode, any document of the period whose z(ReferenciaCliente) equals the customer's
    // code counts, invoiced or not. Otherwise only uninvoiced documents with that Codigo count.
    if (ModoTickets)
        q << QStringLiteral("  and ( select count( Documento ) from CabVentas")
          << QStringLiteral("         where z(ReferenciaCliente) = VC.Codigo")
          << QStringLiteral("           and Periodo = :InPeriodo ) > 0");
    else
        q << QStringLiteral("  and ( select count( Documento ) from CabVentas")
          << QStringLiteral("         where ( Factura is null or TrimM( Factura ) = '' )")
          << QStringLiteral("           and Codigo = VC.Codigo")
          << QStringLiteral("           and Periodo = :InPeriodo ) > 0");
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    // A code of 0 adds no lower bound.
    if (ClienteBusqueda != 0) {
        q << QStringLiteral("and Codigo >= :InCodigo");
        q.Parametro(QStringLiteral("InCodigo"), fb::Value(qint64(ClienteBusqueda)));
    }
    const QString nombre = NombreBusqueda.trimmed();
    if (!nombre.isEmpty()) {
        // Matches the fragment anywhere in the name.
        q << QStringLiteral("and Denominacion containing :InNombre");
        q.Parametro(QStringLiteral("InNombre"), fb::Value(nombre));
    }
    // With both a code and a name the name's order wins: the user typed it last.
    q << (nombre.isEmpty() ? QStringLiteral("order by Codigo") : QStringLiteral("order by Denominacion"));
    return q;
}

SentenciaSQL FacturacionParticular::SentenciaAlbaranes(const QString& Cuenta, const QString& Periodo) {
    SentenciaSQL q;
    // An inner join with TotVentas, so a note without a totals row is not listed.
    q << QStringLiteral("select CV.Documento, CV.Albaran, CV.FechaAlb, TV.Totales, CV.Seleccion")
      << QStringLiteral("from CabVentas CV, TotVentas TV")
      << QStringLiteral("where ( CV.Factura is null or TrimM( CV.Factura ) = '' )")
      << QStringLiteral("  and CV.Cliente = :InCliente") << QStringLiteral("  and TrimM( CV.Albaran ) <> ''")
      << QStringLiteral("  and CV.Periodo = :InPeriodo") << QStringLiteral("  and CV.Documento = TV.Documento")
      << QStringLiteral("order by CV.Documento");
    q.Parametro(QStringLiteral("InCliente"), fb::Value(Cuenta))
        .Parametro(QStringLiteral("InPeriodo"), fb::Value(Periodo));
    return q;
}

QDate FacturacionParticular::FechaFactura(const QString& Texto, const QString& Periodo) {
    return ventas::fechas::DiaMesDelPeriodo(Texto, Periodo);
}

// With no typed number, the series must be one character. A typed number must be exactly
// kAnchoNumero characters long: "A00012" passes, "A12" is refused.
QString FacturacionParticular::Valida(const TFacturaParticular& Datos, const QString& Periodo) {
    const QString numero = Numero(Datos);
    const QString serie = Datos.Serie.trimmed();
    if (numero.isEmpty() && serie.size() != 1) return kSerieOFactura;
    if (!numero.isEmpty() && numero.size() != kAnchoNumero) return kSerieOFactura;
    if (!FechaFactura(Datos.FechaFactura, Periodo).isValid()) return kFecha;
    return QString();
}

void FacturacionParticular::CambiaMarcas(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario) {
    EscribeMarcas(db, Documentos,
                  {QStringLiteral("update CabVentas"),
                   QStringLiteral(
                       "   set Seleccion = iif( Seleccion = :InUsuario, null, cast( :InUsuario as Integer ) )"),
                   QStringLiteral(" where Documento = :InDocumento")},
                  Usuario);
}

void FacturacionParticular::Marca(fb::Attachment& db, const std::vector<double>& Documentos, qint32 Usuario) {
    // Sets the mark unconditionally, overwriting any other user's mark.
    EscribeMarcas(db, Documentos,
                  {QStringLiteral("update CabVentas"), QStringLiteral("   set Seleccion = :InUsuario"),
                   QStringLiteral(" where Documento = :InDocumento")},
                  Usuario);
}

TResultadoParticular FacturacionParticular::Factura(fb::Attachment& db, const TFacturaParticular& Datos,
                                                    const QString& Periodo, qint32 Usuario) {
    const QString dado = Numero(Datos);
    // A typed number's first character names the series, so joining an existing invoice also takes
    // that series' lock and queues behind an invoicing run.
    const QString serie = dado.isEmpty() ? Datos.Serie.trimmed().toUpper() : dado.left(1);
    const QDate fecha = FechaFactura(Datos.FechaFactura, Periodo);
    TResultadoParticular r;
    FacturacionAlbaranes::EnCerrojoSerie(db, Periodo, serie, [&](fb::Transaction& tr) {
        // Reset at each attempt, so a retried transaction reports only what it wrote itself.
        r = TResultadoParticular();
        fb::Statement s(&db, &tr);
        // The marks are read inside the locked transaction, not taken from the list on screen.
        const std::vector<double> marcados = Marcados(tr, Datos.Cuenta, Periodo, Usuario);
        // With nothing marked, Factura stays empty and nothing is written.
        if (marcados.empty()) return;
        // Thrown before any update, so no note is changed in this transaction.
        if (!dado.isEmpty() && FacturaDeOtroCliente(s, dado, Datos.Cuenta, Periodo))
            throw std::runtime_error(kOtroCliente.toStdString());
        // A typed number is used as it is. Otherwise the next number of the series is taken and
        // registered under the lock.
        const QString numero = dado.isEmpty() ? FacturacionAlbaranes::TomaFactura(tr, Periodo, serie) : dado;
        // Also clears the mark. The Factura guard skips notes invoiced meanwhile.
        s.setSql(QStringList{QStringLiteral("update CabVentas"), QStringLiteral("set Factura = :InFactura,"),
                             QStringLiteral("    FechaDocumento = :InFechaDocumento,"),
                             QStringLiteral("    FechaFra = :InFechaFra,"), QStringLiteral("    Seleccion = null"),
                             QStringLiteral("where Documento = :InDocumento"),
                             QStringLiteral("  and ( Factura is null or Factura = '' )")});
        for (double d : marcados) {
            s.param(QStringLiteral("InFactura")).setString(numero);
            s.param(QStringLiteral("InFechaDocumento")).setString(fecha.toString(QStringLiteral("ddMM")));
            s.param(QStringLiteral("InFechaFra")).setDateTime(QDateTime(fecha, QTime(0, 0)));
            s.param(QStringLiteral("InDocumento")).setDouble(d);
            s.execQuery();
            // Only notes actually written are kept, in list order.
            if (s.rowsAffected() > 0) r.Documentos.push_back(d);
        }
        // If every marked note was invoiced meanwhile, Factura stays empty.
        if (r.Documentos.empty()) return;
        r.Factura = numero;
        // The invoice is not yet printed: the keyboard page names its last header, the touch page its first.
        double documento = r.Documentos.front();
        if (!Datos.Tactil) {
            // The highest header carrying this number in the period is used. With a typed number
            // that can be a note invoiced earlier. If no row or a null comes back, the first note
            // written is kept.
            s.setSql(QStringList{QStringLiteral("select Max( Documento ) as Documento from CabVentas"),
                                 QStringLiteral(" where Factura = :InFactura"),
                                 QStringLiteral("   and Periodo = :InPeriodo")});
            s.param(QStringLiteral("InFactura")).setString(numero);
            s.param(QStringLiteral("InPeriodo")).setString(Periodo);
            s.execQuery();
            if (!s.eof() && !s.field(0).isNull()) documento = s.field(0).asDouble();
            s.close();
        }
        // Runs with the period and the chosen header.
        s.setSql(QStringLiteral("execute procedure prListadaFacturaNoCabVentas( :InPeriodo, :InDocumento )"));
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
        s.param(QStringLiteral("InDocumento")).setDouble(documento);
        s.execQuery();
    });
    // Logged only when something was invoiced.
    if (!r.Factura.isEmpty())
        qCInfo(lcNegocio, "Factura %s de %s: %d albaranes", qUtf8Printable(r.Factura), qUtf8Printable(Datos.Cuenta),
               int(r.Documentos.size()));
    // Announced after EnCerrojoSerie returns. When nothing was written, the list is empty.
    std::vector<TDocumentoCambiado> cambiados;
    for (double d : r.Documentos) cambiados.push_back({d, r.Factura});
    AvisosDocumentosVentas::instancia().Avisa(cambiados);
    return r;
}
